// RemplacerHosts, "Remplacer le fichier hosts par les listes...".

#include "ui/ReplaceHostsFromListsCommand.h"

#include <string>

#include "core/Yield.h"
#include "ui/ReplaceHostsCommand.h"
#include "ui/Texts.h"
#include "writers/HostsWriter.h"

void ReplaceHostsFromLists(WorkingData& data, System& system, Desktop& desktop) {
    if (!AcceptReplaceOptions(data, desktop)) {
        return;
    }
    const auto backup =
        ReplaceHostsWith(data, system, desktop, texts::ReallyReplace, [&](const std::string& target) {
            YieldToUi();
            WriteHostsFromLists(data, target, data.AddWwwLines, data.RedirectAddress, system.NowText(),
                                data.CompactLines);
            YieldToUi();
        });
    if (backup) {
        ShowHostsReplaced(system, desktop, texts::HostsReplaced, *backup);
    }
}
