/*
 * Checks the command that denies or grants access to the hosts file, and the caption that offers
 * one or the other. The caption is shared state: a run picks deny or grant by it, starts the
 * access tool, waits, then probes the file and sets the caption anew. A readable or missing file
 * offers the lock, an empty or unreadable one the unlock. The fakes for system and desktop write
 * to one event log, so a test can compare the order of steps.
 */
#include "ui/LockCommand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/TextFile.h"
#include "system/HostsAccess.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/OpenFiles.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TempDir.h"

namespace {

using Events = std::vector<std::string>;

// log is declared first because system and desktop are constructed from it, and members are built
// in declaration order.
struct LockFixture : ::testing::Test {
    TempDir dir;
    EventLog log;
    FakeSystem system{log};
    ScriptedDesktop desktop{log};
    WorkingData data;
};

TEST_F(LockFixture, ProbeCases) {
    // The expected captions alternate from here on, so a probe that left the last one standing
    // would fail the next check.
    RefreshLockCaption(system, desktop, dir.File("missing"));
    EXPECT_EQ(desktop.lockCaption, "Verouiller le fichier hosts");
    RefreshLockCaption(system, desktop, dir.Write("empty", ""));
    EXPECT_EQ(desktop.lockCaption, "Deverouiller le fichier hosts");
    RefreshLockCaption(system, desktop, dir.Write("hosts", "127.0.0.1 localhost\r\n"));
    EXPECT_EQ(desktop.lockCaption, "Verouiller le fichier hosts");
    // A path that exists but cannot be opened as a file reads as locked.
    std::filesystem::create_directory(dir.Path() / "unreadable");
    RefreshLockCaption(system, desktop, dir.File("unreadable"));
    EXPECT_EQ(desktop.lockCaption, "Deverouiller le fichier hosts");
}

// The probe opens the file, fails to read a field from it, and must close it again.
TEST_F(LockFixture, EmptyFileProbeLeavesNoFileOpen) {
    const std::string path = dir.Write("empty", "");
    {
        // The inner scope closes this handle before the probe; otherwise the last check would find
        // the test's own open file.
        const InputTextFile open = OpenForInput(path);
        ASSERT_TRUE(HeldOpen(path)) << "an open file must be seen";
    }
    RefreshLockCaption(system, desktop, path);
    EXPECT_EQ(desktop.lockCaption, "Deverouiller le fichier hosts");
    EXPECT_FALSE(HeldOpen(path));
}

// The fake's access tool takes the access away and gives it back, so the caption follows the probe.
TEST_F(LockFixture, LockDeniesThenProbes) {
    data.HostsPath = dir.Write("HOSTS", "127.0.0.1 localhost\r\n");
    RecordYields yields(log);
    RunLockCommand(data, system, desktop);
    EXPECT_EQ(log.events,
              (Events{"start hidden [subinacl] [/file] [" + data.HostsPath + "] [/Deny=alice=F]", "yield",
                      "sleep 400", "yield", "yield", "lock caption Deverouiller le fichier hosts"}));
}

TEST_F(LockFixture, UnlockGrantsThenProbes) {
    data.HostsPath = dir.Write("HOSTS", "127.0.0.1 localhost\r\n");
    RunLockCommand(data, system, desktop);
    ASSERT_EQ(desktop.lockCaption, "Deverouiller le fichier hosts");
    // Without this, front() would still give the deny event of the first run.
    log.events.clear();
    RunLockCommand(data, system, desktop);
    EXPECT_EQ(log.events.front(),
              "start hidden [subinacl] [/file] [" + data.HostsPath + "] [/Grant=alice=F]");
    EXPECT_EQ(desktop.lockCaption, "Verouiller le fichier hosts");
    EXPECT_EQ(ReadBytes(data.HostsPath), "127.0.0.1 localhost\r\n");
}

TEST_F(LockFixture, AnyOtherCaptionStartsNothing) {
    data.HostsPath = dir.File("missing");
    desktop.lockCaption = "Command5";
    RunLockCommand(data, system, desktop);
    // No start event, yet the probe still runs and replaces "Command5".
    EXPECT_EQ(log.events, (Events{"lock caption Verouiller le fichier hosts"}));
}

TEST_F(LockFixture, MissingToolIsReportedAndTheProgramGoesOn) {
    data.HostsPath = dir.Write("HOSTS", "x\r\n");
    system.missingPrograms.insert("subinacl");
    RunLockCommand(data, system, desktop);
    // The deny never took effect, so the probe can read the file and the caption goes on offering
    // the lock.
    EXPECT_EQ(log.events, (Events{"start hidden [subinacl] [/file] [" + data.HostsPath + "] [/Deny=alice=F]",
                                  "message Echec! subinacl est introuvable. | Vornak | ok | critical",
                                  "lock caption Verouiller le fichier hosts"}));
}

TEST(SetHostsAccess, OtherModesOnlyWait) {
    EventLog log;
    FakeSystem system(log);
    RecordYields yields(log);
    // Mode 2 starts no tool, and that still counts as success.
    EXPECT_TRUE(SetHostsAccess(system, "C:\\x", "bob", 2));
    EXPECT_EQ(log.events, (Events{"yield", "sleep 400", "yield"}));
}

}  // namespace
