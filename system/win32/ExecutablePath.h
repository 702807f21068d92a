#pragma once

#include <windows.h>

#include <string>

// The full path of the program's executable, whatever its length. With UTF-8 as the ANSI code
// page a character of the path takes up to four bytes, so a buffer of MAX_PATH bytes can be too
// short for a path Windows itself accepts: the call is repeated with more room until the whole
// path fits (a cut path comes back filling the buffer exactly). "" when the call fails.
inline std::string ExecutablePath() {
    constexpr DWORD kLongestPath = 32768 * 4;
    for (DWORD size = MAX_PATH;; size *= 2) {
        std::string path(size, '\0');
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), size);
        if (length < size || size >= kLongestPath) {
            path.resize(length < size ? length : 0);
            return path;
        }
    }
}
