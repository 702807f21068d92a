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
        outcome = FinishInterruptedInPlaceWrite(system);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(desktop);
        return false;
    }
    const auto say = [&](const std::string& text, Icon icon) {
        desktop.ShowMessage(text, texts::AppTitle, Buttons::Ok, icon);
    };
    switch (outcome.what) {
        case InPlaceRecovery::NoneDue:
            return true;
        case InPlaceRecovery::Completed:
            say(texts::InterruptedReplaceCompleted, Icon::Information);
            return true;
        case InPlaceRecovery::OldPutBack:
            say(texts::InterruptedReplaceUndone, Icon::Information);
            return true;
        case InPlaceRecovery::ChangedSince:
            say(texts::InterruptedReplaceHostsChanged + outcome.folder, Icon::Information);
            return true;
        case InPlaceRecovery::NotTakenUp:
            say(texts::InterruptedReplaceNotTakenUp + outcome.folder, Icon::Critical);
            return false;
        case InPlaceRecovery::Unsettled:
            break;
    }
    say(texts::InterruptedReplaceUnsettled + outcome.folder, Icon::Critical);
    return false;
}
