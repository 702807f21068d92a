// Typing in a list: the row whose name starts with the typed text.

#include "ui/TypeInListCommand.h"

#include <optional>

int32_t TypeInList(EntryList& list, TypeAhead& typed, char16_t unit, uint32_t now, uint32_t interval,
                   int32_t focused) {
    const std::optional<TypeAhead::Search> search = typed.Type(unit, now, interval);
    if (!search) {
        return 0;
    }
    const int32_t from = focused < 1 ? 1 : search->afterFocus ? focused + 1 : focused;
    return list.FindName(search->text, from, true, EntryList::Match::Prefix);
}
