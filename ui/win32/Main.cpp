// The program: makes the working data, the machine, the windows and the commands, then runs the message
// loop.

#include <windows.h>
// Needs the types of windows.h first.
#include <commctrl.h>

#include "core/WorkingData.h"
#include "system/win32/Win32System.h"
#include "ui/MainCommands.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MessagePump.h"
#include "ui/win32/Win32Desktop.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    // The list controls need the common controls, before any window exists.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    message_pump::InstallYieldHook();

    WorkingData data;
    Win32System system;
    MainWindow main(data);
    if (!main.Create()) {
        return 1;
    }
    Win32Desktop desktop(data, main);
    MainCommands commands(data, system, desktop);
    main.AttachCommands(commands);
    commands.Startup();
    main.ShowFirstTime(showCommand);
    return message_pump::Run();
}
