// OuvrirHosts, "Ouvrir le fichier hosts du systeme": reads the system hosts file into the two
// lists.

#include "ui/OpenSystemHostsCommand.h"

#include "readers/HostsReader.h"
#include "ui/MenuLoadFlow.h"

void OpenSystemHostsFile(WorkingData& data, System& system, Desktop& desktop) {
    // The loading window keeps its count through the pause, as for a hosts file chosen.
    LoadFromMenu(data, system, desktop, ReadHostsFile, true, data.HostsPath);
}
