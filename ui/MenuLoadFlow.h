#pragma once

// The flow the menu loads share: the main window hides behind the loading window while a reader
// fills the lists; the end steps enable the menu's save items, and the replace of the hosts file
// from the lists, once the lists hold rows.

#include <string>

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

// What fills the lists from the chosen file.
using MenuReader = void (*)(WorkingData& data, const std::string& path);

// Opening a hosts file keeps the loading window, with its final count, through the pause of a
// second; loading a name list closes it first. A file given (the system hosts file) is read as it
// is: no dialog, and its attributes, which the replace sets on purpose, stay. A cancel or a
// failure ends quietly, but for running out of memory: the reader has then undone its adds, the
// status line returns to what it said, and a message says why nothing was loaded.
void LoadFromMenu(WorkingData& data, System& system, Desktop& desktop, MenuReader reader,
                  bool pauseBeforeClosing, const std::string& givenFile = {});
