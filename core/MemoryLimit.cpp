// The count of the bytes in use that grow with the input, and the limit tests set on it.
//
// Worker threads allocate too (a load parses on several), so the count and the limit are atomic:
// a charge that would pass the limit fails without counting, whichever thread makes it.

#include "core/MemoryLimit.h"

#include <atomic>
#include <limits>

namespace memory {
namespace {
constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max();
std::atomic<uint64_t> g_inUse{0};
std::atomic<uint64_t> g_limit{kNone};
std::atomic<uint64_t> g_allocationsBeforeFailure{kNone};

// Counts down to the one allocation that fails; false for that one.
bool CountDownAllows() {
    uint64_t left = g_allocationsBeforeFailure.load(std::memory_order_relaxed);
    while (left != kNone) {
        if (g_allocationsBeforeFailure.compare_exchange_weak(left, left == 0 ? kNone : left - 1,
                                                             std::memory_order_relaxed)) {
            return left != 0;
        }
    }
    return true;
}
}  // namespace

void Charge(size_t bytes) {
    if (!CountDownAllows()) {
        throw std::bad_alloc();
    }
    const uint64_t limit = g_limit.load(std::memory_order_relaxed);
    uint64_t inUse = g_inUse.load(std::memory_order_relaxed);
    do {
        if (bytes > limit - inUse) {
            throw std::bad_alloc();
        }
    } while (!g_inUse.compare_exchange_weak(inUse, inUse + bytes, std::memory_order_relaxed));
}

void Release(size_t bytes) noexcept { g_inUse.fetch_sub(bytes, std::memory_order_relaxed); }

namespace faults {
void FailAllocationsBeyond(uint64_t bytes) {
    const uint64_t inUse = g_inUse.load(std::memory_order_relaxed);
    g_limit.store(bytes > kNone - inUse ? kNone : inUse + bytes, std::memory_order_relaxed);
}

void FailOneAllocationAfter(uint64_t count) {
    g_allocationsBeforeFailure.store(count, std::memory_order_relaxed);
}

bool OneAllocationFailed() { return g_allocationsBeforeFailure.load(std::memory_order_relaxed) == kNone; }

void Reset() {
    g_limit.store(kNone, std::memory_order_relaxed);
    g_allocationsBeforeFailure.store(kNone, std::memory_order_relaxed);
}
}  // namespace faults

}  // namespace memory
