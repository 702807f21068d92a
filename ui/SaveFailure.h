#pragma once

// The failure message of every command that writes a file. When the replace step had moved the
// old file aside and nothing could put a file back under its name, a second line names the file
// that holds the old content, so that the user can give it its name again.

#include <exception>
#include <string>

#include "os/FileError.h"
#include "ui/Desktop.h"
#include "ui/Texts.h"

inline void ShowSaveFailure(Desktop& desktop, const std::exception& error) {
    std::string text = texts::SaveFailed;
    if (const auto* lost = dynamic_cast<const TargetMovedAside*>(&error)) {
        text += '\n';
        text += texts::OldContentKeptIn;
        text += lost->Aside();
    }
    desktop.ShowMessage(text, texts::AppTitle, Buttons::Ok, Icon::Critical);
}
