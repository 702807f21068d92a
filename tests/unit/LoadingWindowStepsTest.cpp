/*
 * Records in one log what the loading window's steps ask of their view and when they yield, so
 * that a test can compare calls and yields as a single ordered sequence. The fixture declares the
 * log before the view, which holds a reference to it.
 */
#include "ui/LoadingWindowSteps.h"

#include <gtest/gtest.h>

#include "tests/support/EventLog.h"

namespace {

using Events = std::vector<std::string>;

class RecordingView : public LoadingWindowView {
public:
    explicit RecordingView(EventLog& log) : log_(log) {}
    void ShowCount(std::string_view text) override { log_.Add("count " + std::string(text)); }
    void StartTimer() override { log_.Add("timer started"); }

private:
    EventLog& log_;
};

struct LoadingWindowFixture : ::testing::Test {
    EventLog log;
    RecordingView view{log};
    WorkingData data;
    RecordYields yields{log};
};

TEST_F(LoadingWindowFixture, LoadYieldsThenStartsTheTimer) {
    LoadLoadingWindow(view);
    EXPECT_EQ(log.events, (Events{"yield", "timer started"}));
    EXPECT_STREQ(FirstCountText, "0 Entree");
}

TEST_F(LoadingWindowFixture, EachTickShowsTheCountInThePluralThenYields) {
    // A count of 1 is tried because it takes the plural too, "1 Entrees", unlike the singular in
    // FirstCountText.
    for (const int32_t count : {0, 1, 1234567}) {
        data.ProgressCount = count;
        TickLoadingWindow(view, data);
    }
    EXPECT_EQ(log.events, (Events{"count 0 Entrees", "yield", "count 1 Entrees", "yield",
                                  "count 1234567 Entrees", "yield"}));
}

}  // namespace
