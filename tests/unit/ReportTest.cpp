#include "processing/Report.h"

#include <gtest/gtest.h>

#include "core/FileError.h"
#include "system/ReportViewer.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/TempDir.h"

namespace {

TEST(WriteReport, NothingToReportGivesNineLines) {
    TempDir dir;
    const WorkingData data;
    WriteReport(dir.File("Rapport.txt"), data.ErrorArray, data.DuplicateArray);
    EXPECT_EQ(ReadBytes(dir.File("Rapport.txt")), kEmptyReport);
    EXPECT_EQ(kEmptyReport.size(), 123u);
}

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
    system.appFolder = dir.File("missing-folder") + "/";
    EXPECT_THROW(ShowReport(data, system), FileError);
    EXPECT_TRUE(log.events.empty());

    // Only Notepad fails: the report is there, and the failure says so.
    system.appFolder = dir.File("");
    system.missingPrograms.insert("notepad.exe");
    EXPECT_THROW(ShowReport(data, system), NotepadNotStarted);
    EXPECT_EQ(ReadBytes(system.appFolder + "Rapport.txt"), kEmptyReport);
}

}  // namespace
