#pragma once

// The status line's count of the lists' rows, as the menu loads write it ("N Adresses chargees"):
// a removal of rows brings it up to date while the status line still shows it. After the button
// column's commands it shows the array's count instead, which a removal leaves as it is.

#include "core/WorkingData.h"
#include "ui/Desktop.h"

// Writes the number of rows of the two lists, and remembers that it did.
void ShowListsCount(WorkingData& data, Desktop& desktop);

// After a removal of rows: the count written again, if the status line still shows the one
// ShowListsCount wrote and no load came since (Command6 counts a load; "Trier" and a load write
// other texts; a command that ran out of memory puts back the text it found).
void UpdateListsCount(WorkingData& data, Desktop& desktop);
