#pragma once
// How the list readers split a name from its comment and drop leading "www.".

#include <string_view>

#include "core/ShortText.h"
#include "core/Text.h"

// A name as read, split at its first "#": the name keeps what stands before the blank or TAB in
// front of the "#", and the comment is that separator, the "#" and the rest. A "#" glued to the
// name (ads.example#x) starts the comment itself, so the name loses none of its characters; a
// "#" first makes all of it the comment. The readers then take the blanks off the name's ends: a
// host name holds none, and "ads.example  " must not be a second key beside "ads.example".
struct NameAndComment {
    std::string_view name;
    std::string_view description;
};

inline NameAndComment SplitComment(std::string_view name) {
    const size_t hash = FindByte(name, '#');
    if (hash == std::string_view::npos) {
        return {name, {}};
    }
    if (hash == 0) {
        return {{}, name};
    }
    const char before = name[hash - 1];
    const size_t cut = (before == ' ' || before == '\t') ? hash - 1 : hash;
    return {name.substr(0, cut), name.substr(cut)};
}

// Every leading "www." goes, and so do blanks between them ("www. www.ads.example"), so that a
// name never begins with either.
inline void StripLeadingWww(std::string_view& name) {
    for (;;) {
        if (name.starts_with("www.")) {
            name.remove_prefix(4);
        } else if (name.starts_with(' ')) {
            name.remove_prefix(1);
        } else {
            return;
        }
    }
}

inline bool StartsWithWwwAnyCase(std::string_view name) {
    return name.size() >= 4 && (name[0] | 0x20) == 'w' && (name[1] | 0x20) == 'w' &&
           (name[2] | 0x20) == 'w' && name[3] == '.';
}

// The same for a name not yet lower-cased: "WWW." goes as "www." does.
inline void StripLeadingWwwAnyCase(std::string_view& name) {
    for (;;) {
        if (StartsWithWwwAnyCase(name)) {
            name.remove_prefix(4);
        } else if (name.starts_with(' ')) {
            name.remove_prefix(1);
        } else {
            return;
        }
    }
}

// The comment an entry keeps: none when it is only blanks or a bare "#".
inline std::string_view KeptComment(std::string_view description) {
    const std::string_view trimmed = TrimBlanks(description);
    return (trimmed.empty() || trimmed == "#") ? std::string_view() : description;
}
