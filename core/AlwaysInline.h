#pragma once
// For the few functions of a reader's inner loop that must be inlined where they are used: out of
// line, a function that returns a line's views passes them through memory, line after line, and
// the loop waits on each. The compilers' heuristics may leave such a function out of line once
// the loop around it grows, so these say it outright.

#if defined(__GNUC__) || defined(__clang__)
#define VORNAK_ALWAYS_INLINE __attribute__((always_inline)) inline
#elif defined(_MSC_VER)
#define VORNAK_ALWAYS_INLINE __forceinline
#else
#define VORNAK_ALWAYS_INLINE inline
#endif
