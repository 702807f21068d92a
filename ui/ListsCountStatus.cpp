// The status line's count of the lists' rows: written by the menu loads, brought up to date by a
// removal of rows while the status line still shows it.

#include <cstdint>
#include <new>

#include "core/Text.h"
#include "ui/MainCommands.h"
#include "ui/Texts.h"

void MainCommands::ShowListsCount() {
    listsCountText_ =
        Decimal(int64_t{data_.BlockList.Count()} + data_.RedirectList.Count()) + texts::LoadedSuffix;
    listsCountLoad_ = data_.LoadCount;
    desktop_.SetStatusText(listsCountText_);
}

// Out of memory the status line keeps its text: the rows are gone all the same.
void MainCommands::UpdateListsCount() {
    try {
        if (data_.LoadCount == listsCountLoad_ && desktop_.GetStatusText() == listsCountText_) {
            ShowListsCount();
        }
    } catch (const std::bad_alloc&) {
    }
}
