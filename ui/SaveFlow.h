#pragma once
// The flow the four save commands share: guard, options, save dialog, overwrite question, write,
// confirmation. From the save dialog on, any failure shows the failure message (running out of
// memory its own); the writers replace a file only once it is complete, so a failure leaves the
// chosen file as it was, or, where the replace step lost it part way, names the file that holds
// its old content.

#include <exception>
#include <new>
#include <string>

#include "core/WorkingData.h"
#include "core/Yield.h"
#include "system/System.h"
#include "ui/Desktop.h"
#include "ui/OutOfMemory.h"
#include "ui/SaveFailure.h"
#include "ui/Texts.h"

// The steps of the shared flow that a command takes, around its own write.
struct SaveSteps {
    bool guard = false;       // "nothing loaded" stops the command
    bool options = false;     // the options dialog comes first
    bool yieldFirst = false;  // one yield before the save dialog
};

// The guard: false, after the message, when nothing was loaded yet.
bool GuardLoaded(const WorkingData& data, Desktop& desktop, const char* message);
// The options dialog: whether the user accepted it.
bool AskOptions(WorkingData& data, Desktop& desktop);
// The save dialog and the overwrite question; "" when the user chose nothing or declined.
std::string ChooseTarget(System& system, Desktop& desktop);

// The flow, write(path) writing the chosen file.
template <typename Write>
void RunSave(WorkingData& data, System& system, Desktop& desktop, SaveSteps steps, Write write) {
    if (steps.guard && !GuardLoaded(data, desktop, texts::SaveNeedsLoad)) {
        return;
    }
    if (steps.options && !AskOptions(data, desktop)) {
        return;
    }
    if (steps.yieldFirst) {
        YieldToUi();
    }
    const std::string path = ChooseTarget(system, desktop);
    if (path.empty()) {
        return;
    }
    try {
        write(path);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(desktop);
        return;
    } catch (const std::exception& error) {
        ShowSaveFailure(desktop, error);
        return;
    }
    desktop.ShowMessage(texts::FileSaved, texts::AppTitle, Buttons::Ok, Icon::None);
}
