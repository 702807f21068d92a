#pragma once
// Reading a hosts file into the two lists, and the letter test that tells names from addresses.

#include <string>
#include <string_view>

#include "core/WorkingData.h"
#include "readers/FieldBatches.h"

// True when the text holds at least one of the 26 lower-case ASCII letters a to z; capitals,
// digits, punctuation and accented letters do not count. Tells addresses from names.
bool HasLetter(std::string_view text);

// The same test for a text not yet lower-cased: a capital counts as its lower-case letter.
inline bool IsAsciiLetterAnyCase(char c) {
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'z';
}
bool HasLetterAnyCase(std::string_view text);

// Reads a file in hosts format (an address and a host name per line, comments after "#") and adds
// every usable line to the block list (address 127.0.0.1 or 0.0.0.0) or the redirect list (any
// other address), to whatever they hold already. Names are lower-cased, lose every leading "www."
// and have no blanks at their ends; a comment after the name becomes the entry's Description,
// with the blank or TAB in front of its "#". ProgressCount counts the attempted adds.
//
// A file that cannot be opened raises FileError, with nothing read. After the open nothing stops
// the reader: unusable lines are skipped and a name already in its list is refused.
void ReadHostsFile(WorkingData& data, const std::string& path);
// The same with the batching of a large file given: the tests make batches of a few lines.
void ReadHostsFile(WorkingData& data, const std::string& path, const LoadBatching& batching);
