#pragma once
// Reading a plain list of domain names into the block list.

#include <string>

#include "core/WorkingData.h"

// Reads a plain list of domain names, one per line, into the block list with the address
// 127.0.0.1, adding to what it holds. Names keep their case and lose every leading lower-case
// "www."; a comment after the name becomes its Description; comment lines (a "#" first) add
// nothing. No letter, length or address test: every other field becomes an entry, unless its
// name is already in the list (compared without regard to case) or empty. ProgressCount counts
// the attempted adds.
//
// A file that cannot be opened raises FileError; after the open nothing stops the reader.
void ReadDomainList(WorkingData& data, const std::string& path);
