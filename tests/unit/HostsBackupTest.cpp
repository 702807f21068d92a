// Tests of the backups of the system hosts file.

#include "system/HostsBackup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <set>

#include "os/File.h"
#include "os/FileError.h"
#include "os/faults/Faults.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/TempDir.h"

namespace {

using Names = std::set<std::string>;

TEST(HostsBackup, NamedBesideTheHostsFile) {
    EXPECT_EQ(HostsBackupPath(os::JoinPath("etc", "HOSTS"), "20261222-101500"),
              os::JoinPath("etc", "hosts.vornak-20261222-101500.bak"));
    EXPECT_EQ(HostsBackupName("20261222-101500", 2), "hosts.vornak-20261222-101500-2.bak");
}

// Only names the program makes count as backups; they go in the order of their times, a later
// backup of the same second after an earlier one ("-10" after "-9").
TEST(HostsBackup, KeepsTheNewestFiveAndNothingElse) {
    TempDir dir;
    for (const char* stamp : {"20261220-090000", "20261222-101500", "20261221-120000", "20261222-101500-9",
                              "20261219-235959", "20261222-101500-10", "20250101-000000"}) {
        dir.Write(std::string("hosts.vornak-") + stamp + ".bak", stamp);
    }
    const Names decoys = {"hosts",
                          "hosts.vornak-notes.txt",
                          "hosts.vornak-0.bak",
                          "hosts.vornak-mine.bak",
                          "hosts.vornak-before-reinstall.bak",
                          "hosts.vornak-20261222-101500-1.bak",
                          "hosts.vornak-20261222-101500-02.bak",
                          "hosts.vornak-20261222-1015000.bak",
                          "hosts.vornak-2026122a-101500.bak",
                          "hosts.vornak-20261222-101500-x.bak",
                          "hosts.vornak-20261222_101500.bak"};
    for (const std::string& name : decoys) {
        dir.Write(name, "not a backup");
    }
    PruneHostsBackups(dir.File(""), KeptHostsBackups);
    Names expected = decoys;
    expected.insert({"hosts.vornak-20261221-120000.bak", "hosts.vornak-20261222-101500.bak",
                     "hosts.vornak-20261222-101500-9.bak", "hosts.vornak-20261222-101500-10.bak",
                     "hosts.vornak-20261220-090000.bak"});
    EXPECT_EQ(dir.Names(), expected);
}

struct BackupFixture : ::testing::Test {
    TempDir dir;
    EventLog log;
    FakeSystem system{log};
    std::string hosts;

    BackupFixture() {
        std::filesystem::create_directories(dir.Path() / "etc");
        std::filesystem::create_directories(dir.Path() / "mine");
        hosts = dir.Write("etc/hosts", "v1\r\n");
    }
    ~BackupFixture() override { os::faults::Reset(); }
};

// Quick replaces make their backups within one second: each gets a file of its own, and the
// oldest of them all is the first to go when they are pruned.
TEST_F(BackupFixture, BackupsOfOneSecondNeverReplaceEachOther) {
    for (int i = 1; i <= 7; ++i) {
        dir.Write("etc/hosts", "v" + std::to_string(i));
        EXPECT_EQ(BackUpHostsFile(system, hosts), HostsBackupPath(hosts, system.stamp, i));
    }
    for (int kept = 1; kept <= 7; ++kept) {
        EXPECT_EQ(ReadBytes(HostsBackupPath(hosts, system.stamp, kept)), "v" + std::to_string(kept));
    }
    PruneHostsBackups(os::FolderOf(hosts), KeptHostsBackups, HostsBackupName(system.stamp, 7));
    Names expected = {"hosts"};
    for (int kept = 3; kept <= 7; ++kept) {
        expected.insert(HostsBackupName(system.stamp, kept));
    }
    EXPECT_EQ(dir.Names("etc"), expected);
}

// A file of the user's that bears a backup's name is never written over.
TEST_F(BackupFixture, AFileUnderTheBackupNameIsKept) {
    const std::string mine = dir.Write("etc/" + HostsBackupName(system.stamp), "mine");
    EXPECT_EQ(BackUpHostsFile(system, hosts), HostsBackupPath(hosts, system.stamp, 2));
    EXPECT_EQ(ReadBytes(mine), "mine");
    EXPECT_EQ(ReadBytes(HostsBackupPath(hosts, system.stamp, 2)), "v1\r\n");
}

// The clock went back an hour (summer time ended): the backup made now is kept all the same, with
// the four newest before it.
TEST_F(BackupFixture, ABackupMadeAfterTheClockWentBackIsKept) {
    for (const char* stamp :
         {"20261025-025000", "20261025-025100", "20261025-025200", "20261025-025300", "20261025-025400"}) {
        dir.Write(std::string("etc/hosts.vornak-") + stamp + ".bak", stamp);
    }
    system.stamp = "20261025-021000";
    const std::string made = BackUpHostsFile(system, hosts);
    EXPECT_EQ(made, HostsBackupPath(hosts, system.stamp));
    EXPECT_EQ(ReadBytes(made), "v1\r\n");
    PruneHostsBackups(os::FolderOf(hosts), KeptHostsBackups, HostsBackupName(system.stamp));
    EXPECT_EQ(dir.Names("etc"),
              (Names{"hosts", HostsBackupName(system.stamp), "hosts.vornak-20261025-025100.bak",
                     "hosts.vornak-20261025-025200.bak", "hosts.vornak-20261025-025300.bak",
                     "hosts.vornak-20261025-025400.bak"}));
}

TEST_F(BackupFixture, NoHostsFileNoBackup) {
    std::filesystem::remove(hosts);
    EXPECT_EQ(BackUpHostsFile(system, hosts), "");
    EXPECT_EQ(dir.Names("etc"), Names{});
}

// Where no file may be made beside the hosts file, the backup goes to the user's own folder.
TEST_F(BackupFixture, GoesToTheUsersFolderWhereTheHostsFolderRefusesFiles) {
    os::faults::RefuseNewFilesIn(os::FolderOf(hosts));
    system.userBackupFolder = dir.File("mine") + "/";
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(BackUpHostsFile(system, hosts), system.userBackupFolder + HostsBackupName(system.stamp, i));
    }
    EXPECT_EQ(dir.Names("etc"), Names{"hosts"});
    EXPECT_EQ(dir.Names("mine"), (Names{HostsBackupName(system.stamp), HostsBackupName(system.stamp, 2)}));
    EXPECT_EQ(ReadBytes(system.userBackupFolder + HostsBackupName(system.stamp, 2)), "v1\r\n");

    system.userBackupFolder.clear();
    EXPECT_THROW(BackUpHostsFile(system, hosts), FileError);
}

// A copy that cannot be completed, or not flushed to the disk, leaves no file behind: a backup's
// name only ever goes to a complete copy that is on the disk, in the hosts file's folder as in the
// user's own.
TEST_F(BackupFixture, AFailedCopyLeavesNothing) {
    const std::function<void()> faults[] = {
        [] { os::faults::FailWritesAfter(1); },
        [] { os::faults::FailCloseAfter(0); },
        [] { os::faults::FailNextFlushes(1); },
    };
    system.userBackupFolder = dir.File("mine") + "/";
    for (const bool usersFolder : {false, true}) {
        for (size_t i = 0; i < std::size(faults); ++i) {
            if (usersFolder) {
                os::faults::RefuseNewFilesIn(os::FolderOf(hosts));
            }
            faults[i]();
            EXPECT_THROW(BackUpHostsFile(system, hosts), FileError);
            os::faults::Reset();
            EXPECT_EQ(dir.Names("etc"), Names{"hosts"}) << i;
            EXPECT_EQ(dir.Names("mine"), Names{}) << i;
        }
    }
}

}  // namespace
