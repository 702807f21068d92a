#pragma once

// "Remplacer le fichier hosts": writes the domain array in hosts format over the system hosts
// file. After the options, it unlocks the file for the current account, clears its attributes,
// asks before replacing an existing file, writes, and marks the file system + read-only.
//
// The machine's part of the write is system/HostsReplacement: the current file is copied to a
// backup first (the newest five are kept once the replace has succeeded), and when that copy fails
// nothing is written. Before the question, an interrupted in-place write of an earlier replace is
// settled (InterruptedReplace); when it cannot be, the command ends there. Cancel at the question
// leaves the content and marks it system + hidden + read-only. A failed backup or write leaves the
// old file as it was and shows "Echec! le fichier n'a pas pu etre enregistre.".
// Every way out after the unlock probes the file again, so the lock button never claims a lock
// that the command has lifted. After "Fichier hosts remplace" the DNS cache is flushed, so that
// the new file takes effect at once.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void ReplaceHostsFile(WorkingData& data, System& system, Desktop& desktop);
