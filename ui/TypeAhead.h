#pragma once

// Find by typing in a list: which text the letters typed so far make, and where its search starts.

#include <cstdint>
#include <optional>
#include <string>

#include "core/Utf16ToUtf8.h"

// The type-ahead interval: letters typed less than this apart make one text. Windows derives the
// interface's timeouts that have no setting of their own from the double-click time (a list
// box's lasts four of them); a list's type-ahead lasts two, about a second at the default 500 ms.
inline uint32_t TypeAheadInterval(uint32_t doubleClickTime) { return 2 * doubleClickTime; }

// The letters typed into one list. Each that follows the last within the interval adds to the
// text; a longer pause starts a new one. The search for a text starts at the focused row, so that
// typing on goes on from the row found so far, but one letter typed again and again (without a
// pause) goes from one row with that letter to the next: its search starts after the focused row.
class TypeAhead {
public:
    struct Search {
        std::string text;  // what the row's name starts with, in UTF-8
        bool afterFocus;   // the search starts at the row after the focused one
    };

    // A character typed as the list gets it, one UTF-16 code unit, at `now` (milliseconds on a
    // clock that wraps). Nothing for the first half of a surrogate pair: the character comes
    // with the second.
    std::optional<Search> Type(char16_t unit, uint32_t now, uint32_t interval);

private:
    Utf16ToUtf8 utf8_{Utf16ToUtf8::ByteOrder::Little};
    std::string typed_;
    std::string first_;  // the first character of the text
    bool repeated_ = true;
    uint32_t last_ = 0;
};
