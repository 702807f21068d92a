// Jobs on worker threads: each runs once, failures reach the caller, and only the caller yields.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/WorkerThreads.h"
#include "tests/support/ThreadYields.h"
#include "tests/support/YieldCount.h"

namespace {

TEST(WorkerThreads, EveryJobRunsOnceWhileOnlyTheCallerYieldsAndShowsProgress) {
    for (const unsigned threads : {1u, 2u, 8u}) {
        const ThreadYields yields;
        int progressCalls = 0;
        std::vector<std::atomic<int>> runs(1000);
        RunOnWorkers(runs.size(), threads,
                     [&](size_t index) {
                         runs[index].fetch_add(1);
                         if (index % 100 == 0) {
                             std::this_thread::sleep_for(std::chrono::milliseconds(2));
                         }
                     },
                     {.beforeYield = [&] { ++progressCalls; }});
        for (const std::atomic<int>& count : runs) {
            ASSERT_EQ(count.load(), 1) << threads << " threads";
        }
        if (threads > 1) {
            EXPECT_GE(yields.count, 1);
            EXPECT_EQ(progressCalls, yields.count);
            EXPECT_EQ(yields.threads, std::set<std::thread::id>{std::this_thread::get_id()});
        } else {
            EXPECT_EQ(yields.count, 0);  // one thread: the jobs in order, as a plain loop
        }
    }
}

// A short pass the window's messages must not interrupt: the caller waits without yielding.
TEST(WorkerThreads, WithoutYieldingEveryJobRunsOnceAndTheCallerNeverYields) {
    for (const unsigned threads : {1u, 8u}) {
        const ThreadYields yields;
        std::vector<std::atomic<int>> runs(200);
        RunOnWorkers(runs.size(), threads,
                     [&](size_t index) {
                         runs[index].fetch_add(1);
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                     },
                     {.yields = false});
        for (const std::atomic<int>& count : runs) {
            ASSERT_EQ(count.load(), 1) << threads << " threads";
        }
        EXPECT_EQ(yields.count, 0) << threads << " threads";
    }
}

// Whether the caller yields while it waits or not.
TEST(WorkerThreads, TheFirstFailureReachesTheCallerAfterEveryWorkerStopped) {
    for (const unsigned threads : {1u, 4u}) {
        for (const bool yields : {true, false}) {
            std::atomic<int> running{0};
            std::atomic<int> begun{0};
            EXPECT_THROW(RunOnWorkers(10000, threads,
                                      [&](size_t index) {
                                          ++running;
                                          ++begun;
                                          if (index == 50) {
                                              --running;
                                              throw std::runtime_error("job failed");
                                          }
                                          std::this_thread::sleep_for(std::chrono::microseconds(20));
                                          --running;
                                      },
                                      {.yields = yields}),
                         std::runtime_error);
            EXPECT_EQ(running.load(), 0);    // no job still runs once the call has returned
            EXPECT_LT(begun.load(), 10000);  // the jobs not yet begun were skipped
        }
    }
}

// Two workers fail one after the other (the second once the first's failure has stopped the
// group): the caller gets the first failure, not the later one.
TEST(WorkerThreads, TheCallerGetsTheFirstFailureNotALaterOne) {
    std::atomic<bool> stopped{false};
    WorkerGroup group(
        [&](unsigned worker) {
            if (worker == 0) {
                throw std::runtime_error("first");
            }
            while (!stopped.load()) {
                std::this_thread::yield();
            }
            throw std::runtime_error("second");
        },
        [&] { stopped.store(true); });
    ASSERT_EQ(group.Start(2), 2u);
    try {
        group.Wait({.yields = false});
        ADD_FAILURE() << "no failure reached the caller";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "first");
    }
}

// Jobs that take as long as the caller needs for twenty yields each: the caller must go on
// yielding until the last of them has ended.
TEST(WorkerThreads, TheCallerKeepsYieldingWhileSlowJobsRun) {
    const YieldCount yields;
    std::atomic<int> slowJobsEnded{0};
    RunOnWorkers(4, 2, [&](size_t job) {
        if (yields.WaitForYields(20 * static_cast<int>(job + 1))) {
            ++slowJobsEnded;
        }
    });
    EXPECT_EQ(slowJobsEnded.load(), 4);
    EXPECT_GE(yields.Yields(), 80);
}

}  // namespace
