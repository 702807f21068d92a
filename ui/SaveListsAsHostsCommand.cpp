// SaveAs, "Enregister sous...(format hosts)": writes the two lists as a hosts file.

#include "ui/SaveListsAsHostsCommand.h"

#include <string>

#include "core/Yield.h"
#include "ui/SaveFlow.h"
#include "writers/HostsWriter.h"

void SaveListsAsHosts(WorkingData& data, System& system, Desktop& desktop) {
    RunSave(data, system, desktop, {.guard = true, .options = true}, [&](const std::string& target) {
        YieldToUi();
        WriteHostsFromLists(data, target, data.AddWwwLines, data.RedirectAddress, system.NowText(),
                            data.CompactLines);
        YieldToUi();
    });
}
