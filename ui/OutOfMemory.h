#pragma once

#include "ui/Desktop.h"
#include "ui/Texts.h"

// The message of every command that runs out of memory. The command has by then undone what it
// had begun, so the program goes on working with the data it held before.
inline void ShowOutOfMemory(Desktop& desktop) {
    desktop.ShowMessage(texts::OutOfMemory, texts::AppTitle, Buttons::Ok, Icon::Critical);
}
