#pragma once
// The flow the four save commands share: guard, options, save dialog, overwrite question, write,
// confirmation. From the save dialog on, any failure shows the failure message (running out of
// memory its own); the writers replace a file only once it is complete, so a failure leaves the
// chosen file as it was, or, where the replace step lost it part way, names the file that holds
// its old content.

#include <exception>
#include <new>
#include <string>

#include "core/Yield.h"
#include "ui/MainCommands.h"
#include "ui/OutOfMemory.h"
#include "ui/SaveFailure.h"
#include "ui/Texts.h"

// The steps of the shared flow that a command takes, around its own write.
template <typename Write>
void MainCommands::Save(SaveSteps steps, Write write) {
    if (steps.guard && !GuardLoaded(texts::SaveNeedsLoad)) {
        return;
    }
    if (steps.options && !AskOptions()) {
        return;
    }
    if (steps.yieldFirst) {
        YieldToUi();
    }
    const std::string path = ChooseTarget();
    if (path.empty()) {
        return;
    }
    try {
        write(path);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(desktop_);
        return;
    } catch (const std::exception& error) {
        ShowSaveFailure(desktop_, error);
        return;
    }
    desktop_.ShowMessage(texts::FileSaved, texts::AppTitle, Buttons::Ok, Icon::None);
}
