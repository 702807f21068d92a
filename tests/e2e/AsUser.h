#pragma once

// The end-to-end tests that tests/e2e/run-as-user.sh runs as an unprivileged account: the program
// as a user who is not administrator meets it. A test makes its files as that account, then has
// some of them given to another account (root), with the Unix mode it needs; the run script does
// that, and gives everything back at the end of each test. Elsewhere these tests are skipped.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/e2e/Fixture.h"

class AsUserTest : public VornakTest {
protected:
    void SetUp() override {
        if (RequestFolder().empty()) {
            GTEST_SKIP() << "runs only as the unprivileged account of tests/e2e/run-as-user.sh";
        }
        VornakTest::SetUp();
    }

    void TearDown() override {
        if (gaveAway_) {
            EXPECT_EQ(Ask("restore"), "ok");
        }
        VornakTest::TearDown();
    }

    // The file or folder goes to another account, with this Unix mode: 0644 lets the account read a
    // file and not change it, 0755 lets it read a folder and not make or remove files in it.
    ::testing::AssertionResult GiveAway(const std::filesystem::path& path, int mode) {
        const std::string unix = e2e::UnixPath(path.string());
        if (unix.empty()) {
            return ::testing::AssertionFailure() << "Wine gives no Unix path for " << path.string();
        }
        char octal[8] = {};
        std::snprintf(octal, sizeof octal, "%03o", static_cast<unsigned>(mode));
        gaveAway_ = true;
        const std::string answer = Ask(std::string("give ") + octal + " " + unix);
        if (answer != "ok") {
            return ::testing::AssertionFailure() << path.string() << ": " << answer;
        }
        return ::testing::AssertionSuccess();
    }

    // The fixtures the tests state.

    // A file beside the program that the account may read but does not own.
    std::string ReadableFileOfAnotherAccount(const std::string& name, const std::string& bytes) {
        const std::string path = Write(name, bytes);
        EXPECT_TRUE(GiveAway(path, 0644));
        return path;
    }
    // The program's folder, in which the account may make no file: call it from BeforeStart, once
    // the files beside the program are there.
    void ProgramFolderNotWritable() { EXPECT_TRUE(GiveAway(folder_, 0755)); }
    // The system hosts file of the account's Wine prefix, which it may read but not write.
    void HostsFileNotWritable() { EXPECT_TRUE(GiveAway(SystemHostsFile(), 0644)); }
    // Its folder, in which the account may make no file, while the hosts file stays its own.
    void HostsFolderNotWritable() { EXPECT_TRUE(GiveAway(SystemHostsFile().parent_path(), 0755)); }

    static std::filesystem::path SystemHostsFile() { return e2e::SystemFolder() + "\\drivers\\etc\\HOSTS"; }

private:
    static std::string RequestFolder() { return e2e::Environment("VORNAK_FIXTURES"); }

    // One request to the run script, and its answer: "ok", or "refused: " and why.
    static std::string Ask(const std::string& request) {
        static const std::string run = std::to_string(std::random_device()());
        static int sequence = 0;
        const std::filesystem::path folder = RequestFolder();
        const std::string name = run + "-" + std::to_string(++sequence);
        const std::filesystem::path reply = folder / (name + ".reply");
        std::ofstream(folder / (name + ".part"), std::ios::binary) << request << "\n";
        std::filesystem::rename(folder / (name + ".part"), folder / (name + ".request"));
        if (!e2e::WaitUntil([&] { return std::filesystem::exists(reply); }, kStepTimeoutMs)) {
            return "refused: no answer from the run script";
        }
        std::string answer = ReadAll(reply);
        std::filesystem::remove(reply);
        while (!answer.empty() && answer.back() == '\n') {
            answer.pop_back();
        }
        return answer;
    }

    bool gaveAway_ = false;
};
