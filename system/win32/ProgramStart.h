#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "system/System.h"

// A started program's process handle, closed when this goes; empty when nothing was started.
// Movable, not copyable.
class StartedProcess {
public:
    StartedProcess() = default;
    explicit StartedProcess(HANDLE process) : process_(process) {}
    StartedProcess(StartedProcess&& other) noexcept : process_(other.Release()) {}
    StartedProcess& operator=(StartedProcess&& other) noexcept {
        if (this != &other) {
            Close();
            process_ = other.Release();
        }
        return *this;
    }
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;
    ~StartedProcess() { Close(); }

    explicit operator bool() const { return process_ != nullptr; }
    // Hands the handle over to the caller, who closes it.
    HANDLE Release() noexcept {
        HANDLE process = process_;
        process_ = nullptr;
        return process;
    }

private:
    void Close() noexcept {
        if (process_ != nullptr) {
            CloseHandle(process_);
            process_ = nullptr;
        }
    }

    HANDLE process_ = nullptr;
};

// Starts a program the way the program starts every other one: found by the program search
// (FindProgram), its arguments joined by BuildCommandLine so that each arrives whole, shown or
// hidden; a hidden one gets no console window. Empty when it cannot be found or started.
StartedProcess StartProgramProcess(const std::vector<std::string>& arguments, WindowStyle style);
