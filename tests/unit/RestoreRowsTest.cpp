// Tests of what the restore dialog lists: the backups found, their texts, and the copy that
// brings one back.

#include "ui/RestoreRows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/WorkingData.h"
#include "os/File.h"
#include "os/FileError.h"
#include "os/faults/Faults.h"
#include "readers/HostsReader.h"
#include "system/HostsBackup.h"
#include "system/HostsBackupList.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/TempDir.h"

namespace {

using Names = std::vector<std::string>;

TEST(RestoreRows, TimesAndSizesAsTheDialogShowsThem) {
    EXPECT_EQ(BackupTimeText("20261222-101500", 1), "22/12/2026 10:15:00");
    EXPECT_EQ(BackupTimeText("20270105-070809", 12), "05/01/2027 07:08:09 (12)");
    const struct {
        uint64_t bytes;
        const char* text;
    } sizes[] = {{0, "0 octets"},     {23, "23 octets"},   {1023, "1023 octets"},
                 {1024, "1 Ko"},      {1025, "2 Ko"},      {1048575, "1024 Ko"},
                 {1048576, "1,0 Mo"}, {3565158, "3,4 Mo"}, {78643200, "75,0 Mo"}};
    for (const auto& size : sizes) {
        EXPECT_EQ(SizeText(size.bytes), size.text) << size.bytes;
    }
}

// Backups beside the hosts file and in the user's folder, in a temporary folder each.
struct BackupFolders : ::testing::Test {
    TempDir dir;
    EventLog log;
    FakeSystem system{log};
    std::string etc = dir.File("etc") + "/";
    std::string hosts = etc + "HOSTS";
    std::string mine = dir.File("mine") + "/";

    BackupFolders() {
        std::filesystem::create_directories(etc);
        std::filesystem::create_directories(mine);
        system.userBackupFolder = mine;
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    Names Listed() {
        Names names;
        for (const ListedHostsBackup& backup : ListHostsBackups(system, hosts)) {
            names.push_back((backup.path.rfind(mine, 0) == 0 ? "mine " : "etc ") +
                            backup.path.substr(os::FolderOf(backup.path).size()));
        }
        return names;
    }
};

// Only files of the exact backup name form count; folders so named do not; the newest come first
// by the time and the sequence in their names (not by the files' own times), the two folders'
// together, the one beside the hosts file first of two alike.
TEST_F(BackupFolders, ListsTheBackupsOfBothFoldersNewestFirst) {
    for (const char* name : {"hosts.vornak-20261220-090000.bak", "hosts.vornak-20261222-101500.bak",
                             "hosts.vornak-20261222-101500-10.bak", "hosts.vornak-20261222-101500-9.bak"}) {
        Put(etc + name, "x");
    }
    for (const char* name : {"hosts.vornak-20261221-120000.bak", "hosts.vornak-20261222-101500.bak"}) {
        Put(mine + name, "x");
    }
    for (const char* decoy :
         {"hosts.vornak-mine.bak", "hosts.vornak-20261222-101500-1.bak",
          "hosts.vornak-20261222-101500.bak.txt", "hosts.vornak-new.txt", "HOSTS", "~vkabc"}) {
        Put(etc + decoy, "x");
        Put(mine + decoy, "x");
    }
    std::filesystem::create_directory(etc + "hosts.vornak-20261230-000000.bak");
    std::filesystem::create_directory(mine + "hosts.vornak-20261231-000000.bak");
    EXPECT_EQ(Listed(),
              (Names{"etc hosts.vornak-20261222-101500-10.bak", "etc hosts.vornak-20261222-101500-9.bak",
                     "etc hosts.vornak-20261222-101500.bak", "mine hosts.vornak-20261222-101500.bak",
                     "mine hosts.vornak-20261221-120000.bak", "etc hosts.vornak-20261220-090000.bak"}));

    // Elevated, with a hosts file the account's own token may not write (or none), the user's folder
    // is not even asked for. Where that token may write it, any program of the account could put
    // what it likes in it anyway, and both folders are listed.
    const Names both = Listed();
    system.elevated = true;
    system.accountMayWrite = false;
    Put(hosts, "127.0.0.1 localhost\r\n");
    system.userBackupFolder = "/nowhere/";
    EXPECT_EQ(Listed(),
              (Names{"etc hosts.vornak-20261222-101500-10.bak", "etc hosts.vornak-20261222-101500-9.bak",
                     "etc hosts.vornak-20261222-101500.bak", "etc hosts.vornak-20261220-090000.bak"}));
    system.accountMayWrite = true;
    system.userBackupFolder = mine;
    EXPECT_EQ(Listed(), both);
}

// The entries of a row are those "Ouvrir" loads from the file into empty lists: one per name, a
// name twice once, comments and IPv6 lines none. A backup that cannot be read is not listed.
TEST_F(BackupFolders, EachRowCountsTheEntriesOuvrirWouldLoad) {
    const std::string text =
        "# a comment\r\n127.0.0.1 localhost\r\n::1 localhost\r\n0.0.0.0 a.example b.example\r\n"
        "0.0.0.0 a.example\r\n10.0.0.5 intranet.example # office\r\n";
    Put(etc + HostsBackupName("20261222-101500"), text);
    Put(etc + HostsBackupName("20261222-101500", 2), "");
    WorkingData opened;
    ReadHostsFile(opened, etc + HostsBackupName("20261222-101500"));
    ASSERT_EQ(opened.BlockList.Count() + opened.RedirectList.Count(), 4);

    std::vector<RestoreRow> rows = RestoreRows(system, hosts);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].when, "22/12/2026 10:15:00 (2)");
    EXPECT_EQ(rows[0].entries, "0");
    EXPECT_EQ(rows[0].size, "0 octets");
    EXPECT_EQ(rows[1].backup, etc + HostsBackupName("20261222-101500"));
    EXPECT_EQ(rows[1].entries, "4");
    EXPECT_EQ(rows[1].size, std::to_string(text.size()) + " octets");
    EXPECT_EQ(rows[2].when, "Fichier hosts vide (sans aucune entree)");

    os::faults::FailReadsAfter(0);
    rows = RestoreRows(system, hosts);
    os::faults::Reset();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].backup, "");
}

// The copy is the backup's bytes, every one (a NUL, a lone CR, no line end at the end); it
// replaces the target only once complete, so a failed copy leaves the target as it was.
TEST_F(BackupFolders, TheCopyIsTheBackupByteForByte) {
    const std::string bytes = std::string("0.0.0.0 a.example\r\n\0\r0.0.0.0 b.example", 38);
    const std::string backup = etc + HostsBackupName("20261222-101500");
    Put(backup, bytes);
    Put(hosts, "old\r\n");
    WriteCopyOf(backup, hosts);
    EXPECT_EQ(ReadBytes(hosts), bytes);

    Put(hosts, "old\r\n");
    os::faults::FailWritesAfter(10);
    EXPECT_THROW(WriteCopyOf(backup, hosts), FileError);
    os::faults::Reset();
    EXPECT_EQ(ReadBytes(hosts), "old\r\n");
    EXPECT_THROW(WriteCopyOf(etc + "missing.bak", hosts), FileError);
    EXPECT_EQ(ReadBytes(hosts), "old\r\n");
}

}  // namespace
