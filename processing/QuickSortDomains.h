#pragma once
// Sorting the domain array in ordinal byte order.

#include <cstddef>
#include <cstdint>

#include "core/WorkingData.h"

// Sorts DomainArray[lo..hi] (inclusive, lo <= hi) in place, in ascending ordinal order: byte by
// byte, case-sensitive, a text that is a prefix of another first.
//
// A radix sort, most significant byte first, in place (see RadixSorter). Large arrays are sorted
// on worker threads (as many as PassThreads gives) while the calling thread yields to the user
// interface (see SortOnThreads); the order is the same either way, since texts that compare equal
// are equal. On one thread it yields after each pass over a range. It returns only when the whole
// range is sorted.
void QuickSortDomains(WorkingData& data, int32_t lo, int32_t hi);
