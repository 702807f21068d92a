// Command3: writes the domain array as a hosts file, after the options dialog.

#include "ui/SaveArrayAsHostsCommand.h"

#include <string>

#include "core/Yield.h"
#include "ui/SaveFlow.h"
#include "writers/HostsWriter.h"

void SaveArrayAsHosts(WorkingData& data, System& system, Desktop& desktop) {
    RunSave(data, system, desktop, {.guard = true, .options = true}, [&](const std::string& target) {
        YieldToUi();
        WriteHostsFromArray(target, data.DomainArray, data.AddWwwLines, data.RedirectAddress,
                            system.NowText(), data.CompactLines);
        YieldToUi();
    });
}
