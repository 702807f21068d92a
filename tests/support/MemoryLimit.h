#pragma once

#include <cstdint>

#include "core/MemoryLimit.h"

// For one scope, allocations fail once `bytes` more than are in use now would be in use.
class ScopedMemoryLimit {
public:
    explicit ScopedMemoryLimit(uint64_t bytes) { memory::faults::FailAllocationsBeyond(bytes); }
    ~ScopedMemoryLimit() { memory::faults::Reset(); }
    ScopedMemoryLimit(const ScopedMemoryLimit&) = delete;
    ScopedMemoryLimit& operator=(const ScopedMemoryLimit&) = delete;
};
