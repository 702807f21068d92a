// Tests of the memory count and its limit.

#include "core/MemoryLimit.h"

#include <gtest/gtest.h>

#include <new>

#include "tests/support/MemoryLimit.h"

namespace {

TEST(MemoryLimit, AnAllocationPastTheLimitFailsAndLaterOnesWithinItSucceed) {
    ScopedMemoryLimit limit(1 << 20);
    memory::Vector<char> fits(1 << 19);
    EXPECT_THROW(memory::Vector<char>(1 << 20), std::bad_alloc);
    fits = memory::Vector<char>();
    EXPECT_NO_THROW(memory::Vector<char>(1 << 20));
}

}  // namespace
