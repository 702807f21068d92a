// The program as an account that is not administrator meets it: files it may read but not change,
// a hosts file it may not write, a program folder it may not write. Run by tests/e2e/run-as-user.sh.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/AsUser.h"

namespace {

// The three loads read a file of another account, which the account may read but whose
// attributes it may not change; those stay as they were.
using AsUserLoads = AsUserTest;

const char* const kHosts = "0.0.0.0 ads.example\r\n10.0.0.5 intranet.example\r\n";

TEST_F(AsUserLoads, OuvrirReadsAFileOfAnotherAccount) {
    const std::string path = ReadableFileOfAnotherAccount("hosts.txt", kHosts);
    const long attributes = e2e::FileAttributes(path);
    OpenHostsFile(path);
    EXPECT_EQ(Status(), "2 Adresses chargees");
    EXPECT_EQ(e2e::ListViewCount(Control(ids::ListView1)), 1);
    EXPECT_EQ(e2e::ListViewCount(Control(ids::ListView2)), 1);
    EXPECT_EQ(e2e::FileAttributes(path), attributes);
}

TEST_F(AsUserLoads, ChargerDomReadsAFileOfAnotherAccount) {
    const std::string path = ReadableFileOfAnotherAccount("names.txt", "a.example\r\nb.example\r\n");
    const long attributes = e2e::FileAttributes(path);
    e2e::PostCommand(main_, ids::ChargerDom);
    AnswerFileDialog(path);
    ASSERT_TRUE(WaitForStatus("2 Adresses chargees"));
    EXPECT_EQ(e2e::ListViewCount(Control(ids::ListView1)), 2);
    EXPECT_EQ(e2e::FileAttributes(path), attributes);
}

TEST_F(AsUserLoads, Command6ReadsAFileOfAnotherAccount) {
    const std::string path = ReadableFileOfAnotherAccount("names.txt", "a.example\r\nb.example\r\nbad\r\n");
    const long attributes = e2e::FileAttributes(path);
    ASSERT_TRUE(e2e::PressButton(Button(6)));
    AnswerFileDialog(path);
    ASSERT_TRUE(WaitForStatus("2 Adresses chargees"));
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::IsEnabled(Button(2)); }, kStepTimeoutMs));
    EXPECT_EQ(e2e::FileAttributes(path), attributes);
}

}  // namespace
