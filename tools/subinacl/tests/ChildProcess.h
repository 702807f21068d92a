#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "tools/subinacl/OwnedHandle.h"

// A program the tests wait for, which the program never does: started from a whole command line,
// hidden and with no console of its own, or taken over from the program's own start
// (StartProgramProcess). One that outlives its test is ended with it.
class ChildProcess {
public:
    // Starts the command line; with errorsPath, the program's standard error goes to that file.
    // Throws std::runtime_error when the program cannot be started.
    static ChildProcess Start(const std::string& commandLine, const std::string& errorsPath = "");
    // Takes over the handle of a process started elsewhere, to wait for it.
    static ChildProcess Adopt(HANDLE process) { return ChildProcess(OwnedHandle(process)); }

    ChildProcess(ChildProcess&&) noexcept = default;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Its exit code once it has ended, or nothing when it still runs after timeoutMs.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs);

private:
    explicit ChildProcess(OwnedHandle process) : process_(std::move(process)) {}
    OwnedHandle process_;
};
