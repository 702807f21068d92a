#pragma once

// Has the access tool subinacl deny (mode 0) or grant (mode 1) the account full access to the
// file; any other mode starts nothing. The tool runs hidden and is not awaited: a fixed 400 ms
// pause between two yields gives it time. Returns false, at once and without the pause, when the
// tool cannot be started. The tool's own failures never reach the program.

#include <cstdint>
#include <string>

#include "system/System.h"

bool SetHostsAccess(System& system, const std::string& path, const std::string& user, int32_t mode);

// The tool's arguments, each passed whole: /file, the path, /Deny=account=F or /Grant=account=F.
std::vector<std::string> AccessToolArguments(const std::string& path, const std::string& user, bool grant);
