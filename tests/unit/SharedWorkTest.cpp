// Tests of work that grows while it is done, on worker threads: the work of the parallel sort.

#include "core/SharedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "tests/support/YieldCount.h"

namespace {

// Each item of n offers n - 1 and then n / 2, down to 1: every item offered is done once, wherever
// a worker took it.
TEST(SharedWork, EveryItemOfferedIsDoneOnce) {
    std::vector<std::atomic<int>> done(65);
    SharedWork<int> work(64);
    ASSERT_TRUE(RunSharedWork(work, 4, [&](unsigned, int item) {
        ++done[static_cast<size_t>(item)];
        if (item > 1 && !work.Offer(item / 2)) {
            ADD_FAILURE() << "an offer was refused";
        }
    }));
    std::vector<int> counts;
    for (const std::atomic<int>& count : done) {
        counts.push_back(count.load());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

// Items that take as long as the caller needs for twenty yields each, offered while the first is
// done: the caller must go on yielding until the last of them has ended.
TEST(SharedWork, TheCallerKeepsYieldingWhileSlowItemsAreDone) {
    const YieldCount yields;
    std::atomic<int> slowItemsEnded{0};
    SharedWork<int> work(0);
    ASSERT_TRUE(RunSharedWork(work, 2, [&](unsigned, int item) {
        if (item == 0) {
            for (int later = 1; later <= 3; ++later) {
                EXPECT_TRUE(work.Offer(later));
            }
        }
        if (yields.WaitForYields(20 * (item + 1))) {
            ++slowItemsEnded;
        }
    }));
    EXPECT_EQ(slowItemsEnded.load(), 4);
    EXPECT_GE(yields.Yields(), 80);
}

}  // namespace
