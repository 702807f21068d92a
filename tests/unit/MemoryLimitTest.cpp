#include <gtest/gtest.h>

#include <new>
#include <string>

#include "core/WorkingData.h"
#include "tests/support/MemoryLimit.h"

namespace {

std::string Host(int i) { return "host" + std::to_string(i) + ".example"; }

void AddHosts(EntryList& list, int from, int to) {
    for (int i = from; i < to; ++i) {
        ASSERT_TRUE(list.Add(Host(i), i % 3 == 0 ? " # note" : "", "10.0.0." + std::to_string(i % 250)));
    }
}

}  // namespace

TEST(MemoryLimit, AnAllocationPastTheLimitFailsAndLaterOnesWithinItSucceed) {
    ScopedMemoryLimit limit(1 << 20);
    memory::Vector<char> fits(1 << 19);
    EXPECT_THROW(memory::Vector<char>(1 << 20), std::bad_alloc);
    fits = memory::Vector<char>();
    EXPECT_NO_THROW(memory::Vector<char>(1 << 20));
}

// The entries added after the mark go, their keys can be added again, and every earlier entry is
// still found with its fields, through index growth and many distinct addresses.
TEST(EntryList, RollBackRemovesTheEntriesAddedSinceTheMark) {
    EntryList list;
    AddHosts(list, 0, 3000);
    const EntryList::Mark mark = list.GetMark();
    AddHosts(list, 3000, 70000);
    list.RollBack(mark);
    ASSERT_EQ(list.Count(), 3000);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(list.Contains(Host(i))) << i;
        ASSERT_EQ(list.Item(i + 1).Domaine, Host(i));
        ASSERT_EQ(list.Item(i + 1).Redirection, "10.0.0." + std::to_string(i % 250));
    }
    for (int i = 3000; i < 70000; ++i) {
        ASSERT_FALSE(list.Contains(Host(i))) << i;
    }
    AddHosts(list, 3000, 4000);
    EXPECT_EQ(list.Item(4000).Domaine, Host(3999));
    EXPECT_EQ(list.Item(3500).Description, "");
    EXPECT_EQ(list.Item(3502).Description, " # note");
}

TEST(EntryList, AnAddThatRunsOutOfMemoryAddsNothing) {
    EntryList list;
    AddHosts(list, 0, 100);
    int added = 100;
    {
        ScopedMemoryLimit limit(1 << 20);
        try {
            for (;; ++added) {
                list.Add(Host(added), "", "127.0.0.1");
            }
        } catch (const std::bad_alloc&) {
        }
    }
    EXPECT_EQ(list.Count(), added);
    EXPECT_FALSE(list.Contains(Host(added)));
    EXPECT_TRUE(list.Add(Host(added), "", "127.0.0.1"));
}

TEST(TextArray, RollBackRemovesTheElementsAppendedSinceTheMark) {
    TextArray array;
    array.Set(0, "first.example");
    const TextArray::Mark mark = array.GetMark();
    for (int i = 0; i < 100000; ++i) {
        array.Append(Host(i));
    }
    array.RollBack(mark);
    ASSERT_EQ(array.UBound(), 0);
    EXPECT_EQ(array.Get(0), "first.example");
    array.Append("second.example");
    EXPECT_EQ(array.Get(1), "second.example");

    TextArray cleared;
    cleared.Erase();
    const TextArray::Mark clearedMark = cleared.GetMark();
    cleared.Append("a.example");
    cleared.RollBack(clearedMark);
    EXPECT_FALSE(cleared.IsAllocated());
}

TEST(TextArray, GrowingPastTheLimitLeavesTheArrayAsItWas) {
    TextArray array;
    array.RedimPreserve(9);
    array.Set(9, "last.example");
    ScopedMemoryLimit limit(1 << 20);
    EXPECT_THROW(array.RedimPreserve(1 << 20), std::bad_alloc);
    EXPECT_EQ(array.UBound(), 9);
    EXPECT_EQ(array.Get(9), "last.example");
}
