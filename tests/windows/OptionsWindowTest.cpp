// Form2 made in this process and shown modally, as the program shows it: a timer that runs inside
// its modal loop reads where its controls stand, where the focus starts and where Tab takes it,
// then answers the dialog as the test says.

#include "ui/win32/OptionsWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/windows/WindowTestSupport.h"
#include "tools/e2e-driver/Driver.h"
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

// Where a control stands in the dialog's client area.
RECT PlaceOf(HWND dialog, HWND child) {
    RECT box{};
    GetWindowRect(child, &box);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
    return box;
}

// What a control's text takes in the control's own font.
SIZE TextExtentOf(HWND control) {
    const std::string text = TextOf(control);
    HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return extent;
}

// The width a control needs to show its text whole: what the button itself says it needs where it
// can say (BCM_GETIDEALSIZE), or else its text and, for a check box, the box Wine draws before it
// (12 pixels at 96 DPI and one, then half a digit).
int NeededWidth(HWND control, ControlKind kind, int dpi) {
    SIZE ideal{};
    if (kind != ControlKind::Label &&
        SendMessageA(control, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) && ideal.cx > 0) {
        return ideal.cx;
    }
    const int text = TextExtentOf(control).cx;
    return kind == ControlKind::CheckBox ? text + 12 * dpi / 96 + 1 + TextExtentOf(control).cy / 4 : text;
}

// At the DPI the prefix gives (the one the test run asks for, when it asks): every text whole in
// its control, every control at least as large as its place in the table and no further up or to
// the left, none overlapping another, all inside the client area, which is at least as large as the
// table says.
TEST(OptionsWindow, EveryTextFitsItsControlAtTheScreensDpiAndCheck4IsClear) {
    WorkingData data;
    bool looked = false;
    ShowWith(data, [&](HWND dialog) {
        looked = true;
        const int dpi = DpiOf(dialog);
        if (const char* asked = std::getenv("VORNAK_EXPECTED_DPI"); asked != nullptr && *asked != '\0') {
            EXPECT_EQ(dpi, std::atoi(asked)) << "the prefix's LogPixels did not take";
        }
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_GE(client.right, ToPixels(OptionsClientWidth, dpi));
        EXPECT_GE(client.bottom, ToPixels(OptionsClientHeight, dpi));
        std::vector<RECT> places;
        for (const ChildControl& control : OptionsDialogControls()) {
            HWND child = GetDlgItem(dialog, control.id);
            ASSERT_NE(child, nullptr) << control.text;
            const RECT box = PlaceOf(dialog, child);
            const RECT table = ToPixels(control.box, dpi);
            EXPECT_GE(box.left, table.left) << control.text;
            EXPECT_GE(box.top, table.top) << control.text;
            EXPECT_GE(box.right - box.left, table.right - table.left) << control.text;
            EXPECT_GE(box.bottom - box.top, table.bottom - table.top) << control.text;
            EXPECT_GE(box.right - box.left, NeededWidth(child, control.kind, dpi))
                << control.text << " at " << dpi;
            EXPECT_GE(box.bottom - box.top, TextExtentOf(child).cy) << control.text;
            EXPECT_LE(box.right, client.right) << control.text;
            EXPECT_LE(box.bottom, client.bottom) << control.text;
            for (const RECT& other : places) {
                RECT overlap{};
                EXPECT_FALSE(IntersectRect(&overlap, &box, &other)) << control.text;
            }
            places.push_back(box);
        }
        EXPECT_EQ(TextOf(GetDlgItem(dialog, ids::Check4)), "Ecrire jusqu'a 9 noms par ligne");
        EXPECT_FALSE(Ticked(dialog, ids::Check4));
        EXPECT_TRUE(Ticked(dialog, ids::Check1));
        if (const char* folder = std::getenv("VORNAK_ARTIFACTS_WIN"); folder != nullptr && *folder != '\0') {
            UpdateWindow(dialog);
            e2e::SaveScreenshot(reinterpret_cast<e2e::Window>(dialog),
                                std::string(folder) + "\\options-dialog-" + std::to_string(dpi) + "dpi.bmp");
        }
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

// Come back to after another window was active, the dialog gives the focus back to the box that
// had it, where the space bar still ticks it.
TEST(OptionsWindow, ComingBackGivesTheFocusBackToTheBoxThatHadIt) {
    WorkingData data;
    HWND focusedAfter = nullptr;
    HWND check4 = nullptr;
    ShowWith(data, [&](HWND dialog) {
        check4 = GetDlgItem(dialog, ids::Check4);
        SetFocus(check4);
        SendMessageA(dialog, WM_ACTIVATE, WA_INACTIVE, 0);
        SendMessageA(dialog, WM_ACTIVATE, WA_ACTIVE, 0);
        focusedAfter = GetFocus();
        Click(dialog, ids::OptionsAnnuler);
    });
    EXPECT_EQ(focusedAfter, check4);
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
