// ExportDom, "Exporter noms de domaines": writes the names of the domain list, one a line.

#include <string>

#include "core/Yield.h"
#include "ui/SaveFlow.h"
#include "writers/NameWriters.h"

void MainCommands::ExportListNames() {
    Save({.yieldFirst = true}, [this](const std::string& target) {
        YieldToUi();
        ExportDomainsFromList(data_, target);
        YieldToUi();
    });
}
