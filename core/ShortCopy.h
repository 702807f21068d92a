#pragma once
// Copies of short byte texts made inline.

#include <cstddef>
#include <cstring>

// Copies a short text (an address, a name) with fixed-size moves the compiler makes inline, where
// a call into the C runtime per text would cost more than the copy (the runtime Wine gives a
// 32-bit program takes a general path for every size); longer texts take memcpy. The moves of 4,
// 8 and 16 bytes overlap in the middle for the sizes between.
inline void CopyShort(char* to, const char* from, size_t size) {
    if (size >= 8 && size <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size > 16 && size <= 32) {
        std::memcpy(to, from, 16);
        std::memcpy(to + size - 16, from + size - 16, 16);
    } else if (size >= 4 && size < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size > 32) {
        std::memcpy(to, from, size);
    } else {
        for (size_t i = 0; i < size; ++i) {
            to[i] = from[i];
        }
    }
}
