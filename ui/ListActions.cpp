// What a user does with the rows of a list: find one by typing, remove the selected ones, correct
// a name in place.

#include <new>
#include <optional>
#include <string>

#include "core/Text.h"
#include "readers/HostsLineRules.h"
#include "ui/MainCommands.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"

int32_t MainCommands::TypeInList(ListView list, char16_t unit, uint32_t now, uint32_t interval,
                                 int32_t focused) {
    if (busy_) {
        return 0;
    }
    const std::optional<TypeAhead::Search> search =
        typeAhead_[static_cast<size_t>(list)].Type(unit, now, interval);
    if (!search) {
        return 0;
    }
    const int32_t from = focused < 1 ? 1 : search->afterFocus ? focused + 1 : focused;
    return ListOf(list).FindName(search->text, from, true, EntryList::Match::Prefix);
}

int32_t MainCommands::FindInList(ListView list, std::string_view text, int32_t from, bool wrap,
                                 EntryList::Match match) {
    return busy_ ? 0 : ListOf(list).FindName(text, from, wrap, match);
}

bool MainCommands::RemoveRows(ListView list, std::span<const RowRange> selected) {
    bool removed = false;
    RunAlone([&] {
        int64_t rows = 0;
        for (const RowRange& range : selected) {
            rows += int64_t{range.last} - range.first + 1;
        }
        if (rows == 0) {
            return;
        }
        const std::string question = rows == 1
                                         ? texts::RemoveOneRow
                                         : texts::RemoveRowsBefore + Decimal(rows) + texts::RemoveRowsAfter;
        if (desktop_.ShowMessage(question, texts::AppTitle, Buttons::OkCancel, Icon::None) != Answer::Ok) {
            return;
        }
        ListOf(list).RemoveRows(selected);
        desktop_.ListsChanged();
        removed = true;
    });
    return removed;
}

// The text must give one name that reads back as itself (ReadOneHostsName). A name equal to the
// row's own in all but the case of its letters is the row's own key: the row takes the new
// spelling.
bool MainCommands::RenameRow(ListView list, int32_t position, std::string_view text) {
    bool renamed = false;
    RunAlone([&] {
        EntryList& entries = ListOf(list);
        if (position < 1 || position > entries.Count()) {
            return;
        }
        try {
            const std::optional<std::string_view> read = ReadOneHostsName(text);
            if (!read) {
                desktop_.ShowMessage(texts::NameNotValid, texts::AppTitle, Buttons::Ok, Icon::Critical);
                return;
            }
            const std::string name = LowerAscii(*read);
            switch (entries.Rename(position, name)) {
                case EntryList::Renamed::Taken:
                    desktop_.ShowMessage(texts::NameTaken, texts::AppTitle, Buttons::Ok, Icon::Critical);
                    return;
                case EntryList::Renamed::Same:
                    return;
                case EntryList::Renamed::Done:
                    desktop_.ListsChanged();
                    renamed = true;
                    return;
            }
        } catch (const std::bad_alloc&) {
            ShowOutOfMemory(desktop_);
        }
    });
    return renamed;
}
