// The in-place write of the hosts file under its record.

#include "system/InPlaceWrite.h"

#include "os/File.h"
#include "system/InPlaceJournal.h"

namespace {

// The write is over: the record says nothing any more on the disk and goes, and only then the new
// copy. Where the record could not be voided it stays as it is, for the repair at the next start:
// with the new copy when that is what the hosts file holds (the repair writes it again), without
// it when the old content is there (the repair puts that back again, and never the new).
void Settle(os::File& record, const std::string& recordPath, const std::string& newCopy, bool newInPlace) {
    if (VoidInPlaceRecord(record, recordPath) || !newInPlace) {
        os::RemoveQuietly(newCopy);
    }
}

// The failure being handled, as HostsRepairDue when it is a file's.
[[noreturn]] void RethrowAsRepairDue() {
    try {
        throw;
    } catch (const FileError& error) {
        throw HostsRepairDue(error.what(), error.Failure());
    }
}

}  // namespace

void WriteHostsInPlace(const std::string& dataFolder, const std::string& hostsPath,
                       const std::string& oldCopy, const std::string& newCopy) {
    // The backup is on the disk already; the record names no copy that a power loss could empty.
    os::FlushToDisk(newCopy);
    const std::string recordPath = InPlaceRecordPath(dataFolder);
    os::File record = WriteInPlaceRecord(
        recordPath, InPlaceRecord{hostsPath, oldCopy, DigestOf(oldCopy), newCopy, DigestOf(newCopy)});
    bool touched = false;
    try {
        CopyInPlace(newCopy, hostsPath, touched);
    } catch (...) {
        if (!touched || TriedInPlace(oldCopy, hostsPath)) {
            Settle(record, recordPath, newCopy, false);
            throw;
        }
        RethrowAsRepairDue();
    }
    Settle(record, recordPath, newCopy, true);
}

bool InPlaceWriteRecorded(const std::string& dataFolder) {
    return !dataFolder.empty() && os::FileExists(InPlaceRecordPath(dataFolder));
}
