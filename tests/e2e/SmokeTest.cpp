// The program starts into its window and ends when it is closed.

#include <gtest/gtest.h>

#include "tests/e2e/Fixture.h"

namespace {

TEST(Smoke, StartsIntoItsWindowAndEndsWhenClosed) {
    e2e::Program vornak = e2e::Program::Start(VornakExe());
    ASSERT_TRUE(vornak.Running());
    const e2e::Window main =
        e2e::WaitForTopWindow(vornak.Id(), "Vornak", kStartTimeoutMs, window_classes::Form1);
    ASSERT_NE(main, 0u) << "no window titled Vornak";
    e2e::PostClose(main);
    EXPECT_TRUE(vornak.WaitForExit(kExitTimeoutMs));
}

}  // namespace
