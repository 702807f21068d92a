// The sort of the domain array: one thread or several, by the array's size.

#include "processing/QuickSortDomains.h"

#include <algorithm>
#include <thread>

#include "processing/ParallelSort.h"
#include "processing/RadixSorter.h"

namespace {

// Below this many elements a sort takes a few milliseconds: starting threads would not pay.
constexpr size_t kThreadsFrom = size_t{1} << 17;
constexpr unsigned kMostThreads = 8;

}  // namespace

unsigned SortThreadsFor(size_t count) {
    if (count < kThreadsFrom) {
        return 1;
    }
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

void QuickSortDomains(WorkingData& data, int32_t lo, int32_t hi) {
    TextArray& domains = data.DomainArray;
    if (lo < 0 || hi > domains.UBound() || lo > hi) {
        throw SubscriptError("subscript out of range");
    }
    const SortRange range{static_cast<size_t>(lo), static_cast<size_t>(hi - lo) + 1, 0};
    const unsigned threads = SortThreadsFor(range.count);
    if (threads > 1) {
        SortOnThreads(domains, range, threads);
    } else {
        RadixSorter(domains, nullptr, true).Sort(range);
    }
}
