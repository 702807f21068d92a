#include "core/MemoryLimit.h"

#include <limits>

namespace memory {
namespace {
uint64_t g_inUse = 0;
uint64_t g_limit = std::numeric_limits<uint64_t>::max();
uint64_t g_allocationsBeforeFailure = std::numeric_limits<uint64_t>::max();
}  // namespace

void Charge(size_t bytes) {
    if (g_allocationsBeforeFailure != std::numeric_limits<uint64_t>::max() &&
        g_allocationsBeforeFailure-- == 0) {
        throw std::bad_alloc();
    }
    if (bytes > g_limit - g_inUse) {
        throw std::bad_alloc();
    }
    g_inUse += bytes;
}

void Release(size_t bytes) noexcept { g_inUse -= bytes; }

namespace faults {
void FailAllocationsBeyond(uint64_t bytes) {
    g_limit = bytes > std::numeric_limits<uint64_t>::max() - g_inUse ? std::numeric_limits<uint64_t>::max()
                                                                     : g_inUse + bytes;
}

void FailOneAllocationAfter(uint64_t count) { g_allocationsBeforeFailure = count; }

void Reset() {
    g_limit = std::numeric_limits<uint64_t>::max();
    g_allocationsBeforeFailure = std::numeric_limits<uint64_t>::max();
}
}  // namespace faults

}  // namespace memory
