/*
 * Decodes UTF-16 blocks of any length into UTF-8, carrying an odd byte and a high surrogate from
 * one call to the next. Convert first completes a split unit, then writes ASCII units directly and
 * sends the others through Put, which pairs surrogates and encodes. Finish must follow the last
 * block, or what is still carried is lost.
 */
#include "core/Utf16ToUtf8.h"

namespace {

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char* Encode(uint32_t code, char* out) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

constexpr uint32_t kReplacement = 0xFFFD;

}  // namespace

uint16_t Utf16ToUtf8::UnitAt(const unsigned char* bytes) const {
    return order_ == ByteOrder::Little ? static_cast<uint16_t>(bytes[0] | (bytes[1] << 8))
                                       : static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

char* Utf16ToUtf8::Put(uint16_t unit, char* out) {
    if (pendingHigh_ != 0) {
        const uint32_t high = pendingHigh_;
        pendingHigh_ = 0;
        if (IsLowSurrogate(unit)) {
            // Each half gives ten bits: D83D and DE00 make 0x10000 + 0xF400 + 0x200 = 0x1F600,
            // four bytes in UTF-8.
            return Encode(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00u), out);
        }
        // The waiting high has no partner, so it is replaced; the unit itself is still handled
        // below and may be a high that waits in turn.
        out = Encode(kReplacement, out);
    }
    if (IsHighSurrogate(unit)) {
        pendingHigh_ = unit;
        return out;
    }
    return Encode(IsLowSurrogate(unit) ? kReplacement : unit, out);
}

size_t Utf16ToUtf8::Convert(const char* in, size_t size, char* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(in);
    const unsigned char* const end = p + size;
    char* o = out;
    // An empty block leaves the odd byte waiting.
    if (hasOddByte_ && p < end) {
        const unsigned char unit[2] = {oddByte_, *p++};
        hasOddByte_ = false;
        o = Put(UnitAt(unit), o);
    }
    for (; end - p >= 2; p += 2) {
        const uint16_t unit = UnitAt(p);
        // While a high surrogate waits even ASCII goes through Put, so that the replacement comes
        // out before it.
        if (unit < 0x80 && pendingHigh_ == 0) {
            *o++ = static_cast<char>(unit);  // most of a hosts file or a blocklist
        } else {
            o = Put(unit, o);
        }
    }
    if (p < end) {
        oddByte_ = *p;
        hasOddByte_ = true;
    }
    return static_cast<size_t>(o - out);
}

size_t Utf16ToUtf8::Finish(char* out) {
    char* o = out;
    // The surrogate arrived before the odd byte; both together write six bytes.
    if (pendingHigh_ != 0) {
        pendingHigh_ = 0;
        o = Encode(kReplacement, o);
    }
    if (hasOddByte_) {
        hasOddByte_ = false;
        o = Encode(kReplacement, o);
    }
    return static_cast<size_t>(o - out);
}
