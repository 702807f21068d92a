// "Trier": sorts the domain array, moves duplicates aside, and makes the four commands that work
// on the finished array available. The window refuses input throughout.

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "core/Yield.h"
#include "processing/Deduplicate.h"
#include "processing/LoadedOrder.h"
#include "processing/QuickSortDomains.h"
#include "ui/MainCommands.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"

void MainCommands::Sort() {
    desktop_.SetMainInput(false);
    const std::string statusBefore = desktop_.GetStatusText();
    // Out of memory, the command ends as if it had not run: the domain array goes back to the
    // order it had (the sort and the pass leave every element in it until the pass can no longer
    // fail), the duplicates of the last sort come back, and nothing is made available.
    std::optional<TextArray> lastDuplicates;
    bool sorting = false;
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
            sorting = true;
            QuickSortDomains(data_, 0, data_.DomainArray.UBound());
            const SortedCaption caption(RemoveDuplicateDomains(data_));
            // The arrays are the sorted ones now: nothing below takes memory.
            data_.SortedTextsEnd = EndOfSortedTexts(data_.DomainArray);
            desktop_.SetStatusText(caption.Text());
            desktop_.EnableControl(Control::Command3);
            desktop_.EnableControl(Control::Command4);
            desktop_.EnableControl(Control::Command7);
            desktop_.EnableControl(Control::Command8);
        }
    } catch (const std::bad_alloc&) {
        if (sorting) {
            PutBackLoadedOrder(data_.DomainArray, data_.SortedTextsEnd);
        }
        if (lastDuplicates) {
            std::swap(*lastDuplicates, data_.DuplicateArray);
        }
        desktop_.SetStatusText(statusBefore);
        ShowOutOfMemory(desktop_);
    }
    desktop_.SetMainInput(true);
}
