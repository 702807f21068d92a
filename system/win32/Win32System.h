#pragma once

// The machine, through the real Windows calls (the ANSI forms).

#include "system/System.h"

class Win32System : public System {
public:
    std::string GetCurrentUserName() override;
    std::string GetSystemDir() override;
    std::string GetAppFolder() override;
    std::string GetUserDataFolder() override;
    std::string GetUserBackupFolder() override;
    bool RunsElevated() override;
    bool AccountMayWrite(const std::string& path) override;
    bool PathExists(const std::string& path) override;
    bool SetAttributes(const std::string& path, uint32_t attributes) override;
    bool StartProgram(const std::vector<std::string>& arguments, WindowStyle style) override;
    void Sleep(uint32_t milliseconds) override;
    std::string NowText() override;
    std::string FileTimeStamp() override;
    bool FlushDnsCache() override;
};

// The full path of a program by the program search (system/ProgramSearch.h) over this machine's
// folders and PATH; "" when it is nowhere.
std::string FindProgram(const std::string& name);
