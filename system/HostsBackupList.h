#pragma once

// The backups a restore of the system hosts file can bring back, and the copy that brings one back.

#include <string>
#include <vector>

#include "system/System.h"

struct ListedHostsBackup {
    std::string path;
    std::string stamp;  // "20261222-101500", from its name
    int sequence;       // 1 for the first of its second
};

// The files of the exact backup name form (HostsBackupName) beside the hosts file and in the
// user's backup folder, newest first by the time and the sequence in their names; of two alike,
// the one beside the hosts file first. Folders and any other name are left out. A run that may
// write the hosts file only by rights the account's own token lacks (RightsBeyondTheAccount:
// elevated) lists only those beside the hosts file, a folder only administrators may write: any
// program of the account may have put files in the user's folder, and their bytes must not reach
// a file that program could not write itself.
std::vector<ListedHostsBackup> ListHostsBackups(System& system, const std::string& hostsPath);

// A writer for ReplaceSystemHostsFile: the bytes of source, unchanged, to target, which is
// replaced only once the copy is complete. Raises FileError, with target as it was, when source
// cannot be read or target not written.
void WriteCopyOf(const std::string& source, const std::string& target);
