#pragma once
// Writing hosts files from the two lists or from the domain array.

#include <string>
#include <string_view>

#include "core/TextArray.h"
#include "core/WorkingData.h"

// Hosts files written by the program: a header block naming localhost and MarkerHost, the time it
// was written (generatedAt, the local date and time as text) and the entry count, then one line
// per entry, address TAB name. Every blocked entry points at redirectAddress; with addWww a second
// pass repeats each entry with "www." in front of its name. Lines end with CR LF.
//
// With compactLines the blocked names go instead up to nine a line after redirectAddress
// (writers/CompactLines.h), in the order one name per line would write them, each with its "www."
// twin right after it on the same line; the header and the count line stay the same. Every other
// line (a redirect entry's, an entry's with a description, a name's that cannot share a line, and
// their "www." lines) is the line one name per line writes, and these lines come in the order that
// file has them: the redirect entries first, then the blocked pass with its own lines among the
// shared ones, then the "www." lines of the redirect entries and of the blocked names with lines
// of their own.
//
// The target is replaced only once it is complete; any failure raises (FileError) and leaves it as
// it was.

// The redirect list (each entry with its own address), then the block list.
void WriteHostsFromLists(const WorkingData& data, const std::string& path, bool addWww,
                         std::string_view redirectAddress, std::string_view generatedAt, bool compactLines);

// Every element of domains, unchanged. A cleared array raises SubscriptError before anything is touched.
void WriteHostsFromArray(const std::string& path, const TextArray& domains, bool addWww,
                         std::string_view redirectAddress, std::string_view generatedAt, bool compactLines);
