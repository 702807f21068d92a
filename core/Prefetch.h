#pragma once

// Asks the processor to start fetching the memory at the address, so that a later read of it
// does not wait. A hint only: it changes no result, and where the compiler offers no way to ask
// it does nothing.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__i386__) && !defined(__SSE__)
// The 32-bit build targets every i686, including processors without the prefetch instructions,
// so the compiler drops __builtin_prefetch there. Every processor with SSE has them.
#include "core/ProcessorFeatures.h"
namespace prefetch_detail {
inline const bool g_hasPrefetch = ProcessorHasSse();
}  // namespace prefetch_detail
inline void PrefetchForRead(const void* address) {
    if (prefetch_detail::g_hasPrefetch) {
        __asm__("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
    }
}
#elif defined(__GNUC__) || defined(__clang__)
inline void PrefetchForRead(const void* address) { __builtin_prefetch(address, 0, 3); }
#elif defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64))
#include <xmmintrin.h>
inline void PrefetchForRead(const void* address) {
    _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
}
#else
inline void PrefetchForRead(const void*) {}
#endif
