// The steps of the shared save flow that need no template: the guard, the options and the target.

#include "ui/SaveFlow.h"

#include <string>

#include "core/Yield.h"
#include "ui/Texts.h"

bool GuardLoaded(const WorkingData& data, Desktop& desktop, const char* message) {
    if (data.LoadCount != 0) {
        return true;
    }
    desktop.ShowMessage(message, texts::AppTitle, Buttons::Ok, Icon::None);
    return false;
}

bool AskOptions(WorkingData& data, Desktop& desktop) {
    desktop.ShowOptionsDialog(data);
    YieldToUi();
    return data.OptionsAccepted;
}

std::string ChooseTarget(System& system, Desktop& desktop) {
    const std::string path = desktop.ShowSaveDialog(texts::TextFiles, texts::TextPattern);
    if (path.empty() || !system.PathExists(path)) {
        return path;
    }
    if (desktop.ShowMessage(texts::FileExists, texts::Confirmation, Buttons::OkCancel, Icon::None) !=
        Answer::Ok) {
        return {};
    }
    // Read-only, hidden and system go, so that the writer can replace the file.
    system.SetAttributes(path, attributes::Normal);
    return path;
}
