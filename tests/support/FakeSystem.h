#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "system/System.h"
#include "tests/support/EventLog.h"

// A machine for the tests: fixed places, user and clock; real files for existence; every call
// that changes something is recorded in the log instead of done.
class FakeSystem : public System {
public:
    explicit FakeSystem(EventLog& log) : log_(log) {}

    std::string userName = "alice";
    std::string systemDir = "C:\\Windows\\system32";
    std::string appFolder = "C:\\Vornak\\";
    std::string userBackupFolder;  // "" : the user has no backup folder
    std::string now = "22/12/2026 10:00:00";
    std::string stamp = "20261222-100000";
    std::set<std::string> missingPrograms;  // programs that cannot be started
    bool attributesFail = false;            // every attribute change fails

    std::string GetCurrentUserName() override { return userName; }
    std::string GetSystemDir() override { return systemDir; }
    std::string GetAppFolder() override { return appFolder; }
    std::string GetUserBackupFolder() override { return userBackupFolder; }

    bool PathExists(const std::string& path) override {
        std::error_code ignored;
        return std::filesystem::exists(path, ignored);
    }

    bool SetAttributes(const std::string& path, uint32_t attributes) override {
        log_.Add("attributes " + std::to_string(attributes) + " " + path);
        return !attributesFail && PathExists(path);
    }

    bool StartProgram(const std::vector<std::string>& arguments, WindowStyle style) override {
        std::string event = style == WindowStyle::Hidden ? "start hidden" : "start normal";
        for (const std::string& argument : arguments) {
            event += " [" + argument + "]";
        }
        log_.Add(event);
        return missingPrograms.count(arguments.at(0)) == 0;
    }

    void Sleep(uint32_t milliseconds) override { log_.Add("sleep " + std::to_string(milliseconds)); }
    std::string NowText() override { return now; }
    std::string FileTimeStamp() override { return stamp; }
    void FlushDnsCache() override { log_.Add("flush dns"); }

private:
    EventLog& log_;
};
