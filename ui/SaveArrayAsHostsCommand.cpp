// Command3: writes the domain array as a hosts file, after the options dialog.

#include <string>

#include "core/Yield.h"
#include "ui/SaveFlow.h"
#include "writers/HostsWriter.h"

void MainCommands::SaveArrayAsHosts() {
    Save({.guard = true, .options = true}, [this](const std::string& target) {
        YieldToUi();
        WriteHostsFromArray(target, data_.DomainArray, data_.AddWwwLines, data_.RedirectAddress,
                            system_.NowText(), data_.CompactLines);
        YieldToUi();
    });
}
