// Tests of the growable array of records in fixed blocks.

#include "core/ChunkedArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "tests/support/MemoryLimit.h"

namespace {

// Growing that fails for memory leaves the array as it was; it grows later all the same, and
// drops the records past a smaller size.
TEST(ChunkedArray, GrowingPastTheLimitLeavesTheArrayAsItWas) {
    ChunkedArray<uint64_t, 10> array;
    array.resize(10, 0);
    array[9] = 99;
    {
        ScopedMemoryLimit limit(1 << 20);
        EXPECT_THROW(array.resize(1 << 20, 0), std::bad_alloc);
    }
    ASSERT_EQ(array.size(), 10u);
    EXPECT_EQ(array[9], 99u);
    array.resize(3000, 7);
    EXPECT_EQ(array[9], 99u);
    EXPECT_EQ(array[2999], 7u);
    array.truncate(10);
    EXPECT_EQ(array.size(), 10u);
    EXPECT_EQ(array[9], 99u);
}

}  // namespace
