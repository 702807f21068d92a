// VerrouillerHosts, "Verrouiller le fichier hosts".

#include "ui/LockMenuCommand.h"

#include <new>

#include "core/Yield.h"
#include "system/HostsAccess.h"
#include "system/HostsProbe.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"

namespace {

// Probes the file and shows the state on the lock button; true when it is locked.
bool ShowProbedLock(System& system, Desktop& desktop, const std::string& path) {
    const bool locked = !ProbeReadable(system, path);
    desktop.SetLockCaption(locked ? texts::Unlock : texts::Lock);
    return locked;
}

}  // namespace

void RunLockMenuCommand(WorkingData& data, System& system, Desktop& desktop) {
    try {
        const bool locked = !ProbeReadable(system, data.HostsPath);
        const bool started =
            SetHostsAccess(system, data.HostsPath, system.GetCurrentUserName(), locked ? 1 : 0);
        if (!started) {
            desktop.ShowMessage(texts::ToolMissing, texts::AppTitle, Buttons::Ok, Icon::Critical);
        }
        YieldToUi();
        const bool nowLocked = ShowProbedLock(system, desktop, data.HostsPath);
        if (started) {
            desktop.ShowMessage(nowLocked ? texts::HostsLocked : texts::HostsNotLocked, texts::AppTitle,
                                Buttons::Ok, Icon::Information);
        }
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(desktop);
    }
}
