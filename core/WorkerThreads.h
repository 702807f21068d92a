#pragma once
// Worker threads for one job while the window's thread waits for them: the one place the program
// starts threads.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "core/MemoryLimit.h"

// How often the window's thread yields while it waits for worker threads: about as often as the
// message pump wants to run.
inline constexpr std::chrono::milliseconds kWorkerYieldPeriod{5};

// How the caller, the window's thread, waits for its workers: yielding to the user interface at
// once, then about every kWorkerYieldPeriod, calling beforeYield (when given) before each yield so
// that it can show its progress; or, for a pass of a few tens of milliseconds that no window
// message may interrupt, without yielding.
struct CallerWait {
    bool yields = true;
    std::function<void()> beforeYield = {};
};

// A group of worker threads doing one job, worker n running work(n). Starting workers never
// throws, as workers may run once the first has started: a thread that cannot be started, whatever
// the reason (no thread from the system, no memory for its state or its place in the group), only
// makes the group smaller, down to none, where the caller does the job alone. The first failure a
// worker throws is kept and the job's stop function called, so that the other workers end soon;
// the failure is thrown on the caller's thread once every worker has ended. However the caller
// leaves, no worker outlives the group.
class WorkerGroup {
public:
    using Work = std::function<void(unsigned worker)>;

    // stop must make every worker's work return soon; it is called on a worker's thread at its
    // failure and on the caller's by Stop, so it may run more than once.
    WorkerGroup(Work work, std::function<void()> stop);
    ~WorkerGroup() { Stop(); }
    WorkerGroup(const WorkerGroup&) = delete;
    WorkerGroup& operator=(const WorkerGroup&) = delete;

    // Starts up to `count` more workers, numbered on from those started before; returns how many
    // started.
    unsigned Start(unsigned count) noexcept;

    // The caller waits for every worker to end, as `wait` says, then throws the first failure a
    // worker had.
    void Wait(const CallerWait& wait = {});

    // Calls the stop function and joins every worker, without yielding: for workers that end as
    // soon as they are told to. ThrowFailure then throws the first failure a worker had.
    void Stop() noexcept;
    void ThrowFailure();

private:
    void Run(unsigned worker) noexcept;
    bool WaitForEnd(std::chrono::milliseconds period);
    void JoinAll() noexcept;

    const Work work_;
    const std::function<void()> stop_;
    // Counted, and grown as workers start, so that tests can fail a start after others.
    memory::Vector<std::thread> threads_;
    std::mutex mutex_;  // guards the two below; never held while user code runs
    std::condition_variable ended_;
    unsigned running_ = 0;
    std::exception_ptr failure_;
};

// One wait of the window's thread for workers, on a condition of the caller's own that they signal:
// at most kWorkerYieldPeriod, then a yield to the user interface with the lock released.
void WaitThenYield(std::unique_lock<std::mutex>& lock, std::condition_variable& signal);

// Runs job(0) to job(jobs - 1), each once, on up to `threads` worker threads, while the calling
// thread, the window's, waits as `wait` says. No job runs after the call returns. The
// first failure a job throws is thrown here, once every worker has stopped; jobs not yet begun are
// then skipped. A thread that cannot be started is one worker fewer, so the call fails only with a
// job; with one thread, or when no thread can be started, the calling thread runs the jobs in
// order, without yielding between them.
void RunOnWorkers(size_t jobs, unsigned threads, const std::function<void(size_t)>& job,
                  const CallerWait& wait = {});
