#include "system/HostsBackup.h"

#include <algorithm>
#include <vector>

#include "core/OsFile.h"
#include "core/ReplacingFile.h"

namespace {

constexpr const char* kPrefix = "hosts.vornak-";
constexpr const char* kSuffix = ".bak";

// The hosts file's folder, with the separator that ends it.
std::string FolderOf(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

bool IsBackupName(const std::string& name) {
    const std::string prefix = kPrefix;
    const std::string suffix = kSuffix;
    return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string HostsBackupPath(const std::string& hostsPath, const std::string& stamp) {
    return FolderOf(hostsPath) + kPrefix + stamp + kSuffix;
}

void BackUpHostsFile(System& system, const std::string& hostsPath) {
    if (!system.PathExists(hostsPath)) {
        return;
    }
    CopyFileContents(hostsPath, HostsBackupPath(hostsPath, system.FileTimeStamp()));
    const std::string folder = FolderOf(hostsPath);
    PruneHostsBackups(folder.empty() ? std::string(".") : folder.substr(0, folder.size() - 1),
                      KeptHostsBackups);
}

void PruneHostsBackups(const std::string& folder, int keep) {
    std::vector<std::string> backups;
    for (std::string& name : os::FileNamesIn(folder)) {
        if (IsBackupName(name)) {
            backups.push_back(std::move(name));
        }
    }
    if (backups.size() <= static_cast<size_t>(keep)) {
        return;
    }
    std::sort(backups.begin(), backups.end());
    for (size_t i = 0; i + static_cast<size_t>(keep) < backups.size(); ++i) {
        os::RemoveQuietly(os::JoinPath(folder, backups[i]));
    }
}
