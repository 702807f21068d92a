#pragma once
// The threads of a pass over the domain array: the sort and the de-duplication pass.

#include <cstddef>

#include "core/ThreadCount.h"

// Below this many elements a sort or a de-duplication pass takes a few milliseconds: starting
// threads would not pay.
inline constexpr size_t kPassThreadsFrom = size_t{1} << 17;

inline unsigned PassThreads(size_t elements) {
    return ThreadsFor(ThreadJob{.items = elements, .threadsFrom = kPassThreadsFrom});
}
