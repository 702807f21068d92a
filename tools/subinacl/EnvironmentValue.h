#pragma once

#include <windows.h>

#include <string>

#include "system/win32/AnsiFromWide.h"

// A variable of the process environment, whatever its length, in the ANSI code page; "" when it is
// not set. Read in its wide form: under Wine with UTF-8 as the ANSI code page,
// GetEnvironmentVariableA cuts a value to as many bytes as it has characters.
inline std::string EnvironmentValue(const char* name) {
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const DWORD units = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (units == 0) {
        return {};
    }
    std::wstring wide(units, L'\0');
    wide.resize(::GetEnvironmentVariableW(wideName.c_str(), wide.data(), units));
    return AnsiFromWide(wide);
}
