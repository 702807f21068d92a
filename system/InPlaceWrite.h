#pragma once

// Writing the hosts file in place, where no file can be made beside it, so that a kill or a power
// loss part way is repaired afterwards.
//
// Before the file is touched, a record in the program's own folder (InPlaceRecordName in
// System::GetUserDataFolder) names it, the complete copy of its old content (the backup) and the
// complete new content, each with its size and checksum; the copies and the record are on the disk
// before the write starts, and the record goes only once the new content is written and flushed
// to the disk, or the hosts file was left as it was. A record that is still there means the write
// was interrupted: FinishInterruptedInPlaceWrite completes it from the new content when that reads
// whole, or else puts the old content back from the backup when that does.
//
// Any program of the account may write that folder, and the program may run elevated, so a record
// is acted on only when it names the program's own files in the places the program makes them,
// and an elevated run acts on one only where the account's own token may write the hosts file
// itself (see FinishInterruptedInPlaceWrite).

#include <string>

#include "os/FileError.h"
#include "system/System.h"

inline constexpr const char* InPlaceRecordName = "hosts-in-place.txt";

// An in-place write that failed part way, where the old content could not be put back either: the
// hosts file may be torn, and the record stays, naming both copies, for the repair at the next
// start.
class HostsRepairDue : public FileError {
public:
    using FileError::FileError;
};

// Copies newCopy over hosts in place (cut to length 0 and written again), recorded as above. When
// the write fails, the old content is put back from oldCopy and the failure raised; where the
// hosts file was left as it was, or got its old content back, the record goes (voided on the disk
// first, so that no power loss brings it back), and newCopy with it. Should the old content not go
// back either, the failure is HostsRepairDue and the record stays. newCopy is removed once it is no
// longer needed. Raises FileError, with the hosts file untouched, when the record cannot be
// written or one is there already.
void WriteHostsInPlace(const std::string& dataFolder, const std::string& hostsPath,
                       const std::string& oldCopy, const std::string& newCopy);

// Whether an in-place write is recorded in the folder ("" has none): a file or anything else
// bears the record's name.
bool InPlaceWriteRecorded(const std::string& dataFolder);

enum class InPlaceRecovery {
    NoneDue,       // no write of the program's own was interrupted
    Completed,     // the new content was written
    OldPutBack,    // the old content was put back from the backup
    ChangedSince,  // the hosts file was changed by someone else since: left as it is
    NotTakenUp,    // an elevated run, where the account may not write the hosts file: left as it is
    Unsettled,     // neither could be done
};
struct InPlaceOutcome {
    InPlaceRecovery what;
    std::string folder;  // ChangedSince, NotTakenUp, Unsettled: where the two copies are
};

// Settles an interrupted in-place write, if one is recorded in the program's own folder, of the
// system hosts file that `system` gives.
//
// A record is acted on only when its hosts file is that very file (the path, without regard to
// case, and the same file on the disk) and its copies bear the exact names the program gives them
// (a backup's name and StagedHostsName), side by side in its backup folder or beside the hosts
// file, each a regular file when there. Any other record, one that cannot be read and anything
// else under the record's name are set aside under a new name in the program's folder, silently:
// they are not the program's, and nothing is written or removed for them. So is a record cut short
// while it was written (before any write) or voided (after one): it asks for nothing.
//
// An elevated run where the account's own token may not write the hosts file takes up nothing
// (NotTakenUp): the record is set aside, the files stay as they are. The hosts file is written
// only when it holds what an interrupted write leaves of it, a start (whole or empty included) of
// the new or of the old content, or such a start followed by zeros only (a power loss); otherwise
// (ChangedSince) it stays, the record goes, and the new copy takes a dated name that no later
// replace reuses. The record stays when neither copy could be written over the hosts file, or the
// hosts file cannot be read now (another program holds it), but one of the copies reads whole, so
// that a later start or replace can try again; it goes when neither reads whole, as nothing can
// ever be done then. Only the new copy is ever removed, never the backup.
InPlaceOutcome FinishInterruptedInPlaceWrite(System& system);
