// Tests of the report and its viewer.

#include "processing/Report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "os/FileError.h"
#include "os/faults/Faults.h"
#include "system/ReportViewer.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/TempDir.h"

namespace {

// The nine lines with their CR LF add up to 123 bytes: 21 for the errors heading, 2 + 2 for two
// empty lines, 35 + 35 for the two rules of dashes, 2 + 2 for two more empty lines, 22 for the
// duplicates heading and 2 for the empty line after it.
TEST(WriteReport, NothingToReportGivesNineLines) {
    TempDir dir;
    const WorkingData data;
    WriteReport(dir.File("Rapport.txt"), data.ErrorArray, data.DuplicateArray);
    EXPECT_EQ(ReadBytes(dir.File("Rapport.txt")), kEmptyReport);
    // The length is pinned apart from the bytes, so changing the writer and kEmptyReport together
    // still fails here until the new size is stated.
    EXPECT_EQ(kEmptyReport.size(), 123u);
}

// Only an error of length zero loses its line: the three blanks and the lone "#" are kept as they
// are. Errors and duplicates both come out in index order, and the "#[x]" tag stays with its name.
TEST(WriteReport, ListsNonEmptyErrorsThenDuplicates) {
    TempDir dir;
    WorkingData data;
    data.ErrorArray.Set(0, "Bad Line");
    data.ErrorArray.Append("");
    data.ErrorArray.Append("   ");
    data.ErrorArray.Append("#");
    data.DuplicateArray.Append("a.example");
    data.DuplicateArray.Append("c.example #[x]");
    WriteReport(dir.File("Rapport.txt"), data.ErrorArray, data.DuplicateArray);
    EXPECT_EQ(ReadBytes(dir.File("Rapport.txt")),
              CrLf({"Liste des erreurs: ", "", "", "Bad Line", "   ", "#",
                    "---------------------------------", "---------------------------------", "", "",
                    "Liste des doublons: ", "", "a.example", "c.example #[x]"}));
}

// An erased array and one that was never filled must give the same 123 bytes, so the heading of
// the duplicates and the empty line under it may not depend on what the array holds.
TEST(WriteReport, ClearedDuplicatesGiveAnEmptySection) {
    TempDir dir;
    WorkingData data;
    data.DuplicateArray.Erase();
    WriteReport(dir.File("Rapport.txt"), data.ErrorArray, data.DuplicateArray);
    EXPECT_EQ(ReadBytes(dir.File("Rapport.txt")), kEmptyReport);
}

TEST(ShowReport, WritesInTheProgramFolderAndOpensNotepadWithTheWholePath) {
    TempDir dir;
    EventLog log;
    FakeSystem system(log);
    // The blank in the folder name matters: Notepad has to get the path as one argument, which the
    // log shows as a single pair of brackets.
    std::filesystem::create_directory(dir.Path() / "My Folder");
    system.appFolder = dir.File("My Folder") + "/";
    const WorkingData data;
    ShowReport(data, system);
    const std::string path = system.appFolder + "Rapport.txt";
    EXPECT_EQ(ReadBytes(path), kEmptyReport);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start normal [notepad.exe] [" + path + "]"}));
}

TEST(ShowReport, FailsWhenTheReportCannotBeWrittenOrOpened) {
    TempDir dir;
    EventLog log;
    FakeSystem system(log);
    const WorkingData data;
    // The report is written before Notepad is started, so a failed write must leave the log
    // without any start event.
    system.appFolder = dir.File("missing-folder") + "/";
    EXPECT_THROW(ShowReport(data, system), FileError);
    EXPECT_TRUE(log.events.empty());

    // Only Notepad fails: the report is there, and the failure says so.
    system.appFolder = dir.File("");
    system.missingPrograms.insert("notepad.exe");
    EXPECT_THROW(ShowReport(data, system), NotepadNotStarted);
    EXPECT_EQ(ReadBytes(system.appFolder + "Rapport.txt"), kEmptyReport);
}

// Where the account may make no file in the program's folder (a program installed in Program
// Files), or may not replace the report there, the report goes to the account's own folder and
// Notepad opens it there; only when that fails too is the failure raised.
TEST(ShowReport, WhereTheProgramFolderRefusesItTheReportGoesToTheAccountsFolder) {
    // Each row sets up the refusals on its own; the flags combine freely, and the last one tells
    // which branch of the checks below applies.
    struct Case {
        const char* what;
        bool refuseProgramFolder;
        bool denyOldReport;
        bool userFolder;
        bool refuseUserFolder;
        bool written;  // in the account's folder; otherwise the failure is raised
    };
    const Case cases[] = {
        {"no file can be made in the program's folder", true, false, true, false, true},
        {"the old report there may not be replaced", false, true, true, false, true},
        {"no folder of the account's", true, false, false, false, false},
        {"no file can be made in the account's folder either", true, false, true, true, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        EventLog log;
        FakeSystem system(log);
        const WorkingData data;
        std::filesystem::create_directories(dir.Path() / "program");
        std::filesystem::create_directories(dir.Path() / "mine");
        system.appFolder = dir.File("program") + "/";
        system.userDataFolder = c.userFolder ? dir.File("mine") + "/" : "";
        const std::string old = system.appFolder + "Rapport.txt";
        if (c.denyOldReport) {
            // The old report is put there before writes to it are denied, so this row meets a file
            // that exists, in a folder that would still take new ones.
            dir.Write("program/Rapport.txt", "old report");
            os::faults::DenyWritesTo(old);
        }
        if (c.refuseProgramFolder) {
            os::faults::RefuseNewFilesIn(system.appFolder);
        }
        if (c.refuseUserFolder) {
            os::faults::RefuseNewFilesIn(system.userDataFolder);
        }
        const std::string mine = system.userDataFolder + "Rapport.txt";
        if (c.written) {
            EXPECT_NO_THROW(ShowReport(data, system)) << c.what;
            EXPECT_EQ(ReadBytes(mine), kEmptyReport) << c.what;
            EXPECT_EQ(log.events, (std::vector<std::string>{"start normal [notepad.exe] [" + mine + "]"}))
                << c.what;
        } else {
            EXPECT_THROW(ShowReport(data, system), FileError) << c.what;
            EXPECT_TRUE(log.events.empty()) << c.what;
            // The folder exists on disk in each row, even where the system does not offer it, so
            // this also shows that no partial report was left behind.
            EXPECT_EQ(dir.Names("mine"), std::set<std::string>{}) << c.what;
        }
        // Only names are compared: the old report where the row made one, otherwise nothing, so a
        // leftover temporary file would fail the row too.
        EXPECT_EQ(dir.Names("program"),
                  c.denyOldReport ? std::set<std::string>{"Rapport.txt"} : std::set<std::string>{})
            << c.what;
        // The faults outlive the loop's local objects, so without this reset one row's refusals
        // would still hold in the next. The checks are EXPECT and not ASSERT, so a failed one does
        // not skip it.
        os::faults::Reset();
    }
}

// A failure that is no matter of where the account may write (a full disk) is raised as it is.
TEST(ShowReport, AFullDiskInTheProgramFolderIsTheFailure) {
    TempDir dir;
    EventLog log;
    FakeSystem system(log);
    const WorkingData data;
    system.appFolder = dir.File("");
    // The account's folder is there and offered, so its being empty at the end cannot come from
    // its having been out of reach.
    std::filesystem::create_directories(dir.Path() / "mine");
    system.userDataFolder = dir.File("mine") + "/";
    os::faults::FailWritesAfter(0);
    EXPECT_THROW(ShowReport(data, system), FileError);
    os::faults::Reset();
    EXPECT_EQ(dir.Names("mine"), std::set<std::string>{});
}

}  // namespace
