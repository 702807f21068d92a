// End-to-end tests of what a user does in the lists, from the keyboard and the mouse: find a name
// by typing, remove the selected rows, correct a name in place.

#include <gtest/gtest.h>

#include <windows.h>
// Needs the types of windows.h first.
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/e2e/Fixture.h"

namespace {

const char* const kHosts =
    "0.0.0.0 ads.example\r\n"
    "0.0.0.0 tracker.example # why\r\n"
    "0.0.0.0 pixel.example\r\n"
    "127.0.0.1 adserver.example\r\n"
    "0.0.0.0 telemetry.example\r\n"
    "0.0.0.0 cdn.example\r\n"
    "10.0.0.5 intranet.example\r\n";

// Caps Lock on for its lifetime: capitals typed with Shift would extend the selection instead.
class CapsLock {
public:
    CapsLock() { e2e::PressKey(VK_CAPITAL); }
    ~CapsLock() { e2e::PressKey(VK_CAPITAL); }
    CapsLock(const CapsLock&) = delete;
    CapsLock& operator=(const CapsLock&) = delete;
};

class ListActions : public VornakTest {
protected:
    void SetUp() override {
        VornakTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenHostsFile(Write("hosts.txt", kHosts)));
        list_ = Control(ids::ListView1);
        // Tab goes from Command1 through the enabled buttons to ListView1.
        ASSERT_NO_FATAL_FAILURE(TabTo(list_));
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int row = 0; row < e2e::ListViewCount(list_); ++row) {
            names.push_back(e2e::ListViewText(list_, row, 0));
        }
        return names;
    }
    bool WaitForSelection(const std::vector<int>& rows, int focused) const {
        return e2e::WaitUntil(
            [&] {
                return e2e::ListViewSelected(list_) == rows &&
                       e2e::ListViewNext(list_, -1, LVNI_FOCUSED) == focused;
            },
            kStepTimeoutMs);
    }
    // The label edit that the last key or click started, answered with the text and Return.
    e2e::Window WaitForEdit() const {
        e2e::Window edit = 0;
        e2e::WaitUntil([&] { return (edit = e2e::ListViewEditControl(list_)) != 0; }, kStepTimeoutMs);
        return edit;
    }
    void EditTo(const std::string& text) const {
        const e2e::Window edit = WaitForEdit();
        ASSERT_NE(edit, 0u) << "no label edit";
        e2e::SetText(edit, text);
        e2e::PressKey(VK_RETURN);
    }
    bool WaitForEditEnd() const {
        return e2e::WaitUntil([&] { return e2e::ListViewEditControl(list_) == 0; }, kStepTimeoutMs);
    }

    e2e::Window list_ = 0;
};

TEST_F(ListActions, TypingFindsTheRowAndTheControlsOwnSearchAgrees) {
    {
        const CapsLock capitals;
        e2e::TypeKeys("tel");  // T: tracker.example, then TE: telemetry.example
        EXPECT_TRUE(WaitForSelection({4}, 4));
    }
    EXPECT_EQ(e2e::ListViewFind(list_, -1, LVFI_PARTIAL | LVFI_WRAP, "AD"), 0);
    EXPECT_EQ(e2e::ListViewFind(list_, 1, LVFI_PARTIAL | LVFI_WRAP, "ad"), 3);
    EXPECT_EQ(e2e::ListViewFind(list_, -1, LVFI_STRING, "PIXEL.EXAMPLE"), 2);
    EXPECT_EQ(e2e::ListViewFind(list_, -1, LVFI_PARTIAL, "zz"), -1);
    EXPECT_EQ(e2e::ListViewFind(Control(ids::ListView2), -1, LVFI_PARTIAL, "intra"), 0);
}

// Shift and Ctrl pick the rows; the question comes first; what is left is what a save writes.
TEST_F(ListActions, DeleteRemovesTheSelectedRowsAfterTheQuestion) {
    e2e::PressKey(VK_HOME);
    e2e::PressKey(VK_DOWN, {VK_SHIFT});
    e2e::PressKey(VK_DOWN, {VK_SHIFT});
    e2e::PressKey(VK_DOWN, {VK_CONTROL});
    e2e::PressKey(VK_DOWN, {VK_CONTROL});
    e2e::PressKey(VK_SPACE, {VK_CONTROL});
    ASSERT_TRUE(WaitForSelection({0, 1, 2, 4}, 4));

    e2e::PressKey(VK_DELETE);
    AnswerMessage("Vornak", "Supprimer les 4 lignes choisies ?", 2);
    EXPECT_EQ(e2e::ListViewCount(list_), 6);
    e2e::PressKey(VK_DELETE);
    AnswerMessage("Vornak", "Supprimer les 4 lignes choisies ?", 1);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::ListViewCount(list_) == 2; }, kStepTimeoutMs));
    EXPECT_EQ(Names(), (std::vector<std::string>{"adserver.example", "cdn.example"}));
    EXPECT_EQ(e2e::ListViewText(list_, 0, 2), "127.0.0.1");
    EXPECT_EQ(Status(), "7 Adresses chargees");

    e2e::PressKey(VK_HOME);
    e2e::PressKey(VK_END, {VK_SHIFT});
    ASSERT_TRUE(WaitForSelection({0, 1}, 1));
    e2e::PressKey(VK_DELETE);
    AnswerMessage("Vornak", "Supprimer les 2 lignes choisies ?", 1);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::ListViewCount(list_) == 0; }, kStepTimeoutMs));

    // The export stays available, and writes what is left.
    const std::string exported = Path("names.txt").string();
    RetryUntilDialog(ids::ExportDom);
    AnswerFileDialog(exported);
    AnswerMessage("Vornak", "Fichier enregistre");
    EXPECT_EQ(ReadAll(exported), "");

    e2e::Window redirect = Control(ids::ListView2);
    ASSERT_TRUE(e2e::BringToFront(main_));
    e2e::PressTab(1);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedControl(main_) == redirect; }, kStepTimeoutMs));
    e2e::PressKey(VK_HOME);
    e2e::PressKey(VK_DELETE);
    AnswerMessage("Vornak", "Supprimer la ligne choisie ?", 1);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::ListViewCount(redirect) == 0; }, kStepTimeoutMs));
}

TEST_F(ListActions, F2OrAClickOnTheFocusedNameCorrectsItInPlace) {
    e2e::PressKey(VK_HOME);
    e2e::PressKey(VK_DOWN);
    ASSERT_TRUE(WaitForSelection({1}, 1));

    e2e::PressKey(VK_F2);
    const e2e::Window edit = WaitForEdit();
    ASSERT_NE(edit, 0u) << "F2 started no edit";
    EXPECT_EQ(e2e::Text(edit), "tracker.example");
    ASSERT_NO_FATAL_FAILURE(EditTo("  WWW.Tracking.Example "));
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::ListViewText(list_, 1, 0) == "tracking.example"; }, kStepTimeoutMs));
    EXPECT_EQ(e2e::ListViewText(list_, 1, 1), " # why");
    EXPECT_EQ(e2e::ListViewText(list_, 1, 2), "0.0.0.0");

    e2e::PressKey(VK_F2);
    ASSERT_NO_FATAL_FAILURE(EditTo("PIXEL.example"));
    AnswerMessage("Vornak", "Ce nom est deja dans la liste.");
    e2e::PressKey(VK_F2);
    ASSERT_NO_FATAL_FAILURE(EditTo("www."));
    AnswerMessage("Vornak", "Ce nom n'est pas valide.");
    ASSERT_TRUE(WaitForEditEnd());
    EXPECT_EQ(e2e::ListViewText(list_, 1, 0), "tracking.example");

    // Escape cancels.
    e2e::PressKey(VK_F2);
    const e2e::Window cancelled = WaitForEdit();
    ASSERT_NE(cancelled, 0u);
    e2e::SetText(cancelled, "other.example");
    e2e::PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForEditEnd());
    EXPECT_EQ(e2e::ListViewText(list_, 1, 0), "tracking.example");

    // A click on the name of the focused row.
    const e2e::Box label = e2e::ListViewLabelOnScreen(list_, 1);
    ASSERT_LT(label.left, label.right);
    e2e::ClickAt((label.left + label.right) / 2, (label.top + label.bottom) / 2);
    ASSERT_NO_FATAL_FAILURE(EditTo("tracker.example"));
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::ListViewText(list_, 1, 0) == "tracker.example"; }, kStepTimeoutMs));
    EXPECT_EQ(Names(), (std::vector<std::string>{"ads.example", "tracker.example", "pixel.example",
                                                 "adserver.example", "telemetry.example", "cdn.example"}));
}

}  // namespace
