#pragma once
// What the processor offers beyond the instructions the 32-bit build is compiled for.

// The 32-bit build targets every i686, including processors without SSE, so code that uses SSE or
// SSE2 there asks first; the answer is read once, when the program starts. A 64-bit processor
// always has both.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__i386__)
#include <cpuid.h>
namespace processor_detail {
inline unsigned FeatureBits() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 ? edx : 0;
}
inline const unsigned g_featureBits = FeatureBits();
}  // namespace processor_detail
inline bool ProcessorHasSse() { return (processor_detail::g_featureBits & bit_SSE) != 0; }
inline bool ProcessorHasSse2() { return (processor_detail::g_featureBits & bit_SSE2) != 0; }
#elif defined(__x86_64__) || defined(_M_X64)
inline bool ProcessorHasSse() { return true; }
inline bool ProcessorHasSse2() { return true; }
#else
inline bool ProcessorHasSse() { return false; }
inline bool ProcessorHasSse2() { return false; }
#endif
