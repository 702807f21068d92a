#pragma once

#include <cstdint>

#include "core/WorkingData.h"

// Sorts DomainArray[lo..hi] (inclusive, lo <= hi) in place, in ascending ordinal order: byte by
// byte, case-sensitive, a text that is a prefix of another first.
//
// A quicksort with the middle element as pivot (the middle index rounded half to even), which
// keeps an already sorted array balanced; it yields once per exchange step. It recurses into the
// smaller part only and switches to a heap sort when partitions stay lopsided, so no input,
// however built, can exhaust the stack or make it quadratic.
void QuickSortDomains(WorkingData& data, int32_t lo, int32_t hi);
