#pragma once

// Writing the hosts file in place, where no file can be made beside it, so that a kill or a power
// loss part way is repaired afterwards.
//
// Before the file is touched, a record in the program's own folder (InPlaceRecordName in
// System::GetUserDataFolder) names it, the complete copy of its old content (the backup) and the
// complete new content, each with its size and checksum; the record is on the disk before the
// write starts, and goes only once the new content is written and flushed to the disk. A record
// that is still there means the write was interrupted: FinishInterruptedInPlaceWrite completes it
// from the new content when that reads whole, or else puts the old content back from the backup
// when that does.

#include <string>

inline constexpr const char* InPlaceRecordName = "hosts-in-place.txt";

// Copies newCopy over hosts in place (cut to length 0 and written again), recorded as above. When
// the write fails, the old content is put back from oldCopy and the failure raised (FileError);
// should that fail too, the record stays for FinishInterruptedInPlaceWrite. newCopy is removed once
// it is no longer needed. Raises FileError, with the hosts file untouched, when the record cannot be
// written or one is there already.
void WriteHostsInPlace(const std::string& dataFolder, const std::string& hostsPath,
                       const std::string& oldCopy, const std::string& newCopy);

// Whether an interrupted in-place write is still recorded in the folder ("" has none).
bool InPlaceWriteRecorded(const std::string& dataFolder);

enum class InPlaceRecovery {
    NoneDue,     // no write was interrupted
    Completed,   // the new content was written
    OldPutBack,  // the old content was put back from the backup
    Unsettled,   // neither could be done; both copies stay in `folder`
};
struct InPlaceOutcome {
    InPlaceRecovery what;
    std::string folder;  // Unsettled: where the two copies are
};

// Settles an interrupted in-place write, if one is recorded. The record stays when neither copy
// could be written over the hosts file but one of them reads whole, so that a later start or
// replace can try again; it goes when neither reads whole, as nothing can ever be done then.
InPlaceOutcome FinishInterruptedInPlaceWrite(const std::string& dataFolder);
