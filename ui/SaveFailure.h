#pragma once

// The failure message of every command that writes a file. When the replace step had moved the
// old file aside and nothing could put a file back under its name, a second line names the file
// that holds the old content, so that the user can give it its name again. When an in-place write
// of the hosts file left it torn, a second line says that the next start repairs it.

#include <exception>
#include <string>

#include "os/FileError.h"
#include "system/InPlaceWrite.h"
#include "ui/Desktop.h"
#include "ui/Texts.h"

inline void ShowSaveFailure(Desktop& desktop, const std::exception& error) {
    std::string text = texts::SaveFailed;
    if (const auto* lost = dynamic_cast<const TargetMovedAside*>(&error)) {
        text += '\n';
        text += texts::OldContentKeptIn;
        text += lost->Aside();
    } else if (dynamic_cast<const HostsRepairDue*>(&error) != nullptr) {
        text += '\n';
        text += texts::HostsRepairedAtNextStart;
    }
    desktop.ShowMessage(text, texts::AppTitle, Buttons::Ok, Icon::Critical);
}
