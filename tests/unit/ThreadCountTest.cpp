// Tests of the thread-count policy: from the processors the process may run on, the job's size
// and its own maximum.

#include "core/ThreadCount.h"

#include <gtest/gtest.h>

#include <cstddef>

#if defined(__linux__)
#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/WorkingData.h"
#include "core/Yield.h"
#include "processing/Deduplicate.h"
#include "processing/PassThreads.h"
#include "processing/QuickSortDomains.h"
#include "readers/DomainArrayLoader.h"
#include "readers/HostsReader.h"
#include "tests/support/TempDir.h"
#endif

namespace {

TEST(ThreadsFor, OnePerProcessorUpToTheJobsMostAndNoneBelowItsSize) {
    struct Case {
        unsigned processors;
        ThreadJob job;
        unsigned threads;
    };
    const Case cases[] = {
        {1, {.items = 1 << 20, .threadsFrom = 1 << 17}, 1},   // one processor: the caller alone
        {4, {.items = 1 << 20, .threadsFrom = 1 << 17}, 4},   // one per processor
        {15, {.items = 1 << 20, .threadsFrom = 1 << 17}, 8},  // at most kMostThreads
        {15, {.items = 1000, .threadsFrom = 1 << 17}, 1},     // too small to pay
        {15, {.most = 4}, 4},                                 // the job's own maximum
        {3, {.most = 4}, 3},
        {0, {}, 1},  // the caller is always there
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThreadsFor(c.job, c.processors), c.threads) << c.processors << " processors";
    }
}

TEST(ThreadsBeside, TakeOnlyTheProcessorsLeftOver) {
    EXPECT_EQ(ThreadsBeside(4, 2, 15), 2u);
    EXPECT_EQ(ThreadsBeside(4, 2, 5), 1u);
    EXPECT_EQ(ThreadsBeside(4, 2, 4), 0u);
    EXPECT_EQ(ThreadsBeside(2, 2, 1), 0u);
}

#if defined(__linux__)

// The test's thread, and every thread it starts, on the one processor it runs on, for its lifetime.
class OnOneProcessor {
public:
    OnOneProcessor() {
        sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OnOneProcessor() { sched_setaffinity(0, sizeof before_, &before_); }
    OnOneProcessor(const OnOneProcessor&) = delete;
    OnOneProcessor& operator=(const OnOneProcessor&) = delete;

private:
    cpu_set_t before_;
};

size_t ThreadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

// What the yields saw: the most threads the process had at any of them (looked at every 64th).
struct ThreadsAtYields {
    size_t yields = 0;
    size_t most = 0;
};

// As under `taskset -c 3`: a load of each kind and a sort, all large enough for threads, start
// none.
TEST(ThreadsFor, OnOneProcessorTheLoadsTheSortAndThePassRunOnTheCallersThreadAlone) {
    TempDir dir;
    std::string lines;
    for (int i = 0; i < 150000; ++i) {
        lines.append(i % 2 == 0 ? "0.0.0.0 n" : "127.0.0.1\tn")
            .append(std::to_string(i % 140000))
            .append(".example\n");
    }
    const std::string path = dir.Write("big.txt", lines);
    const OnOneProcessor pinned;
    EXPECT_EQ(ProcessorsAvailable(), 1u);
    const size_t alone = ThreadsOfThisProcess();  // the test's, and any of the sanitizers' own
    ThreadsAtYields seen;
    SetYieldHook(
        [](void* context) {
            auto& seen = *static_cast<ThreadsAtYields*>(context);
            if (seen.yields++ % 64 == 0) {
                seen.most = std::max(seen.most, ThreadsOfThisProcess());
            }
        },
        &seen);
    WorkingData data;
    ReadHostsFile(data, path);
    LoadDomainArray(path, data.DomainArray, data.ErrorArray, 0, 0);
    ASSERT_GE(data.DomainArray.Size(), kPassThreadsFrom);
    data.DuplicateArray.Redim(0);
    QuickSortDomains(data, 0, data.DomainArray.UBound());
    RemoveDuplicateDomains(data);
    SetYieldHook(nullptr, nullptr);
    EXPECT_EQ(data.BlockList.Count(), 140000);
    EXPECT_EQ(data.DomainArray.Count(), 140000);
    EXPECT_GT(seen.yields, 300000u);
    EXPECT_EQ(seen.most, alone);
}

#endif

}  // namespace
