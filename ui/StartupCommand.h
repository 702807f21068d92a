#pragma once

// The main window's load step, before it first shows: the places worked out, an interrupted
// replace of the hosts file settled (InterruptedReplace), the lock button's caption probed, the
// arrays emptied and "nothing loaded" shown.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void RunStartup(WorkingData& data, System& system, Desktop& desktop);
