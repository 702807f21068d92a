#pragma once

#include "core/WorkingData.h"
#include "ui/LoadingWindowSteps.h"
#include "ui/win32/GdiFont.h"
#include "ui/win32/Window.h"

// Form3: the borderless window that stands in for the hidden main window while a file loads.
// It draws what ui/LoadingWindowSteps decides: every 100 ms, how many entries the running reader
// has tried to add.
class LoadingWindow : public Window, private LoadingWindowView {
public:
    explicit LoadingWindow(const WorkingData& data) : data_(data) {}

    // Created afresh for each load, centred on the screen, without owner or taskbar button.
    bool Show();

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ShowCount(std::string_view text) override;
    void StartTimer() override;

    const WorkingData& data_;
    GdiFont titleFont_;
    GdiFont countFont_;
    HWND count_ = nullptr;
};
