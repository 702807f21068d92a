// The rules of a field over a span of bytes.

#include "core/FieldRules.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/ProcessorFeatures.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__i386__) || defined(__x86_64__))
#include <emmintrin.h>
#endif

static_assert(std::endian::native == std::endian::little,
              "the delimiter scan assumes a little-endian machine");

namespace {

// The machine's word: eight bytes on a 64-bit build, four on a 32-bit one, where each 64-bit step
// takes two instructions and finding the first hit in a 64-bit word a call into the runtime.
using Word = std::conditional_t<sizeof(void*) >= 8, uint64_t, uint32_t>;
constexpr Word kOnes = static_cast<Word>(0x0101010101010101ULL);

constexpr Word WordOf(char byte) { return kOnes * static_cast<unsigned char>(byte); }

// The bytes of a word that are zero have their top bit set; only the lowest flagged byte is sure
// to be zero, the borrow may flag bytes above it.
constexpr Word ZeroBytesOf(Word word) { return (word - kOnes) & ~word & (kOnes * 0x80); }

// The first comma, CR or LF in [p, end), or end, a word at a time.
const char* FindDelimiterByWords(const char* p, const char* end) {
    while (end - p >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
        Word word;
        std::memcpy(&word, p, sizeof word);
        const Word hits = ZeroBytesOf(word ^ WordOf(',')) | ZeroBytesOf(word ^ WordOf('\r')) |
                          ZeroBytesOf(word ^ WordOf('\n'));
        if (hits != 0) {
            return p + (std::countr_zero(hits) >> 3);
        }
        p += sizeof word;
    }
    while (p < end && *p != ',' && *p != '\r' && *p != '\n') {
        ++p;
    }
    return p;
}

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__i386__) || defined(__x86_64__))
// Sixteen bytes at a time where the processor has SSE2 (every 64-bit one; the 32-bit build asks).
__attribute__((target("sse2"))) const char* FindDelimiterBySse2(const char* p, const char* end) {
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, cr)), _mm_cmpeq_epi8(bytes, lf));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0) {
            return p + std::countr_zero(mask);
        }
        p += 16;
    }
    return FindDelimiterByWords(p, end);
}

const bool g_hasSse2 = ProcessorHasSse2();

#endif

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__i386__) || defined(__x86_64__))
const char* FindDelimiter(const char* p, const char* end) {
    return g_hasSse2 ? FindDelimiterBySse2(p, end) : FindDelimiterByWords(p, end);
}
#else
const char* FindDelimiter(const char* p, const char* end) { return FindDelimiterByWords(p, end); }
#endif

FieldScan ScanField(FieldPart part, std::span<const char> bytes) {
    const size_t size = bytes.size();
    size_t at = 0;
    if (part == FieldPart::Start) {
        while (at < size && IsBlankOrTab(bytes[at])) {
            ++at;
        }
        if (at == size) {
            return FieldScan{FieldPart::Start, size, size, size, false, false};
        }
        part = bytes[at] == '"' ? FieldPart::Quoted : FieldPart::Plain;
        at += part == FieldPart::Quoted ? 1 : 0;
    }
    size_t textBegin = at;
    size_t textEnd = at;
    if (part == FieldPart::Quoted) {
        const void* quote = at < size ? std::memchr(bytes.data() + at, '"', size - at) : nullptr;
        if (quote == nullptr) {
            return FieldScan{FieldPart::Quoted, at, size, size, false, false};
        }
        textEnd = static_cast<size_t>(static_cast<const char*>(quote) - bytes.data());
        at = textEnd + 1;
        part = FieldPart::AfterQuote;
    }
    // A text without quotes runs to the delimiter; after a closing quote, what stands before it is
    // dropped.
    const char* const end = bytes.data() + size;
    const size_t stop = static_cast<size_t>(FindDelimiter(bytes.data() + at, end) - bytes.data());
    if (part == FieldPart::Plain) {
        textEnd = stop;
    }
    if (stop == size) {
        return FieldScan{part, textBegin, textEnd, size, false, false};
    }
    return FieldScan{part, textBegin, textEnd, stop + 1, true, bytes[stop] == '\r'};
}
