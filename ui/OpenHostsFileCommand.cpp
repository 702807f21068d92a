// Ouvrir, "Ouvrir fichier (format Hosts)": reads a hosts file into the two lists.

#include <string>

#include "readers/HostsReader.h"
#include "ui/MainCommands.h"

void MainCommands::OpenHostsFile() {
    LoadFromMenu([](WorkingData& data, const std::string& path) { ReadHostsFile(data, path); }, true);
}
