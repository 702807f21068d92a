#pragma once
// The project's assertion, for the invariants of the code's own that a comment states (ranges in
// order, a name withdrawn while it is the last filed): never for input, which every path handles.
// On in the native, sanitizer and fuzz builds, where the tests run; off in the release (the Win32
// program and its Release build), where VORNAK_ASSERT evaluates nothing. A failed assertion names
// the condition and its place and aborts.

#if defined(VORNAK_ASSERTIONS)
#include <cstdio>
#include <cstdlib>

namespace assertion_detail {
[[noreturn]] inline void Fail(const char* condition, const char* file, int line) noexcept {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}
}  // namespace assertion_detail

#define VORNAK_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::assertion_detail::Fail(#condition, __FILE__, __LINE__))
#else
// The condition stays an unevaluated operand, so that what only it uses still counts as used.
#define VORNAK_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif
