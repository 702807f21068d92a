#pragma once

#include "core/WorkingData.h"
#include "ui/win32/GdiFont.h"
#include "ui/win32/Window.h"

// Form3: the borderless window that stands in for the hidden main window while a file loads.
// Every 100 ms it shows how many entries the running reader has tried to add.
class LoadingWindow : public Window {
public:
    explicit LoadingWindow(const WorkingData& data) : data_(data) {}

    // Created afresh for each load, centred on the screen, without owner or taskbar button.
    bool Show();

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer();

    const WorkingData& data_;
    GdiFont titleFont_;
    GdiFont countFont_;
    HWND count_ = nullptr;
};
