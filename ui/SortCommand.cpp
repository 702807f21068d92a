#include <new>
#include <optional>
#include <string>
#include <utility>

#include "core/Yield.h"
#include "processing/Deduplicate.h"
#include "processing/QuickSortDomains.h"
#include "ui/MainCommands.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"

// "Trier": sorts the domain array, moves duplicates aside, and makes the four commands that work
// on the finished array available. The window refuses input throughout.
void MainCommands::Sort() {
    desktop_.SetMainInput(false);
    const std::string statusBefore = desktop_.GetStatusText();
    // Out of memory, the pass has left every element in the array once, the duplicates of the last
    // sort come back, and nothing is made available: the array is no finished one.
    std::optional<TextArray> lastDuplicates;
    try {
        lastDuplicates.emplace().Erase();
        std::swap(*lastDuplicates, data_.DuplicateArray);
        data_.DuplicateArray.Redim(0);
        YieldToUi();
        if (data_.LoadCount == 0) {
            desktop_.ShowMessage(texts::SortNeedsLoad, texts::AppTitle, Buttons::Ok, Icon::None);
        } else {
            desktop_.SetStatusText(texts::PleaseWait);
            YieldToUi();
            QuickSortDomains(data_, 0, data_.DomainArray.UBound());
            desktop_.SetStatusText(SortedCaption(RemoveDuplicateDomains(data_)));
            desktop_.EnableControl(Control::Command3);
            desktop_.EnableControl(Control::Command4);
            desktop_.EnableControl(Control::Command7);
            desktop_.EnableControl(Control::Command8);
        }
    } catch (const std::bad_alloc&) {
        if (lastDuplicates) {
            std::swap(*lastDuplicates, data_.DuplicateArray);
        }
        desktop_.SetStatusText(statusBefore);
        ShowOutOfMemory(desktop_);
    }
    desktop_.SetMainInput(true);
}
