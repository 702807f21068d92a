// The message loop and the yield hook.

#include "ui/win32/MessagePump.h"

#include <algorithm>
#include <vector>

#include "core/Yield.h"
#include "ui/YieldThrottle.h"

namespace message_pump {
namespace {

// The three loops here pass their messages through Dispatch, which tries dialog navigation first
// when the message's top-level window is in one shared list. Windows join that list when shown and
// leave it when destroyed. PumpWaiting and RunUntil can run inside another loop, so they post a
// quit request again for the loop outside them, until Run takes it and returns its code.
std::vector<HWND>& DialogWindows() {
    static std::vector<HWND> windows;
    return windows;
}

YieldThrottle g_throttle;

void YieldHook(void*) {
    if (g_throttle.Due(GetTickCount)) {
        PumpWaiting();
    }
}

}  // namespace

void InstallYieldHook() { SetYieldHook(YieldHook, nullptr); }

void AddDialogWindow(HWND window) { DialogWindows().push_back(window); }

void RemoveDialogWindow(HWND window) {
    auto& windows = DialogWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

void Dispatch(MSG& message) {
    if (message.hwnd != nullptr) {
        // The list holds top-level windows, while a key message names the focused control, so the
        // root is looked up first.
        const HWND root = GetAncestor(message.hwnd, GA_ROOT);
        const auto& windows = DialogWindows();
        if (std::find(windows.begin(), windows.end(), root) != windows.end() &&
            IsDialogMessageA(root, &message)) {
            return;
        }
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

void PumpWaiting() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PeekMessageA has already removed the request; unless posted again, the outer loop
            // would wait on.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Dispatch(message);
    }
}

void RunUntil(const bool& done) {
    MSG message;
    while (!done) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessageA gives 0 for a quit request and -1 for an error; an error ends the
            // program with code 0.
            PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 0);
            return;
        }
        Dispatch(message);
    }
}

int Run() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        Dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace message_pump
