#pragma once

// An in-place write of the hosts file that was interrupted (a kill, a power loss) is settled at
// the next start, before the main window first shows, and before any later replace: completed
// from the kept new content, or else the old content put back from the backup
// (FinishInterruptedInPlaceWrite). What was done is said once, with the information icon, and so
// is a hosts file that someone else changed since, which is left as it is; where neither could be
// done, or an elevated run may not take the write up, the critical icon says so. Each of the last
// three names the folder that holds both copies. A record that is not the program's says nothing.

#include "system/System.h"
#include "ui/Desktop.h"

// False when the hosts file was not set right: it may be torn, and no replace may back it up.
bool SettleInterruptedReplace(System& system, Desktop& desktop);
