#pragma once

// "Remplacer le fichier hosts par les listes...": the two lists, written as "Enregister
// sous...(format hosts)" writes them (the options dialog first, nine names a line included), put in
// place of the system hosts file through the machinery of "Remplacer le fichier hosts": the
// question, the backup, the attributes, the in-place write where no file can be made beside it,
// the journal and its repair, the pruning of old backups, the administrator hint after a refusal.
// On success the DNS cache is flushed, then "Fichier hosts remplace" says where the old file is
// kept, and whether the cache could not be flushed.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void ReplaceHostsFromLists(WorkingData& data, System& system, Desktop& desktop);
