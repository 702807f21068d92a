// Starting a program found by the program search, with CreateProcessA.

#include "system/win32/ProgramStart.h"

#include "system/CommandLine.h"
#include "system/win32/Win32System.h"

// Resolves the first argument to a full path and gives that to CreateProcessA as the application,
// so Windows does no search of its own; an empty list throws std::out_of_range.
StartedProcess StartProgramProcess(const std::vector<std::string>& arguments, WindowStyle style) {
    const std::string program = FindProgram(arguments.at(0));
    if (program.empty()) {
        return {};
    }
    std::string commandLine = BuildCommandLine(arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = style == WindowStyle::Hidden ? SW_HIDE : SW_SHOWNORMAL;
    const DWORD flags = style == WindowStyle::Hidden ? CREATE_NO_WINDOW : 0;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                        &startup, &process)) {
        return {};
    }
    // CreateProcessA hands over two handles: the thread's is closed here, the process's passes to
    // StartedProcess.
    CloseHandle(process.hThread);
    return StartedProcess(process.hProcess);
}
