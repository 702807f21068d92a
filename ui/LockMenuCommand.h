#pragma once

// "Verrouiller le fichier hosts" in the "Fichier hosts" menu: the lock of the button column, on
// what a probe finds at that moment rather than on the caption. A file the probe finds locked is
// unlocked (the access tool grants the current account full access), any other locked; then the
// probe shows the state the file now has, on the lock button and the menu's check mark, and says
// it: "Le fichier hosts est verrouille." or "Le fichier hosts n'est pas verrouille." (information
// icon), or, when the access tool cannot be started, "Echec! subinacl est introuvable." as the
// button says it.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void RunLockMenuCommand(WorkingData& data, System& system, Desktop& desktop);
