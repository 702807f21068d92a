// OuvrirHosts, "Ouvrir le fichier hosts du systeme": reads the system hosts file into the two
// lists, as "Ouvrir fichier (format Hosts)" reads a file chosen in its dialog.

#include <string>

#include "readers/HostsReader.h"
#include "ui/MainCommands.h"

void MainCommands::OpenSystemHostsFile() {
    LoadFromMenu([](WorkingData& data, const std::string& path) { ReadHostsFile(data, path); }, true,
                 data_.HostsPath);
}
