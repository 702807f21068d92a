#pragma once

// Command7: writes the names of the domain array, one a line.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void SaveArrayNames(WorkingData& data, System& system, Desktop& desktop);
