#pragma once

// What the test run hands over to the access tool tests under Wine, and the paths made from it.

#include <string>

#include "tools/subinacl/EnvironmentValue.h"

// The Windows path of a Unix path: Wine shows the Unix root as drive Z:.
inline std::string WindowsPathOfUnix(std::string unixPath) {
    for (char& c : unixPath) {
        if (c == '/') {
            c = '\\';
        }
    }
    return "Z:" + unixPath;
}

// The folder part of a Windows path, without its last backslash.
inline std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
