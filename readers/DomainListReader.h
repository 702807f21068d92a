#pragma once
// Reading a plain list of domain names into the block list.

#include <string>

#include "core/WorkingData.h"

// Reads a plain list of domain names, one per line, into the block list with the address
// 127.0.0.1, adding to what it holds: every field but a comment line gives an entry (see
// ReadDomainListField), unless its name is already in the list (compared without regard to case)
// or empty. ProgressCount counts the attempted adds, and the reader yields after each.
//
// A file that cannot be opened raises FileError; after the open nothing stops the reader.
void ReadDomainList(WorkingData& data, const std::string& path);
