/*
 * Implements Desktop over the main window and the dialogs: short requests are forwarded inline,
 * while those that open or destroy windows are in the source file. It refers to the data and the
 * main window without owning them, so both must outlive it.
 */
#pragma once

// What the commands ask of the windows, done with the real ones.

#include <memory>

#include "core/WorkingData.h"
#include "ui/Desktop.h"
#include "ui/win32/LoadingWindow.h"
#include "ui/win32/MainWindow.h"

class Win32Desktop : public Desktop {
public:
    Win32Desktop(WorkingData& data, MainWindow& main) : data_(data), main_(main) {}

    Answer ShowMessage(std::string_view text, std::string_view title, Buttons buttons, Icon icon) override;
    std::string ShowOpenDialog(std::string_view description, std::string_view pattern) override;
    std::string ShowSaveDialog(std::string_view description, std::string_view pattern) override;
    void ShowOptionsDialog(WorkingData& data) override;
    std::optional<size_t> ShowRestoreDialog(const std::vector<RestoreRow>& rows) override;
    void ShowLoadingWindow() override;
    void CloseLoadingWindow() override;
    void SetStatusText(std::string_view text) override { main_.SetStatus(text); }
    std::string GetStatusText() override { return main_.Status(); }
    void EnableControl(Control control) override { main_.Enable(control); }
    void SetMainInput(bool enabled) override { main_.SetInput(enabled); }
    void SetMainVisible(bool visible) override { main_.SetVisible(visible); }
    void SetLockCaption(std::string_view caption) override { main_.SetLockCaption(caption); }
    std::string GetLockCaption() override { return main_.LockCaption(); }
    void ListsChanged() override { main_.RefreshLists(); }
    void EndProgram() override;

private:
    // Given to the loading window only; the options dialog works on the data passed to its own
    // call.
    WorkingData& data_;
    MainWindow& main_;
    // Null while no loading window is held; whatever it holds is destroyed with this object.
    std::unique_ptr<LoadingWindow> loading_;
};
