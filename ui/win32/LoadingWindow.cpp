#include "ui/win32/LoadingWindow.h"

#include <string>

#include "core/Text.h"
#include "core/Yield.h"
#include "ui/ControlIds.h"
#include "ui/Texts.h"
#include "ui/win32/Geometry.h"

namespace {

constexpr DWORD kStyle = WS_POPUP;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
constexpr UINT_PTR kTimer = 1;
constexpr UINT kTimerIntervalMs = 100;
constexpr Twips kTitle = {0, 120, 4575, 495};
constexpr Twips kCount = {480, 600, 3495, 255};

HWND MakeLabel(HWND parent, int id, const char* text, const Twips& box, int dpi, HFONT font) {
    HWND label = CreateChild(parent, "STATIC", text, SS_CENTER | SS_NOPREFIX, box, dpi, id);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return label;
}

}  // namespace

bool LoadingWindow::Show() {
    const int dpi = DpiOf(nullptr);
    if (!CreateCentredOnScreen(window_classes::Form3, kExStyle, "Form3", kStyle, 4695, 1005, dpi)) {
        return false;
    }
    titleFont_ = NamedFont("MS Sans Serif", 13.5, dpi);
    countFont_ = DialogFont(dpi);
    MakeLabel(Handle(), ids::LoadingLabel1, texts::Loading, kTitle, dpi, titleFont_.Get());
    count_ = MakeLabel(Handle(), ids::LoadingLabel2, "0 Entree", kCount, dpi, countFont_.Get());
    // The load step: one yield, then the timer starts.
    YieldToUi();
    SetTimer(Handle(), kTimer, kTimerIntervalMs, nullptr);
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(Handle());
    return true;
}

LRESULT LoadingWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            OnTimer();
            return 0;
        case WM_DESTROY:
            KillTimer(Handle(), kTimer);
            return 0;
        default:
            return Default(message, wParam, lParam);
    }
}

void LoadingWindow::OnTimer() {
    SetWindowTextA(count_, (Decimal(data_.ProgressCount) + " Entrees").c_str());
    UpdateWindow(count_);
    YieldToUi();
}
