// Form2 made in this process and shown modally, as the program shows it: a timer that runs inside
// its modal loop reads where its controls stand, where the focus starts and where Tab takes it,
// then answers the dialog as the test says.

#include "ui/win32/OptionsWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/windows/WindowTestSupport.h"
#include "ui/ControlIds.h"
#include "ui/OptionsDialogLayout.h"
#include "ui/win32/Geometry.h"

namespace {

// Shows the dialog modally; inside(dialog) runs in its modal loop and must close it.
void ShowWith(WorkingData& data, std::function<void(HWND)> inside) {
    WhileModal(window_classes::Form2, "Options", std::move(inside),
               [&] { OptionsWindow::ShowModal(nullptr, data); });
}

void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

bool Ticked(HWND dialog, int id) {
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Every control at the place its table gives, drawn at the dialog's DPI; the client area as large as
// the table says.
TEST(OptionsWindow, ControlsStandWhereTheTableSaysAndCheck4IsClear) {
    WorkingData data;
    bool looked = false;
    ShowWith(data, [&](HWND dialog) {
        looked = true;
        const int dpi = DpiOf(dialog);
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, ToPixels(OptionsClientWidth, dpi));
        EXPECT_EQ(client.bottom, ToPixels(OptionsClientHeight, dpi));
        for (const ChildControl& control : OptionsDialogControls()) {
            HWND child = GetDlgItem(dialog, control.id);
            ASSERT_NE(child, nullptr) << control.text;
            RECT box{};
            GetWindowRect(child, &box);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
            const RECT expected = ToPixels(control.box, dpi);
            EXPECT_EQ(box.left, expected.left) << control.text;
            EXPECT_EQ(box.top, expected.top) << control.text;
            EXPECT_EQ(box.right, expected.right) << control.text;
            EXPECT_EQ(box.bottom, expected.bottom) << control.text;
        }
        EXPECT_EQ(TextOf(GetDlgItem(dialog, ids::Check4)), "Ecrire jusqu'a 9 noms par ligne");
        EXPECT_FALSE(Ticked(dialog, ids::Check4));
        EXPECT_TRUE(Ticked(dialog, ids::Check1));
        Click(dialog, ids::OptionsAnnuler);
    });
    EXPECT_TRUE(looked);
}

// The focus starts on Check1; Tab goes on to Check4, then the other boxes and the buttons in
// their order, and back to Check1.
TEST(OptionsWindow, TabGoesFromCheck1ToCheck4) {
    WorkingData data;
    std::vector<int> order;
    ShowWith(data, [&](HWND dialog) {
        HWND control = GetFocus();
        do {
            order.push_back(GetDlgCtrlID(control));
            control = GetNextDlgTabItem(dialog, control, FALSE);
        } while (control != nullptr && control != GetFocus() && order.size() < 10);
        Click(dialog, ids::OptionsAnnuler);
    });
    EXPECT_EQ(order, (std::vector<int>{ids::Check1, ids::Check4, ids::Check2, ids::Check3, ids::OptionsOk,
                                       ids::OptionsAnnuler}));
}

// OK writes the box's state to CompactLines; Annuler and the close box leave it as it was.
TEST(OptionsWindow, OkWritesNineNamesALineAndTheOthersLeaveIt) {
    WorkingData data;
    ShowWith(data, [](HWND dialog) {
        Click(dialog, ids::Check4);
        EXPECT_TRUE(Ticked(dialog, ids::Check4));
        Click(dialog, ids::OptionsOk);
    });
    EXPECT_TRUE(data.CompactLines);
    EXPECT_TRUE(data.OptionsAccepted);

    ShowWith(data, [](HWND dialog) {
        EXPECT_FALSE(Ticked(dialog, ids::Check4));  // not ticked at each showing
        Click(dialog, ids::OptionsAnnuler);
    });
    EXPECT_TRUE(data.CompactLines);
    ShowWith(data, [](HWND dialog) {
        Click(dialog, ids::Check4);
        SendMessageA(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(data.CompactLines);
    EXPECT_FALSE(data.OptionsAccepted);

    ShowWith(data, [](HWND dialog) { Click(dialog, ids::OptionsOk); });
    EXPECT_FALSE(data.CompactLines);
}

}  // namespace
