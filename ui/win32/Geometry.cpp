// Twips to pixels, child controls at their places, windows centred on the screen.

#include "ui/win32/Geometry.h"

#include <commctrl.h>

// Turns layout measures in twips into pixels at a window's DPI, then creates controls and sizes
// windows from them. The DPI found here is what callers pass to the other functions, so one
// window's parts keep one scale. A layout table's control first gets its class and styles from its
// kind, then goes through the general CreateChild.
int DpiOf(HWND window) {
    // GetDpiForWindow exists from Windows 10 1607 on; looked up at run time.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up once, on the first call; null on an older system, which leads to the screen's DPI
    // below.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr && window != nullptr) {
        // Zero means the handle was not a valid window; the screen's DPI serves then too.
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) {
            return static_cast<int>(dpi);
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

int MetricAt(int index, int dpi) {
    // GetSystemMetricsForDpi exists from Windows 10 1607 on; looked up at run time.
    using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto forDpi = reinterpret_cast<GetSystemMetricsForDpiFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetSystemMetricsForDpi")));
    if (forDpi != nullptr) {
        return forDpi(index, static_cast<UINT>(dpi));
    }
    return MulDiv(GetSystemMetrics(index), dpi, DpiOf(nullptr));
}

namespace {

HWND CreateAt(HWND parent, const char* className, const char* text, DWORD style, const RECT& r, int id,
              DWORD exStyle) {
    return CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                           nullptr);
}

}  // namespace

HWND CreateChild(HWND parent, const char* className, const char* text, DWORD style, const Twips& box, int dpi,
                 int id, DWORD exStyle) {
    return CreateAt(parent, className, text, style, ToPixels(box, dpi), id, exStyle);
}

HWND CreateChild(HWND parent, const ChildControl& control, int dpi) {
    return CreateChild(parent, control, ToPixels(control.box, dpi));
}

HWND CreateChild(HWND parent, const ChildControl& control, const RECT& place) {
    const char* className = "BUTTON";
    DWORD style = 0;
    switch (control.kind) {
        case ControlKind::PushButton:
            style = BS_PUSHBUTTON | WS_TABSTOP;
            break;
        case ControlKind::CheckBox:
            // Drawn from the dialog's state, never ticking itself: a change made by a rule is
            // never taken for a click.
            style = BS_CHECKBOX | WS_TABSTOP;
            break;
        case ControlKind::CentredLabel:
            className = "STATIC";
            style = SS_CENTER | SS_NOPREFIX;
            break;
        case ControlKind::Label:
            className = "STATIC";
            style = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
            break;
        case ControlKind::List:
            className = WC_LISTVIEWA;
            style = WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_EDITLABELS;
            break;
    }
    if (!control.enabledAtStart) {
        style |= WS_DISABLED;
    }
    const DWORD exStyle = control.kind == ControlKind::List ? WS_EX_CLIENTEDGE : 0;
    return CreateAt(parent, className, control.text, style, place, control.id, exStyle);
}

RECT OuterBounds(int clientWidthTwips, int clientHeightTwips, DWORD style, DWORD exStyle, bool menu,
                 int dpi) {
    RECT rect{0, 0, ToPixels(clientWidthTwips, dpi), ToPixels(clientHeightTwips, dpi)};
    // The frame grows outwards from the client area, so left and top usually turn negative; the
    // return moves the rectangle back to 0, 0.
    AdjustWindowRectEx(&rect, style, menu ? TRUE : FALSE, exStyle);
    return RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
}

RECT CentredOnScreen(RECT bounds) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // Half the spare room goes on each side: 800 wide in a work area from 0 to 1920 starts at 560.
    // A window wider than the area starts left of it.
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    return RECT{left, top, left + width, top + height};
}
