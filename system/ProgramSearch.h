#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where the program looks for the programs it starts (the access tool, Notepad), without the
// current folder: the program's own folder, the system folder, the Windows folder, then the
// absolute folders of PATH.
//
// The current folder is left out on purpose: the file dialogs move it to wherever the user
// opened or saved a file, and a program of the same name planted there must never be started.

// The absolute folders of a PATH value, in order: entries are split at ';', lose one pair of
// enclosing quotes, and only "X:\..." (or "X:/...") and "\\server\..." ones are kept. A relative
// entry (".", "bin") would bring the current folder back, so it is dropped.
std::vector<std::string> AbsolutePathFolders(std::string_view pathValue);

// The folders to search, in order; an empty folder (the system could not tell it) is left out.
std::vector<std::string> ProgramSearchFolders(const std::string& programFolder,
                                              const std::string& systemFolder,
                                              const std::string& windowsFolder, std::string_view pathValue);

// The full path of the first file named `name` in the folders, ".exe" added to a name without
// extension; "" when it is nowhere, or when the name holds a folder or a drive (only a bare name
// is searched for).
std::string FindProgramIn(const std::string& name, const std::vector<std::string>& folders,
                          const std::function<bool(const std::string&)>& isFile);
