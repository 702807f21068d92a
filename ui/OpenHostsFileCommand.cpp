// Ouvrir, "Ouvrir fichier (format Hosts)": reads a hosts file into the two lists.

#include "ui/OpenHostsFileCommand.h"

#include <string>

#include "readers/HostsReader.h"
#include "ui/MenuLoadFlow.h"

void OpenHostsFile(WorkingData& data, System& system, Desktop& desktop) {
    // The loading window keeps its count through the pause.
    LoadFromMenu(data, system, desktop, ReadHostsFile, true);
}
