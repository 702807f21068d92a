// The flow the two menu loads share.

#include "ui/MenuLoadFlow.h"

#include <exception>
#include <new>
#include <string>

#include "core/Yield.h"
#include "ui/AttributeError.h"
#include "ui/ListsCountStatus.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"

namespace {

// 100 times: yield, sleep 10 ms, yield. At least a second, during which windows keep painting.
void Pause(System& system) {
    for (int i = 0; i < 100; ++i) {
        YieldToUi();
        system.Sleep(10);
        YieldToUi();
    }
}

void MenuLoadEndSteps(WorkingData& data, Desktop& desktop) {
    desktop.SetMainInput(true);
    if (data.BlockList.Count() + data.RedirectList.Count() >= 1) {
        desktop.EnableControl(Control::SaveAs);
        desktop.EnableControl(Control::ExportDom);
        desktop.EnableControl(Control::RemplacerHosts);
    }
}

}  // namespace

void LoadFromMenu(WorkingData& data, System& system, Desktop& desktop, MenuReader reader,
                  bool pauseBeforeClosing, const std::string& givenFile) {
    desktop.SetMainInput(false);
    bool hidden = false;
    bool loading = false;
    const std::string statusBefore = desktop.GetStatusText();
    bool outOfMemory = false;
    try {
        data.PathA =
            givenFile.empty() ? desktop.ShowOpenDialog(texts::TextFiles, texts::TextPattern) : givenFile;
        YieldToUi();
        if (!data.PathA.empty()) {
            desktop.SetMainVisible(false);
            hidden = true;
            YieldToUi();
            desktop.ShowLoadingWindow();
            loading = true;
            YieldToUi();
            if (givenFile.empty()) {
                ClearAttributesBeforeReading(system, data.PathA);
            }
            desktop.SetStatusText(texts::Loading);
            reader(data, data.PathA);
            desktop.ListsChanged();
            ++data.LoadCount;
            ShowListsCount(data, desktop);
            if (pauseBeforeClosing) {
                Pause(system);
                desktop.EnableControl(Control::Command2);
                desktop.CloseLoadingWindow();
            } else {
                desktop.EnableControl(Control::Command2);
                desktop.CloseLoadingWindow();
                Pause(system);
            }
            loading = false;
            YieldToUi();
            desktop.SetMainVisible(true);
            hidden = false;
        }
    } catch (const std::exception& failure) {
        outOfMemory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
        if (outOfMemory) {
            desktop.SetStatusText(statusBefore);
        }
        desktop.ListsChanged();
        if (loading) {
            desktop.CloseLoadingWindow();
        }
        if (hidden) {
            desktop.SetMainVisible(true);
        }
    }
    if (outOfMemory) {
        ShowOutOfMemory(desktop);
    }
    MenuLoadEndSteps(data, desktop);
}
