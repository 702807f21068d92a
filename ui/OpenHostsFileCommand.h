#pragma once

// Ouvrir, "Ouvrir fichier (format Hosts)": reads a hosts file into the two lists (MenuLoadFlow).

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void OpenHostsFile(WorkingData& data, System& system, Desktop& desktop);
