#pragma once

#include <string>

// The full path of a program by the system's usual search, without the current folder: the
// program's own folder, the system folder, the Windows folder, then the folders of PATH, ".exe"
// added to a name without extension. "" when it is nowhere.
//
// The current folder is left out on purpose: the file dialogs move it to wherever the user
// opened or saved a file, and a program of the same name planted there must never be started.
std::string FindProgram(const std::string& name);
