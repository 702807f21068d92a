#pragma once

#include <windows.h>

#include <string>

// A variable of the process environment, whatever its length; "" when it is not set.
inline std::string EnvironmentValue(const char* name) {
    const DWORD size = ::GetEnvironmentVariableA(name, nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::string value(size, '\0');
    value.resize(::GetEnvironmentVariableA(name, value.data(), size));
    return value;
}
