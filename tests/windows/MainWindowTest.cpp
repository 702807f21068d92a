// Form1 made in this process, where its menu, its focus order and what it does with a command
// can be read from the window itself: the menu's captions and greyed items, the Tab order from
// the order of creation, and the dropping of commands for greyed items and disabled buttons.

#include "ui/win32/MainWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/FakeSystem.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/windows/WindowTestSupport.h"
#include "ui/ControlIds.h"
#include "ui/MainCommands.h"

namespace {

using Names = std::vector<std::string>;

struct MainWindowFixture : ::testing::Test {
    WorkingData data;
    EventLog log;
    FakeSystem system{log};
    ScriptedDesktop desktop{log};
    MainWindow main{data};
    MainCommands commands{data, system, desktop};

    void SetUp() override {
        InitCommonControlsOnce();
        ASSERT_TRUE(main.Create());
        main.AttachCommands(commands);
    }

    HMENU FileMenu() const { return GetSubMenu(GetMenu(main.Handle()), 0); }
    bool Greyed(int id) const {
        return (GetMenuState(FileMenu(), static_cast<UINT>(id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) !=
               0;
    }
    HWND Child(int id) const { return GetDlgItem(main.Handle(), id); }
    void SendCommand(int id) const {
        SendMessageA(main.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Child(id)));
    }

    // The controls the Tab key visits from Command1 until it comes back, named by their ids.
    Names TabOrder() const {
        Names names;
        HWND control = Child(ids::CommandId(1));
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
    main.Enable(Control::SaveAs);
    EXPECT_FALSE(Greyed(ids::SaveAs));
    EXPECT_TRUE(Greyed(ids::ExportDom));
}

TEST_F(MainWindowFixture, ButtonsStartAsTheirTableSays) {
    for (int number = 1; number <= 9; ++number) {
        const bool enabled = number == 1 || number == 5 || number == 6 || number == 9;
        EXPECT_EQ(IsWindowEnabled(Child(ids::CommandId(number))) != FALSE, enabled) << "Command" << number;
    }
    EXPECT_EQ(TextOf(Child(ids::CommandId(5))), "Verouiller le fichier hosts");
    EXPECT_EQ(TextOf(Child(ids::CommandId(9))), "Command9");
}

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

TEST_F(MainWindowFixture, TabOrderIsTheOrderOfCreationWithoutTheDisabledButtons) {
    EXPECT_EQ(TabOrder(), (Names{"Command1", "Command5", "Command6", "ListView1", "ListView2", "Command9"}));
    for (const Control control :
         {Control::Command2, Control::Command3, Control::Command4, Control::Command7, Control::Command8}) {
        main.Enable(control);
    }
    EXPECT_EQ(TabOrder(), (Names{"Command1", "Command2", "Command3", "Command4", "Command5", "Command7",
                                 "Command8", "Command6", "ListView1", "ListView2", "Command9"}));
}

}  // namespace
