#pragma once

// An in-place write of the hosts file that was interrupted (a kill, a power loss) is settled at
// the next start, before the main window first shows, and before any later replace: completed
// from the kept new content, or else the old content put back from the backup
// (FinishInterruptedInPlaceWrite). What was done is said once, with the information icon; where
// neither could be done, the critical icon says so and names the folder that holds both copies.

#include "system/System.h"
#include "ui/Desktop.h"

// False when the hosts file could not be set right: it may be torn, and no replace may back it up.
bool SettleInterruptedReplace(System& system, Desktop& desktop);
