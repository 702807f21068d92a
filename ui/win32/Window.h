#pragma once

// The base of the program's windows: it ties a window to its object at creation, lets each
// window give every message its own member function, and catches every exception at the window
// procedure, so that none unwinds into Windows.

#include <windows.h>

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND Handle() const { return handle_; }

protected:
    static void RegisterClassOnce(const char* className, HICON icon);
    bool Create(const char* className, DWORD exStyle, const char* title, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU menu);
    // A top-level window without owner whose client area has this size in twips at the DPI,
    // centred on the screen; its class is registered on first use.
    bool CreateCentredOnScreen(const char* className, DWORD exStyle, const char* title, DWORD style,
                               int clientWidthTwips, int clientHeightTwips, int dpi);

    // One message; the default is the system's own handling.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcA(handle_, message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND handle_ = nullptr;
};
