#pragma once

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#endif

// Whether this process holds the file open. On Linux, an entry of /proc/self/fd leads to it (a
// file can be removed while open there, so removing it proves nothing). On Windows, an open that
// shares nothing fails while any handle to the file is open, whatever that handle shares, even
// FILE_SHARE_DELETE.
inline bool HeldOpen(const std::string& path) {
#ifdef _WIN32
    int descriptor = -1;
    if (_sopen_s(&descriptor, path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW, 0) != 0) {
        return true;
    }
    _close(descriptor);
    return false;
#else
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored) == target) {
            return true;
        }
    }
    return false;
#endif
}
