#pragma once

// The control that holds a window's keyboard focus, kept while the window is inactive. The
// system's own handling of WM_ACTIVATE gives the focus to the window itself, where no key reaches
// a control (arrows, Return on a button), unlike a dialog's; so a window that comes back (after a
// message box, another program, a second activation right after it first showed) gives the focus
// back to the control that had it.

#include <windows.h>

class FocusKeeper {
public:
    // The control to focus when the window first becomes active.
    void Keep(HWND control) { control_ = control; }

    // WM_ACTIVATE of the window. True when it was handled here; false lets the system's handling
    // run (no control kept yet).
    bool OnActivate(HWND window, WPARAM wParam) {
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window, focus)) {
                control_ = focus;
            }
            return true;
        }
        if (control_ == nullptr || !IsWindow(control_) || !IsChild(window, control_)) {
            return false;
        }
        SetFocus(control_);
        return true;
    }

private:
    HWND control_ = nullptr;
};
