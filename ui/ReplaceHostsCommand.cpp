// Command4, "Remplacer le fichier hosts", and the machinery of the replace that the "Fichier hosts"
// menu shares.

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

// Derives from std::exception so that the general handler in ReplaceHostsFile reports it through
// ShowSaveFailure.
class AttributeError : public std::exception {
public:
    const char* what() const noexcept override { return "the file's attributes cannot be set"; }
};

// Unlocks the file and clears its attributes; each step that fails is passed over. Then, with the
// file as writable as the command can make it, an interrupted replace is settled. False when that
// could not be done or the user declined to replace the existing file.
bool PrepareTarget(System& system, Desktop& desktop, const std::string& path, std::string_view question) {
    SetHostsAccess(system, path, system.GetCurrentUserName(), 1);
    YieldToUi();
    system.SetAttributes(path, attributes::Normal);
    if (!SettleInterruptedReplace(system, desktop)) {
        return false;
    }
    if (!system.PathExists(path)) {
        return true;
    }
    const Answer answer = desktop.ShowMessage(question, texts::Confirmation, Buttons::OkCancel, Icon::None);
    YieldToUi();
    if (answer != Answer::Ok) {
        system.SetAttributes(path, attributes::System | attributes::Hidden | attributes::ReadOnly);
        return false;
    }
    system.SetAttributes(path, attributes::Normal);
    return true;
}

// The backup's path, "" without one.
std::string WriteTarget(System& system, const std::string& path,
                        const std::function<void(const std::string&)>& write) {
    std::string backup = ReplaceSystemHostsFile(system, path, write);
    YieldToUi();
    if (!system.SetAttributes(path, attributes::System | attributes::ReadOnly)) {
        throw AttributeError();
    }
    YieldToUi();
    return backup;
}

}  // namespace

bool AcceptReplaceOptions(WorkingData& data, Desktop& desktop) {
    if (data.LoadCount == 0) {
        desktop.ShowMessage(texts::ReplaceNeedsLoad, texts::AppTitle, Buttons::Ok, Icon::None);
        return false;
    }
    desktop.ShowOptionsDialog(data);
    YieldToUi();
    return data.OptionsAccepted;
}

std::optional<std::string> ReplaceHostsWith(WorkingData& data, System& system, Desktop& desktop,
                                            std::string_view question,
                                            const std::function<void(const std::string&)>& write) {
    const std::string path = HostsPathFor(system.GetSystemDir());
    if (!PrepareTarget(system, desktop, path, question)) {
        RefreshLockCaption(system, desktop, data.HostsPath);
        return std::nullopt;
    }
    std::string backup;
    try {
        backup = WriteTarget(system, path, write);
    } catch (const std::bad_alloc&) {
        RefreshLockCaption(system, desktop, data.HostsPath);
        ShowOutOfMemory(desktop);
        return std::nullopt;
    } catch (const std::exception& error) {
        RefreshLockCaption(system, desktop, data.HostsPath);
        ShowSaveFailure(desktop, error);
        if (IsAccessDenied(error)) {
            desktop.ShowMessage(texts::AdministratorHint, texts::AppTitle, Buttons::Ok, Icon::Information);
        }
        return std::nullopt;
    }
    RefreshLockCaption(system, desktop, data.HostsPath);
    return backup;
}

void ReplaceHostsFile(WorkingData& data, System& system, Desktop& desktop) {
    if (!AcceptReplaceOptions(data, desktop)) {
        return;
    }
    const auto written =
        ReplaceHostsWith(data, system, desktop, texts::ReallyReplace, [&](const std::string& target) {
            WriteHostsFromArray(target, data.DomainArray, data.AddWwwLines, data.RedirectAddress,
                                system.NowText(), data.CompactLines);
        });
    if (!written) {
        return;
    }
    desktop.ShowMessage(texts::HostsReplaced, texts::AppTitle, Buttons::Ok, Icon::None);
    system.FlushDnsCache();
}

void ShowHostsReplaced(System& system, Desktop& desktop, std::string_view firstLine,
                       const std::string& backup) {
    const bool flushed = system.FlushDnsCache();
    std::string text(firstLine);
    if (!backup.empty()) {
        text.append("\n").append(texts::OldFileKeptIn).append(backup);
    }
    if (!flushed) {
        text.append("\n").append(texts::DnsNotFlushed);
    }
    desktop.ShowMessage(text, texts::AppTitle, Buttons::Ok, Icon::None);
}
