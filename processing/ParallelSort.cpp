// The sort of a large array on worker threads while the window's thread keeps yielding.

#include "processing/ParallelSort.h"

#include <vector>

#include "core/SharedWork.h"

void SortOnThreads(TextArray& array, const SortRange& range, unsigned threads) {
    SharedWork<SortRange> ranges(range);
    std::vector<RadixSorter> sorters(threads, RadixSorter(array, &ranges, false));  // one per worker
    const bool onWorkers = RunSharedWork(
        ranges, threads, [&](unsigned worker, const SortRange& taken) { sorters[worker].Sort(taken); });
    if (!onWorkers) {
        RadixSorter(array, nullptr, true).Sort(range);
    }
}
