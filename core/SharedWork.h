#pragma once
// Work that grows while it is done, shared by a group of worker threads.

#include <condition_variable>
#include <mutex>
#include <vector>

#include "core/WorkerThreads.h"

// Where a worker may hand on an item of work for another worker to do. Offer returns false when
// the item stays with the one who offered it.
template <typename Item>
class WorkSink {
public:
    virtual bool Offer(const Item& item) = 0;

protected:
    ~WorkSink() = default;
};

// The items of one job that wait for a worker. A worker takes one, does it and may offer more
// meanwhile (a range of a sort hands on the large ranges its passes leave), so that idle workers
// take them; the job is done when no item waits and no worker is busy.
template <typename Item>
class SharedWork final : public WorkSink<Item> {
public:
    explicit SharedWork(const Item& first) : waiting_{first} {}

    bool Offer(const Item& item) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (stopped_) {
            return false;
        }
        waiting_.push_back(item);
        changed_.notify_one();
        return true;
    }

    // Waits for an item; false when there is nothing more to do.
    bool Take(Item& item) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || !waiting_.empty() || busy_ == 0; });
        if (stopped_ || waiting_.empty()) {
            return false;
        }
        item = waiting_.back();
        waiting_.pop_back();
        ++busy_;
        return true;
    }

    // The item taken last by this worker is done.
    void Done() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (--busy_ == 0) {
            changed_.notify_all();
        }
    }

    // No worker takes another item.
    void Stop() {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;  // an item waits, or the work has ended
    std::vector<Item> waiting_;
    unsigned busy_ = 0;
    bool stopped_ = false;
};

// Does the items of `work`, each by do(worker, item), on up to `threads` worker threads while the
// calling thread, the window's, waits as WorkerGroup::Wait does. Whatever a worker throws is thrown
// here, once all have stopped. False, with nothing done, when no thread could be started.
template <typename Item, typename Do>
bool RunSharedWork(SharedWork<Item>& work, unsigned threads, Do&& doItem) {
    WorkerGroup workers(
        [&](unsigned worker) {
            Item item{};
            while (work.Take(item)) {
                doItem(worker, item);
                work.Done();
            }
        },
        [&] { work.Stop(); });
    if (workers.Start(threads) == 0) {
        return false;
    }
    workers.Wait();
    return true;
}
