// The yield hook that lets the windows run their waiting messages during long work.

#include "core/Yield.h"

namespace yield_detail {
YieldHook g_hook = nullptr;
void* g_context = nullptr;
}  // namespace yield_detail

void SetYieldHook(YieldHook hook, void* context) {
    yield_detail::g_hook = hook;
    yield_detail::g_context = context;
}
