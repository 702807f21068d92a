#pragma once
// Reading a hosts file into the two lists (the rules of its lines, and the letter test that tells
// names from addresses, are in HostsLineRules.h).

#include <string>

#include "core/WorkingData.h"
#include "readers/FieldBatches.h"
#include "readers/HostsLineRules.h"

// Reads a file in hosts format (an address and one or more host names per line, comments after
// "#") and adds the entries every usable line gives (see ReadHostsLine), one per name, to the block
// list or the redirect list, to whatever they hold already, names and comments lower-cased.
// ProgressCount counts the attempted adds, and the reader yields after each.
//
// A file that cannot be opened raises FileError, with nothing read. After the open nothing stops
// the reader: unusable lines are skipped and a name already in its list is refused.
void ReadHostsFile(WorkingData& data, const std::string& path);
// The same with the batching of a large file given: the tests make batches of a few lines.
void ReadHostsFile(WorkingData& data, const std::string& path, const LoadBatching& batching);
