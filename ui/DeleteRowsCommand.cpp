// Delete in a list: the selected rows go, after the question.

#include "ui/DeleteRowsCommand.h"

#include <cstdint>
#include <string>

#include "core/Text.h"
#include "ui/ListsCountStatus.h"
#include "ui/Texts.h"

bool DeleteRows(WorkingData& data, EntryList& list, std::span<const RowRange> selected, Desktop& desktop) {
    int64_t rows = 0;
    for (const RowRange& range : selected) {
        rows += int64_t{range.last} - range.first + 1;
    }
    if (rows == 0) {
        return false;
    }
    const std::string question =
        rows == 1 ? texts::RemoveOneRow : texts::RemoveRowsBefore + Decimal(rows) + texts::RemoveRowsAfter;
    if (desktop.ShowMessage(question, texts::AppTitle, Buttons::OkCancel, Icon::None) != Answer::Ok) {
        return false;
    }
    list.RemoveRows(selected);
    desktop.ListsChanged();
    UpdateListsCount(data, desktop);
    return true;
}
