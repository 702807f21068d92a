// The rules of a hosts line.

#include "readers/HostsLineRules.h"

#include "core/ShortText.h"
#include "core/Text.h"
#include "readers/CommentSplit.h"

bool HasLetter(std::string_view text) {
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            return true;
        }
    }
    return false;
}

bool HasLetterAnyCase(std::string_view text) {
    for (const char c : text) {
        if (IsAsciiLetterAnyCase(c)) {
            return true;
        }
    }
    return false;
}

HostsLine ReadHostsLine(std::string_view field) {
    const std::string_view line = TrimBlanks(field);
    HostsLine read;
    if (!line.empty() && line[0] == '#') {
        return read;
    }
    size_t separator = FindByte(line, '\t');
    if (separator == std::string_view::npos) {
        separator = FindByte(line, ' ');
        if (separator == std::string_view::npos) {
            return read;
        }
    }
    const std::string_view address = TrimBlanks(line.substr(0, separator));
    read.addressCut = true;
    if (HasLetterAnyCase(address) || address.size() < 7 || address.size() > 15) {
        return read;
    }
    std::string_view name = TrimBlanks(line.substr(address.size() + 1));
    if (!HasLetterAnyCase(name)) {
        return read;
    }
    StripLeadingWwwAnyCase(name);
    const NameAndComment split = SplitComment(name);
    read.entry = HostsLineEntry{address == "127.0.0.1" || address == "0.0.0.0", address,
                                TrimBlanks(split.name), KeptComment(split.description)};
    return read;
}
