// Form3, the loading window, drawn with Win32.

#include "ui/win32/LoadingWindow.h"

#include <string>

#include "ui/ControlIds.h"
#include "ui/Texts.h"
#include "ui/win32/Geometry.h"

namespace {

// Builds a caption-less popup with two static labels, then leaves its behaviour to
// LoadLoadingWindow and TickLoadingWindow, which reach it through the LoadingWindowView calls.
// Show fills count_ before LoadLoadingWindow runs, since ShowCount writes to that label, and makes
// the window visible last. Each WM_TIMER then passes the working data to TickLoadingWindow.
constexpr DWORD kStyle = WS_POPUP;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
constexpr UINT_PTR kTimer = 1;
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
    // The labels only borrow these fonts: WM_SETFONT hands over no ownership, so both stay members
    // for as long as the labels draw with them.
    titleFont_ = NamedFont("MS Sans Serif", 13.5, dpi);
    countFont_ = DialogFont(dpi);
    MakeLabel(Handle(), ids::LoadingLabel1, texts::Loading, kTitle, dpi, titleFont_.Get());
    count_ = MakeLabel(Handle(), ids::LoadingLabel2, FirstCountText, kCount, dpi, countFont_.Get());
    LoadLoadingWindow(*this);
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(Handle());
    return true;
}

LRESULT LoadingWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            TickLoadingWindow(*this, data_);
            return 0;
        case WM_DESTROY:
            KillTimer(Handle(), kTimer);
            return 0;
        default:
            return Default(message, wParam, lParam);
    }
}

void LoadingWindow::StartTimer() { SetTimer(Handle(), kTimer, LoadingTickMs, nullptr); }

void LoadingWindow::ShowCount(std::string_view text) {
    SetWindowTextA(count_, std::string(text).c_str());
    // Paints at once; a busy load may not empty the message queue, which WM_PAINT waits for.
    UpdateWindow(count_);
}
