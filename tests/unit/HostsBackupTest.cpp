#include "system/HostsBackup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/support/TempDir.h"

namespace {

TEST(HostsBackup, NamedBesideTheHostsFile) {
    EXPECT_EQ(HostsBackupPath("C:\\Windows\\system32\\drivers\\etc\\HOSTS", "20261222-101500"),
              "C:\\Windows\\system32\\drivers\\etc\\hosts.vornak-20261222-101500.bak");
}

TEST(HostsBackup, KeepsTheNewestFive) {
    TempDir dir;
    for (const char* stamp : {"20261220-090000", "20261222-101500", "20261221-120000", "20261222-090000",
                              "20261219-235959", "20261222-101501", "20250101-000000"}) {
        dir.Write(std::string("hosts.vornak-") + stamp + ".bak", stamp);
    }
    dir.Write("hosts", "the hosts file");
    dir.Write("hosts.vornak-notes.txt", "not a backup");
    PruneHostsBackups(dir.Path().string(), KeptHostsBackups);
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        left.insert(entry.path().filename().string());
    }
    EXPECT_EQ(left, (std::set<std::string>{
                        "hosts", "hosts.vornak-notes.txt", "hosts.vornak-20261221-120000.bak",
                        "hosts.vornak-20261222-090000.bak", "hosts.vornak-20261222-101500.bak",
                        "hosts.vornak-20261222-101501.bak", "hosts.vornak-20261220-090000.bak"}));
}

}  // namespace
