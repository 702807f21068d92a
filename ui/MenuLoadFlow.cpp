// The flow the two menu loads share: the main window hides behind the loading window while a
// reader fills the lists; the end steps enable the menu's save items, and the replace of the hosts
// file from the lists, once the lists hold rows.

#include <exception>
#include <new>
#include <string>

#include "core/Text.h"
#include "core/Yield.h"
#include "ui/AttributeError.h"
#include "ui/MainCommands.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"

// The two menu loads: the main window hides behind the loading window while the reader runs.
// Opening a hosts file keeps the loading window, with its final count, through the pause; loading
// a name list closes it first. A file given (the system hosts file) is read as it is: no dialog,
// and its attributes, which the replace sets on purpose, stay. A cancel or a failure ends quietly,
// but for running out of memory: the reader has then undone its adds, the status line returns to
// what it said, and a message says why nothing was loaded.
void MainCommands::LoadFromMenu(MenuReader reader, bool pauseBeforeClosing, const std::string& givenFile) {
    desktop_.SetMainInput(false);
    bool hidden = false;
    bool loading = false;
    const std::string statusBefore = desktop_.GetStatusText();
    bool outOfMemory = false;
    try {
        data_.PathA =
            givenFile.empty() ? desktop_.ShowOpenDialog(texts::TextFiles, texts::TextPattern) : givenFile;
        YieldToUi();
        if (!data_.PathA.empty()) {
            desktop_.SetMainVisible(false);
            hidden = true;
            YieldToUi();
            desktop_.ShowLoadingWindow();
            loading = true;
            YieldToUi();
            if (givenFile.empty()) {
                ClearAttributesBeforeReading(system_, data_.PathA);
            }
            desktop_.SetStatusText(texts::Loading);
            reader(data_, data_.PathA);
            desktop_.ListsChanged();
            ++data_.LoadCount;
            ShowListsCount();
            if (pauseBeforeClosing) {
                Pause();
                desktop_.EnableControl(Control::Command2);
                desktop_.CloseLoadingWindow();
            } else {
                desktop_.EnableControl(Control::Command2);
                desktop_.CloseLoadingWindow();
                Pause();
            }
            loading = false;
            YieldToUi();
            desktop_.SetMainVisible(true);
            hidden = false;
        }
    } catch (const std::exception& failure) {
        outOfMemory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
        if (outOfMemory) {
            desktop_.SetStatusText(statusBefore);
        }
        desktop_.ListsChanged();
        if (loading) {
            desktop_.CloseLoadingWindow();
        }
        if (hidden) {
            desktop_.SetMainVisible(true);
        }
    }
    if (outOfMemory) {
        ShowOutOfMemory(desktop_);
    }
    MenuLoadEndSteps();
}

void MainCommands::MenuLoadEndSteps() {
    desktop_.SetMainInput(true);
    if (data_.BlockList.Count() + data_.RedirectList.Count() >= 1) {
        desktop_.EnableControl(Control::SaveAs);
        desktop_.EnableControl(Control::ExportDom);
        desktop_.EnableControl(Control::RemplacerHosts);
    }
}
