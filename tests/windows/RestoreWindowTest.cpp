// The restore dialog made in this process and shown modally, as the program shows it: a timer
// that runs inside its modal loop reads what it shows and where, then answers it with the keys a
// user would press (posted to the focused control, so that they take the dialog manager's way).

#include "ui/win32/RestoreWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/windows/WindowTestSupport.h"
#include "ui/ControlIds.h"

namespace {

const std::vector<RestoreRow> kRows = {
    {"C:\\b2", "22/12/2026 10:15:00 (2)", "1,2 Mo", "41230"},
    {"C:\\b1", "22/12/2026 10:15:00", "523 octets", "12"},
    {"C:\\b0", "01/01/2026 00:00:00", "12 Ko", "380"},
    {"", "Fichier hosts vide (sans aucune entree)", "", ""},
};

// Shows the dialog; inside(dialog) runs in its modal loop and must see that it closes.
std::optional<size_t> ShowWith(std::function<void(HWND)> inside) {
    std::optional<size_t> chosen;
    WhileModal(window_classes::Restore, "Restaurer une sauvegarde", std::move(inside),
               [&] { chosen = RestoreWindow::ShowModal(nullptr, kRows); });
    return chosen;
}

void Key(WPARAM key) {
    PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageA(GetFocus(), WM_KEYUP, key, 0xC0000001);
}

int Chosen(HWND dialog) {
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, ids::RestoreList), LVM_GETNEXTITEM,
                                         static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::string Cell(HWND list, int row, int column) {
    char text[128] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// What a text takes in the control's own font.
int TextWidth(HWND control, const std::string& text) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return extent.cx;
}

RECT BoxIn(HWND dialog, int id) {
    RECT box{};
    GetWindowRect(GetDlgItem(dialog, id), &box);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
    return box;
}

// The rows as given, the first one chosen and focused; every text fits its control and its column,
// every control stands inside the client area, and the list shows all four rows.
TEST(RestoreWindow, ShowsTheRowsAndEveryTextFits) {
    bool looked = false;
    ShowWith([&](HWND dialog) {
        looked = true;
        HWND list = GetDlgItem(dialog, ids::RestoreList);
        EXPECT_EQ(GetFocus(), list);
        EXPECT_EQ(Chosen(dialog), 0);
        ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 4);
        for (int row = 0; row < 4; ++row) {
            const RestoreRow& expected = kRows[static_cast<size_t>(row)];
            EXPECT_EQ(Cell(list, row, 0), expected.when);
            EXPECT_EQ(Cell(list, row, 1), expected.size);
            EXPECT_EQ(Cell(list, row, 2), expected.entries);
            for (int column = 0; column < 3; ++column) {
                EXPECT_LT(TextWidth(list, Cell(list, row, column)),
                          SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0))
                    << row << " " << column;
            }
        }
        RECT client{};
        GetClientRect(dialog, &client);
        for (const int id : {ids::RestoreLabel, ids::RestoreList, ids::RestoreOk, ids::RestoreAnnuler}) {
            const RECT box = BoxIn(dialog, id);
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= client.right &&
                        box.bottom <= client.bottom)
                << id;
            if (id != ids::RestoreList) {
                HWND control = GetDlgItem(dialog, id);
                EXPECT_LT(TextWidth(control, TextOf(control)), box.right - box.left) << TextOf(control);
            }
        }
        EXPECT_EQ(TextOf(GetDlgItem(dialog, ids::RestoreLabel)),
                  "Choisissez la sauvegarde a remettre en place:");
        RECT last{LVIR_BOUNDS, 0, 0, 0};
        SendMessageA(list, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&last));
        RECT inside{};
        GetClientRect(list, &inside);
        EXPECT_LE(last.bottom, inside.bottom) << "the last row is hidden";
        EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL, 0);
        SendMessageA(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(looked);
}

// The arrows choose, Return is OK; Escape, the close box, and Return on Annuler are Annuler; Tab
// goes from the list to OK and Annuler.
TEST(RestoreWindow, TheKeyboardChoosesAndAnswers) {
    EXPECT_EQ(ShowWith([](HWND) {
                  Key(VK_DOWN);
                  Key(VK_DOWN);
                  Key(VK_UP);
                  Key(VK_RETURN);
              }),
              std::optional<size_t>(1));
    EXPECT_EQ(ShowWith([](HWND) {
                  Key(VK_END);
                  Key(VK_RETURN);
              }),
              std::optional<size_t>(3));
    EXPECT_EQ(ShowWith([](HWND) {
                  Key(VK_DOWN);
                  Key(VK_ESCAPE);
              }),
              std::nullopt);
    EXPECT_EQ(ShowWith([](HWND dialog) { SendMessageA(dialog, WM_CLOSE, 0, 0); }), std::nullopt);
    std::vector<int> order;
    EXPECT_EQ(ShowWith([&](HWND dialog) {
                  HWND control = GetFocus();
                  do {
                      order.push_back(GetDlgCtrlID(control));
                      control = GetNextDlgTabItem(dialog, control, FALSE);
                  } while (control != nullptr && control != GetFocus() && order.size() < 6);
                  SetFocus(GetDlgItem(dialog, ids::RestoreAnnuler));
                  Key(VK_RETURN);
              }),
              std::nullopt);
    EXPECT_EQ(order, (std::vector<int>{ids::RestoreList, ids::RestoreOk, ids::RestoreAnnuler}));
    EXPECT_EQ(ShowWith([](HWND dialog) { SendMessageA(GetDlgItem(dialog, ids::RestoreOk), BM_CLICK, 0, 0); }),
              std::optional<size_t>(0));
}

// A dialog left (a message box, another program) and come back to gives the focus back to the
// control that had it, so the arrows still choose: the system's own handling would give it to the
// dialog itself, where Return takes the first row.
TEST(RestoreWindow, ComingBackGivesTheFocusBackToTheList) {
    HWND focusedAfter = nullptr;
    HWND list = nullptr;
    EXPECT_EQ(ShowWith([&](HWND dialog) {
                  list = GetDlgItem(dialog, ids::RestoreList);
                  SendMessageA(dialog, WM_ACTIVATE, WA_INACTIVE, 0);
                  SendMessageA(dialog, WM_ACTIVATE, WA_ACTIVE, 0);
                  focusedAfter = GetFocus();
                  Key(VK_DOWN);
                  Key(VK_RETURN);
              }),
              std::optional<size_t>(1));
    EXPECT_EQ(focusedAfter, list);
}

}  // namespace
