// Tests of the pool that keeps the lists' and arrays' texts.

#include "core/StringPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Text.h"

namespace {

// A counted text's length takes one byte below 255 and five bytes from there: texts on both sides
// of that edge, and a long one, come back whole from their reference alone, in lower case when
// stored so, and a roll-back frees them (the next text lands where the first of them did).
TEST(StringPool, CountedTextsOnBothSidesOfTheShortLengthEdgeComeBackWhole) {
    StringPool pool;
    pool.StoreCounted("before.example");
    const StringPool::Mark mark = pool.GetMark();
    const std::vector<size_t> lengths = {1, 127, 128, 254, 255, 256, 70000};
    std::vector<StringPool::Ref> refs;
    for (const size_t length : lengths) {
        const std::string text = std::string(length - 1, 'A') + "b";
        refs.push_back(length % 2 == 0 ? pool.StoreCountedLowerCase(text) : pool.StoreCounted(text));
    }
    for (size_t index = 0; index < lengths.size(); ++index) {
        const std::string text = std::string(lengths[index] - 1, 'A') + "b";
        EXPECT_EQ(pool.GetCounted(refs[index]), lengths[index] % 2 == 0 ? LowerAscii(text) : text)
            << lengths[index];
    }
    pool.RollBack(mark);
    EXPECT_EQ(pool.StoreCounted("after.example"), refs[0]);
    EXPECT_EQ(pool.GetCounted(refs[0]), "after.example");
}

}  // namespace
