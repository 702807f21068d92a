#pragma once
// Sorting a large domain array on worker threads.

#include "core/TextArray.h"
#include "processing/RadixSorter.h"

// Sorts a range of a text array on `threads` worker threads (at least 2), while the calling
// thread, the window's, waits and keeps yielding to the user interface (see RunSharedWork): each
// worker sorts the ranges it takes with a RadixSorter of its own and hands the large ranges its
// passes leave to the others. It returns when every worker has ended, with the same order a single
// thread gives (ordinal order is unique: elements that compare equal hold equal texts). Whatever a
// worker throws is thrown here, once all have stopped. When no thread can be started, the calling
// thread sorts the range itself.
void SortOnThreads(TextArray& array, const SortRange& range, unsigned threads);
