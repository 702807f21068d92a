#pragma once

#include <string>

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

// Probes the hosts file and shows the outcome on the lock button: "Verouiller le fichier hosts"
// when it can be opened and one field read, or when there is no file; "Deverouiller le fichier
// hosts" when it cannot be opened or holds nothing to read. Never leaves the file open.
void RefreshLockCaption(System& system, Desktop& desktop, const std::string& path);

// The lock button: the caption it shows decides, lock (deny the current account) or unlock
// (grant it); then the probe shows the state the file now has. No question, no message, except
// "Echec! subinacl est introuvable." when the access tool cannot be started.
void RunLockCommand(WorkingData& data, System& system, Desktop& desktop);
