// End-to-end tests of the "Fichier hosts" menu that leave the system hosts file as it is: the menu
// reached from the keyboard, the restore dialog left with Escape, and the lock item with a
// recording double of the access tool. (The replace and the restore: ReplaceHostsTest.cpp.)

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/e2e/Fixture.h"

namespace {

// The menu's popup window while it is open.
e2e::Window WaitForPopupMenu() {
    e2e::Window popup = 0;
    e2e::WaitUntil(
        [&] {
            const std::vector<e2e::Window> menus = e2e::TopWindowsOfClass("#32768");
            popup = menus.empty() ? 0 : menus.front();
            return popup != 0;
        },
        kStepTimeoutMs);
    return popup;
}

// F10 and the arrows open "Fichier hosts", the second menu: F10 reaches "Fichier", Right the next
// one, Down opens it.
e2e::Window OpenHostsMenu(e2e::Window main) {
    EXPECT_TRUE(e2e::BringToFront(main));
    e2e::PressKey(VK_F10);
    e2e::PressKey(VK_RIGHT);
    e2e::PressKey(VK_DOWN);
    return WaitForPopupMenu();
}

void CloseMenu() {
    e2e::PressKey(VK_ESCAPE);
    e2e::PressKey(VK_ESCAPE);
    EXPECT_TRUE(e2e::WaitUntil([] { return e2e::TopWindowsOfClass("#32768").empty(); }, kStepTimeoutMs));
}

using HostsMenuKeyboard = VornakTest;

// Up twice from where the menu opens is "Restaurer une sauvegarde...", the third item; Return
// chooses it; in the dialog Escape is Annuler, and nothing else happens.
TEST_F(HostsMenuKeyboard, F10AndTheArrowsReachTheRestoreAndEscapeLeavesIt) {
    const e2e::Window popup = OpenHostsMenu(main_);
    ASSERT_NE(popup, 0u) << "no menu opened";
    e2e::PressKey(VK_UP);
    e2e::PressKey(VK_UP);
    if (!ArtifactsFolder().empty()) {
        e2e::SaveScreenshot({main_, popup}, ArtifactsFolder() + "\\hosts-menu.bmp");
    }
    e2e::PressKey(VK_RETURN);
    const e2e::Window dialog = e2e::WaitForTopWindow(program_->Id(), "Restaurer une sauvegarde",
                                                     kStepTimeoutMs, window_classes::Restore);
    ASSERT_NE(dialog, 0u) << "no restore dialog";
    EXPECT_FALSE(e2e::IsEnabled(main_));
    const e2e::Window list = e2e::Child(dialog, ids::RestoreList);
    ASSERT_GE(e2e::ListViewCount(list), 1);
    EXPECT_EQ(e2e::ListViewText(list, e2e::ListViewCount(list) - 1, 0),
              "Fichier hosts vide (sans aucune entree)");
    e2e::PressKey(VK_ESCAPE);
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return !e2e::Exists(dialog) && e2e::IsEnabled(main_); }, kStepTimeoutMs));
    EXPECT_EQ(e2e::FindDialog(program_->Id(), "Confirmation"), 0u);
    EXPECT_EQ(Status(), "Aucune adresse chargee");
}

// The lock item with the recording double, which holds the file without sharing for Deny (how Wine
// lets a test make a file unreadable) until a Grant lets it go.
class HostsMenuLock : public WithToolDouble {
protected:
    // Whether the open menu shows a check mark beside its last item: dark pixels in the margin
    // left of that item's text, inside the menu's frame.
    static bool LockItemChecked(e2e::Window popup) {
        const e2e::Box client = e2e::ClientBox(popup);
        const int row = (client.bottom - client.top) / 4;
        const int frame = 3;
        return e2e::DarkPixels(popup, {frame + 1, frame + 3 * row + 2, frame + 14, frame + 4 * row - 2}) > 4;
    }
    bool MenuShowsLocked(bool locked) {
        const e2e::Window popup = OpenHostsMenu(main_);
        const bool checked = popup != 0 && LockItemChecked(popup);
        CloseMenu();
        return popup != 0 && checked == locked;
    }
};

// Chosen on a file that is not locked, it locks, and says so once the probe finds it locked;
// chosen again, it unlocks. The lock button's caption and the item's check mark follow.
TEST_F(HostsMenuLock, LocksThenUnlocksAndSaysWhatTheProbeFinds) {
    const std::string hosts = e2e::SystemFolder() + "\\drivers\\etc\\HOSTS";
    const std::string user = e2e::UserName();
    EXPECT_TRUE(MenuShowsLocked(false));

    e2e::PostCommand(main_, ids::VerrouillerHosts);
    AnswerMessage("Vornak", "Le fichier hosts est verrouille.", 1, "information");
    EXPECT_EQ(e2e::Text(Button(5)), "Deverouiller le fichier hosts");
    EXPECT_EQ(ReadAll(Path("double.log")), "/file\n" + hosts + "\n/Deny=" + user + "=F\n\n");
    EXPECT_TRUE(MenuShowsLocked(true));

    e2e::PostCommand(main_, ids::VerrouillerHosts);  // the double's Grant lets the Deny go
    AnswerMessage("Vornak", "Le fichier hosts n'est pas verrouille.", 1, "information");
    EXPECT_EQ(e2e::Text(Button(5)), "Verouiller le fichier hosts");
    EXPECT_EQ(ReadAll(Path("double.log")), "/file\n" + hosts + "\n/Deny=" + user + "=F\n\n/file\n" + hosts +
                                               "\n/Grant=" + user + "=F\n\n");
    EXPECT_TRUE(MenuShowsLocked(false));
}

// Without the access tool anywhere on the search, the item says so as the lock button does.
using HostsMenuLockWithoutTool = VornakTest;

TEST_F(HostsMenuLockWithoutTool, SaysTheToolIsMissing) {
    e2e::PostCommand(main_, ids::VerrouillerHosts);
    AnswerMessage("Vornak", "Echec! subinacl est introuvable.", 1, "critical");
    EXPECT_EQ(e2e::Text(Button(5)), "Verouiller le fichier hosts");
}

}  // namespace
