// The sort of the domain array: one thread or several, by the array's size.

#include "processing/QuickSortDomains.h"

#include "processing/ParallelSort.h"
#include "processing/PassThreads.h"
#include "processing/RadixSorter.h"

void QuickSortDomains(WorkingData& data, int32_t lo, int32_t hi) {
    TextArray& domains = data.DomainArray;
    if (lo < 0 || hi > domains.UBound() || lo > hi) {
        throw SubscriptError("subscript out of range");
    }
    const SortRange range{static_cast<size_t>(lo), static_cast<size_t>(hi - lo) + 1, 0};
    const unsigned threads = PassThreads(range.count);
    if (threads > 1) {
        SortOnThreads(domains, range, threads);
    } else {
        RadixSorter(domains, nullptr, true).Sort(range);
    }
}
