#pragma once
// A large hosts file of distinct names, for the tests of the readers' limits.

#include <cstddef>
#include <cstdio>
#include <string>

// Lines of equal width, so that where a block of the reader ends is known: "0.0.0.0 hNNNNNNN.example".
inline std::string HostsLines(int count) {
    std::string text;
    char line[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "0.0.0.0 h%07d.example\r\n", i);
        text += line;
    }
    return text;
}
inline constexpr size_t kHostsLineWidth = 26;
