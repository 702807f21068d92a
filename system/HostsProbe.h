#pragma once

#include <string>

#include "system/System.h"

// Tells whether the hosts file can be read: true when the file is missing, or can be opened and
// holds a field to read; false when it cannot be opened or holds nothing to read. Never leaves
// the file open.
bool ProbeReadable(System& system, const std::string& path);
