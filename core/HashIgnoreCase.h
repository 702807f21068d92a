#pragma once
// The hash of a host name that ignores ASCII letter case, eight bytes at a time.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/ShortText.h"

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

namespace hash_detail {

inline uint32_t Load4(const char* p) {
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

// The last 1 to 7 bytes of a text, in the low bytes of a word whose others are zero, with a few
// fixed-size reads inside the text instead of a copy byte by byte: a text of 8 bytes or more
// gives them from its last eight, a shorter one from reads that overlap.
inline uint64_t TailWord(const char* text, size_t size) {
    const size_t left = size % 8;
    const char* tail = text + (size - left);
    if (size >= 8) {
        return short_text::Load8(tail + left - 8) >> (8 * (8 - left));
    }
    if (left >= 4) {
        return Load4(tail) | (uint64_t{Load4(tail + left - 4)} << (8 * (left - 4)));
    }
    const auto byte = [&](size_t i) { return uint64_t{static_cast<unsigned char>(tail[i])} << (8 * i); };
    return byte(0) | byte(left / 2) | byte(left - 1);
}

}  // namespace hash_detail

inline uint32_t HashIgnoreCase(std::string_view text) {
    static_assert(std::endian::native == std::endian::little, "the tail's bytes are read little-endian");
    uint64_t h = 0x243F6A8885A308D3ULL ^ (text.size() * 0x9E3779B97F4A7C15ULL);
    const char* p = text.data();
    for (size_t left = text.size(); left >= 8; left -= 8, p += 8) {
        h = (h ^ LowerAscii8(short_text::Load8(p))) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 31;
    }
    if (text.size() % 8 != 0) {
        h = (h ^ LowerAscii8(hash_detail::TailWord(text.data(), text.size()))) * 0x9E3779B97F4A7C15ULL;
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return static_cast<uint32_t>(h);
}
