#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Wide text in the ANSI code page, for the calls whose ANSI forms lose characters: under Wine with
// UTF-8 as the ANSI code page, GetEnvironmentVariableA (and GetUserNameA, which reads the account
// from the environment there) cut the text to as many bytes as it has characters. The wide form
// and this conversion give what the ANSI form gives on Windows. "" when it cannot be converted.
inline std::string AnsiFromWide(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int units = static_cast<int>(wide.size());
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_ACP, 0, wide.data(), units, text.data(), bytes, nullptr, nullptr);
    }
    return text;
}
