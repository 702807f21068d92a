/*
 * Keeps the lock caption in step with whether the hosts file can be read, and takes that caption
 * as the sole sign of which way the next command goes. A command changes the access first and
 * probes the file afterwards, so the caption shows what really came of it, even when the change
 * failed.
 */
#include "system/HostsLock.h"

#include "core/FileError.h"
#include "core/TextFile.h"
#include "core/Yield.h"
#include "system/HostsAccess.h"
#include "ui/Texts.h"

namespace {

// True when the file is missing, or can be opened and holds a field to read.
bool ProbeReadable(System& system, const std::string& path) {
    if (!system.PathExists(path)) {
        return true;
    }
    try {
        InputTextFile file = OpenForInput(path);
        std::string_view field;
        const bool read = file.ReadField(field);
        file.CloseFile();
        return read;
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace

void RefreshLockCaption(System& system, Desktop& desktop, const std::string& path) {
    desktop.SetLockCaption(ProbeReadable(system, path) ? texts::Lock : texts::Unlock);
}

void RunLockCommand(WorkingData& data, System& system, Desktop& desktop) {
    const std::string caption = desktop.GetLockCaption();
    // Stays -1 for a caption that is neither text: no access is changed then, but the caption is
    // still refreshed.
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
