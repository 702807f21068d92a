// The rows of the restore dialog.

#include "ui/RestoreRows.h"

#include <new>

#include "core/Text.h"
#include "core/WorkingData.h"
#include "os/File.h"
#include "os/FileError.h"
#include "readers/HostsReader.h"
#include "system/HostsBackupList.h"
#include "ui/Texts.h"

namespace {

// The entries "Ouvrir" would load from the file into empty lists; "?" when they do not fit in
// the memory left. Raises FileError when the file cannot be read.
std::string EntriesText(const std::string& path) {
    try {
        WorkingData scratch;
        ReadHostsFile(scratch, path);
        return Decimal(int64_t{scratch.BlockList.Count()} + scratch.RedirectList.Count());
    } catch (const std::bad_alloc&) {
        return "?";
    }
}

}  // namespace

std::string BackupTimeText(const std::string& stamp, int sequence) {
    // YYYYMMDD-HHMMSS
    std::string text = stamp.substr(6, 2) + "/" + stamp.substr(4, 2) + "/" + stamp.substr(0, 4) + " " +
                       stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
    if (sequence > 1) {
        text += " (" + Decimal(sequence) + ")";
    }
    return text;
}

std::string SizeText(uint64_t bytes) {
    constexpr uint64_t kKilo = 1024;
    constexpr uint64_t kMega = kKilo * kKilo;
    if (bytes < kKilo) {
        return Decimal(static_cast<int64_t>(bytes)) + texts::Bytes;
    }
    if (bytes < kMega) {
        return Decimal(static_cast<int64_t>((bytes + kKilo - 1) / kKilo)) + texts::Kilobytes;
    }
    const uint64_t tenths = (bytes * 10 + kMega / 2) / kMega;
    return Decimal(static_cast<int64_t>(tenths / 10)) + "," + Decimal(static_cast<int64_t>(tenths % 10)) +
           texts::Megabytes;
}

std::vector<RestoreRow> RestoreRows(System& system, const std::string& hostsPath) {
    std::vector<RestoreRow> rows;
    for (const ListedHostsBackup& backup : ListHostsBackups(system, hostsPath)) {
        try {
            std::string entries = EntriesText(backup.path);
            const uint64_t size = os::File::OpenRead(backup.path).SizeHint();
            rows.push_back({backup.path, BackupTimeText(backup.stamp, backup.sequence), SizeText(size),
                            std::move(entries)});
        } catch (const FileError&) {
            // Left out: what cannot be read cannot be put back.
        }
    }
    rows.push_back({std::string(), texts::EmptyHostsRow, std::string(), std::string()});
    return rows;
}
