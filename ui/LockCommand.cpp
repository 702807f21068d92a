// Command5, the lock button, and the lock caption the probe sets.

#include "ui/LockCommand.h"

#include <new>

#include "core/Yield.h"
#include "system/HostsAccess.h"
#include "system/HostsProbe.h"
#include "ui/Texts.h"

// Out of memory the probe tells nothing, and the caption stays as it was: the command that
// refreshes it has done its work, or reports its own failure.
void RefreshLockCaption(System& system, Desktop& desktop, const std::string& path) {
    try {
        desktop.SetLockCaption(ProbeReadable(system, path) ? texts::Lock : texts::Unlock);
    } catch (const std::bad_alloc&) {
    }
}

void RunLockCommand(WorkingData& data, System& system, Desktop& desktop) {
    const std::string caption = desktop.GetLockCaption();
    int32_t mode = -1;
    if (caption == texts::Lock) {
        mode = 0;
    } else if (caption == texts::Unlock) {
        mode = 1;
    }
    if (mode >= 0 && !SetHostsAccess(system, data.HostsPath, system.GetCurrentUserName(), mode)) {
        desktop.ShowMessage(texts::ToolMissing, texts::AppTitle, Buttons::Ok, Icon::Critical);
    }
    YieldToUi();
    RefreshLockCaption(system, desktop, data.HostsPath);
}
