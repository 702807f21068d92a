// ExportDom, "Exporter noms de domaines": writes the names of the domain list, one a line.

#include "ui/ExportListNamesCommand.h"

#include <string>

#include "core/Yield.h"
#include "ui/SaveFlow.h"
#include "writers/NameWriters.h"

void ExportListNames(WorkingData& data, System& system, Desktop& desktop) {
    RunSave(data, system, desktop, {.yieldFirst = true}, [&](const std::string& target) {
        YieldToUi();
        ExportDomainsFromList(data, target);
        YieldToUi();
    });
}
