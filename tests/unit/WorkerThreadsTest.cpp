// The worker group and the jobs on worker threads built on it: each worker and each job runs once,
// the first failure reaches the caller once every worker has ended, no worker outlives its group,
// and only the caller yields.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/MemoryLimit.h"
#include "core/WorkerThreads.h"
#include "tests/support/ThreadYields.h"
#include "tests/support/YieldCount.h"

namespace {

// Workers that each wait for the stop function before they end.
struct StoppableWork {
    std::atomic<bool> stopped{false};
    std::array<std::atomic<int>, 8> runs{};
    WorkerGroup::Work Work() {
        return [this](unsigned worker) {
            ++runs[worker];
            while (!stopped.load()) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        };
    }
    std::function<void()> Stop() {
        return [this] { stopped.store(true); };
    }
    int Runs() const {
        int total = 0;
        for (const std::atomic<int>& count : runs) {
            total += count.load();
        }
        return total;
    }
};

// Workers started in two steps are numbered on; the caller yields while it waits, and Wait returns
// once the last has ended.
TEST(WorkerGroup, WorkersStartedInStepsAreNumberedOnAndEachRunsOnce) {
    const ThreadYields yields;
    std::array<std::atomic<int>, 8> runs{};
    std::atomic<int> ended{0};
    WorkerGroup group(
        [&](unsigned worker) {
            ++runs.at(worker);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++ended;
        },
        [] {});
    EXPECT_EQ(group.Start(2), 2u);
    EXPECT_EQ(group.Start(3), 3u);
    group.Wait();
    EXPECT_EQ(ended.load(), 5);
    for (unsigned worker = 0; worker < runs.size(); ++worker) {
        EXPECT_EQ(runs[worker].load(), worker < 5 ? 1 : 0) << worker;
    }
    EXPECT_GE(yields.count, 1);
    EXPECT_EQ(yields.threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

// The first failure stops the others through the stop function; Wait throws it once every worker
// has ended, and only once.
TEST(WorkerGroup, TheFirstFailureStopsTheOthersAndReachesTheCallerOnce) {
    StoppableWork work;
    const WorkerGroup::Work waiting = work.Work();
    WorkerGroup group(
        [&](unsigned worker) {
            if (worker == 2) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                throw std::runtime_error("worker 2 failed");
            }
            waiting(worker);
            if (worker == 0) {
                throw std::logic_error("worker 0 failed after the stop");
            }
        },
        work.Stop());
    ASSERT_EQ(group.Start(4), 4u);
    EXPECT_THROW(group.Wait({.yields = false}), std::runtime_error);
    EXPECT_TRUE(work.stopped.load());
    EXPECT_EQ(work.Runs(), 3);
    EXPECT_NO_THROW(group.ThrowFailure());
}

// Stop ends the workers without the caller yielding; the failure a worker had waits for
// ThrowFailure. A group left without Wait stops and joins its workers as it goes.
TEST(WorkerGroup, StopAndTheEndOfTheGroupJoinEveryWorker) {
    const ThreadYields yields;
    StoppableWork work;
    const WorkerGroup::Work waiting = work.Work();
    {
        WorkerGroup group(
            [&](unsigned worker) {
                waiting(worker);
                throw std::runtime_error("failed as it stopped");
            },
            work.Stop());
        ASSERT_EQ(group.Start(3), 3u);
        group.Stop();
        EXPECT_EQ(work.Runs(), 3);
        EXPECT_EQ(yields.count, 0);
        EXPECT_THROW(group.ThrowFailure(), std::runtime_error);
    }
    StoppableWork left;
    std::atomic<int> ended{0};
    const WorkerGroup::Work leftWaiting = left.Work();
    {
        WorkerGroup group(
            [&](unsigned worker) {
                leftWaiting(worker);
                ++ended;
            },
            left.Stop());
        ASSERT_EQ(group.Start(2), 2u);
    }
    EXPECT_EQ(ended.load(), 2);  // both had ended when the group went
    EXPECT_EQ(yields.count, 0);
}

// A worker that cannot be started (here, no memory for its place in the group) makes the group
// smaller, without a failure: those started do the job, and a later start may add more.
TEST(WorkerGroup, AWorkerThatCannotStartMakesTheGroupSmaller) {
    std::array<std::atomic<int>, 8> runs{};
    WorkerGroup group([&](unsigned worker) { ++runs.at(worker); }, [] {});
    memory::faults::FailOneAllocationAfter(1);  // the group's room for its second worker
    const unsigned started = group.Start(4);
    const bool failed = memory::faults::OneAllocationFailed();
    memory::faults::Reset();
    EXPECT_TRUE(failed);
    EXPECT_EQ(started, 1u);
    EXPECT_EQ(group.Start(1), 1u);
    EXPECT_NO_THROW(group.Wait());
    EXPECT_EQ(runs[0].load(), 1);
    EXPECT_EQ(runs[1].load(), 1);
    EXPECT_EQ(runs[2].load(), 0);
}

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
