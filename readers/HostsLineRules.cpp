// The letter test of the hosts lines' rules, and the name a row may be given.

#include "readers/HostsLineRules.h"

namespace {

// The bytes a name given to a row may not hold: control characters (a TAB, at which Windows parts
// names; a CR or an LF, which end a field), a comma (it ends a field too) and a double quote
// (which starts a quoted field, and no host name holds).
bool PartsOrEndsAName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == ',' || c == '"';
}

}  // namespace

bool HasLetter(std::string_view text) {
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            return true;
        }
    }
    return false;
}

std::optional<std::string_view> ReadOneHostsName(std::string_view text) {
    const std::optional<HostsName> read = ReadHostsName(text);
    if (!read || read->several || !HasLetterAnyCase(read->name)) {
        return std::nullopt;
    }
    for (const char c : read->name) {
        if (PartsOrEndsAName(c)) {
            return std::nullopt;
        }
    }
    return read->name;
}
