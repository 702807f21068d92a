#pragma once

// Before the system hosts file is replaced, its current content is copied to a backup, so that a
// user can always go back. Backups are named "hosts.vornak-YYYYMMDD-HHMMSS.bak" after the local
// time; a second one within the same second gets "-2" before ".bak", a third "-3", and so on. A
// backup is written under a temporary name, flushed to the disk, and takes its name only then, so
// no file ever bears a backup's name before it is complete; it never replaces a file. After a
// replace that succeeded, the newest five are kept and older ones removed; no other file is ever
// removed, whatever its name.
//
// A backup goes beside the hosts file, or, where no file can be made there, into the user's own
// backup folder (System::GetUserBackupFolder).

#include <optional>
#include <string>

#include "system/System.h"

inline constexpr int KeptHostsBackups = 5;

// The name of the backup made at a local time stamp ("20261222-101500"), the sequence-th of that
// second (1 for the first).
std::string HostsBackupName(const std::string& stamp, int sequence = 1);

// Whether a file name is exactly one that HostsBackupName gives.
bool IsHostsBackupName(const std::string& name);

// What a backup's name tells, read back: its time stamp and its sequence number within that second.
struct HostsBackupStamp {
    std::string stamp;  // "20261222-101500"
    int sequence;       // 1 for the first of its second
};
// The stamp and sequence of a name exactly as HostsBackupName makes it; nothing for any other name.
std::optional<HostsBackupStamp> ParseHostsBackupName(const std::string& name);

// The backup's path beside a hosts file, for a time stamp.
std::string HostsBackupPath(const std::string& hostsPath, const std::string& stamp, int sequence = 1);

// Copies the hosts file, when there is one, to a new backup. Returns the backup's path ("" when
// there was no hosts file). Raises FileError when no complete copy could be made; the hosts file
// is never changed here.
std::string BackUpHostsFile(System& system, const std::string& hostsPath);

// Removes all but the newest `keep` backups in the folder (ending with its separator), in the
// order of their time stamps and sequence numbers. The backup named newest (the one just made)
// counts as the newest of all, whatever its stamp: a clock set back (the end of summer time, a
// corrected clock) must not remove the copy a replace is about to rely on.
void PruneHostsBackups(const std::string& folder, int keep, const std::string& newest = "");
