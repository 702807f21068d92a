// The fonts of the windows at their DPI.

#include "ui/win32/GdiFont.h"

#include <cmath>

// Builds fonts for a window's DPI and hands them to the window and its children. Where the user's
// settings cannot be read, a fixed named font stands in. Windows only borrow the handle, so the
// GdiFont has to outlive their use of it.
GdiFont DialogFont(int dpi) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return NamedFont("MS Shell Dlg", 8, dpi);
    }
    LOGFONTA font = metrics.lfMessageFont;
    // The settings give the height at the screen's DPI; scale it to this window's.
    HDC screen = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    font.lfHeight = MulDiv(font.lfHeight, dpi, screenDpi > 0 ? screenDpi : 96);
    return GdiFont(CreateFontIndirectA(&font));
}

GdiFont NamedFont(const char* face, double points, int dpi) {
    LOGFONTA font{};
    // Negative means character height, without internal leading: 8 points at 96 DPI give 10.67, so
    // -11.
    font.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // Cuts a longer name to 31 characters and its NUL.
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return GdiFont(CreateFontIndirectA(&font));
}

namespace {
BOOL CALLBACK SetChildFont(HWND child, LPARAM font) {
    SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}
}  // namespace

void ApplyFont(HWND window, HFONT font) {
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EnumChildWindows(window, SetChildFont, reinterpret_cast<LPARAM>(font));
}
