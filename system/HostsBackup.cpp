// The backups of the system hosts file: naming, writing and keeping the newest few.

#include "system/HostsBackup.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "core/ReplacingFile.h"
#include "os/File.h"
#include "os/FileError.h"

namespace {

constexpr const char* kPrefix = "hosts.vornak-";
constexpr const char* kSuffix = ".bak";
constexpr int kMaxSequence = 9999;

bool AllDigits(const std::string& text, size_t from, size_t count) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

struct BackupName {
    std::string stamp;
    int sequence;
    std::string name;
    bool operator<(const BackupName& other) const {
        return std::tie(stamp, sequence) < std::tie(other.stamp, other.sequence);
    }
};

// The stamp and sequence of a name exactly as HostsBackupName makes it; nothing for any other name.
std::optional<BackupName> ParseBackupName(const std::string& name) {
    const std::string prefix = kPrefix;
    const std::string suffix = kSuffix;
    constexpr size_t kStamp = 15;  // YYYYMMDD-HHMMSS
    if (name.size() < prefix.size() + kStamp + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    const size_t at = prefix.size();
    if (!AllDigits(name, at, 8) || name[at + 8] != '-' || !AllDigits(name, at + 9, 6)) {
        return std::nullopt;
    }
    BackupName parsed{name.substr(at, kStamp), 1, name};
    const size_t rest = at + kStamp;
    const size_t restLength = name.size() - suffix.size() - rest;
    if (restLength == 0) {
        return parsed;
    }
    // "-N": N from 2 up, written without leading zeros.
    if (restLength < 2 || restLength > 5 || name[rest] != '-' || name[rest + 1] == '0' ||
        !AllDigits(name, rest + 1, restLength - 1)) {
        return std::nullopt;
    }
    parsed.sequence = std::stoi(name.substr(rest + 1, restLength - 1));
    if (parsed.sequence < 2) {
        return std::nullopt;
    }
    return parsed;
}

std::vector<BackupName> BackupsIn(const std::string& folder) {
    std::vector<BackupName> backups;
    for (const std::string& name : os::FileNamesIn(folder.empty() ? std::string(".") : folder)) {
        if (std::optional<BackupName> parsed = ParseBackupName(name)) {
            backups.push_back(std::move(*parsed));
        }
    }
    return backups;
}

// A complete copy of the hosts file under a new name after every backup of the stamp's second,
// so that it also sorts after them when old backups are pruned.
std::string CopyToNewBackup(const std::string& hostsPath, const std::string& folder,
                            const std::string& stamp) {
    os::File source = os::File::OpenRead(hostsPath);
    ReplacingFile copy = ReplacingFile::InFolder(folder);
    CopyAllBytes(source, [&](const char* data, size_t size) { copy.Write(data, size); });
    // Renamed before its content reached the disk, it would bear a backup's name with nothing or
    // zeros in it after a power loss.
    copy.Flush();
    int latest = 0;
    for (const BackupName& backup : BackupsIn(folder)) {
        if (backup.stamp == stamp) {
            latest = std::max(latest, backup.sequence);
        }
    }
    for (int sequence = latest + 1; sequence <= kMaxSequence; ++sequence) {
        std::string path = folder + HostsBackupName(stamp, sequence);
        if (copy.CommitAsNew(path)) {
            return path;
        }
    }
    throw FileError("no free backup name in " + folder);
}

}  // namespace

std::optional<HostsBackupStamp> ParseHostsBackupName(const std::string& name) {
    std::optional<BackupName> parsed = ParseBackupName(name);
    if (!parsed) {
        return std::nullopt;
    }
    return HostsBackupStamp{std::move(parsed->stamp), parsed->sequence};
}

std::string HostsBackupName(const std::string& stamp, int sequence) {
    std::string name = kPrefix + stamp;
    if (sequence > 1) {
        name += '-';
        name += std::to_string(sequence);
    }
    return name + kSuffix;
}

bool IsHostsBackupName(const std::string& name) { return ParseBackupName(name).has_value(); }

std::string HostsBackupPath(const std::string& hostsPath, const std::string& stamp, int sequence) {
    return os::FolderOf(hostsPath) + HostsBackupName(stamp, sequence);
}

std::string BackUpHostsFile(System& system, const std::string& hostsPath) {
    if (!system.PathExists(hostsPath)) {
        return std::string();
    }
    const std::string stamp = system.FileTimeStamp();
    try {
        return CopyToNewBackup(hostsPath, os::FolderOf(hostsPath), stamp);
    } catch (const FolderRefusesFiles&) {
        const std::string folder = system.GetUserBackupFolder();
        if (folder.empty()) {
            throw;
        }
        return CopyToNewBackup(hostsPath, folder, stamp);
    }
}

void PruneHostsBackups(const std::string& folder, int keep, const std::string& newest) {
    std::vector<BackupName> backups = BackupsIn(folder);
    std::sort(backups.begin(), backups.end());
    // The one just made goes last, whatever its time stamp says.
    const auto made = std::find_if(backups.begin(), backups.end(),
                                   [&](const BackupName& backup) { return backup.name == newest; });
    if (made != backups.end()) {
        std::rotate(made, made + 1, backups.end());
    }
    for (size_t i = 0; i + static_cast<size_t>(keep) < backups.size(); ++i) {
        os::RemoveQuietly(folder + backups[i].name);
    }
}
