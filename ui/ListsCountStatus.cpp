// The status line's count of the lists' rows.

#include "ui/ListsCountStatus.h"

#include <cstdint>
#include <new>

#include "core/Text.h"
#include "ui/Texts.h"

void ShowListsCount(WorkingData& data, Desktop& desktop) {
    data.ListsCountShown.text =
        Decimal(int64_t{data.BlockList.Count()} + data.RedirectList.Count()) + texts::LoadedSuffix;
    data.ListsCountShown.loadCount = data.LoadCount;
    desktop.SetStatusText(data.ListsCountShown.text);
}

// Out of memory the status line keeps its text: the rows are gone all the same.
void UpdateListsCount(WorkingData& data, Desktop& desktop) {
    try {
        if (data.LoadCount == data.ListsCountShown.loadCount &&
            desktop.GetStatusText() == data.ListsCountShown.text) {
            ShowListsCount(data, desktop);
        }
    } catch (const std::bad_alloc&) {
    }
}
