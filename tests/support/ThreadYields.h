#pragma once
// A yield hook for tests of work on threads: how many yields there were, and on which threads.

#include <set>
#include <thread>

#include "core/Yield.h"

// Installed for its lifetime.
class ThreadYields {
public:
    ThreadYields() {
        SetYieldHook(
            [](void* context) {
                auto& seen = *static_cast<ThreadYields*>(context);
                ++seen.count;
                seen.threads.insert(std::this_thread::get_id());
            },
            this);
    }
    ~ThreadYields() { SetYieldHook(nullptr, nullptr); }
    ThreadYields(const ThreadYields&) = delete;
    ThreadYields& operator=(const ThreadYields&) = delete;

    int count = 0;
    std::set<std::thread::id> threads;
};
