// Tests of the pace of the yield hook.

#include "ui/YieldThrottle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// One yield: the tick count at the time, whether the throttle reads the clock, whether it runs the
// messages.
struct Step {
    uint32_t now;
    bool read;
    bool due;
};

void ExpectSteps(const std::vector<Step>& steps) {
    YieldThrottle throttle;
    for (size_t i = 0; i < steps.size(); ++i) {
        bool read = false;
        const bool due = throttle.Due([&] {
            read = true;
            return steps[i].now;
        });
        EXPECT_EQ(read, steps[i].read) << "yield " << i << " at " << steps[i].now;
        EXPECT_EQ(due, steps[i].due) << "yield " << i << " at " << steps[i].now;
    }
}

TEST(YieldThrottle, YieldsAMillisecondOrMoreApartReadTheClockEachTimeAndRunTheMessagesEveryTenMilliseconds) {
    ExpectSteps({{5000, true, true},
                 {5001, true, false},
                 {5009, true, false},
                 {5010, true, true},
                 {5015, true, false},
                 {5030, true, true}});
}

TEST(YieldThrottle, TheClockWrappingAroundKeepsThePace) {
    ExpectSteps(
        {{0xFFFFFFFAu, true, true}, {2, true, false}, {4, true, true}, {13, true, false}, {14, true, true}});
}

// Close yields read a still clock at 1, 2, 4 and 8 yields apart, then every eighth; once it has
// moved, the next read finds it so and every yield reads it again, the first one running the
// messages that had come due.
TEST(YieldThrottle, CloseYieldsReadTheClockLessOftenUntilItMoves) {
    std::vector<Step> steps;
    for (int yield = 1; yield <= 24; ++yield) {
        const bool read = yield == 1 || yield == 2 || yield == 4 || yield % 8 == 0;
        steps.push_back({7000, read, yield == 1});
    }
    for (int yield = 25; yield <= 32; ++yield) {
        steps.push_back({7012, yield == 32, yield == 32});
    }
    steps.push_back({7013, true, false});
    steps.push_back({7014, true, false});
    ExpectSteps(steps);
}

}  // namespace
