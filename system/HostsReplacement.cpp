#include "system/HostsReplacement.h"

#include "core/FileError.h"
#include "core/OsFile.h"
#include "core/ReplacingFile.h"
#include "system/HostsBackup.h"

namespace {

// Not in one step: the target is cut to length 0 and written again.
void CopyInPlace(const std::string& from, const std::string& to) {
    os::File source = os::File::OpenRead(from);
    os::File target = os::File::OpenForOverwrite(to);
    CopyAllBytes(source, [&](const char* data, size_t size) { target.Write(data, size); });
    target.Close();
}

void WriteInPlace(System& system, const std::string& hostsPath, const std::string& backup,
                  const std::function<void(const std::string&)>& write) {
    const std::string folder = system.GetUserBackupFolder();
    if (folder.empty()) {
        throw FileError("no folder for the new content of " + hostsPath);
    }
    const std::string staged = folder + StagedHostsName;
    write(staged);
    try {
        CopyInPlace(staged, hostsPath);
    } catch (const FileError&) {
        try {
            CopyInPlace(backup, hostsPath);
        } catch (const FileError&) {
            // The first failure is the one to report; the backup still holds the old content.
        }
        os::RemoveQuietly(staged);
        throw;
    }
    os::RemoveQuietly(staged);
}

}  // namespace

void ReplaceSystemHostsFile(System& system, const std::string& hostsPath,
                            const std::function<void(const std::string&)>& write) {
    const std::string backup = BackUpHostsFile(system, hostsPath);
    try {
        write(hostsPath);
        return;
    } catch (const FolderRefusesFiles&) {
        if (backup.empty()) {
            throw;
        }
    }
    WriteInPlace(system, hostsPath, backup, write);
}
