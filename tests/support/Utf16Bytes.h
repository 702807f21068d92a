#pragma once

#include <string>
#include <string_view>

// UTF-16 text as a file holds it: each code unit as two bytes, low byte first (LE) or high byte
// first (BE). Surrogates are written as given, paired or not, so that tests can make broken text.
inline std::string Utf16Bytes(std::u16string_view units, bool bigEndian = false) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

inline constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
