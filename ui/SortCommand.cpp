#include <new>
#include <string>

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
    data_.DuplicateArray.Redim(0);
    YieldToUi();
    if (data_.LoadCount == 0) {
        desktop_.ShowMessage(texts::SortNeedsLoad, texts::AppTitle, Buttons::Ok, Icon::None);
        desktop_.SetMainInput(true);
        return;
    }
    const std::string statusBefore = desktop_.GetStatusText();
    desktop_.SetStatusText(texts::PleaseWait);
    YieldToUi();
    int32_t kept = 0;
    // Out of memory, the pass has left every element in the array and no duplicate stored, and
    // nothing is made available: the array is no finished one.
    try {
        QuickSortDomains(data_, 0, data_.DomainArray.UBound());
        kept = RemoveDuplicateDomains(data_);
    } catch (const std::bad_alloc&) {
        desktop_.SetStatusText(statusBefore);
        ShowOutOfMemory(desktop_);
        desktop_.SetMainInput(true);
        return;
    }
    desktop_.SetStatusText(SortedCaption(kept));
    desktop_.EnableControl(Control::Command3);
    desktop_.EnableControl(Control::Command4);
    desktop_.EnableControl(Control::Command7);
    desktop_.EnableControl(Control::Command8);
    desktop_.SetMainInput(true);
}
