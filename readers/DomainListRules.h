#pragma once
// What one field of a plain domain list gives the block list: the domain-list reader's rules.

#include <optional>
#include <string_view>

// The entry a field gives, as views into the field: its name in the case it was read, and its
// comment.
struct DomainListEntry {
    std::string_view name;     // may be empty, which the list refuses
    std::string_view comment;  // what the entry keeps: empty, or the "#" and the text after it
};

// What a field gives: nothing for a comment line (a "#" first, as the field was read); otherwise
// its text without blanks at the ends, every leading lower-case "www." gone with the blanks
// between them, split at its first "#" into the name (without blanks at its ends) and the comment
// that starts with the blank or TAB in front of that "#" (a comment of blanks and a bare "#" is
// none). No letter, length or address test: "127.0.0.1 TAB ads.example" is a name.
std::optional<DomainListEntry> ReadDomainListField(std::string_view field);
