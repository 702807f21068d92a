#pragma once

// OuvrirHosts, "Ouvrir le fichier hosts du systeme": reads the system hosts file into the two
// lists, as "Ouvrir fichier (format Hosts)" reads a file chosen in its dialog (MenuLoadFlow), but
// with no dialog and its attributes left as they are.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void OpenSystemHostsFile(WorkingData& data, System& system, Desktop& desktop);
