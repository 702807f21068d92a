// ChargerDom, "Charger des noms de domaines": reads a plain list of names into the block list.

#include <string>

#include "readers/DomainListReader.h"
#include "ui/MainCommands.h"

void MainCommands::LoadDomainNames() {
    LoadFromMenu([](WorkingData& data, const std::string& path) { ReadDomainList(data, path); }, false);
}
