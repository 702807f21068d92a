// Form1 made in this process, where its menu, its focus order and what it does with a command
// can be read from the window itself: the menu's captions and greyed items, the Tab order from
// the order of creation, and the dropping of commands for greyed items and disabled buttons.

#include "ui/win32/MainWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FakeSystem.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TempDir.h"
#include "tests/windows/WindowTestSupport.h"
#include "ui/ControlIds.h"
#include "ui/MainCommands.h"
#include "ui/win32/Win32Desktop.h"

namespace {

using Names = std::vector<std::string>;

// Both fakes write to the one log, so a test can check the order of messages and input changes
// across them. Members are built top to bottom and destroyed in reverse, so log and data must stay
// above the members constructed from them.
struct MainWindowFixture : ::testing::Test {
    WorkingData data;
    EventLog log;
    FakeSystem system{log};
    ScriptedDesktop desktop{log};
    MainWindow main{data};
    MainCommands commands{data, system, desktop};

    void SetUp() override {
        // The list view's window class must be registered before Create, or the child lists could
        // not be made.
        InitCommonControlsOnce();
        ASSERT_TRUE(main.Create());
        main.AttachCommands(commands);
    }

    HMENU FileMenu() const { return GetSubMenu(GetMenu(main.Handle()), 0); }
    // GetMenuState returns all bits set for an id the menu lacks, so a missing item reads as
    // greyed; a false result therefore also shows that the item exists.
    bool Greyed(int id) const {
        return (GetMenuState(FileMenu(), static_cast<UINT>(id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) !=
               0;
    }
    HWND Child(int id) const { return GetDlgItem(main.Handle(), id); }
    // One message form serves both sources: BN_CLICKED is 0, as is the high word of a menu
    // command, and a menu id has no child window, so its LPARAM becomes null. SendMessageA returns
    // after the window has handled it, so the log can be checked at once.
    void SendCommand(int id) const {
        SendMessageA(main.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Child(id)));
    }

    // The controls the Tab key visits from Command1 until it comes back, named by their ids.
    Names TabOrder() const {
        Names names;
        HWND control = Child(ids::CommandId(1));
        // The start is recorded before moving on, so that reaching Command1 again can end the
        // walk. The limit of 20 names stops it should the order never lead back there.
        do {
            const int id = GetDlgCtrlID(control);
            names.push_back(id == ids::ListView1   ? "ListView1"
                            : id == ids::ListView2 ? "ListView2"
                                                   : "Command" + std::to_string(id - ids::Command1 + 1));
            control = GetNextDlgTabItem(main.Handle(), control, FALSE);
        } while (control != nullptr && control != Child(ids::CommandId(1)) && names.size() < 20);
        return names;
    }
};

TEST_F(MainWindowFixture, FileMenuCaptionsAndGreyedItems) {
    char caption[64] = {};
    GetMenuStringA(GetMenu(main.Handle()), 0, caption, sizeof caption, MF_BYPOSITION);
    EXPECT_STREQ(caption, "Fichier");
    Names items;
    for (int position = 0; position < GetMenuItemCount(FileMenu()); ++position) {
        GetMenuStringA(FileMenu(), static_cast<UINT>(position), caption, sizeof caption, MF_BYPOSITION);
        items.push_back(caption);
    }
    EXPECT_EQ(items, (Names{"Ouvrir fichier (format Hosts)", "Enregister sous...(format hosts)",
                            "Charger des noms de domaines", "Exporter noms de domaines"}));
    EXPECT_TRUE(Greyed(ids::SaveAs));
    EXPECT_TRUE(Greyed(ids::ExportDom));
    EXPECT_FALSE(Greyed(ids::Ouvrir));
    EXPECT_FALSE(Greyed(ids::ChargerDom));
    // Enabling one item must leave the other greyed.
    main.Enable(Control::SaveAs);
    EXPECT_FALSE(Greyed(ids::SaveAs));
    EXPECT_TRUE(Greyed(ids::ExportDom));
}

// "Fichier hosts" beside "Fichier", without shortcut letters: F10 and the arrows reach it. The
// replace from the lists is greyed until the save items are enabled.
TEST_F(MainWindowFixture, HostsMenuCaptionsAndGreyedItems) {
    HMENU bar = GetMenu(main.Handle());
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    char caption[96] = {};
    GetMenuStringA(bar, 1, caption, sizeof caption, MF_BYPOSITION);
    EXPECT_STREQ(caption, "Fichier hosts");
    HMENU hosts = GetSubMenu(bar, 1);
    Names items;
    for (int position = 0; position < GetMenuItemCount(hosts); ++position) {
        GetMenuStringA(hosts, static_cast<UINT>(position), caption, sizeof caption, MF_BYPOSITION);
        items.push_back(caption);
    }
    EXPECT_EQ(items,
              (Names{"Remplacer le fichier hosts par les listes...", "Ouvrir le fichier hosts du systeme",
                     "Restaurer une sauvegarde...", "Verrouiller le fichier hosts"}));
    const auto greyed = [&](int id) {
        return (GetMenuState(hosts, static_cast<UINT>(id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) != 0;
    };
    EXPECT_TRUE(greyed(ids::RemplacerHosts));
    EXPECT_FALSE(greyed(ids::OuvrirHosts));
    EXPECT_FALSE(greyed(ids::RestaurerHosts));
    EXPECT_FALSE(greyed(ids::VerrouillerHosts));
    main.Enable(Control::RemplacerHosts);
    EXPECT_FALSE(greyed(ids::RemplacerHosts));
}

// The lock item is checked while the lock button offers to unlock; the menu probes the file each
// time it opens.
TEST_F(MainWindowFixture, TheLockItemIsCheckedWhileTheProbeFindsTheFileLocked) {
    HMENU hosts = GetSubMenu(GetMenu(main.Handle()), 1);
    const auto checked = [&] {
        return (GetMenuState(hosts, static_cast<UINT>(ids::VerrouillerHosts), MF_BYCOMMAND) & MF_CHECKED) !=
               0;
    };
    EXPECT_FALSE(checked());
    // The real desktop draws what the probe sets.
    Win32Desktop real(data, main);
    MainCommands drawn(data, system, real);
    main.AttachCommands(drawn);
    const TempDir dir;
    data.HostsPath = dir.Write("HOSTS", "");  // an empty file reads as locked
    SendMessageA(main.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hosts), 1);
    EXPECT_TRUE(checked());
    EXPECT_EQ(TextOf(Child(ids::CommandId(5))), "Deverouiller le fichier hosts");
    dir.Write("HOSTS", "127.0.0.1 localhost\r\n");
    SendMessageA(main.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hosts), 1);
    EXPECT_FALSE(checked());
    EXPECT_EQ(TextOf(Child(ids::CommandId(5))), "Verouiller le fichier hosts");
    // "Fichier" opening probes nothing.
    dir.Write("HOSTS", "");
    SendMessageA(main.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(FileMenu()), 0);
    EXPECT_FALSE(checked());
    main.AttachCommands(commands);
}

TEST_F(MainWindowFixture, ButtonsStartAsTheirTableSays) {
    for (int number = 1; number <= 9; ++number) {
        const bool enabled = number == 1 || number == 5 || number == 6 || number == 9;
        EXPECT_EQ(IsWindowEnabled(Child(ids::CommandId(number))) != FALSE, enabled) << "Command" << number;
    }
    EXPECT_EQ(TextOf(Child(ids::CommandId(5))), "Verouiller le fichier hosts");
    EXPECT_EQ(TextOf(Child(ids::CommandId(9))), "Command9");
}

// Windows keeps a user from clicking greyed items and disabled buttons, but a sent message gets
// past that, so the window itself has to check the state. Sending two of the commands again once
// enabled shows that they do leave traces in the log, which gives the empty log its meaning.
TEST_F(MainWindowFixture, CommandsForGreyedItemsAndDisabledButtonsAreDropped) {
    SendCommand(ids::SaveAs);
    SendCommand(ids::ExportDom);
    SendCommand(ids::CommandId(2));
    SendCommand(ids::CommandId(8));
    EXPECT_TRUE(log.events.empty());

    main.Enable(Control::SaveAs);
    main.Enable(Control::Command2);
    SendCommand(ids::SaveAs);
    SendCommand(ids::CommandId(2));
    EXPECT_EQ(log.Steps(),
              (Names{"message vous devez d'abord charger un ficher d'adresse! | Vornak | ok", "input off",
                     "message vous devez d'abord charger un ficher d'adresses! | Vornak | ok", "input on"}));
}

// Command7 and Command8 come before Command6 because the order follows creation, not the numbers.
// Enabling a button makes it appear at the place it already had.
TEST_F(MainWindowFixture, TabOrderIsTheOrderOfCreationWithoutTheDisabledButtons) {
    EXPECT_EQ(TabOrder(), (Names{"Command1", "Command5", "Command6", "ListView1", "ListView2", "Command9"}));
    for (const Control control :
         {Control::Command2, Control::Command3, Control::Command4, Control::Command7, Control::Command8}) {
        main.Enable(control);
    }
    EXPECT_EQ(TabOrder(), (Names{"Command1", "Command2", "Command3", "Command4", "Command5", "Command7",
                                 "Command8", "Command6", "ListView1", "ListView2", "Command9"}));
}

// The lists, with a few rows, as the user acts on them: typing, the control's own search, Delete
// and F2, forwarded to the commands, which answer from the scripted desktop.
struct ListFixture : MainWindowFixture {
    HWND list = nullptr;

    void SetUp() override {
        MainWindowFixture::SetUp();
        // The tests count on this order: ads is row 0, tracker 1, pixel 2, adserver 3, telemetry 4
        // and cdn 5. Rows count from 0 but BlockList.Item from 1, so row 2 is Item(3).
        for (const char* name : {"ads.example", "tracker.example", "pixel.example", "adserver.example",
                                 "telemetry.example", "cdn.example"}) {
            data.BlockList.Add(name, "", "0.0.0.0");
        }
        main.RefreshLists();
        list = Child(ids::ListView1);
    }
    // The search begins with the row after the given one; -1 starts at the top, and a result of -1
    // means no further row.
    int Next(int after, UINT flags) const {
        return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(after), flags));
    }
    int Focused() const { return Next(-1, LVNI_FOCUSED); }
    std::vector<int> Selected() const {
        std::vector<int> rows;
        for (int row = -1; (row = Next(row, LVNI_SELECTED)) != -1;) {
            rows.push_back(row);
        }
        return rows;
    }
    // The mask covers both bits, so a bit left out of state is cleared on this row. Selecting with
    // LVIS_SELECTED alone adds a row to the selection without moving the focus to it.
    void Select(int row, UINT state) const {
        LVITEMA item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = state;
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    // The message goes straight to the control without TranslateMessage, so a key sent here
    // produces no WM_CHAR; letters go through Type.
    void Key(WPARAM key) const { SendMessageA(list, WM_KEYDOWN, key, 1); }
    void Type(char letter) const { SendMessageA(list, WM_CHAR, static_cast<WPARAM>(letter), 1); }
    int FindA(int start, UINT flags, const char* text) const {
        LVFINDINFOA find{};
        find.flags = flags;
        find.psz = text;
        return static_cast<int>(
            SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(&find)));
    }
    int FindW(int start, UINT flags, const wchar_t* text) const {
        LVFINDINFOW find{};
        find.flags = flags;
        find.psz = text;
        return static_cast<int>(
            SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(&find)));
    }
};

// Two rows start selected so that a hit must clear both. "T" finds tracker at row 1, whatever the
// case; "e" extends the text to "te", which tracker does not match, so the search moves on to
// telemetry at row 4.
TEST_F(ListFixture, TypingSelectsFocusesAndShowsTheRowFound) {
    Select(0, LVIS_SELECTED | LVIS_FOCUSED);
    Select(5, LVIS_SELECTED);
    Type('T');
    EXPECT_EQ(Focused(), 1);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    Type('e');
    EXPECT_EQ(Focused(), 4);
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    Type('z');  // "tez": nothing, and nothing changes
    EXPECT_EQ(Focused(), 4);
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    EXPECT_TRUE(log.events.empty());
}

// The control's own search, in the ANSI and the wide form, gives what typing gives from the
// same row: the notification's start counts, and the search goes round when asked.
TEST_F(ListFixture, TheControlsOwnSearchIsAnsweredInBothForms) {
    EXPECT_EQ(FindA(1, LVFI_PARTIAL | LVFI_WRAP, "AD"), 3);
    EXPECT_EQ(FindW(1, LVFI_PARTIAL | LVFI_WRAP, L"AD"), 3);
    // No row from 4 on starts with "ad", so wrapping leads to row 0; the same search without
    // LVFI_WRAP finds nothing.
    EXPECT_EQ(FindA(4, LVFI_PARTIAL | LVFI_WRAP, "ad"), 0);
    EXPECT_EQ(FindW(4, LVFI_PARTIAL, L"ad"), -1);
    // LVFI_STRING needs the whole name, ignoring case, so "pixel" alone does not match.
    EXPECT_EQ(FindA(0, LVFI_STRING, "PIXEL.example"), 2);
    EXPECT_EQ(FindW(0, LVFI_STRING, L"pixel"), -1);
    EXPECT_EQ(FindA(0, LVFI_PARAM, "pixel"), -1);
    Select(1, LVIS_SELECTED | LVIS_FOCUSED);
    // From row 1, "a" reaches adserver at row 3. Adding "d" must stay there, since that row still
    // matches, and not go on to ads at row 0.
    Type('a');
    Type('d');
    EXPECT_EQ(Focused(), FindW(1, LVFI_PARTIAL | LVFI_WRAP, L"ad"));
}

// Rows picked one by one and a range picked with Shift (which the control reports as a range)
// go after the question; the focus stays where the first of them was.
TEST_F(ListFixture, DeleteRemovesTheSelectedRowsAfterTheQuestion) {
    Select(3, LVIS_SELECTED | LVIS_FOCUSED);
    // Shift+End extends from the selection mark, so the mark is set explicitly to row 3.
    SendMessageA(list, LVM_SETSELECTIONMARK, 0, 3);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // The control takes Shift from the thread's key state, not from the message. The high bit
    // means held down; it is cleared again afterwards so that the later keys arrive without Shift.
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    Key(VK_END);  // Shift+End: the rows from the mark to the end
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    // Added after Shift+End, which replaces the selection with the range 3 to 5.
    Select(1, LVIS_SELECTED);
    ASSERT_EQ(Selected(), (std::vector<int>{1, 3, 4, 5}));

    desktop.answers.push_back(Answer::Cancel);
    Key(VK_DELETE);
    EXPECT_EQ(data.BlockList.Count(), 6);
    desktop.answers.push_back(Answer::Ok);
    Key(VK_DELETE);
    EXPECT_EQ(log.Steps(),
              (Names{"message Supprimer les 4 lignes choisies ? | Vornak | ok-cancel",
                     "message Supprimer les 4 lignes choisies ? | Vornak | ok-cancel", "lists changed"}));
    ASSERT_EQ(data.BlockList.Count(), 2);
    // Removing rows 1, 3, 4 and 5 leaves ads and pixel, so pixel moves up to row 1, where the
    // focus is expected.
    EXPECT_EQ(data.BlockList.Item(2).Domaine, "pixel.example");
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Focused(), 1);
    log.events.clear();
    Key(VK_DELETE);  // nothing selected: no question
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ListFixture, F2EditsTheFocusedNameAndEscapeCancels) {
    // Without this style the control opens no editor for a label.
    EXPECT_NE(GetWindowLongA(list, GWL_STYLE) & LVS_EDITLABELS, 0);
    Select(2, LVIS_SELECTED | LVIS_FOCUSED);
    Key(VK_F2);
    HWND edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(TextOf(edit), "pixel.example");
    SetWindowTextA(edit, "other.example");
    SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0);
    EXPECT_EQ(data.BlockList.Item(3).Domaine, "pixel.example");

    Key(VK_F2);
    // The edit control lasts for one edit, so its handle must be fetched again after the second
    // F2.
    edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, "  WWW.Pixels.Example ");
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(data.BlockList.Item(3).Domaine, "pixels.example");
    // A single entry for both edits: the cancelled one reported no change.
    EXPECT_EQ(log.Steps(), (Names{"lists changed"}));
}

}  // namespace
