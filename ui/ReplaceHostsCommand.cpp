// Command4, "Remplacer le fichier hosts".

#include "ui/ReplaceHostsCommand.h"

#include <exception>
#include <new>

#include "core/Yield.h"
#include "os/FileError.h"
#include "system/HostsAccess.h"
#include "system/HostsReplacement.h"
#include "ui/InterruptedReplace.h"
#include "ui/LockCommand.h"
#include "ui/OutOfMemory.h"
#include "ui/SaveFailure.h"
#include "ui/Texts.h"
#include "writers/HostsWriter.h"

namespace {

class AttributeError : public std::exception {
public:
    const char* what() const noexcept override { return "the file's attributes cannot be set"; }
};

// Unlocks the file and clears its attributes; each step that fails is passed over. Then, with the
// file as writable as the command can make it, an interrupted replace is settled. False when that
// could not be done or the user declined to replace the existing file.
bool PrepareTarget(System& system, Desktop& desktop, const std::string& path) {
    SetHostsAccess(system, path, system.GetCurrentUserName(), 1);
    YieldToUi();
    system.SetAttributes(path, attributes::Normal);
    if (!SettleInterruptedReplace(system, desktop)) {
        return false;
    }
    if (!system.PathExists(path)) {
        return true;
    }
    const Answer answer =
        desktop.ShowMessage(texts::ReallyReplace, texts::Confirmation, Buttons::OkCancel, Icon::None);
    YieldToUi();
    if (answer != Answer::Ok) {
        system.SetAttributes(path, attributes::System | attributes::Hidden | attributes::ReadOnly);
        return false;
    }
    system.SetAttributes(path, attributes::Normal);
    return true;
}

void WriteTarget(WorkingData& data, System& system, const std::string& path) {
    ReplaceSystemHostsFile(system, path, [&](const std::string& target) {
        WriteHostsFromArray(target, data.DomainArray, data.AddWwwLines, data.RedirectAddress,
                            system.NowText(), data.CompactLines);
    });
    YieldToUi();
    if (!system.SetAttributes(path, attributes::System | attributes::ReadOnly)) {
        throw AttributeError();
    }
    YieldToUi();
}

}  // namespace

void ReplaceHostsFile(WorkingData& data, System& system, Desktop& desktop) {
    if (data.LoadCount == 0) {
        desktop.ShowMessage(texts::ReplaceNeedsLoad, texts::AppTitle, Buttons::Ok, Icon::None);
        return;
    }
    desktop.ShowOptionsDialog(data);
    YieldToUi();
    if (!data.OptionsAccepted) {
        return;
    }
    const std::string path = HostsPathFor(system.GetSystemDir());
    if (!PrepareTarget(system, desktop, path)) {
        RefreshLockCaption(system, desktop, data.HostsPath);
        return;
    }
    try {
        WriteTarget(data, system, path);
    } catch (const std::bad_alloc&) {
        RefreshLockCaption(system, desktop, data.HostsPath);
        ShowOutOfMemory(desktop);
        return;
    } catch (const std::exception& error) {
        RefreshLockCaption(system, desktop, data.HostsPath);
        ShowSaveFailure(desktop, error);
        if (IsAccessDenied(error)) {
            desktop.ShowMessage(texts::AdministratorHint, texts::AppTitle, Buttons::Ok, Icon::Information);
        }
        return;
    }
    RefreshLockCaption(system, desktop, data.HostsPath);
    desktop.ShowMessage(texts::HostsReplaced, texts::AppTitle, Buttons::Ok, Icon::None);
    system.FlushDnsCache();
}
