// Putting the domain array back in its loaded order after a "Trier" that failed, from whatever
// order the sort or the pass left it in.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/WorkingData.h"
#include "processing/Deduplicate.h"
#include "processing/LoadedOrder.h"
#include "processing/QuickSortDomains.h"
#include "tests/support/ListDump.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/ThreadYields.h"

namespace {

// A domain array as the commands leave it: the names of a first load sorted and de-duplicated by
// a "Trier" (none when sorted is empty), then the names of the loads since, appended in order.
struct Arranged {
    WorkingData data;
    StringPool::Ref sortedTextsEnd = 0;
    std::vector<std::string> loaded;  // the array's elements as they stand, in order

    Arranged(const std::vector<std::string>& sorted, const std::vector<std::string>& since) {
        TextArray& domains = data.DomainArray;
        if (!sorted.empty()) {
            domains.Erase();
            for (const std::string& name : sorted) {
                domains.Append(name);
            }
            data.DuplicateArray.Redim(0);
            QuickSortDomains(data, 0, domains.UBound());
            RemoveDuplicateDomains(data);
            sortedTextsEnd = EndOfSortedTexts(domains);
            data.DuplicateArray.Erase();  // as the next load does
        }
        for (size_t i = 0; i < since.size(); ++i) {
            if (i == 0 && domains.Count() == 1 && domains.Get(0).empty()) {
                domains.Set(0, since[0]);  // a load takes the starting element's place
            } else {
                domains.AppendLowerCase(since[i]);
            }
        }
        loaded = Texts(domains);
    }
};

void Shuffle(TextArray& array, unsigned seed) {
    std::mt19937 random(seed);
    for (size_t i = array.Size(); i > 1; --i) {
        std::swap(array.At(i - 1), array.At(random() % i));
    }
}

struct Case {
    const char* name;
    std::vector<std::string> sorted;
    std::vector<std::string> since;
};

// Forty names in no order, forty empty names, forty names more.
std::vector<std::string> NamesAroundEmptyOnes() {
    std::vector<std::string> names;
    char name[32];
    for (int i = 0; i < 120; ++i) {
        std::snprintf(name, sizeof name, "e%d.example", i * 37 % 120);
        names.emplace_back(i >= 40 && i < 80 ? "" : name);
    }
    return names;
}

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"the starting element alone", {}, {}},
        {"loads only, empty names first, between and last",
         {},
         {"", "", "b.example", "a.example", "", "c.example #[x]", "a.example", "", "", ""}},
        {"a sort, nothing loaded since", {"b.example", "a.example", "b.example", "c.example"}, {}},
        {"a sort, then loads of names before, between, after and equal to the sorted ones",
         {"m.example", "d.example", "m.example #[y]", "t.example", "d.example"},
         {"", "t.example", "a.example", "m.example", "", "z.example", "d.example  z", "", "f.example", ""}},
        {"a sorted part with names kept beside their annotated forms",
         {"a.example #[y]", "a.example  z", "a.example", "b.example"},
         {"a.example #[y]", "a.example", "", "a.example  z"}},
        {"a run of empty names longer than the ranges put in order by comparison",
         {},
         NamesAroundEmptyOnes()},
        {"long names alike in their first eight bytes",
         {"www.example.common.b", "www.example.common.a", "www.example.common.a"},
         {"www.example.common.c", "www.example.common.a", "www.example.common", "", "www.example.common.b"}},
    };
    // Several blocks of the array on either side.
    Case large{"a sort and a load, each over several blocks", {}, {}};
    char name[32];
    for (int64_t i = 0; i < 150000; ++i) {
        std::snprintf(name, sizeof name, "n%06d.example", static_cast<int>(i * 7919 % 150000 / 2 * 2));
        large.sorted.emplace_back(name);
        std::snprintf(name, sizeof name, "n%06d.example", static_cast<int>(i * 104729 % 150000));
        large.since.emplace_back(i % 11 == 0 ? "" : name);
    }
    cases.push_back(std::move(large));
    return cases;
}

// The orders a failed "Trier" can leave: sorted (the pass failed) and any other (the sort
// failed part way).
TEST(PutBackLoadedOrder, GivesTheLoadedOrderBackFromAnyOrder) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (const bool sorted : {true, false}) {
            SCOPED_TRACE(sorted ? "from sorted" : "from shuffled");
            Arranged arranged(c.sorted, c.since);
            TextArray& domains = arranged.data.DomainArray;
            if (sorted) {
                QuickSortDomains(arranged.data, 0, domains.UBound());
            } else {
                Shuffle(domains, 7);
            }
            PutBackLoadedOrder(domains, arranged.sortedTextsEnd);
            EXPECT_TRUE(Texts(domains) == arranged.loaded);
        }
    }
}

// It takes no memory, so it cannot fail, and it yields on the way.
TEST(PutBackLoadedOrder, TakesNoMemoryAndYields) {
    const Case large = Cases().back();
    Arranged arranged(large.sorted, large.since);
    TextArray& domains = arranged.data.DomainArray;
    QuickSortDomains(arranged.data, 0, domains.UBound());
    const ThreadYields yields;
    {
        const ScopedMemoryLimit noMemory(0);
        PutBackLoadedOrder(domains, arranged.sortedTextsEnd);
    }
    EXPECT_TRUE(Texts(domains) == arranged.loaded);
    EXPECT_GT(yields.count, 10);
}

}  // namespace
