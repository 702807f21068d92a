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
    // The key is a toggle, so a copy would press it once more on destruction and leave Caps Lock
    // on.
    CapsLock(const CapsLock&) = delete;
    CapsLock& operator=(const CapsLock&) = delete;
};

class ListActions : public VornakTest {
protected:
    void SetUp() override {
        VornakTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenHostsFile(Write("hosts.txt", kHosts)));
        ASSERT_NO_FATAL_FAILURE(FocusList());
    }

    void FocusList() {
        list_ = Control(ids::ListView1);
        // Tab goes from Command1 through the enabled buttons to ListView1.
        ASSERT_NO_FATAL_FAILURE(TabTo(list_));
    }

    // The rows of a list as "Domaine|Description|Redirection", as the list shows them (a long
    // name cut where the list's room for a text ends).
    std::vector<std::string> Rows(e2e::Window list) const {
        std::vector<std::string> rows;
        for (int row = 0; row < e2e::ListViewCount(list); ++row) {
            rows.push_back(e2e::ListViewText(list, row, 0) + "|" + e2e::ListViewText(list, row, 1) + "|" +
                           e2e::ListViewText(list, row, 2));
        }
        return rows;
    }
    // The block list's names in full, as "Exporter noms de domaines" writes them.
    std::string ExportedNames(const std::string& name) {
        const std::string path = Path(name).string();
        RetryUntilDialog(ids::ExportDom);
        AnswerFileDialog(path);
        AnswerMessage("Vornak", "Fichier enregistre");
        return ReadAll(path);
    }
    // A menu command that arrives while the last one still finishes is dropped: sent again until
    // the options dialog shows.
    void RetryUntilOptions(int menuId) {
        ASSERT_TRUE(e2e::WaitUntil(
            [&] {
                e2e::PostCommand(main_, menuId);
                return e2e::WaitForTopWindow(program_->Id(), "Options", 1500, window_classes::Form2) != 0;
            },
            kStepTimeoutMs));
    }
    // F2 on the row, the text, then Return; a text the row does not take is refused with the
    // message, and the edit ends.
    void Rename(int row, const std::string& text, bool refused) {
        e2e::PressKey(VK_HOME);
        for (int i = 0; i < row; ++i) {
            e2e::PressKey(VK_DOWN);
        }
        ASSERT_TRUE(WaitForSelection({row}, row));
        e2e::PressKey(VK_F2);
        ASSERT_NO_FATAL_FAILURE(EditTo(text));
        if (refused) {
            AnswerMessage("Vornak", "Ce nom n'est pas valide.", 1, "critical");
        }
        ASSERT_TRUE(WaitForEditEnd());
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
    // F2 on the focused row, the text, then Escape.
    void CancelEdit(const std::string& text) const {
        e2e::PressKey(VK_F2);
        const e2e::Window edit = WaitForEdit();
        ASSERT_NE(edit, 0u) << "no label edit";
        e2e::SetText(edit, text);
        e2e::PressKey(VK_ESCAPE);
        ASSERT_TRUE(WaitForEditEnd());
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
    // The search starts after row 1: pixel.example does not fit, adserver.example in row 3 does.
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
    EXPECT_TRUE(WaitForStatus("3 Adresses chargees"));  // the rows left in the two lists

    e2e::PressKey(VK_HOME);
    e2e::PressKey(VK_END, {VK_SHIFT});
    ASSERT_TRUE(WaitForSelection({0, 1}, 1));
    e2e::PressKey(VK_DELETE);
    AnswerMessage("Vornak", "Supprimer les 2 lignes choisies ?", 1);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::ListViewCount(list_) == 0; }, kStepTimeoutMs));
    EXPECT_TRUE(WaitForStatus("1 Adresses chargees"));

    // The export stays available, and writes what is left.
    const std::string exported = Path("names.txt").string();
    RetryUntilDialog(ids::ExportDom);
    AnswerFileDialog(exported);
    AnswerMessage("Vornak", "Fichier enregistre");
    EXPECT_EQ(ReadAll(exported), "");

    // After Command6 the status line shows the array's count, which a removal leaves as it is.
    ASSERT_TRUE(e2e::PressButton(Button(6)));
    AnswerFileDialog(Write("array.txt", "a.example\r\nb.example\r\n"));
    ASSERT_TRUE(WaitForStatus("2 Adresses chargees"));
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::IsEnabled(main_); }, kStepTimeoutMs));
    const e2e::Window redirect = Control(ids::ListView2);
    ASSERT_NO_FATAL_FAILURE(TabTo(redirect));
    e2e::PressKey(VK_HOME);
    e2e::PressKey(VK_DELETE);
    AnswerMessage("Vornak", "Supprimer la ligne choisie ?", 1);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::ListViewCount(redirect) == 0; }, kStepTimeoutMs));
    EXPECT_EQ(Status(), "2 Adresses chargees");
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
    ASSERT_NO_FATAL_FAILURE(CancelEdit("other.example"));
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

// Rows renamed to every odd kind of text: what cannot be one name that reads back as itself is
// refused, a cleared text included (the list control under Wine gives it as it gives an Escape);
// the rest is taken. Saved with and without "www." lines and nine names a line, each file opened
// again gives back the rows saved, a name holding a comma (from a quoted field) cut at it.
TEST_F(ListActions, RenamedRowsComeBackFromEverySave) {
    ASSERT_NO_FATAL_FAILURE(
        OpenHostsFile(Write("more.txt", "\"0.0.0.0 a.example, x\"\r\n0.0.0.0 b.example\r\n")));
    ASSERT_NO_FATAL_FAILURE(FocusList());
    for (const std::string text :
         {"", "   ", "inner.example blank.example", "tab.example\tsecond.example", "www.",
          "www. spaced.example", "comma.example,second.example", "\"quoted.example\"", "quo\"te.example"}) {
        ASSERT_NO_FATAL_FAILURE(Rename(0, text, true)) << text;
        EXPECT_EQ(e2e::ListViewText(list_, 0, 0), "ads.example") << text;
    }
    // A cleared text and Escape: the edit is cancelled, nothing said.
    ASSERT_NO_FATAL_FAILURE(CancelEdit(""));
    EXPECT_EQ(e2e::FindDialog(program_->Id(), "Vornak"), 0u);

    const std::string longName = std::string(9992, 'l') + ".example";
    ASSERT_NO_FATAL_FAILURE(Rename(1, "Tracking.Example", false));
    ASSERT_NO_FATAL_FAILURE(Rename(2, std::string(9992, 'L') + ".Example", false));
    ASSERT_NO_FATAL_FAILURE(Rename(4, "Caf\xC3\xA9-\xD0\x96.Example", false));
    ASSERT_NO_FATAL_FAILURE(Rename(5, "  WWW.www.Forms.Example ", false));
    ASSERT_NO_FATAL_FAILURE(Rename(8, "commented.example # note", false));
    const std::string names = "ads.example\r\ntracking.example\r\n" + longName +
                              "\r\nadserver.example\r\ncaf\xC3\xA9-\xD0\x96.example\r\nforms.example\r\n"
                              "a.example,\r\nx\r\ncommented.example\r\n";
    ASSERT_EQ(ExportedNames("names.txt"), names);
    const std::vector<std::string> block = Rows(list_);
    ASSERT_EQ(block.size(), 9u);
    EXPECT_EQ(block[1], "tracking.example| # why|0.0.0.0");
    EXPECT_EQ(block[6], "a.example,||0.0.0.0");

    // Each file opened again: the header's two names, then the rows saved at the save's address.
    struct Save {
        std::initializer_list<int> clicks;
        Boxes boxes;
        const char* address;
    };
    const Save saves[] = {{{ids::Check3, ids::Check1}, {false, false, true}, "0.0.0.0"},
                          {{}, {true, true, false}, "127.0.0.1"},
                          {{ids::Check3, ids::Check4}, {true, false, true, true}, "0.0.0.0"}};
    std::vector<std::string> files;
    for (const Save& save : saves) {
        files.push_back(Path("saved" + std::to_string(files.size()) + ".txt").string());
        ASSERT_NO_FATAL_FAILURE(RetryUntilOptions(ids::SaveAs));
        ASSERT_NO_FATAL_FAILURE(AnswerOptions(save.clicks, save.boxes));
        AnswerFileDialog(files.back());
        AnswerMessage("Vornak", "Fichier enregistre");
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string address = saves[i].address;
        std::vector<std::string> expected = {"localhost||127.0.0.1", "vornak.hosts.local||127.0.0.1"};
        for (const std::string& row : block) {
            const size_t last = row.rfind('|');
            const std::string kept =
                row.substr(0, last) == "a.example,|" ? "a.example|" : row.substr(0, last);
            expected.push_back(kept + "|" + address);
        }
        Restart(folder_);
        ASSERT_NO_FATAL_FAILURE(OpenHostsFile(files[i]));
        list_ = Control(ids::ListView1);
        EXPECT_EQ(Rows(list_), expected) << files[i];
        EXPECT_EQ(Rows(Control(ids::ListView2)), (std::vector<std::string>{"intranet.example||10.0.0.5"}));
        std::string back = names;
        back.replace(back.find("a.example,"), 10, "a.example");
        EXPECT_EQ(ExportedNames("back" + std::to_string(i) + ".txt"),
                  "localhost\r\nvornak.hosts.local\r\n" + back)
            << files[i];
    }
}

}  // namespace
