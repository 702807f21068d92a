// Jobs on worker threads, the window's thread yielding until they are done.

#include "core/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/MemoryLimit.h"
#include "core/Yield.h"

namespace {

constexpr unsigned kMostThreads = 8;

// The jobs' shared state: the next job to take, the workers still running, the first failure.
class JobQueue {
public:
    JobQueue(size_t jobs, const std::function<void(size_t)>& job) : jobs_(jobs), job_(job) {}

    void Work() {
        for (size_t index = next_.fetch_add(1); index < jobs_; index = next_.fetch_add(1)) {
            try {
                job_(index);
            } catch (...) {
                Fail(std::current_exception());
            }
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        if (--running_ == 0) {
            ended_.notify_all();
        }
    }

    void Starting() {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++running_;
    }
    void NotStarted() {
        const std::lock_guard<std::mutex> lock(mutex_);
        --running_;
    }

    // Waits a little for every worker to end; true when they have.
    bool WaitForEnd(std::chrono::milliseconds period) {
        std::unique_lock<std::mutex> lock(mutex_);
        return ended_.wait_for(lock, period, [&] { return running_ == 0; });
    }

    // Skips the jobs not yet begun, keeping the first failure for the caller.
    void Fail(std::exception_ptr failure) {
        next_.store(jobs_);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (failure_ == nullptr) {
            failure_ = failure;
        }
    }

    std::exception_ptr Failure() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return failure_;
    }

private:
    const size_t jobs_;
    const std::function<void(size_t)>& job_;
    std::atomic<size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable ended_;
    unsigned running_ = 0;
    std::exception_ptr failure_;
};

// The workers, joined however the wait ends: none outlives the call.
class Workers {
public:
    explicit Workers(JobQueue& queue) : queue_(queue) {}
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    ~Workers() {
        if (!threads_.empty()) {
            queue_.Fail(nullptr);
        }
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    void Start(unsigned count) {
        try {
            for (unsigned i = 0; i < count; ++i) {
                queue_.Starting();
                threads_.emplace_back([this] { queue_.Work(); });
            }
        } catch (...) {
            // No thread, or no memory for one: those started do the work. Jobs may have run
            // already, so the call must not fail here.
            queue_.NotStarted();
        }
    }
    bool Empty() const { return threads_.empty(); }

private:
    JobQueue& queue_;
    memory::Vector<std::thread> threads_;  // counted, so that tests can fail a start after others
};

}  // namespace

unsigned WorkerThreadsFor(size_t items, size_t threadsFrom) {
    if (items < threadsFrom) {
        return 1;
    }
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

namespace {

void RunJobs(size_t jobs, unsigned threads, const std::function<void(size_t)>& job, bool yields,
             const std::function<void()>& beforeYield) {
    if (jobs == 0) {
        return;
    }
    JobQueue queue(jobs, job);
    {
        Workers workers(queue);
        if (threads > 1) {
            workers.Start(static_cast<unsigned>(std::min<size_t>(threads, jobs)));
        }
        if (workers.Empty()) {
            for (size_t index = 0; index < jobs; ++index) {
                job(index);
            }
            return;
        }
        do {
            if (yields && beforeYield) {
                beforeYield();
            }
            if (yields) {
                YieldToUi();
            }
        } while (!queue.WaitForEnd(kWorkerYieldPeriod));
    }
    if (const std::exception_ptr failure = queue.Failure()) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

void RunOnWorkers(size_t jobs, unsigned threads, const std::function<void(size_t)>& job,
                  const std::function<void()>& beforeYield) {
    RunJobs(jobs, threads, job, true, beforeYield);
}

void RunOnWorkersWithoutYielding(size_t jobs, unsigned threads, const std::function<void(size_t)>& job) {
    RunJobs(jobs, threads, job, false, {});
}
