#pragma once

#include <cstdint>

#include "core/WorkingData.h"

// Sorts DomainArray[lo..hi] (inclusive, lo <= hi) in place, in ascending ordinal order: byte by
// byte, case-sensitive, a text that is a prefix of another first.
//
// A quicksort with the middle element as pivot (the middle index rounded half to even), which
// keeps an already sorted array balanced. It partitions three ways on eight bytes of the texts at
// a time (less, equal, greater than the pivot's), and sorts the equal part on the next eight bytes:
// blocklists hold many repeated names and many names that begin alike, and those are then never
// compared from their first byte again. It keeps its pending parts on a list of its own rather
// than the stack, and switches to a heap sort when partitions stay lopsided, so no input, however
// built, can exhaust the stack or make it quadratic. It yields once per partition.
void QuickSortDomains(WorkingData& data, int32_t lo, int32_t hi);
