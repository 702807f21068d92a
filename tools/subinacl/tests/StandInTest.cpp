// The stand-in access tool under Wine: every command line it does not accept, and every change it
// cannot make, ends with a non-zero exit and one line on standard error saying why. What a
// successful Deny does is shown by deny-as-user-test.sh, as an unprivileged user.

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "system/CommandLine.h"
#include "tests/support/TempDir.h"
#include "tools/subinacl/tests/ChildProcess.h"
#include "tools/subinacl/tests/TestEnvironment.h"

namespace {

constexpr DWORD kExitTimeoutMs = 30000;  // a cold Wine start on a loaded machine takes seconds

std::string StandInPath() { return WindowsPathOfUnix(EnvironmentValue("VORNAK_ACCESS_TOOL_UNIX")); }

std::string CurrentUser() {
    char name[256] = {};
    DWORD size = sizeof name;
    return ::GetUserNameA(name, &size) ? std::string(name) : std::string();
}

struct RefusalCase {
    const char* name;
    // The arguments after the program's name; {file} stands for a file that exists, {missing}
    // for one that does not, {user} for the account that runs the test.
    std::vector<std::string> arguments;
    const char* reason;  // part of the line the tool must print
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

std::string Expand(std::string argument, const std::string& file, const std::string& missing) {
    const std::pair<const char*, std::string> fields[] = {
        {"{file}", file}, {"{missing}", missing}, {"{user}", CurrentUser()}};
    for (const auto& [field, value] : fields) {
        for (size_t at = argument.find(field); at != std::string::npos; at = argument.find(field)) {
            argument.replace(at, std::char_traits<char>::length(field), value);
        }
    }
    return argument;
}

class StandInRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(StandInRefuses, WithOneLineAndNonZeroExit) {
    const TempDir dir;
    const std::string file = dir.Write("hosts", "127.0.0.1 localhost\r\n");
    std::vector<std::string> command{StandInPath()};
    for (const std::string& argument : GetParam().arguments) {
        command.push_back(Expand(argument, file, dir.File("missing")));
    }
    const std::string errorsPath = dir.File("errors.txt");

    const std::optional<DWORD> code =
        ChildProcess::Start(BuildCommandLine(command), errorsPath).WaitForExit(kExitTimeoutMs);

    ASSERT_TRUE(code.has_value()) << "the tool did not end";
    EXPECT_NE(*code, 0u);
    const std::string errors = ReadBytes(errorsPath);
    EXPECT_EQ(errors.rfind("subinacl: ", 0), 0u) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "not exactly one line: " << errors;
    EXPECT_NE(errors.find(GetParam().reason), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, StandInRefuses,
    ::testing::Values(
        RefusalCase{"none", {}, "expected 3 arguments, got 0"},
        RefusalCase{"switch alone", {"/file"}, "expected 3 arguments, got 1"},
        RefusalCase{"no access switch", {"/file", "{file}"}, "expected 3 arguments, got 2"},
        RefusalCase{"one too many", {"/file", "{file}", "/Deny={user}=F", "/Deny={user}=F"}, "got 4"},
        RefusalCase{"other object switch", {"/dir", "{file}", "/Deny={user}=F"}, "must be /file"},
        RefusalCase{"other right", {"/file", "{file}", "/Deny={user}=R"}, "must end with =F"},
        RefusalCase{"other verb", {"/file", "{file}", "/Revoke={user}=F"}, "/Deny= or /Grant="},
        RefusalCase{"no account", {"/file", "{file}", "/Deny==F"}, "names no account"},
        RefusalCase{"unknown account",
                    {"/file", "{file}", "/Deny=vornak no such account=F"},
                    "unknown account: \"vornak no such account\""},
        RefusalCase{"missing file", {"/file", "{missing}", "/Grant={user}=F"}, "no such file"}));

// Whatever the user, granting full access to a file it can read works under Wine too.
TEST(StandIn, GrantOnReadableFileSucceedsSilently) {
    const TempDir dir;
    const std::string file = dir.Write("my hosts", "127.0.0.1 localhost\r\n");
    const std::string errorsPath = dir.File("errors.txt");
    const std::string line =
        BuildCommandLine({StandInPath(), "/file", file, "/Grant=" + CurrentUser() + "=F"});

    EXPECT_EQ(ChildProcess::Start(line, errorsPath).WaitForExit(kExitTimeoutMs), std::optional<DWORD>(0));
    EXPECT_EQ(ReadBytes(errorsPath), "");
    EXPECT_EQ(ReadBytes(file), "127.0.0.1 localhost\r\n");
}

}  // namespace
