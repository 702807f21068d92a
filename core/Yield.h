#pragma once

// Lets the window system run the messages that are waiting (repaints, timer ticks), then goes on.
// Readers, loops and commands call it where the program yields. The Win32 layer installs its
// message pump as the hook; natively there is none, and a yield is one predictable branch.
//
// Named YieldToUi because <windows.h> defines a function-like macro Yield().
using YieldHook = void (*)(void* context);

void SetYieldHook(YieldHook hook, void* context);

namespace yield_detail {
extern YieldHook g_hook;
extern void* g_context;
}  // namespace yield_detail

inline void YieldToUi() {
    if (yield_detail::g_hook != nullptr) {
        yield_detail::g_hook(yield_detail::g_context);
    }
}
