#pragma once
// What one field gives the domain-array loader: its rules, apart from how it reads a file.

#include <string>
#include <string_view>

// What the loader makes of one field.
enum class FieldOutcome { Stored, Rejected, Skipped };

// Classifies one field as read and gives the text to keep: for a stored field the cleaned,
// lower-cased name (with any " #[" annotation), for a rejected one the field with its blanks
// removed, as read. The tests run in a fixed order and the first outcome reached decides:
// no letter a-z, fewer than 4 characters or a leading "." rejects; a "#" without " #[" skips;
// then the addresses 127.0.0.1 and 0.0.0.0 before a TAB or blank go (whole addresses only), as
// does every leading "www."; then a leading "." rejects, localhost and MarkerHost skip, a leading
// "#" rejects, and anything else is stored.
FieldOutcome ClassifyDomainField(std::string_view field, std::string& kept);

// The same, with the working texts given (a loader keeps them from one field to the next), and
// whether the field got past the skip on "#" to the removal of the addresses: the loader yields
// there twice, after the addresses and after the "www.", whatever the outcome.
struct DomainField {
    FieldOutcome outcome;
    bool reachedTheAddresses;
};
DomainField ClassifyDomainField(std::string_view field, std::string& kept, std::string& scratch);

// Most fields are the usual hosts line: one of the two addresses, a blank or TAB, a plain name.
// For those the classification comes down to this, done on the field as read (its blanks at the
// ends removed), without a copy: the name, still in the case it was read, whose lower-case form
// ClassifyDomainField stores for the field, having reached the addresses. Empty for any other
// field (a "#", a second address, a name that is not stored as it stands), which then takes the
// full classification.
std::string_view UsualHostsName(std::string_view trimmed);
