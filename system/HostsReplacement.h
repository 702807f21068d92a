#pragma once

// Replacing the system hosts file with new content, as safely as the account's rights allow.

#include <functional>
#include <string>

#include "system/System.h"

// The current file is first copied to a backup (HostsBackup). The new content then takes the
// file's place in one step, from a complete file beside it. Where no file can be made beside the
// hosts file but the file itself may be written (an account given full access to the file, not to
// its folder), the new content is written complete beside the backup and then copied over the
// hosts file in place (InPlaceWrite), only once the backup is complete; should that copy fail,
// the hosts file gets its old content back from the backup.
//
// An elevated run whose right to write the hosts file the account's own token lacks makes no
// in-place write: its new content would come from the account's profile, which any program of the
// account may change. It fails where no file can be made beside the hosts file.
//
// Only a replace that succeeded prunes the old backups. One that failed removes the backup it made
// when the hosts file still holds exactly what that backup holds and no record of an in-place
// write names it, so that the backups stay as they were; otherwise (the file was lost or changed
// part way, or is torn and waits for its repair) the backup stays.
//
// write(path) writes the complete new content to path, replacing it only once complete (any of the
// program's writers). Raises what write raises, or FileError, when the file was not replaced; the
// hosts file then holds its old content, or, where the old content could not be put back, the
// failure says where it is (TargetMovedAside) or the in-place write stays recorded for its repair
// (HostsRepairDue).
// Refuses (FileError) while an interrupted in-place write is recorded: the hosts file may be torn
// then, and must be repaired (FinishInterruptedInPlaceWrite) before it is backed up again.
// Returns the path of the backup that holds the old content ("" when there was no hosts file).
std::string ReplaceSystemHostsFile(System& system, const std::string& hostsPath,
                                   const std::function<void(const std::string&)>& write);

// The file beside the backup that holds the new content before it is copied in place.
inline constexpr const char* StagedHostsName = "hosts.vornak-new.txt";
