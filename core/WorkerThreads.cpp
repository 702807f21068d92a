// Worker threads for one job, the window's thread yielding until they are done.

#include "core/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "core/Yield.h"

WorkerGroup::WorkerGroup(Work work, std::function<void()> stop)
    : work_(std::move(work)), stop_(std::move(stop)) {}

unsigned WorkerGroup::Start(unsigned count) noexcept {
    unsigned started = 0;
    while (started < count) {
        const auto worker = static_cast<unsigned>(threads_.size());
        {
            // Counted before the thread exists, as a quick worker could otherwise count itself out
            // first and wrap running_ below 0.
            const std::lock_guard<std::mutex> lock(mutex_);
            ++running_;
        }
        try {
            threads_.emplace_back([this, worker] { Run(worker); });
        } catch (...) {  // no thread, or no memory for it: the worker is not in the group
        }
        // An unchanged size means that no thread was added, so its count is taken back; otherwise
        // WaitForEnd would never see 0.
        if (threads_.size() == worker) {  // no more workers start: those started do the work
            const std::lock_guard<std::mutex> lock(mutex_);
            --running_;
            break;
        }
        ++started;
    }
    return started;
}

void WorkerGroup::Run(unsigned worker) noexcept {
    try {
        work_(worker);
    } catch (...) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (failure_ == nullptr) {
                failure_ = std::current_exception();
            }
        }
        // Called before this worker is counted out, and it must not throw, as Run is noexcept.
        stop_();
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    if (--running_ == 0) {
        ended_.notify_all();
    }
}

bool WorkerGroup::WaitForEnd(std::chrono::milliseconds period) {
    std::unique_lock<std::mutex> lock(mutex_);
    return ended_.wait_for(lock, period, [&] { return running_ == 0; });
}

void WorkerGroup::Wait(const CallerWait& wait) {
    if (!threads_.empty() && wait.yields) {
        do {
            if (wait.beforeYield) {
                wait.beforeYield();
            }
            YieldToUi();
        } while (!WaitForEnd(kWorkerYieldPeriod));
    }
    // A count of 0 does not mean that the threads have exited, so they are joined before a failure
    // is thrown. If beforeYield throws, the destructor stops and joins them instead.
    JoinAll();
    ThrowFailure();
}

void WorkerGroup::Stop() noexcept {
    if (threads_.empty()) {
        return;
    }
    stop_();
    JoinAll();
}

void WorkerGroup::JoinAll() noexcept {
    for (std::thread& thread : threads_) {
        thread.join();
    }
    // With the list empty, a later Stop, such as the destructor's, returns at once.
    threads_.clear();
}

void WorkerGroup::ThrowFailure() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (failure_ != nullptr) {
        // Taking the failure out means that it is thrown only once.
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void WaitThenYield(std::unique_lock<std::mutex>& lock, std::condition_variable& signal) {
    // May return with no signal, so the caller checks its condition again; the lock must be held
    // on entry and is held again on return.
    signal.wait_for(lock, kWorkerYieldPeriod);
    lock.unlock();
    YieldToUi();
    lock.lock();
}

void RunOnWorkers(size_t jobs, unsigned threads, const std::function<void(size_t)>& job,
                  const CallerWait& wait) {
    if (jobs == 0) {
        return;
    }
    if (threads > 1) {
        // Declared before the group, so it outlives the workers that use it.
        std::atomic<size_t> next{0};
        WorkerGroup workers(
            [&](unsigned) {
                // Each fetch_add hands an index to one worker; with 3 jobs, a fetch that returns 3
                // ends its worker.
                for (size_t index = next.fetch_add(1); index < jobs; index = next.fetch_add(1)) {
                    job(index);
                }
            },
            [&] { next.store(jobs); });  // the jobs not yet begun are skipped
        // No more workers than jobs: 8 threads for 3 jobs start 3. When none starts, no index was
        // taken and the loop below runs every job.
        if (workers.Start(static_cast<unsigned>(std::min<size_t>(threads, jobs))) > 0) {
            workers.Wait(wait);
            return;
        }
    }
    for (size_t index = 0; index < jobs; ++index) {
        job(index);
    }
}
