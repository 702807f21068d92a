#pragma once
// Writing the report of rejected lines and duplicates.

#include <string>

#include "core/WorkingData.h"

// The duplicates and errors report: the rejected fields of every load of the run, then the
// duplicates of the last sort, each list left without its empty texts. A cleared DuplicateArray
// (after a later domain-list load) gives an empty duplicates section.
void WriteReport(const std::string& path, const TextArray& errors, const TextArray& duplicates);
