// SaveAs, "Enregister sous...(format hosts)": writes the two lists as a hosts file.

#include <string>

#include "core/Yield.h"
#include "ui/SaveFlow.h"
#include "writers/HostsWriter.h"

void MainCommands::SaveListsAsHosts() {
    Save({.guard = true, .options = true}, [this](const std::string& target) {
        YieldToUi();
        WriteHostsFromLists(data_, target, data_.AddWwwLines, data_.RedirectAddress, system_.NowText(),
                            data_.CompactLines);
        YieldToUi();
    });
}
