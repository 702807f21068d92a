// Tests of the entry lists: rows in the order they were added, one per key, and their roll-back.

#include "core/EntryList.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/MemoryLimit.h"
#include "tests/support/PartThreads.h"

namespace {

std::string Host(int i) { return "host" + std::to_string(i) + ".example"; }

void AddHosts(EntryList& list, int from, int to) {
    for (int i = from; i < to; ++i) {
        ASSERT_TRUE(list.Add(Host(i), i % 3 == 0 ? " # note" : "", "10.0.0." + std::to_string(i % 250)));
    }
}

TEST(EntryList, RefusesASecondEntryWithTheSameKeyInAnyCase) {
    EntryList list;
    EXPECT_TRUE(list.Add("ads.example", " # first", "127.0.0.1"));
    EXPECT_FALSE(list.Add("ads.example", " # second", "0.0.0.0"));
    EXPECT_FALSE(list.Add("ADS.Example", "", "10.0.0.5"));
    ASSERT_EQ(list.Count(), 1);
    const HostEntry entry = list.Item(1);
    EXPECT_EQ(entry.Domaine, "ads.example");
    EXPECT_EQ(entry.Description, " # first");
    EXPECT_EQ(entry.Redirection, "127.0.0.1");
}

TEST(EntryList, NeverAddsAnEmptyName) {
    EntryList list;
    EXPECT_FALSE(list.Add("", " # note", "127.0.0.1"));
    EXPECT_EQ(list.Count(), 0);
}

// Many entries: insertion order is kept, every key is found, and views stay valid as the list grows.
TEST(EntryList, KeepsOrderAndViewsThroughGrowth) {
    EntryList list;
    ASSERT_TRUE(list.Add("first.example", "", "0.0.0.0"));
    const HostEntry first = list.Item(1);
    constexpr int kCount = 200000;
    for (int i = 2; i <= kCount; ++i) {
        ASSERT_TRUE(list.Add("host" + std::to_string(i) + ".example", "", i % 2 ? "0.0.0.0" : "127.0.0.1"));
    }
    EXPECT_EQ(list.Count(), kCount);
    EXPECT_EQ(first.Domaine, "first.example");
    EXPECT_EQ(list.Item(54321).Domaine, "host54321.example");
    EXPECT_EQ(list.Item(54321).Redirection, "0.0.0.0");
    EXPECT_TRUE(list.Contains("HOST199999.EXAMPLE"));
    EXPECT_FALSE(list.Add("host777.example", "", "0.0.0.0"));
    EXPECT_THROW(list.Item(0), std::out_of_range);
    EXPECT_THROW(list.Item(kCount + 1), std::out_of_range);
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

// Names indexed on one thread per part, some or none of them then added (as when a load runs out
// of memory before its first commit): the roll-back removes both kinds, the earlier entries stay,
// and every name rolled back can be added again.
TEST(EntryList, RollBackRemovesNamesIndexedAheadOfTheirEntries) {
    for (const int added : {2500, 0}) {
        SCOPED_TRACE(added);
        EntryList list;
        AddHosts(list, 0, 1000);
        const EntryList::Mark mark = list.GetMark();
        std::vector<std::optional<IndexedName>> names(5000);
        FileOnePartAThread(1000, 6000, Host, [&](uint32_t hash, int i) {
            names[static_cast<size_t>(i - 1000)] = list.IndexName(hash, Host(i));
        });
        EXPECT_FALSE(list.IndexName(EntryList::KeyHash("HOST1000.example"), "HOST1000.example"));
        for (int i = 1000; i < 1000 + added; ++i) {
            ASSERT_TRUE(names[static_cast<size_t>(i - 1000)]);
            list.AddIndexed(*names[static_cast<size_t>(i - 1000)], "", "0.0.0.0");
        }
        ASSERT_EQ(list.Count(), 1000 + added);
        EXPECT_EQ(list.Item(1000 + added).Domaine, Host(999 + added));
        list.RollBack(mark);
        ASSERT_EQ(list.Count(), 1000);
        for (int i = 0; i < 6000; ++i) {
            ASSERT_EQ(list.Contains(Host(i)), i < 1000) << i;
        }
        EXPECT_EQ(list.Item(1000).Domaine, Host(999));
        AddHosts(list, 1000, 6000);
        EXPECT_EQ(list.Item(6000).Domaine, Host(5999));
    }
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

}  // namespace
