// Tests of the sort on worker threads: the order of one thread, and only the caller yields.

#include "processing/ParallelSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "processing/Deduplicate.h"
#include "processing/RadixSorter.h"
#include "tests/support/ListDump.h"
#include "tests/support/SortInputs.h"
#include "tests/support/ThreadYields.h"

namespace {

// Sorted on threads, the sort and the pass leave the same arrays as on one.
TEST(SortOnThreads, TheSortAndThePassLeaveTheArraysOfOneThread) {
    std::mt19937 random(99);
    std::vector<std::string> names;
    for (int i = 0; i < 200000; ++i) {
        std::string name = RandomText(random, "abc.", 1, 14);
        names.push_back(i % 7 == 0 ? name + " #[note]" : name);
    }
    WorkingData single;
    Fill(single.DomainArray, names);
    RadixSorter(single.DomainArray, nullptr, true).Sort(SortRange{0, names.size(), 0});
    const int32_t keptSingle = RemoveDuplicateDomains(single);

    WorkingData threaded;
    Fill(threaded.DomainArray, names);
    SortOnThreads(threaded.DomainArray, SortRange{0, names.size(), 0}, 8);
    EXPECT_EQ(RemoveDuplicateDomains(threaded), keptSingle);
    EXPECT_EQ(Texts(threaded.DomainArray), Texts(single.DomainArray));
    EXPECT_EQ(Texts(threaded.DuplicateArray), Texts(single.DuplicateArray));
}

// While workers sort, the calling thread (the window's) goes on yielding, and only it does.
TEST(SortOnThreads, OnlyTheCallingThreadYieldsAndItKeepsYielding) {
    std::vector<std::string> names = RandomTexts(5, "abcdefghij.", 300000, 4, 20);
    WorkingData data;
    Fill(data.DomainArray, names);
    std::set<std::thread::id> yieldingThreads;
    {
        const ThreadYields yields;
        SortOnThreads(data.DomainArray, SortRange{0, names.size(), 0}, 4);
        yieldingThreads = yields.threads;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Texts(data.DomainArray), names);
    EXPECT_EQ(yieldingThreads, std::set<std::thread::id>{std::this_thread::get_id()});
}

}  // namespace
