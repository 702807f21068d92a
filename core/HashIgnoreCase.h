#pragma once
// The hash of a host name that ignores ASCII letter case, eight bytes at a time.

#include <cstdint>
#include <cstring>
#include <string_view>

// A hash of a text that ignores ASCII letter case, eight bytes at a time: host names are compared
// without regard to case, so "Ads.Example" and "ads.example" must land in the same slot.

// Lower-cases the ASCII letters among eight bytes at once; other bytes are left as they are.
inline uint64_t LowerAscii8(uint64_t x) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    const uint64_t low7 = x & (0x7F * kOnes);
    const uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;  // top bit set where the byte >= 'A'
    const uint64_t aboveZ = low7 + (0x7F - 'Z') * kOnes;    // top bit set where the byte > 'Z'
    const uint64_t upper = atLeastA & ~aboveZ & ~x & (0x80 * kOnes);
    return x | (upper >> 2);
}

inline uint32_t HashIgnoreCase(std::string_view text) {
    uint64_t h = 0x243F6A8885A308D3ULL ^ (text.size() * 0x9E3779B97F4A7C15ULL);
    const char* p = text.data();
    size_t left = text.size();
    while (left >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ LowerAscii8(word)) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 31;
        p += 8;
        left -= 8;
    }
    if (left > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, left);
        h = (h ^ LowerAscii8(word)) * 0x9E3779B97F4A7C15ULL;
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return static_cast<uint32_t>(h);
}
