#pragma once

// The close of the main window, once no command runs: the window hides, the two lists are
// emptied, yielding between the steps, and the program ends.

#include "core/WorkingData.h"
#include "ui/Desktop.h"

void CloseProgram(WorkingData& data, Desktop& desktop);
