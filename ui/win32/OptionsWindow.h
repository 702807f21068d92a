#pragma once

// Form2, "Options": draws the options dialog and forwards its clicks to the dialog's rules.
// Shown modally; created afresh and destroyed at each use.

#include "core/WorkingData.h"
#include "ui/OptionsDialog.h"
#include "ui/win32/FocusKeeper.h"
#include "ui/win32/GdiFont.h"
#include "ui/win32/Window.h"

class OptionsWindow : public Window {
public:
    explicit OptionsWindow(WorkingData& data) : data_(data) {}

    // Shows the dialog and returns once it has closed; meanwhile owner takes no input.
    static void ShowModal(HWND owner, WorkingData& data);

private:
    bool CreateCentred();
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam);
    void ShowBoxes();
    void Finish();

    WorkingData& data_;
    OptionsDialog dialog_;
    GdiFont font_;
    FocusKeeper focus_;
    bool done_ = false;
};
