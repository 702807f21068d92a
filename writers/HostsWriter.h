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
// The target is replaced only once it is complete; any failure raises (FileError) and leaves it as
// it was.

// The redirect list (each entry with its own address), then the block list.
void WriteHostsFromLists(const WorkingData& data, const std::string& path, bool addWww,
                         std::string_view redirectAddress, std::string_view generatedAt);

// Every element of domains, unchanged. A cleared array raises SubscriptError before anything is touched.
void WriteHostsFromArray(const std::string& path, const TextArray& domains, bool addWww,
                         std::string_view redirectAddress, std::string_view generatedAt);
