#pragma once
// Runs an action at the first yield: what a message that arrives while a command runs would do.

#include <functional>
#include <utility>

#include "core/Yield.h"

// Installed for its lifetime; counts every yield, and runs the action at the first.
class OnFirstYield {
public:
    explicit OnFirstYield(std::function<void()> action) : action_(std::move(action)) {
        SetYieldHook(
            [](void* context) {
                auto& self = *static_cast<OnFirstYield*>(context);
                if (self.yields++ == 0) {
                    self.action_();
                }
            },
            this);
    }
    ~OnFirstYield() { SetYieldHook(nullptr, nullptr); }
    OnFirstYield(const OnFirstYield&) = delete;
    OnFirstYield& operator=(const OnFirstYield&) = delete;

    int yields = 0;

private:
    std::function<void()> action_;
};
