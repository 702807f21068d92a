#pragma once

// Command3: writes the domain array as a hosts file, after the options dialog.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void SaveArrayAsHosts(WorkingData& data, System& system, Desktop& desktop);
