// End-to-end tests of the main window: how it starts, its loads, and sort and report from the
// keyboard.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/Fixture.h"

namespace {

using MainWindow = VornakTest;

const char* const kHosts =
    "# a hosts file\r\n"
    "0.0.0.0 ads.example\r\n"
    "127.0.0.1\ttracker.example # why\r\n"
    "0.0.0.0 www.ads.example\r\n"
    "0.0.0.0 pixel.example\r\n"
    "10.0.0.5 intranet.example\r\n"
    "192.168.1.9 printer.example\r\n";

TEST_F(MainWindow, StartsAsItShould) {
    EXPECT_EQ(Status(), "Aucune adresse chargee");
    for (const int number : {2, 3, 4, 7, 8}) {
        EXPECT_FALSE(e2e::IsEnabled(Button(number))) << "Command" << number;
    }
    for (const int number : {1, 5, 6, 9}) {
        EXPECT_TRUE(e2e::IsEnabled(Button(number))) << "Command" << number;
    }
    EXPECT_EQ(e2e::Text(Button(5)), "Verouiller le fichier hosts");
    // The buttons stand beyond the right edge of the client area: never seen.
    const e2e::Box client = e2e::ClientBox(main_);
    for (int number = 1; number <= 9; ++number) {
        EXPECT_GE(e2e::ChildBox(main_, Button(number)).left, client.right) << "Command" << number;
    }
    EXPECT_EQ(e2e::FocusedControl(main_), Button(1));
    // A greyed menu item does nothing, even when its command arrives.
    e2e::PostCommand(main_, ids::SaveAs);
    // Posted messages are taken in order, so a window opened by SaveAs would come up before this
    // dialog.
    e2e::PostCommand(main_, ids::Ouvrir);
    AnswerFileDialog("");  // the open dialog is the first window to show
}

TEST_F(MainWindow, OpensAHostsFileThroughTheMenuAndItsDialog) {
    const std::string path = Write("hosts.txt", kHosts);
    // On Windows, taking away the write permission sets the read-only attribute.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    e2e::PostCommand(main_, ids::Ouvrir);
    AnswerFileDialog(path);
    const e2e::Window loading =
        e2e::WaitForTopWindow(program_->Id(), "Form3", kStepTimeoutMs, window_classes::Form3);
    // Expected rather than asserted, so that the load is still checked to its end when this window
    // is missed.
    EXPECT_NE(loading, 0u) << "the loading window did not show";
    if (loading != 0 && !ArtifactsFolder().empty()) {
        e2e::SaveScreenshot(loading, ArtifactsFolder() + "\\loading-window.bmp");
    }
    ASSERT_TRUE(WaitForStatus("5 Adresses chargees"));
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::IsVisible(main_) && e2e::IsEnabled(main_); }, kStepTimeoutMs));
    EXPECT_FALSE(e2e::Exists(loading));
    EXPECT_EQ(e2e::ListViewCount(Control(ids::ListView1)), 3);
    EXPECT_EQ(e2e::ListViewCount(Control(ids::ListView2)), 2);
    EXPECT_TRUE(e2e::IsEnabled(Button(2)));
    // The load cleared the read-only attribute.
    EXPECT_NE(std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    Screenshot("main-window-after-load");
}

TEST_F(MainWindow, AFileThatIsNotThereBringsTheWindowBack) {
    e2e::PostCommand(main_, ids::Ouvrir);
    AnswerFileDialog(Path("missing.txt").string());
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::IsVisible(main_) && e2e::IsEnabled(main_); }, kStepTimeoutMs));
    EXPECT_EQ(Status(), "Aucune adresse chargee");
    EXPECT_FALSE(e2e::IsEnabled(Button(2)));
}

// Command6 from the keyboard: Tab skips the disabled buttons (Command1, then Command5, then Command6).
TEST_F(MainWindow, DomainArrayFromTheKeyboardThenSortAndReport) {
    // Of the five lines, bad is not accepted, which leaves 4 loaded with b.example counted twice.
    // The sort merges that pair and leaves 3; the report then lists bad as the error and b.example
    // as the duplicate.
    const std::string names =
        Write("names.txt", "b.example\r\nA.example\r\nb.example\r\nbad\r\n127.0.0.1 c.example\r\n");
    ASSERT_TRUE(e2e::BringToFront(main_));
    e2e::PressTab(2);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedControl(main_) == Button(6); }, kStepTimeoutMs));
    e2e::PressSpace();
    AnswerFileDialog(names);
    ASSERT_TRUE(WaitForStatus("4 Adresses chargees"));
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::IsEnabled(Button(2)); }, kStepTimeoutMs));
    // Back from the file dialog, the focus is where it was.
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedControl(main_) == Button(6); }, kStepTimeoutMs));

    ASSERT_TRUE(e2e::PressButton(Button(2)));
    ASSERT_TRUE(WaitForStatus("3 Adresses triees"));
    // Only Command8 is waited for; the other three are read once right after, so they have to be
    // enabled by then.
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::IsEnabled(Button(8)); }, kStepTimeoutMs));
    for (const int number : {3, 4, 7}) {
        EXPECT_TRUE(e2e::IsEnabled(Button(number))) << "Command" << number;
    }

    ASSERT_TRUE(e2e::PressButton(Button(8)));
    const std::filesystem::path report = Path("Rapport.txt");
    // Notepad's window is the sign that the report is written; reading the file earlier could find
    // it missing or incomplete.
    ASSERT_TRUE(e2e::WaitUntil([&] { return !e2e::TopWindowsOfClass("Notepad").empty(); }, kStepTimeoutMs))
        << "Notepad did not open the report";
    EXPECT_EQ(ReadAll(report),
              "Liste des erreurs: \r\n\r\n\r\nbad\r\n---------------------------------\r\n"
              "---------------------------------\r\n\r\n\r\nListe des doublons: \r\n\r\n"
              "b.example\r\n");
}

// Return presses the button that has the focus, as space does, whatever closed before: a file
// dialog or a message box, the button reached with Tab or clicked (a click, unlike Tab, does not
// make it the window's default button).
TEST_F(MainWindow, ReturnPressesTheFocusedButtonAfterADialogOrAMessageBox) {
    ASSERT_TRUE(e2e::BringToFront(main_));
    ASSERT_TRUE(e2e::PressButton(Button(6)));
    for (int time = 0; time < 2; ++time) {
        AnswerFileDialog("");
        ASSERT_TRUE(
            e2e::WaitUntil([&] { return e2e::IsEnabled(main_) && e2e::FocusedControl(main_) == Button(6); },
                           kStepTimeoutMs));
        e2e::PressKey(VK_RETURN);
    }
    AnswerFileDialog("");
    // The lock, without the access tool beside the program, answers with a message box, itself
    // answered with Return.
    ASSERT_TRUE(e2e::PressButton(Button(5)));
    for (int time = 0; time < 3; ++time) {
        if (time == 2) {
            e2e::PressTab(1);  // Command6, and back with Shift+Tab: Command5 is now the default button
            e2e::PressKey(VK_TAB, {VK_SHIFT});
            ASSERT_TRUE(
                e2e::WaitUntil([&] { return e2e::FocusedControl(main_) == Button(5); }, kStepTimeoutMs));
            e2e::PressKey(VK_RETURN);
        }
        const e2e::Window box = e2e::WaitForDialog(program_->Id(), "Vornak", kStepTimeoutMs);
        ASSERT_NE(box, 0u) << "Return did not press the lock button, time " << time;
        EXPECT_EQ(e2e::MessageText(box), "Echec! subinacl est introuvable.");
        e2e::PressKey(VK_RETURN);
        ASSERT_TRUE(e2e::WaitUntil([&] { return !e2e::Exists(box); }, kStepTimeoutMs));
        ASSERT_TRUE(
            e2e::WaitUntil([&] { return e2e::IsEnabled(main_) && e2e::FocusedControl(main_) == Button(5); },
                           kStepTimeoutMs));
        if (time == 0) {
            e2e::PressKey(VK_RETURN);
        }
    }
    // Return on a button without action does nothing.
    e2e::PressKey(VK_TAB, {VK_SHIFT});
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedControl(main_) == Button(1); }, kStepTimeoutMs));
    e2e::PressKey(VK_RETURN);
    EXPECT_EQ(e2e::WaitForDialog(program_->Id(), "Vornak", 500), 0u);
    EXPECT_EQ(Status(), "Aucune adresse chargee");
}

}  // namespace
