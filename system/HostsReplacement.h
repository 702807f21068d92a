#pragma once

#include <functional>
#include <string>

#include "system/System.h"

// Replacing the system hosts file with new content, as safely as the account's rights allow.
//
// The current file is first copied to a backup (HostsBackup). The new content then takes the
// file's place in one step, from a complete file beside it. Where no file can be made beside the
// hosts file but the file itself may be written (an account given full access to the file, not to
// its folder), the new content is written complete into the user's backup folder and then copied
// over the hosts file in place, only once the backup is complete; should that copy fail, the hosts
// file gets its old content back from the backup.
//
// write(path) writes the complete new content to path, replacing it only once complete (any of the
// program's writers). Raises what write raises, or FileError, when the file was not replaced; the
// hosts file then holds its old content.
void ReplaceSystemHostsFile(System& system, const std::string& hostsPath,
                            const std::function<void(const std::string&)>& write);

// The file in the user's backup folder that holds the new content before it is copied in place.
inline constexpr const char* StagedHostsName = "hosts.vornak-new.txt";
