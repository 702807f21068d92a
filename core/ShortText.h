#pragma once
// Comparisons of short byte texts, eight bytes at a time, made inline.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Names are mostly under forty bytes: calling the C runtime's memcmp for each costs more than the
// comparison, and some runtimes (the one Wine gives a 32-bit program) compare byte by byte. The
// eight-byte loads below are fixed-size copies, which the compiler turns into plain loads.

namespace short_text {

inline uint64_t Load8(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// Eight copies of a byte, for the tests below.
constexpr uint64_t Copies(char byte) { return 0x0101010101010101ULL * static_cast<unsigned char>(byte); }

// The bytes of a word that are zero have their top bit set. The lowest flagged byte is always a
// true zero; on a little-endian load bytes above it may be flagged wrongly by a borrow, so only
// the lowest one (or whether any is flagged) may be used.
constexpr uint64_t ZeroBytes(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    return (word - kOnes) & ~word & (0x80 * kOnes);
}

// The bytes of a word below '$' have their top bit set; only whether any is flagged may be used.
constexpr uint64_t BytesBelowDollar(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    return (word - '$' * kOnes) & ~word & (0x80 * kOnes);
}

// The place of the first differing byte within two words loaded from the same place.
inline size_t FirstDifference(uint64_t x, uint64_t y) {
    const uint64_t differ = x ^ y;
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<size_t>(std::countr_zero(differ)) / 8;
    } else {
        return static_cast<size_t>(std::countl_zero(differ)) / 8;
    }
}

}  // namespace short_text

// How many bytes at the start of a and b agree, up to count. From eight bytes on, the last word
// is read where it ends with the texts, overlapping bytes already known to agree.
inline size_t MatchingBytes(const char* a, const char* b, size_t count) {
    using namespace short_text;
    if (count < 8) {
        size_t i = 0;
        while (i < count && a[i] == b[i]) {
            ++i;
        }
        return i;
    }
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const uint64_t x = Load8(a + i);
        const uint64_t y = Load8(b + i);
        if (x != y) {
            return i + FirstDifference(x, y);
        }
    }
    if (i == count) {
        return count;
    }
    const size_t last = count - 8;
    const uint64_t x = Load8(a + last);
    const uint64_t y = Load8(b + last);
    return x == y ? count : last + FirstDifference(x, y);
}

// The sign memcmp would give for the first count bytes of a and b: negative, zero or positive.
inline int CompareBytes(const char* a, const char* b, size_t count) {
    const size_t same = MatchingBytes(a, b, count);
    if (same == count) {
        return 0;
    }
    return static_cast<unsigned char>(a[same]) < static_cast<unsigned char>(b[same]) ? -1 : 1;
}

// Whether the first count bytes of a and b are the same.
inline bool SameBytes(const char* a, const char* b, size_t count) {
    return MatchingBytes(a, b, count) == count;
}

// The place of the first byte equal to byte in text from from on, or npos, as memchr would find
// it. A word holds the byte where the word XOR eight copies of it has a zero byte; the lowest
// marked byte of the test below is the first such (on a big-endian machine a borrow may mark a
// later one too, so there the bytes are searched one by one).
inline size_t FindByte(std::string_view text, char byte, size_t from = 0) {
    using namespace short_text;
    const char* data = text.data();
    const size_t size = text.size();
    size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t copies = Copies(byte);
        for (; i + 8 <= size; i += 8) {
            const uint64_t marked = ZeroBytes(Load8(data + i) ^ copies);
            if (marked != 0) {
                return i + static_cast<size_t>(std::countr_zero(marked)) / 8;
            }
        }
    }
    for (; i < size; ++i) {
        if (data[i] == byte) {
            return i;
        }
    }
    return std::string_view::npos;
}

namespace short_text {

// Whether flagged marks a byte of any eight-byte word of text (the last word read where the text
// ends, over bytes already read), or, for a text under eight bytes, whether below marks one byte.
template <typename Flagged, typename Below>
inline bool AnyWordFlagged(std::string_view text, Flagged flagged, Below below) {
    const size_t size = text.size();
    if (size < 8) {
        for (const char c : text) {
            if (below(static_cast<unsigned char>(c))) {
                return true;
            }
        }
        return false;
    }
    uint64_t marked = 0;
    for (size_t at = 0;; at += 8) {
        const size_t from = at + 8 <= size ? at : size - 8;
        marked |= flagged(Load8(text.data() + from));
        if (from == size - 8) {
            return marked != 0;
        }
    }
}

}  // namespace short_text

// Whether text holds a byte below "$": a blank, a TAB, "#", a control character, "!" or a double
// quote, the bytes that part or end a host name. Eight bytes at a time, the last word where the
// text ends: this test runs on every name of a list of millions.
inline bool HasByteBelowDollar(std::string_view text) {
    using namespace short_text;
    return AnyWordFlagged(text, BytesBelowDollar, [](unsigned char c) { return c < '$'; });
}

// The same, or a comma, at which a reader ends a field.
inline bool HasByteBelowDollarOrComma(std::string_view text) {
    using namespace short_text;
    return AnyWordFlagged(
        text, [](uint64_t word) { return BytesBelowDollar(word) | ZeroBytes(word ^ Copies(',')); },
        [](unsigned char c) { return c < '$' || c == ','; });
}
