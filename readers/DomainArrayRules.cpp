// The rules of a field of a domain list, for the domain-array loader.

#include "readers/DomainArrayRules.h"

#include "core/ShortText.h"
#include "core/Text.h"
#include "core/WorkingData.h"
#include "readers/AddressText.h"
#include "readers/CommentSplit.h"
#include "readers/HostsLineRules.h"

namespace {

bool StandsAlone(std::string_view text, size_t at) {
    return at == 0 || text[at - 1] == ' ' || text[at - 1] == '\t';
}

// One left-to-right pass removing every occurrence of pattern that starts the text or follows a
// blank or TAB: a whole address, never the tail of a longer one ("10.0.0.0 x" keeps its address).
void RemoveWholeAddress(std::string& text, std::string_view pattern, std::string& scratch) {
    size_t at = text.find(pattern);
    if (at == std::string::npos) {
        return;
    }
    scratch.clear();
    size_t copied = 0;
    while (at != std::string::npos) {
        if (StandsAlone(text, at)) {
            scratch.append(text, copied, at - copied);
            copied = at + pattern.size();
            at = text.find(pattern, copied);
        } else {
            at = text.find(pattern, at + 1);
        }
    }
    scratch.append(text, copied, std::string::npos);
    text.swap(scratch);
}

// The four addresses, in the order of their passes.
constexpr std::string_view kAddresses[] = {"127.0.0.1\t", "127.0.0.1 ", "0.0.0.0\t", "0.0.0.0 "};

// Whether text holds "0.0.", which every one of the four addresses holds.
bool HasZeroDotZeroDot(std::string_view text) {
    for (size_t at = FindByte(text, '0'); at != std::string_view::npos; at = FindByte(text, '0', at + 1)) {
        if (at + 4 <= text.size() && text[at + 1] == '.' && text[at + 2] == '0' && text[at + 3] == '.') {
            return true;
        }
    }
    return false;
}

// Whether the text begins with one of the four: the address the removal takes off its front.
bool BeginsWithBlockAddress(std::string_view text) {
    for (const std::string_view address : kAddresses) {
        if (text.starts_with(address)) {
            return true;
        }
    }
    return false;
}

// Whether the text begins with an IP address other than the two the removal takes, followed by a
// blank or TAB: a hosts line that points its names somewhere, which a block list must not hold.
bool BeginsWithOtherAddress(std::string_view text) {
    const size_t end = text.find_first_of(" \t");
    if (end == std::string_view::npos) {
        return false;
    }
    const std::string_view address = text.substr(0, end);
    return address != "0.0.0.0" && address != "127.0.0.1" &&
           (IsIpv4Address(address) || IsIpv6Address(address));
}

void RemoveAddresses(std::string& text, std::string& scratch) {
    if (!HasZeroDotZeroDot(text)) {
        return;  // none of the four can occur
    }
    // The usual hosts line: one address at the start and none further on. No pass can then find
    // anything else: an occurrence cannot reach across the address's blank or TAB.
    for (const std::string_view address : kAddresses) {
        if (text.starts_with(address) && text.find("0.0.", address.size()) == std::string::npos) {
            text.erase(0, address.size());
            return;
        }
    }
    for (const std::string_view address : kAddresses) {
        RemoveWholeAddress(text, address, scratch);
    }
}

}  // namespace

FieldOutcome ClassifyDomainField(std::string_view field, std::string& kept) {
    std::string scratch;
    return ClassifyDomainField(field, kept, scratch).outcome;
}

DomainField ClassifyDomainField(std::string_view field, std::string& kept, std::string& scratch) {
    const std::string_view trimmed = TrimBlanks(field);
    std::string& name = kept;
    name.assign(trimmed);
    LowerAsciiInPlace(name);
    const auto reject = [&](bool reachedTheAddresses) {
        kept.assign(trimmed);
        return DomainField{FieldOutcome::Rejected, reachedTheAddresses};
    };
    if (!HasLetter(name) || name.size() < 4 || name[0] == '.') {
        return reject(false);
    }
    const bool hasHash = FindByte(name, '#') != std::string_view::npos;
    if (hasHash && name.find(" #[") == std::string::npos) {
        return DomainField{FieldOutcome::Skipped, false};
    }
    if (BeginsWithOtherAddress(name)) {
        return reject(false);
    }
    const bool blockLine = BeginsWithBlockAddress(name);
    RemoveAddresses(name, scratch);
    TrimBlanksInPlace(name);
    if (blockLine && !hasHash && FindByte(name, ' ') != std::string_view::npos) {
        // The same removal on the field as read keeps the words in the case they were read: the
        // addresses hold no letter.
        name.assign(trimmed);
        RemoveAddresses(name, scratch);
        TrimBlanksInPlace(name);
        return DomainField{FieldOutcome::Several, true};
    }
    size_t www = 0;
    while (name.compare(www, 4, "www.") == 0) {
        www += 4;
    }
    name.erase(0, www);
    if (name.starts_with('.')) {
        return reject(true);
    }
    if (EqualsIgnoreAsciiCase(name, "localhost") || EqualsIgnoreAsciiCase(name, MarkerHost)) {
        return DomainField{FieldOutcome::Skipped, true};
    }
    if (name.starts_with('#')) {
        return reject(true);
    }
    TrimBlanksInPlace(name);
    return DomainField{FieldOutcome::Stored, true};
}

std::string_view UsualHostsName(std::string_view trimmed) {
    size_t addressLength = 0;
    if (trimmed.starts_with("127.0.0.1")) {
        addressLength = 9;
    } else if (trimmed.starts_with("0.0.0.0")) {
        addressLength = 7;
    } else {
        return {};
    }
    if (trimmed.size() <= addressLength ||
        (trimmed[addressLength] != ' ' && trimmed[addressLength] != '\t')) {
        return {};
    }
    std::string_view name = trimmed.substr(addressLength + 1);
    bool hasLetter = false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '#' || (c == '0' && name.substr(i, 4) == "0.0.")) {
            return {};
        }
        hasLetter = hasLetter || IsAsciiLetterAnyCase(c);
    }
    if (!hasLetter) {
        return {};
    }
    while (name.starts_with(' ')) {
        name.remove_prefix(1);
    }
    if (FindByte(name, ' ') != std::string_view::npos) {
        return {};  // several names
    }
    while (StartsWithWwwAnyCase(name)) {
        name.remove_prefix(4);
    }
    if (name.empty() || name[0] == '.' || name[0] == ' ' || EqualsIgnoreAsciiCase(name, "localhost") ||
        EqualsIgnoreAsciiCase(name, MarkerHost)) {
        return {};
    }
    return name;
}
