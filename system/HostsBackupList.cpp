// The backups of the hosts file that a restore lists, and the copy of one over the hosts file.

#include "system/HostsBackupList.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "core/ReplacingFile.h"
#include "os/File.h"
#include "system/HostsBackup.h"

namespace {

void AddBackupsIn(const std::string& folder, std::vector<ListedHostsBackup>& backups) {
    for (const std::string& name : os::FileNamesIn(folder)) {
        if (std::optional<HostsBackupStamp> parsed = ParseHostsBackupName(name)) {
            backups.push_back({folder + name, std::move(parsed->stamp), parsed->sequence});
        }
    }
}

}  // namespace

std::vector<ListedHostsBackup> ListHostsBackups(System& system, const std::string& hostsPath) {
    std::vector<ListedHostsBackup> backups;
    const std::string besideHosts = os::FolderOf(hostsPath);
    AddBackupsIn(besideHosts, backups);
    if (!RightsBeyondTheAccount(system, hostsPath)) {
        const std::string userFolder = system.GetUserBackupFolder();
        if (!userFolder.empty() && userFolder != besideHosts) {
            AddBackupsIn(userFolder, backups);
        }
    }
    std::stable_sort(backups.begin(), backups.end(),
                     [](const ListedHostsBackup& a, const ListedHostsBackup& b) {
                         return std::tie(a.stamp, a.sequence) > std::tie(b.stamp, b.sequence);
                     });
    return backups;
}

void WriteCopyOf(const std::string& source, const std::string& target) {
    os::File from = os::File::OpenRead(source);
    ReplacingFile copy(target);
    CopyAllBytes(from, [&](const char* data, size_t size) { copy.Write(data, size); });
    copy.Commit();
}
