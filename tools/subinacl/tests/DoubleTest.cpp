// The recording double under Wine, started through the program's own path to the access tool:
// the arguments of AccessToolArguments, started as the program starts every program (the program
// search finds "subinacl" on the PATH, BuildCommandLine joins the arguments). Its log shows what the
// tool's C runtime made of them.

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "core/TextFile.h"
#include "os/FileError.h"
#include "system/HostsAccess.h"
#include "system/win32/ProgramStart.h"
#include "tests/support/TempDir.h"
#include "tools/e2e-driver/Driver.h"
#include "tools/subinacl/tests/ChildProcess.h"
#include "tools/subinacl/tests/TestEnvironment.h"

namespace {

constexpr DWORD kExitTimeoutMs = 30000;  // a cold Wine start on a loaded machine takes seconds

void SetEnvironment(const char* name, const std::string& value) {
    ::SetEnvironmentVariableA(name, value.c_str());
}

// The double's folder first on the PATH and its log and release files in a fresh folder, for the
// double and everything it is started by.
class DoubleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string doubleExe = WindowsPathOfUnix(EnvironmentValue("VORNAK_DOUBLE_UNIX"));
        ASSERT_NE(doubleExe, "Z:") << "VORNAK_DOUBLE_UNIX names no program";
        savedPath_ = EnvironmentValue("PATH");
        SetEnvironment("PATH", FolderOf(doubleExe) + ";" + savedPath_);
        SetEnvironment("VORNAK_DOUBLE_LOG", logPath);
        SetEnvironment("VORNAK_DOUBLE_RELEASE", releasePath);
    }
    void TearDown() override { SetEnvironment("PATH", savedPath_); }

    static ChildProcess StartTool(const std::string& path, const std::string& user, bool grant) {
        StartedProcess tool =
            StartProgramProcess(AccessToolArguments(path, user, grant), WindowStyle::Hidden);
        if (!tool) {
            throw std::runtime_error("the access tool cannot be started");
        }
        return ChildProcess::Adopt(tool.Release());
    }

    const TempDir dir;
    const std::string logPath = dir.File("double.log");
    const std::string releasePath = dir.File("release");

private:
    std::string savedPath_;
};

struct QuotingCase {
    const char* path;
    const char* account;
    bool grant;
};

void PrintTo(const QuotingCase& c, std::ostream* out) { *out << "[" << c.path << "] [" << c.account << "]"; }

class DoubleQuoting : public DoubleFixture, public ::testing::WithParamInterface<QuotingCase> {};

TEST_P(DoubleQuoting, ArgumentsArriveWhole) {
    const QuotingCase& c = GetParam();
    dir.Write("release", "");  // a /Deny ends at once instead of holding its file
    ChildProcess tool = StartTool(c.path, c.account, c.grant);

    const std::optional<DWORD> code = tool.WaitForExit(kExitTimeoutMs);

    ASSERT_TRUE(code.has_value()) << "the double did not end";
    const std::string access = std::string(c.grant ? "/Grant=" : "/Deny=") + c.account + "=F";
    EXPECT_EQ(ReadBytes(logPath), "/file\n" + std::string(c.path) + "\n" + access + "\n\n");
}

// A /Grant touches no file, and no /Deny path here exists: the double only records them (a /Deny
// then fails to hold its file).
INSTANTIATE_TEST_SUITE_P(
    Hostile, DoubleQuoting,
    ::testing::Values(QuotingCase{"C:\\windows\\system32\\drivers\\etc\\HOSTS", "alice", true},
                      QuotingCase{"C:\\Program Files\\Vornak\\HOSTS", "Jean Dupont", false},
                      // Trailing backslashes, inside quotes and bare.
                      QuotingCase{"C:\\dir with blank\\", "bob", true},
                      QuotingCase{"C:\\no-blank\\", "bob", false},
                      // Quotes that try to end an argument early or add one.
                      QuotingCase{"C:\\a\"b\\HOSTS", "x\" /Grant=Everyone=F \"", false},
                      // Backslashes in front of a quote, and at the end of the account, just before "=F".
                      QuotingCase{"C:\\x\\\\\"y z", "DOMAIN\\user\\", true},
                      QuotingCase{"\\\\server\\share name\\HOSTS", "a\\\"b", true},
                      QuotingCase{"C:\\tab\there", " spaced out ", false},
                      // What the program sends when it could not learn the user name.
                      QuotingCase{"C:\\hosts", "", false}));

TEST_F(DoubleFixture, DenyHoldsTheFileUntilReleased) {
    const std::string file = dir.Write("my hosts", "127.0.0.1 localhost\r\n");
    ChildProcess tool = StartTool(file, "alice", false);

    // The double writes its record only once it holds the file.
    ASSERT_TRUE(e2e::WaitUntil([&] { return ReadBytes(logPath).find("\n\n") != std::string::npos; },
                               static_cast<int>(kExitTimeoutMs)));
    EXPECT_THROW(OpenForInput(file), FileError);
    dir.Write("release", "");
    EXPECT_EQ(tool.WaitForExit(kExitTimeoutMs), std::optional<DWORD>(0));
    std::string field;
    EXPECT_TRUE(OpenForInput(file).ReadField(field));
    EXPECT_EQ(field, "127.0.0.1 localhost");
}

// A /Grant records, and lets a /Deny that still holds the file go, as the real tool's grant gives
// the access back.
TEST_F(DoubleFixture, GrantRecordsAndLetsADenyGo) {
    const std::string file = dir.Write("hosts", "127.0.0.1 localhost\r\n");
    ChildProcess deny = StartTool(file, "alice", false);
    ASSERT_TRUE(e2e::WaitUntil([&] { return ReadBytes(logPath).find("\n\n") != std::string::npos; },
                               static_cast<int>(kExitTimeoutMs)));
    EXPECT_EQ(StartTool(file, "alice", true).WaitForExit(kExitTimeoutMs), std::optional<DWORD>(0));
    EXPECT_EQ(deny.WaitForExit(kExitTimeoutMs), std::optional<DWORD>(0));
    EXPECT_EQ(ReadBytes(logPath),
              "/file\n" + file + "\n/Deny=alice=F\n\n/file\n" + file + "\n/Grant=alice=F\n\n");
    EXPECT_NO_THROW(OpenForInput(file));
}

}  // namespace
