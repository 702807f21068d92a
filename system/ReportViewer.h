#pragma once

#include "core/WorkingData.h"
#include "system/System.h"

// Writes "Rapport.txt" in the program's folder, replacing an earlier one, and opens it in Notepad,
// shown normally and not awaited. Raises when the file cannot be written or Notepad cannot be
// started; the arrays are never changed.
void ShowReport(const WorkingData& data, System& system);
