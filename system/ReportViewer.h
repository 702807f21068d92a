#pragma once

// The report of rejected and repeated names, written to a file and opened in Notepad.

#include <stdexcept>

#include "core/WorkingData.h"
#include "system/System.h"

// The report was written, but Notepad could not be started on it.
class NotepadNotStarted : public std::runtime_error {
public:
    NotepadNotStarted() : std::runtime_error("notepad.exe cannot be started") {}
};

// Writes "Rapport.txt" in the program's folder, replacing an earlier one, and opens it in Notepad,
// shown normally and not awaited. Where the account may make no file in the program's folder, or
// may not replace the report there (a program installed in Program Files), the report goes to the
// account's own folder (System::GetUserDataFolder) instead. Raises FileError when the file cannot
// be written in either and NotepadNotStarted when only Notepad could not be started; the arrays
// are never changed.
void ShowReport(const WorkingData& data, System& system);
