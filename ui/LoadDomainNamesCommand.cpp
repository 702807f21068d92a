// ChargerDom, "Charger des noms de domaines": reads a plain list of names into the block list.

#include "ui/LoadDomainNamesCommand.h"

#include <string>

#include "readers/DomainListReader.h"
#include "ui/MenuLoadFlow.h"

void LoadDomainNames(WorkingData& data, System& system, Desktop& desktop) {
    // The loading window closes before the pause.
    LoadFromMenu(data, system, desktop, ReadDomainList, false);
}
