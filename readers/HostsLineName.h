#pragma once
// The name a hosts line gives: the steps the hosts reader takes with the text after the address.

#include <optional>
#include <string_view>

#include "core/Text.h"
#include "readers/CommentSplit.h"
#include "readers/HostsReader.h"

// What the hosts reader makes of the text after a line's address: blanks off its ends, no name
// at all when it holds no letter (in either case), every leading "www." gone, the comment from
// its first "#" on split off and the name's blanks taken off again. Letters keep their case: the
// lists store the name lower-cased. A name corrected in a list goes through the same steps.
inline std::optional<NameAndComment> HostsLineName(std::string_view text) {
    std::string_view name = TrimBlanks(text);
    if (!HasLetterAnyCase(name)) {
        return std::nullopt;
    }
    StripLeadingWwwAnyCase(name);
    const NameAndComment split = SplitComment(name);
    return NameAndComment{TrimBlanks(split.name), split.description};
}
