// The close of the main window.

#include "ui/CloseCommand.h"

#include "core/Yield.h"

void CloseProgram(WorkingData& data, Desktop& desktop) {
    desktop.SetMainVisible(false);
    YieldToUi();
    data.BlockList.Clear();
    desktop.ListsChanged();
    YieldToUi();
    data.RedirectList.Clear();
    desktop.ListsChanged();
    YieldToUi();
    desktop.EndProgram();
}
