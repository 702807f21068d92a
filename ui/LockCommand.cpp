// Command5, the lock button, and the lock caption the probe sets.

#include "ui/LockCommand.h"

#include "core/Yield.h"
#include "system/HostsAccess.h"
#include "system/HostsProbe.h"
#include "ui/Texts.h"

void RefreshLockCaption(System& system, Desktop& desktop, const std::string& path) {
    desktop.SetLockCaption(ProbeReadable(system, path) ? texts::Lock : texts::Unlock);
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
