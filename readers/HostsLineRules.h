#pragma once
// What one line of a hosts file gives: the hosts reader's rules, apart from how it reads a file.

#include <optional>
#include <string_view>

#include "core/AlwaysInline.h"
#include "core/EntryList.h"
#include "core/ShortText.h"
#include "core/Text.h"
#include "core/WorkingData.h"
#include "readers/CommentSplit.h"

// True when the text holds at least one of the 26 lower-case ASCII letters a to z; capitals,
// digits, punctuation and accented letters do not count. Tells addresses from names.
bool HasLetter(std::string_view text);

// For a text not yet lower-cased the same test is HasLetterAnyCase (core/Text.h).

// What the text after a line's address gives: its name, or its names apart by blanks, and the
// comment the entry keeps, as views into the text in the case it was read (the lists store the
// name and the comment lower-cased). A name corrected in a list goes through the same steps.
struct HostsName {
    std::string_view name;     // may be empty, which the lists refuse; when several, all their words
    std::string_view comment;  // what the entry keeps: empty, or the "#" and the text after it
    bool several;              // two or more words in front of the comment: each is a name of its own
};

// The rules of the name, a letter counting in either case:
// - the text without blanks at its ends; one without a letter gives nothing;
// - two or more words apart by blanks in front of the first "#" (and the blank or TAB before it)
//   are several names, "www." as much a word as any, each read on its own by ForEachHostsName,
//   the comment going with the last;
// - otherwise, the one word: every leading "www." goes, and the blanks between them; the name
//   ends in front of its first "#" and the blank or TAB before it, which start the comment (a "#"
//   glued to the name starts it alone); the name loses its blanks at the ends, and a comment of
//   blanks and a bare "#" is none.
// Most names hold no byte below "$", so neither a comment nor a blank: one scan tells, and only
// the others are split at their "#" and searched for a blank.
// Defined here, each file that includes it with a copy of its own, so that the batches' loop over
// millions of lines has it inlined.
static VORNAK_ALWAYS_INLINE std::optional<HostsName> ReadHostsName(std::string_view text) {
    std::string_view name = TrimBlanks(text);
    if (!HasLetterAnyCase(name)) {
        return std::nullopt;
    }
    if (!HasByteBelowDollar(name)) {
        StripLeadingWwwAnyCase(name);
        return HostsName{name, {}, false};
    }
    const NameAndComment words = SplitComment(name);
    const std::string_view named = TrimBlanks(words.name);
    if (FindByte(named, ' ') != std::string_view::npos) {
        return HostsName{named, KeptComment(words.description), true};
    }
    StripLeadingWwwAnyCase(name);
    const NameAndComment split = SplitComment(name);
    return HostsName{TrimBlanks(split.name), KeptComment(split.description), false};
}

// The name a text gives a row when the user corrects it, in the case it was typed: the one name
// ReadHostsName reads from it, taken only when it reads back as that name from a line the
// writers make, and Windows reads it as one name. None for a text that gives no name or several
// (a blank between two words), or a name without a letter once its "www." went, or one holding a
// control character (a TAB, at which Windows parts names, a CR or an LF), a comma (the reader
// ends a field there) or a double quote. A comment after the name goes, as on a line.
std::optional<std::string_view> ReadOneHostsName(std::string_view text);

// The entry or entries a usable line gives, as views into the line in the case it was read.
struct HostsLineEntry {
    bool blocked;              // the address is 127.0.0.1 or 0.0.0.0: the block list's entries
    std::string_view address;  // as read
    HostsName names;           // the comment goes with the last name
};

struct HostsLine {
    bool addressCut = false;  // the line had an address to test: the reader yields once it is cut out
    std::optional<HostsLineEntry> entry;
};

// What a line gives, read as the field with the blanks at its ends removed, a letter counting in
// either case (as on the line lower-cased):
// - a line that starts with "#" is a comment and gives nothing;
// - the separator is the first TAB, or the first blank where there is none; a line with neither
//   gives nothing;
// - the address is the text in front of the separator, without blanks at its ends; one that holds
//   a letter, or has fewer than 7 or more than 15 characters, gives nothing (so "127.0.0.1
//   ads.example TAB # c" gives nothing: its address is all in front of the TAB);
// - the name and the comment are what ReadHostsName makes of what follows the address and one
//   character (a second TAB stays in front of the name);
// - words apart by blanks are several names, as Windows reads them and as a file of nine names a
//   line has them ("0.0.0.0 a.example b.example"): each is the text between two runs of blanks (a
//   TAB stays inside it). ForEachHostsName gives each in turn;
// - the address 127.0.0.1 or 0.0.0.0 (exactly) sends the entries to the block list, any other to
//   the redirect list.
// Inlined where it is used, as ReadHostsName is.
static VORNAK_ALWAYS_INLINE HostsLine ReadHostsLine(std::string_view field) {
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
    if (const std::optional<HostsName> names = ReadHostsName(line.substr(address.size() + 1))) {
        read.entry = HostsLineEntry{address == "127.0.0.1" || address == "0.0.0.0", address, *names};
    }
    return read;
}

// Calls add(name, comment) for each name of the entry, in the order of the line; each is an
// attempted add, the comment going with the last name. A line of one name gives it as it is.
// Of several names, each goes through the steps of a line's one name on its own text: one without
// a letter, counting those of its leading "www.", is skipped, no add attempted; then every leading
// "www." goes (a "www." alone leaves the empty name, which the lists refuse). A comment whose name
// is skipped goes with it.
template <typename Add>
VORNAK_ALWAYS_INLINE void ForEachHostsName(const HostsLineEntry& entry, Add add) {
    const HostsName& names = entry.names;
    if (!names.several) {
        add(names.name, names.comment);
        return;
    }
    std::string_view rest = names.name;  // it starts and ends with a name
    for (;;) {
        const size_t blank = FindByte(rest, ' ');
        const bool last = blank == std::string_view::npos;
        std::string_view name = rest.substr(0, blank);
        if (HasLetterAnyCase(name)) {
            StripLeadingWwwAnyCase(name);
            add(name, last ? names.comment : std::string_view());
        }
        if (last) {
            return;
        }
        rest.remove_prefix(blank + 1);
        while (rest.front() == ' ') {
            rest.remove_prefix(1);
        }
    }
}

// The step from a line's names to its entries, the same for the reader one line at a time and for
// its batches: add(list, name, comment, address) for each name ForEachHostsName gives, with the
// list it goes to (the block list for 127.0.0.1 and 0.0.0.0, the redirect list for any other
// address) and its texts as read, which the list stores as kHostsEntriesStored says: the name and
// the comment lower-cased, the address as it is.
inline constexpr EntryList::Stored kHostsEntriesStored = EntryList::Stored::LowerCase;
template <typename Add>
VORNAK_ALWAYS_INLINE void ForEachHostsEntry(WorkingData& data, const HostsLineEntry& entry, Add add) {
    EntryList& list = entry.blocked ? data.BlockList : data.RedirectList;
    ForEachHostsName(entry, [&](std::string_view name, std::string_view comment) {
        add(list, name, comment, entry.address);
    });
}
