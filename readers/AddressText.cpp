// IPv4 and IPv6 addresses in text.

#include "readers/AddressText.h"

#include <cstddef>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) {
    const char lower = static_cast<char>(c | 0x20);
    return IsDigit(c) || (lower >= 'a' && lower <= 'f');
}

// The hex digits from `at` on, at most five counted: a group holds one to four.
size_t HexRun(std::string_view text, size_t at) {
    size_t end = at;
    while (end < text.size() && end - at < 5 && IsHexDigit(text[end])) {
        ++end;
    }
    return end - at;
}

}  // namespace

bool IsIpv4Address(std::string_view text) {
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.') {
                return false;
            }
            ++at;
        }
        int value = 0;
        size_t digits = 0;
        while (at < text.size() && IsDigit(text[at]) && digits < 4) {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) {
            return false;
        }
    }
    return at == text.size();
}

bool IsIpv6Address(std::string_view text) {
    if (const size_t zone = text.find('%'); zone != std::string_view::npos) {
        if (zone + 1 == text.size()) {
            return false;  // a "%" without a zone
        }
        text = text.substr(0, zone);
    }
    int groups = 0;
    bool shortened = false;  // the one "::" has been met
    size_t at = 0;
    if (text.starts_with("::")) {
        shortened = true;
        at = 2;
    }
    while (at < text.size()) {
        const size_t run = HexRun(text, at);
        if (at + run < text.size() && text[at + run] == '.') {
            // The last two groups as an IPv4 address.
            if (!IsIpv4Address(text.substr(at))) {
                return false;
            }
            groups += 2;
            break;
        }
        if (run == 0 || run > 4) {
            return false;
        }
        ++groups;
        at += run;
        if (at == text.size()) {
            break;
        }
        if (text[at] != ':') {
            return false;
        }
        ++at;
        if (at < text.size() && text[at] == ':') {
            if (shortened) {
                return false;
            }
            shortened = true;
            ++at;
        } else if (at == text.size()) {
            return false;  // a single colon at the end
        }
    }
    return shortened ? groups <= 7 : groups == 8;
}
