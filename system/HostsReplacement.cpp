// The replacement of the system hosts file, beside it or, failing that, in place from the backup.

#include "system/HostsReplacement.h"

#include <cstdint>
#include <memory>
#include <string>

#include "core/ReplacingFile.h"
#include "os/File.h"
#include "os/FileError.h"
#include "system/HostsBackup.h"
#include "system/InPlaceWrite.h"

namespace {

// Whether the two files hold the same bytes; false when either cannot be read.
bool SameContent(const std::string& one, const std::string& other) noexcept {
    // Runs while a failed replace is being handled, so no exception may leave it; a false answer
    // merely keeps the backup.
    try {
        os::File first = os::File::OpenRead(one);
        os::File second = os::File::OpenRead(other);
        constexpr size_t kBlock = size_t{1} << 16;
        const auto a = std::make_unique_for_overwrite<char[]>(kBlock);
        const auto b = std::make_unique_for_overwrite<char[]>(kBlock);
        for (uint64_t at = 0;; at += kBlock) {
            const size_t gotA = first.ReadAt(at, a.get(), kBlock);
            const size_t gotB = second.ReadAt(at, b.get(), kBlock);
            // The counts are compared first, so that the bytes compared were read from both files.
            if (gotA != gotB || std::char_traits<char>::compare(a.get(), b.get(), gotA) != 0) {
                return false;
            }
            // A short block ends both files. With exactly 65536 equal bytes, the second pass reads
            // 0 and 0 and returns true.
            if (gotA < kBlock) {
                return true;
            }
        }
    } catch (...) {
        return false;
    }
}

void WriteNewContent(System& system, const std::string& hostsPath, const std::string& backup,
                     const std::function<void(const std::string&)>& write) {
    try {
        write(hostsPath);
        return;
    } catch (const FolderRefusesFiles&) {
        // An elevated run that may write the file only by its elevation writes nothing that a
        // file in the account's profile, which any program of the account may change, decides.
        if (backup.empty() || RightsBeyondTheAccount(system, hostsPath)) {
            throw;
        }
    }
    const std::string dataFolder = system.GetUserDataFolder();
    if (dataFolder.empty()) {
        throw FileError("no folder for the record of an in-place write of " + hostsPath);
    }
    // Beside the backup, so that one folder holds both copies the record names.
    const std::string staged = os::FolderOf(backup) + StagedHostsName;
    write(staged);
    WriteHostsInPlace(dataFolder, hostsPath, backup, staged);
}

}  // namespace

std::string ReplaceSystemHostsFile(System& system, const std::string& hostsPath,
                                   const std::function<void(const std::string&)>& write) {
    if (InPlaceWriteRecorded(system.GetUserDataFolder())) {
        throw FileError("an interrupted in-place write of " + hostsPath + " is not settled");
    }
    const std::string backup = BackUpHostsFile(system, hostsPath);
    try {
        WriteNewContent(system, hostsPath, backup, write);
    } catch (...) {
        // A backup that a record of an in-place write names stays, whatever the hosts file holds.
        if (!backup.empty() && !InPlaceWriteRecorded(system.GetUserDataFolder()) &&
            SameContent(backup, hostsPath)) {
            os::RemoveQuietly(backup);
        }
        throw;
    }
    if (!backup.empty()) {
        const std::string folder = os::FolderOf(backup);
        PruneHostsBackups(folder, KeptHostsBackups, backup.substr(folder.size()));
    }
    return backup;
}
