#pragma once
// A yield hook that counts the yields, for jobs on worker threads made slow on purpose: such a job
// waits until the caller, which alone yields, has yielded so many times. A caller that stopped
// yielding while it waits for its workers would make every such job wait out the time limit.

#include <atomic>
#include <chrono>
#include <thread>

#include "core/Yield.h"

// Installed for its lifetime.
class YieldCount {
public:
    YieldCount() {
        SetYieldHook([](void* context) { static_cast<YieldCount*>(context)->yields_.fetch_add(1); }, this);
    }
    ~YieldCount() { SetYieldHook(nullptr, nullptr); }
    YieldCount(const YieldCount&) = delete;
    YieldCount& operator=(const YieldCount&) = delete;

    int Yields() const { return yields_.load(); }

    // Waits until the caller has yielded `count` times in all, or until the time limit, ten seconds
    // after the hook was installed, has passed; false then. Called on a worker.
    bool WaitForYields(int count) const {
        while (yields_.load() < count) {
            if (std::chrono::steady_clock::now() > limit_) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

private:
    std::atomic<int> yields_{0};
    const std::chrono::steady_clock::time_point limit_ =
        std::chrono::steady_clock::now() + std::chrono::seconds(10);
};
