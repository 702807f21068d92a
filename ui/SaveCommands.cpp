#include <exception>
#include <new>

#include "core/TextFile.h"
#include "core/Yield.h"
#include "ui/MainCommands.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"
#include "writers/HostsWriter.h"
#include "writers/NameWriters.h"

// The four save commands share one flow: guard, options, save dialog, overwrite question, write,
// confirmation. From the save dialog on, any failure shows the failure message (running out of
// memory its own); the writers replace a file only once it is complete, so a failure leaves the
// chosen file as it was.

bool MainCommands::GuardLoaded(const char* message) {
    if (data_.LoadCount != 0) {
        return true;
    }
    desktop_.ShowMessage(message, texts::AppTitle, Buttons::Ok, Icon::None);
    return false;
}

bool MainCommands::AskOptions() {
    desktop_.ShowOptionsDialog(data_);
    YieldToUi();
    return data_.OptionsAccepted;
}

// The save dialog and the overwrite question; "" when the user chose nothing or declined.
std::string MainCommands::ChooseTarget() {
    const std::string path = desktop_.ShowSaveDialog(texts::TextFiles, texts::TextPattern);
    if (path.empty() || !system_.PathExists(path)) {
        return path;
    }
    if (desktop_.ShowMessage(texts::FileExists, texts::Confirmation, Buttons::OkCancel, Icon::None) !=
        Answer::Ok) {
        return {};
    }
    // Read-only, hidden and system go, so that the writer can replace the file.
    system_.SetAttributes(path, attributes::Normal);
    return path;
}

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
    } catch (const std::exception&) {
        desktop_.ShowMessage(texts::SaveFailed, texts::AppTitle, Buttons::Ok, Icon::Critical);
        return;
    }
    desktop_.ShowMessage(texts::FileSaved, texts::AppTitle, Buttons::Ok, Icon::None);
}

void MainCommands::SaveListsAsHosts() {
    Save({.guard = true, .options = true}, [this](const std::string& target) {
        YieldToUi();
        WriteHostsFromLists(data_, target, data_.AddWwwLines, data_.RedirectAddress, system_.NowText());
        YieldToUi();
    });
}

void MainCommands::ExportListNames() {
    Save({.yieldFirst = true}, [this](const std::string& target) {
        YieldToUi();
        ExportDomainsFromList(data_, target);
        YieldToUi();
    });
}

void MainCommands::SaveArrayAsHosts() {
    Save({.guard = true, .options = true}, [this](const std::string& target) {
        YieldToUi();
        WriteHostsFromArray(target, data_.DomainArray, data_.AddWwwLines, data_.RedirectAddress,
                            system_.NowText());
        YieldToUi();
    });
}

// A line that cannot be written fails the whole save, which then leaves the file as it was.
void MainCommands::SaveArrayNames() {
    Save({.guard = true}, [this](const std::string& target) {
        OutputTextFile file = OpenForOutput(target);
        WriteDomainNameLines(file, data_.DomainArray);
    });
}
