// Command2, "Trier": sorts the domain array and moves duplicates aside.

#include "ui/SortCommand.h"

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "core/Yield.h"
#include "processing/Deduplicate.h"
#include "processing/LoadedOrder.h"
#include "processing/QuickSortDomains.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"

void SortDomainArray(WorkingData& data, Desktop& desktop) {
    desktop.SetMainInput(false);
    const std::string statusBefore = desktop.GetStatusText();
    // Out of memory, the command ends as if it had not run: the domain array goes back to the
    // order it had (the sort and the pass leave every element in it until the pass can no longer
    // fail), the duplicates of the last sort come back, and nothing is made available.
    std::optional<TextArray> lastDuplicates;
    bool sorting = false;
    try {
        lastDuplicates.emplace().Erase();
        std::swap(*lastDuplicates, data.DuplicateArray);
        data.DuplicateArray.Redim(0);
        YieldToUi();
        if (data.LoadCount == 0) {
            desktop.ShowMessage(texts::SortNeedsLoad, texts::AppTitle, Buttons::Ok, Icon::None);
        } else {
            desktop.SetStatusText(texts::PleaseWait);
            YieldToUi();
            sorting = true;
            QuickSortDomains(data, 0, data.DomainArray.UBound());
            const SortedCaption caption(RemoveDuplicateDomains(data));
            // The arrays are the sorted ones now: nothing below takes memory.
            data.SortedTextsEnd = EndOfSortedTexts(data.DomainArray);
            desktop.SetStatusText(caption.Text());
            desktop.EnableControl(Control::Command3);
            desktop.EnableControl(Control::Command4);
            desktop.EnableControl(Control::Command7);
            desktop.EnableControl(Control::Command8);
        }
    } catch (const std::bad_alloc&) {
        if (sorting) {
            PutBackLoadedOrder(data.DomainArray, data.SortedTextsEnd);
        }
        if (lastDuplicates) {
            std::swap(*lastDuplicates, data.DuplicateArray);
        }
        desktop.SetStatusText(statusBefore);
        ShowOutOfMemory(desktop);
    }
    desktop.SetMainInput(true);
}
