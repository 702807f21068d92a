#pragma once

// Typing in a list: the first letters of a name select the next row whose name starts with them.

#include <cstdint>

#include "core/EntryList.h"
#include "ui/TypeAhead.h"

// A character typed in the list (one UTF-16 code unit, as the list gets it) at `now`, in
// milliseconds, with the system's type-ahead interval and the focused row (0 when none), added to
// the list's typed text: the row to select, focus and show, the first from the focused one (or the
// one after it) on whose name starts with the text, going round; 0 when none.
int32_t TypeInList(EntryList& list, TypeAhead& typed, char16_t unit, uint32_t now, uint32_t interval,
                   int32_t focused);
