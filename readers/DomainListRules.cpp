// The rules of a field of a plain domain list.

#include "readers/DomainListRules.h"

#include "core/Text.h"
#include "readers/CommentSplit.h"

std::optional<DomainListEntry> ReadDomainListField(std::string_view field) {
    if (!field.empty() && field[0] == '#') {
        return std::nullopt;
    }
    std::string_view name = TrimBlanks(field);
    StripLeadingWww(name);
    const NameAndComment split = SplitComment(name);
    return DomainListEntry{TrimBlanks(split.name), KeptComment(split.description)};
}
