#pragma once

// A machine for the tests: fixed places, user and clock; real files for existence; every call
// that changes something is recorded in the log instead of done, except what the access tool does
// to a file's access, which the probe must see (ApplyAccessTool).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "system/System.h"
#include "tests/support/EventLog.h"

class FakeSystem : public System {
public:
    explicit FakeSystem(EventLog& log) : log_(log) {}

    std::string userName = "alice";
    std::string systemDir = "C:\\Windows\\system32";
    std::string appFolder = "C:\\Vornak\\";
    std::string userDataFolder;    // "" : the user has no folder of the program's
    std::string userBackupFolder;  // "" : the user has no backup folder
    std::string now = "22/12/2026 10:00:00";
    std::string stamp = "20261222-100000";
    std::set<std::string> missingPrograms;  // programs that cannot be started
    bool attributesFail = false;            // every attribute change fails
    bool elevated = false;                  // runs with rights the account's own token lacks
    bool accountMayWrite = true;            // the account's own token may write any file there is
    bool dnsFlushFails = false;             // the DNS cache cannot be flushed

    std::string GetCurrentUserName() override { return userName; }
    std::string GetSystemDir() override { return systemDir; }
    std::string GetAppFolder() override { return appFolder; }
    std::string GetUserDataFolder() override { return userDataFolder; }
    std::string GetUserBackupFolder() override { return userBackupFolder; }
    bool RunsElevated() override { return elevated; }
    bool AccountMayWrite(const std::string& path) override { return accountMayWrite && PathExists(path); }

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
        if (missingPrograms.count(arguments.at(0)) != 0) {
            return false;
        }
        ApplyAccessTool(arguments);
        return true;
    }

    void Sleep(uint32_t milliseconds) override { log_.Add("sleep " + std::to_string(milliseconds)); }
    std::string NowText() override { return now; }
    std::string FileTimeStamp() override { return stamp; }
    bool FlushDnsCache() override {
        log_.Add("flush dns");
        return !dnsFlushFails;
    }

private:
    // "subinacl /file PATH /Deny=..." takes the account's access to the file away: the file is set
    // aside and a folder takes its place, which no open for reading gets through (not even
    // root's, as the tests may run as root). "/Grant=..." puts the file back.
    void ApplyAccessTool(const std::vector<std::string>& arguments) {
        if (arguments.size() != 4 || arguments[0] != "subinacl" || arguments[1] != "/file") {
            return;
        }
        const std::string& path = arguments[2];
        std::error_code ignored;
        if (arguments[3].rfind("/Deny=", 0) == 0 && denied_.count(path) == 0 &&
            std::filesystem::is_regular_file(path, ignored)) {
            std::ifstream in(path, std::ios::binary);
            denied_[path].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            in.close();
            std::filesystem::remove(path, ignored);
            std::filesystem::create_directory(path, ignored);
        } else if (arguments[3].rfind("/Grant=", 0) == 0 && denied_.count(path) != 0) {
            std::filesystem::remove(path, ignored);
            std::ofstream(path, std::ios::binary) << denied_[path];
            denied_.erase(path);
        }
    }

    EventLog& log_;
    std::map<std::string, std::string> denied_;  // the content of each denied file, set aside
};
