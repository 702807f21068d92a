#pragma once

#include <stdexcept>

#include "core/WorkingData.h"
#include "system/System.h"

// The report was written, but Notepad could not be started on it.
class NotepadNotStarted : public std::runtime_error {
public:
    NotepadNotStarted() : std::runtime_error("notepad.exe cannot be started") {}
};

// Writes "Rapport.txt" in the program's folder, replacing an earlier one, and opens it in Notepad,
// shown normally and not awaited. Raises FileError when the file cannot be written and
// NotepadNotStarted when only Notepad could not be started; the arrays are never changed.
void ShowReport(const WorkingData& data, System& system);
