// Tests of the memory count and its limit.

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/FileError.h"
#include "core/OsFile.h"
#include "core/WorkingData.h"
#include "processing/Deduplicate.h"
#include "processing/QuickSortDomains.h"
#include "readers/DomainArrayLoader.h"
#include "readers/DomainListReader.h"
#include "readers/HostsReader.h"
#include "tests/support/ListDump.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/PartThreads.h"
#include "tests/support/TempDir.h"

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

namespace {

// Lines of equal width, so that where a block of the reader ends is known: "0.0.0.0 hNNNNNNN.example".
std::string HostsLines(int count) {
    std::string text;
    char line[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "0.0.0.0 h%07d.example\r\n", i);
        text += line;
    }
    return text;
}
constexpr size_t kHostsLineWidth = 26;

struct ReaderCase {
    const char* name;
    void (*read)(WorkingData&, const std::string&);
    std::string firstLines;  // a file already loaded before the failing one
};

void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

class ListReaderLimits : public ::testing::TestWithParam<ReaderCase> {
protected:
    void TearDown() override { os::faults::Reset(); }
    TempDir dir;
    WorkingData data;
};

// The reader decides on its adds some lines ahead; a read error must not lose those decided.
TEST_P(ListReaderLimits, AReadErrorKeepsEveryLineReadBeforeIt) {
    const std::string text = HostsLines(100000);
    ASSERT_EQ(text.size(), 100000 * kHostsLineWidth);
    const std::string path = dir.Write("big.txt", text);
    os::faults::FailReadsAfter(1 << 20);  // the first block of the reader, then an I/O error
    EXPECT_THROW(GetParam().read(data, path), FileError);
    EXPECT_EQ(data.BlockList.Count(), static_cast<int32_t>((1 << 20) / kHostsLineWidth));
}

TEST_P(ListReaderLimits, RunningOutOfMemoryLeavesBothListsAsTheyWere) {
    GetParam().read(data, dir.Write("first.txt", GetParam().firstLines));
    const auto blockBefore = Rows(data.BlockList);
    const auto redirectBefore = Rows(data.RedirectList);
    const std::string path = dir.Write("big.txt", HostsLines(100000));
    {
        ScopedMemoryLimit limit(3 << 20);  // past the read buffer and some thousands of entries
        EXPECT_THROW(GetParam().read(data, path), std::bad_alloc);
    }
    EXPECT_EQ(Rows(data.BlockList), blockBefore);
    EXPECT_EQ(Rows(data.RedirectList), redirectBefore);
    GetParam().read(data, path);
    EXPECT_EQ(data.BlockList.Count(), static_cast<int32_t>(blockBefore.size()) + 100000);
}

INSTANTIATE_TEST_SUITE_P(
    EachReader, ListReaderLimits,
    ::testing::Values(ReaderCase{"Hosts", ReadHostsFile, "0.0.0.0 a.example\r\n10.0.0.1 b.example # b\r\n"},
                      ReaderCase{"DomainList", ReadDomainList, "a.example\r\nb.example # b\r\n"}));

}  // namespace

// The first load writes over the starting empty element; undone, the array is again that one
// element, and a later load starts at index 0 as before.
TEST(LoadDomainArray, RunningOutOfMemoryLeavesBothArraysAsTheyWere) {
    TempDir dir;
    for (const bool loadedBefore : {false, true}) {
        WorkingData data;
        if (loadedBefore) {
            LoadDomainArray(dir.Write("first.txt", "a.example\r\nbad\r\n"), data.DomainArray, data.ErrorArray,
                            0, 0);
        }
        const auto namesBefore = Texts(data.DomainArray);
        const auto errorsBefore = Texts(data.ErrorArray);
        const std::string path = dir.Write("big.txt", HostsLines(100000) + "bad\r\n");
        {
            ScopedMemoryLimit limit(3 << 20);
            EXPECT_THROW(LoadDomainArray(path, data.DomainArray, data.ErrorArray,
                                         FirstFreeIndex(data.DomainArray), FirstFreeIndex(data.ErrorArray)),
                         std::bad_alloc);
        }
        EXPECT_EQ(Texts(data.DomainArray), namesBefore) << loadedBefore;
        EXPECT_EQ(Texts(data.ErrorArray), errorsBefore) << loadedBefore;
        EXPECT_EQ(FirstFreeIndex(data.DomainArray), loadedBefore ? 1 : 0);
    }
}

// Storing the duplicates fails part way: the array keeps every element once, the duplicates
// hold nothing from the pass, and a later pass does the whole work.
TEST(RemoveDuplicateDomains, RunningOutOfMemoryLeavesTheArrayAsBeforeThePass) {
    WorkingData data;
    data.DomainArray.Erase();
    for (int i = 0; i < 60000; ++i) {
        const std::string name = Host(i);
        data.DomainArray.Append(name);
        data.DomainArray.Append(name);
    }
    QuickSortDomains(data, 0, data.DomainArray.UBound());
    const auto before = Texts(data.DomainArray);
    data.DuplicateArray.Redim(0);
    {
        ScopedMemoryLimit limit(1 << 20);
        EXPECT_THROW(RemoveDuplicateDomains(data), std::bad_alloc);
    }
    EXPECT_EQ(Texts(data.DomainArray), before);
    EXPECT_EQ(Texts(data.DuplicateArray), std::vector<std::string>{""});
    EXPECT_EQ(RemoveDuplicateDomains(data), 60000);
    EXPECT_EQ(data.DuplicateArray.Count(), 60001);
}
