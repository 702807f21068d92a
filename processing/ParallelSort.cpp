// The sort of a large array on worker threads while the window's thread keeps yielding.

#include "processing/ParallelSort.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/WorkerThreads.h"
#include "core/Yield.h"

namespace {

// The ranges waiting for a worker. A worker takes one, sorts it and hands the large ranges its
// passes leave back here, so that idle workers take them; the sort is done when no range waits
// and no worker is busy.
class SharedRanges final : public RangeSink {
public:
    explicit SharedRanges(const SortRange& whole) : waiting_{whole} {}

    bool Offer(const SortRange& range) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (stopped_) {
            return false;
        }
        waiting_.push_back(range);
        rangeWaits_.notify_one();
        return true;
    }

    // Waits for a range; false when there is nothing more to do.
    bool Take(SortRange& range) {
        std::unique_lock<std::mutex> lock(mutex_);
        rangeWaits_.wait(lock, [&] { return stopped_ || !waiting_.empty() || busy_ == 0; });
        if (stopped_ || waiting_.empty()) {
            return false;
        }
        range = waiting_.back();
        waiting_.pop_back();
        ++busy_;
        return true;
    }

    void Done() {
        const std::lock_guard<std::mutex> lock(mutex_);
        --busy_;
        if (busy_ == 0) {
            rangeWaits_.notify_all();
            ended_.notify_all();
        }
    }

    // Stops every worker at its next range, keeping the first failure for the caller.
    void Stop(std::exception_ptr failure) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (failure_ == nullptr) {
            failure_ = failure;
        }
        stopped_ = true;
        rangeWaits_.notify_all();
        ended_.notify_all();
    }

    // Waits a little for the work to end; true when it has.
    bool WaitForEnd(std::chrono::milliseconds period) {
        std::unique_lock<std::mutex> lock(mutex_);
        return ended_.wait_for(lock, period, [&] { return busy_ == 0 && (stopped_ || waiting_.empty()); });
    }

    std::exception_ptr Failure() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return failure_;
    }

private:
    std::mutex mutex_;
    std::condition_variable rangeWaits_;  // a range waits, or the work has ended
    std::condition_variable ended_;
    std::vector<SortRange> waiting_;
    unsigned busy_ = 0;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

void Work(TextArray& array, SharedRanges& shared) {
    RadixSorter sorter(array, &shared, false);
    SortRange range{};
    while (shared.Take(range)) {
        try {
            sorter.Sort(range);
        } catch (...) {
            shared.Stop(std::current_exception());
        }
        shared.Done();
    }
}

// The workers, joined however the wait ends: none outlives the sort.
class Workers {
public:
    explicit Workers(SharedRanges& shared) : shared_(shared) {}
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    ~Workers() {
        if (!threads_.empty()) {
            shared_.Stop(nullptr);
        }
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    void Start(TextArray& array, unsigned count) {
        try {
            for (unsigned i = 0; i < count; ++i) {
                threads_.emplace_back(Work, std::ref(array), std::ref(shared_));
            }
        } catch (const std::system_error&) {
            // Fewer threads than asked for: those started do the work.
        }
    }
    bool Empty() const { return threads_.empty(); }

private:
    SharedRanges& shared_;
    std::vector<std::thread> threads_;
};

}  // namespace

void SortOnThreads(TextArray& array, const SortRange& range, unsigned threads) {
    SharedRanges shared(range);
    {
        Workers workers(shared);
        workers.Start(array, threads);
        if (workers.Empty()) {
            RadixSorter(array, nullptr, true).Sort(range);
            return;
        }
        // A yield as soon as the workers run, then one each period until they are done: the window
        // repaints however quickly or slowly the workers finish.
        do {
            YieldToUi();
        } while (!shared.WaitForEnd(kWorkerYieldPeriod));
    }
    if (const std::exception_ptr failure = shared.Failure()) {
        std::rethrow_exception(failure);
    }
}
