// The message after an interrupted in-place write of the hosts file was settled.

#include "ui/InterruptedReplace.h"

#include <new>
#include <string>

#include "system/InPlaceWrite.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"

bool SettleInterruptedReplace(System& system, Desktop& desktop) {
    InPlaceOutcome outcome{InPlaceRecovery::NoneDue, std::string()};
    try {
        // Running out of memory here leaves it unknown whether the hosts file is whole, so the
        // answer is false, as for an unsettled write. Other exceptions pass to the caller.
        outcome = FinishInterruptedInPlaceWrite(system.GetUserDataFolder());
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(desktop);
        return false;
    }
    switch (outcome.what) {
        case InPlaceRecovery::NoneDue:
            return true;
        // Completed and undone writes both return true: the file holds one whole content, new or
        // old, so a later replace may back it up.
        case InPlaceRecovery::Completed:
            desktop.ShowMessage(texts::InterruptedReplaceCompleted, texts::AppTitle, Buttons::Ok,
                                Icon::Information);
            return true;
        case InPlaceRecovery::OldPutBack:
            desktop.ShowMessage(texts::InterruptedReplaceUndone, texts::AppTitle, Buttons::Ok,
                                Icon::Information);
            return true;
        // Leaves the switch for the critical message below, the one outcome that adds the folder
        // to its text.
        case InPlaceRecovery::Unsettled:
            break;
    }
    desktop.ShowMessage(std::string(texts::InterruptedReplaceUnsettled) + outcome.folder, texts::AppTitle,
                        Buttons::Ok, Icon::Critical);
    return false;
}
