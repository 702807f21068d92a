#include "ui/YieldThrottle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Tick counts in order, each with whether the messages run then.
using Ticks = std::vector<std::pair<uint32_t, bool>>;

void ExpectRuns(const Ticks& ticks) {
    YieldThrottle throttle;
    for (const auto& [now, due] : ticks) {
        EXPECT_EQ(throttle.Due(now), due) << "at " << now;
    }
}

TEST(YieldThrottle, RunsTheMessagesOnlyEveryTenMilliseconds) {
    ExpectRuns({{5000, true}, {5000, false}, {5009, false}, {5010, true}, {5015, false}, {5030, true}});
}

TEST(YieldThrottle, TheClockWrappingAroundKeepsThePace) {
    ExpectRuns({{0xFFFFFFFAu, true}, {2, false}, {4, true}, {13, false}, {14, true}});
}

}  // namespace
