#pragma once

// For the tests that make the program's windows in their own process.

#include <windows.h>
// Needs the types of windows.h first.
#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>

inline void InitCommonControlsOnce() {
    static const bool done = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)done;
}

inline std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Runs show(), which shows a window modally, and inside(window) from a timer inside its modal loop
// once the top-level window of this class and title is there; inside must see that it closes.
class WhileModal {
public:
    WhileModal(const char* className, const char* title, std::function<void(HWND)> inside,
               const std::function<void()>& show)
        : className_(className), title_(title), inside_(std::move(inside)) {
        InitCommonControlsOnce();
        waiting_ = this;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, Tick);
        show();
        KillTimer(nullptr, timer);
        waiting_ = nullptr;
    }
    WhileModal(const WhileModal&) = delete;
    WhileModal& operator=(const WhileModal&) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        HWND window = waiting_ != nullptr ? FindWindowA(waiting_->className_, waiting_->title_) : nullptr;
        if (window == nullptr) {
            return;
        }
        KillTimer(nullptr, timer);
        const auto inside = std::move(waiting_->inside_);
        waiting_ = nullptr;
        inside(window);
    }

    static inline WhileModal* waiting_ = nullptr;
    const char* className_;
    const char* title_;
    std::function<void(HWND)> inside_;
};
