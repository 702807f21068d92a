// The main window's load step.

#include "ui/StartupCommand.h"

#include "core/Yield.h"
#include "ui/InterruptedReplace.h"
#include "ui/LockCommand.h"
#include "ui/Texts.h"

// An interrupted replace is settled before the probe, which would read a torn or empty hosts file
// as locked.
void RunStartup(WorkingData& data, System& system, Desktop& desktop) {
    data.HostsPath = HostsPathFor(system.GetSystemDir());
    SettleInterruptedReplace(system, desktop);
    RefreshLockCaption(system, desktop, data.HostsPath);
    YieldToUi();
    data.DuplicateArray.Redim(0);
    data.DomainArray.Redim(0);
    data.ErrorArray.Redim(0);
    desktop.SetStatusText(texts::NothingLoaded);
}
