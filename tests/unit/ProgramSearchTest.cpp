/*
 * Checks how a bare program name becomes a full path. A PATH value is cut down to its absolute
 * folders, these are put after the program, system and Windows folders, and the first folder
 * holding the file wins. The search asks a callback whether a path exists, so these tests need no
 * real files.
 */
#include "system/ProgramSearch.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Folders = std::vector<std::string>;

struct PathCase {
    const char* name;
    const char* value;
    Folders folders;
};

// GoogleTest finds this by its name and signature, and prints the case name instead of raw bytes
// when a case fails.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class PathParsing : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathParsing, KeepsOnlyAbsoluteFoldersInOrder) {
    EXPECT_EQ(AbsolutePathFolders(GetParam().value), GetParam().folders);
}

// "C:" and "C:tools" name a drive but no root, so they depend on a current folder and are dropped
// like "." and "bin".
INSTANTIATE_TEST_SUITE_P(
    Values, PathParsing,
    ::testing::Values(PathCase{"Empty", "", {}},
                      PathCase{
                          "InOrder", "C:\\a;D:/b;\\\\server\\share", {"C:\\a", "D:/b", "\\\\server\\share"}},
                      PathCase{"RelativeEntriesDropped", ".;bin;C:\\tools;..\\x;C:", {"C:\\tools"}},
                      PathCase{"EmptyEntriesDropped", ";;C:\\a;;", {"C:\\a"}},
                      PathCase{"QuotesRemoved", "\"C:\\Program Files\\x\";\".\"", {"C:\\Program Files\\x"}},
                      PathCase{"DriveRelativeDropped", "C:tools;C:\\ok", {"C:\\ok"}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST(ProgramSearchFolders, ProgramThenSystemThenWindowsThenPathNeverTheCurrentFolder) {
    EXPECT_EQ(ProgramSearchFolders("C:\\Vornak", "C:\\Windows\\system32", "C:\\Windows", ".;C:\\tools;bin"),
              (Folders{"C:\\Vornak", "C:\\Windows\\system32", "C:\\Windows", "C:\\tools"}));
    // Empty arguments add no entry, so only the system folder is left.
    EXPECT_EQ(ProgramSearchFolders("", "C:\\sys", "", ""), (Folders{"C:\\sys"}));
}

struct SearchFixture : ::testing::Test {
    std::set<std::string> files;
    std::string Find(const std::string& name, const Folders& folders) {
        // Membership is an exact string match, so a joined path must agree in case and separators.
        return FindProgramIn(name, folders, [&](const std::string& path) { return files.count(path) != 0; });
    }
};

TEST_F(SearchFixture, FirstFolderThatHoldsTheProgramWins) {
    files = {"C:\\Windows\\subinacl.exe", "C:\\tools\\subinacl.exe"};
    EXPECT_EQ(Find("subinacl", {"C:\\Vornak", "C:\\Windows", "C:\\tools"}), "C:\\Windows\\subinacl.exe");
    files.insert("C:\\Vornak\\subinacl.exe");
    EXPECT_EQ(Find("subinacl", {"C:\\Vornak", "C:\\Windows", "C:\\tools"}), "C:\\Vornak\\subinacl.exe");
}

TEST_F(SearchFixture, ExtensionAddedOnlyWhenThereIsNone) {
    files = {"C:\\Windows\\notepad.exe", "C:\\x\\tool.com"};
    EXPECT_EQ(Find("notepad.exe", {"C:\\Windows"}), "C:\\Windows\\notepad.exe");
    EXPECT_EQ(Find("notepad", {"C:\\Windows"}), "C:\\Windows\\notepad.exe");
    // A folder already ending in a backslash gets no second one.
    EXPECT_EQ(Find("tool.com", {"C:\\x\\"}), "C:\\x\\tool.com");
}

TEST_F(SearchFixture, OnlyABareNameIsSearchedFor) {
    // The last two entries would match if ".\x" or "C:x" were merely given ".exe" and looked up.
    files = {"C:\\a\\x.exe", ".\\x.exe", "C:x.exe"};
    for (const char* name : {"", ".\\x", "a/x", "C:x"}) {
        EXPECT_EQ(Find(name, {"C:\\a"}), "") << name;
    }
    EXPECT_EQ(Find("missing", {"C:\\a"}), "");
}

}  // namespace
