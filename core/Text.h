#pragma once
// Text helpers: trimming blanks, ASCII lower case, comparing without case, numbers as text.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/HashIgnoreCase.h"

// Small text helpers shared by the readers, writers and commands. Text is bytes in the system
// ANSI code page; only the ASCII letters A-Z and a-z have a case here, so a multi-byte code page's
// trail bytes are never changed.

// Removes space characters at both ends; TABs are kept.
inline std::string_view TrimBlanks(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && text[first] == ' ') {
        ++first;
    }
    while (last > first && text[last - 1] == ' ') {
        --last;
    }
    return text.substr(first, last - first);
}

inline void TrimBlanksInPlace(std::string& text) {
    const size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(' '));
}

// Whether a text holds an ASCII letter, a capital counting as its lower-case letter: the letter
// test of the hosts lines on a text not yet lower-cased.
inline bool IsAsciiLetterAnyCase(char c) {
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'z';
}
inline bool HasLetterAnyCase(std::string_view text) {
    for (const char c : text) {
        if (IsAsciiLetterAnyCase(c)) {
            return true;
        }
    }
    return false;
}

inline char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// Copies the text to `to` (room for its size) with its letters in lower case, eight bytes at a
// time: readers lower-case every line of files of millions of lines. `to` may be the text itself.
inline void CopyLowerAscii(char* to, std::string_view from) {
    const char* p = from.data();
    size_t left = from.size();
    for (; left >= 8; p += 8, to += 8, left -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        word = LowerAscii8(word);
        std::memcpy(to, &word, 8);
    }
    for (; left > 0; ++p, ++to, --left) {
        *to = ToLowerAscii(*p);
    }
}

// Lower-cases the text where it lies.
inline void LowerAsciiInPlace(char* text, size_t size) { CopyLowerAscii(text, std::string_view(text, size)); }
inline void LowerAsciiInPlace(std::string& text) { LowerAsciiInPlace(text.data(), text.size()); }

inline std::string LowerAscii(std::string_view text) {
    std::string result(text);
    LowerAsciiInPlace(result);
    return result;
}

inline bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (LowerAscii8(x) != LowerAscii8(y)) {
            return false;
        }
    }
    for (; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Decimal digits without grouping, as the status line and the loading window show numbers.
inline std::string Decimal(int64_t value) { return std::to_string(value); }
