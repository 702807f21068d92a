// The steps of the shared save flow that need no template: the guard, the options and the target.

#include <string>

#include "core/Yield.h"
#include "ui/MainCommands.h"
#include "ui/Texts.h"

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
