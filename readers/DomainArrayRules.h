#pragma once
// What one field gives the domain-array loader: its rules, apart from how it reads a file.

#include <string>
#include <string_view>

#include "core/ShortText.h"

// What the loader makes of one field. Several: the field is a hosts line of several names, each
// of which the loader takes as a field of its own (ClassifyEachName).
enum class FieldOutcome { Stored, Rejected, Skipped, Several };

// Classifies one field as read and gives the text to keep: for a stored field the cleaned,
// lower-cased name (with any " #[" annotation), for a rejected one the field with its blanks
// removed, as read. The tests run in a fixed order and the first outcome reached decides:
// - no letter a-z, fewer than 4 characters or a leading "." rejects; a "#" without " #[" skips;
// - a field that begins with an IP address other than 127.0.0.1 and 0.0.0.0 (IsIpv4Address,
//   IsIpv6Address), then a blank or TAB, rejects: it points its names somewhere, and the array's
//   names are written blocked;
// - the addresses 127.0.0.1 and 0.0.0.0 before a TAB or blank go (whole addresses only);
// - a field that began with one of the two, holds no "#" and still holds a blank is several
//   names: the text kept is what is left, in the case it was read (a file written nine names a
//   line, "0.0.0.0 a.example www.a.example b.example");
// - every leading "www." goes; then a leading "." rejects, localhost and MarkerHost skip, a
//   leading "#" rejects, and anything else is stored.
FieldOutcome ClassifyDomainField(std::string_view field, std::string& kept);

// The same, with the working texts given (a loader keeps them from one field to the next), and
// whether the field got past the skip on "#" to the removal of the addresses: the loader yields
// there twice, after the addresses and after the "www.", whatever the outcome.
struct DomainField {
    FieldOutcome outcome;
    bool reachedTheAddresses;
};
DomainField ClassifyDomainField(std::string_view field, std::string& kept, std::string& scratch);

// Calls word(text) for each word of a text apart by blanks (spaces; a TAB stays in its word).
template <typename Word>
void ForEachWord(std::string_view text, Word&& word) {
    for (size_t at = 0; at < text.size();) {
        const size_t blank = FindByte(text, ' ', at);
        const size_t end = blank == std::string_view::npos ? text.size() : blank;
        if (end > at) {
            word(text.substr(at, end - at));
        }
        at = end + 1;
    }
}

// The working texts of ClassifyEachName, kept from one field to the next.
struct DomainFieldTexts {
    std::string kept;
    std::string scratch;
    std::string words;
};

// Calls visit(classified, text) with each classification a field makes, in the order of the
// field: the field's own, and for a field of several names then each of its words, classified as
// if it stood alone on a line of its own (a word holds no blank, so never several names). text is
// what ClassifyDomainField keeps: a stored name, a rejected field or word, the words of the
// field; nothing for a skipped one.
template <typename Visit>
void ClassifyEachName(std::string_view field, DomainFieldTexts& texts, Visit&& visit) {
    const DomainField classified = ClassifyDomainField(field, texts.kept, texts.scratch);
    visit(classified, std::string_view(texts.kept));
    if (classified.outcome != FieldOutcome::Several) {
        return;
    }
    texts.words.swap(texts.kept);
    ForEachWord(texts.words, [&](std::string_view word) {
        const DomainField alone = ClassifyDomainField(word, texts.kept, texts.scratch);
        visit(alone, std::string_view(texts.kept));
    });
}

// Most fields are the usual hosts line: one of the two addresses, a blank or TAB, a plain name.
// For those the classification comes down to this, done on the field as read (its blanks at the
// ends removed), without a copy: the name, still in the case it was read, whose lower-case form
// ClassifyDomainField stores for the field, having reached the addresses. Empty for any other
// field (a "#", a second address, several names, a name that is not stored as it stands), which
// then takes the full classification.
std::string_view UsualHostsName(std::string_view trimmed);
