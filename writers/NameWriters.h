#pragma once
// Writing name lists from the block list or from the domain array.

#include <string>

#include "core/TextArray.h"
#include "core/TextFile.h"
#include "core/WorkingData.h"

// Name lists: one name per line exactly as held, CR LF after each, nothing else; no names give a
// file of 0 bytes. Like every writer, they replace the target only once it is complete and raise
// FileError on any failure, leaving the target as it was.

// The Domaine of every block-list entry, in position order (the redirect list is never written).
void ExportDomainsFromList(const WorkingData& data, const std::string& path);

// The elements of the domain array, index 0 up, annotations included, an empty element giving an
// empty line; then one yield and CloseFile. Runs on a file that the caller has opened.
void WriteDomainNameLines(OutputTextFile& file, const TextArray& domains);
