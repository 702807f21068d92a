// Tests of the working data: what a run starts with.

#include "core/WorkingData.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryList, ListsAreIndependent) {
    WorkingData data;
    EXPECT_TRUE(data.BlockList.Add("ads.example", "", "127.0.0.1"));
    EXPECT_TRUE(data.RedirectList.Add("ads.example", "", "10.0.0.5"));
}

TEST(TextArray, StartsWithOneEmptyElement) {
    const WorkingData data;
    for (const TextArray* array : {&data.DomainArray, &data.DuplicateArray, &data.ErrorArray}) {
        EXPECT_EQ(array->UBound(), 0);
        EXPECT_EQ(array->Get(0), "");
    }
}

}  // namespace
