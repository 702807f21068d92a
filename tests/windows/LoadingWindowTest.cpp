// Form3 made in this process: its count label before and after a tick of its timer, and a window
// the user cannot close, move or find in the taskbar.

#include "ui/win32/LoadingWindow.h"

#include <gtest/gtest.h>

#include "tests/windows/WindowTestSupport.h"
#include "ui/ControlIds.h"

namespace {

TEST(LoadingWindow, CountsInThePluralFromTheFirstTick) {
    InitCommonControlsOnce();
    WorkingData data;
    LoadingWindow window(data);
    ASSERT_TRUE(window.Show());
    const HWND count = GetDlgItem(window.Handle(), ids::LoadingLabel2);
    EXPECT_EQ(TextOf(GetDlgItem(window.Handle(), ids::LoadingLabel1)), "Chargement en cours...");
    EXPECT_EQ(TextOf(count), "0 Entree");
    SendMessageA(window.Handle(), WM_TIMER, 1, 0);
    EXPECT_EQ(TextOf(count), "0 Entrees");
    data.ProgressCount = 1;
    SendMessageA(window.Handle(), WM_TIMER, 1, 0);
    EXPECT_EQ(TextOf(count), "1 Entrees");

    const LONG style = GetWindowLongA(window.Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), 0);
    EXPECT_NE(GetWindowLongA(window.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(GetWindow(window.Handle(), GW_OWNER), nullptr);
}

}  // namespace
