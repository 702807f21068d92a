#pragma once

#include <string>

#include "system/System.h"

// Before the system hosts file is replaced, its current content is copied beside it as
// "hosts.vornak-YYYYMMDD-HHMMSS.bak", so that a user can always go back; the newest five copies
// are kept, older ones removed.
inline constexpr int KeptHostsBackups = 5;

// The backup's path for a hosts file and a local time stamp ("20261222-101500").
std::string HostsBackupPath(const std::string& hostsPath, const std::string& stamp);

// Copies the hosts file, when there is one, and prunes the old copies. Raises FileError when the
// copy cannot be made; the hosts file is never changed here.
void BackUpHostsFile(System& system, const std::string& hostsPath);

// Removes all but the newest `keep` backups in the folder (their names sort by time).
void PruneHostsBackups(const std::string& folder, int keep);
