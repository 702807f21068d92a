// Tests of the de-duplication pass after the sort, on one thread and on several.

#include "processing/Deduplicate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/MemoryLimit.h"
#include "processing/QuickSortDomains.h"
#include "tests/support/ListDump.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/SortInputs.h"

namespace {

// The sort and the pass as the "Trier" command runs them.
int32_t SortAndDeduplicate(WorkingData& data) {
    data.DuplicateArray.Redim(0);
    QuickSortDomains(data, 0, data.DomainArray.UBound());
    return RemoveDuplicateDomains(data);
}

TEST(SortAndDeduplicate, TheWorkedExample) {
    WorkingData data;
    Fill(data.DomainArray,
         {"b.example.com", "a.example.com", "a.example.com", "c.example.com #[x]", "c.example.com"});
    EXPECT_EQ(SortAndDeduplicate(data), 3);
    EXPECT_EQ(Texts(data.DomainArray),
              (std::vector<std::string>{"a.example.com", "b.example.com", "c.example.com"}));
    EXPECT_EQ(Texts(data.DuplicateArray),
              (std::vector<std::string>{"", "a.example.com", "c.example.com #[x]"}));
    EXPECT_EQ(SortedCaption(3).Text(), "3 Adresses triees");
}

TEST(SortAndDeduplicate, OnlyNeighboursAreCompared) {
    WorkingData data;
    Fill(data.DomainArray, {"a.example #[y]", "a.example  z", "a.example"});
    EXPECT_EQ(SortAndDeduplicate(data), 3);
    EXPECT_EQ(Texts(data.DomainArray),
              (std::vector<std::string>{"a.example", "a.example  z", "a.example #[y]"}));
}

TEST(SortAndDeduplicate, SecondRunFindsNothing) {
    WorkingData data;
    Fill(data.DomainArray, {"b.example", "a.example", "b.example"});
    SortAndDeduplicate(data);
    EXPECT_EQ(SortAndDeduplicate(data), 2);
    EXPECT_EQ(Texts(data.DomainArray), (std::vector<std::string>{"a.example", "b.example"}));
    EXPECT_EQ(Texts(data.DuplicateArray), (std::vector<std::string>{""}));
}

TEST(SortAndDeduplicate, EmptyNamesAllGoAndNothingRetainedRestartsTheArray) {
    WorkingData data;
    Fill(data.DomainArray, {"", "", ""});
    EXPECT_EQ(SortAndDeduplicate(data), 0);
    EXPECT_EQ(Texts(data.DomainArray), (std::vector<std::string>{""}));
    EXPECT_EQ(Texts(data.DuplicateArray), (std::vector<std::string>{"", "", "", ""}));

    WorkingData single;
    Fill(single.DomainArray, {"", "only.example"});
    EXPECT_EQ(SortAndDeduplicate(single), 1);
    EXPECT_EQ(Texts(single.DomainArray), (std::vector<std::string>{"only.example"}));
}

// The pass as its rule reads: an element goes when its name (its text before any " #[") equals
// that of the element kept before it, the empty text before the first; nothing kept leaves one
// empty text.
struct Deduplicated {
    std::vector<std::string> kept;
    std::vector<std::string> duplicates{""};
    int32_t count = 0;
};

Deduplicated Deduplicate(const std::vector<std::string>& texts) {
    Deduplicated result;
    std::string keptName;
    for (const std::string& text : texts) {
        const std::string name = text.substr(0, text.find(" #["));
        if (name == keptName) {
            result.duplicates.push_back(text);
        } else {
            result.kept.push_back(text);
            keptName = name;
        }
    }
    result.count = static_cast<int32_t>(result.kept.size());
    if (result.kept.empty()) {
        result.kept.push_back("");
    }
    return result;
}

// The pass settles most elements from their cached prefixes. Names shorter than eight bytes with an
// annotation, blanks and annotation marks anywhere: it must still find exactly the neighbours whose
// texts agree up to " #[".
TEST(SortAndDeduplicate, ShortNamesWithAnnotationsAgreeWithComparingTexts) {
    std::vector<std::string> texts = RandomTexts(11, "ab #[", 50000, 0, 11);
    WorkingData data;
    Fill(data.DomainArray, texts);
    std::sort(texts.begin(), texts.end());
    const Deduplicated expected = Deduplicate(texts);
    EXPECT_EQ(SortAndDeduplicate(data), expected.count);
    EXPECT_EQ(Texts(data.DomainArray), expected.kept);
    EXPECT_EQ(Texts(data.DuplicateArray), expected.duplicates);
}

// Arrays of several of the blocks the threads mark apart, in the order the pass gets them: runs
// of one name that cross the blocks' edges, a repeat as the first element of a block, empty texts
// and empty names, annotated names that are and are not the kept one's. One thread, four, and the
// pass's own choice must all leave the arrays the rule gives.
TEST(RemoveDuplicateDomains, EveryNumberOfThreadsFollowsTheRule) {
    constexpr size_t kBlock = TextArray::kBlockSize;
    std::mt19937 random(31);
    std::vector<std::pair<const char*, std::vector<std::string>>> cases;
    std::vector<std::string> annotated = RandomTexts(12, "ab #[", 3 * static_cast<int>(kBlock), 0, 11);
    std::sort(annotated.begin(), annotated.end());
    cases.emplace_back("sorted short names with annotations", std::move(annotated));
    std::vector<std::string> generated;
    for (size_t i = 0; i < 3 * kBlock; ++i) {
        const std::string name = RandomText(random, "abc.", 1, 14);
        generated.push_back(i % 7 == 0 ? name + " #[note]" : name);
    }
    std::sort(generated.begin(), generated.end());
    cases.emplace_back("sorted names, some annotated", std::move(generated));
    std::vector<std::string> empties(2 * kBlock + 5, "");
    empties[kBlock] = " #[no name]";
    empties.push_back("after.example");
    empties.push_back("after.example #[again]");
    cases.emplace_back("empty texts over two blocks", std::move(empties));
    std::vector<std::string> run{"run.example"};
    for (size_t i = 1; i < 2 * kBlock + 100; ++i) {
        run.push_back(i % 3 == 0 ? std::string("run.example #[").append(std::to_string(i % 5)).append("]")
                                 : std::string("run.example"));
    }
    run.push_back("run.example2");
    cases.emplace_back("one run over three blocks", std::move(run));
    std::vector<std::string> edges;
    for (size_t i = 0; i < 3 * kBlock; ++i) {
        edges.push_back(NumberedName(static_cast<int>(i)));
    }
    for (size_t edge = kBlock; edge < edges.size(); edge += kBlock) {
        edges[edge] = edges[edge - 1];
        edges[edge + 1] = edges[edge - 1] + " #[edge]";
        edges[edge + 2] = edges[edge - 1];  // the kept name again, after an annotated repeat
    }
    cases.emplace_back("a repeat first in every block", std::move(edges));
    std::vector<std::string> alternating;
    for (size_t i = 0; i < 2 * kBlock + 3; ++i) {
        alternating.push_back(i % 2 == 0 ? "a.example" : (i % 4 == 1 ? "a.example #[x]" : "b.example"));
    }
    cases.emplace_back("unsorted, a name kept again after another", std::move(alternating));

    for (const auto& [name, texts] : cases) {
        SCOPED_TRACE(name);
        const Deduplicated expected = Deduplicate(texts);
        for (const unsigned threads : {1u, 4u, 0u}) {
            SCOPED_TRACE(threads);
            WorkingData data;
            Fill(data.DomainArray, texts);
            data.DuplicateArray.Redim(0);
            const int32_t kept =
                threads == 0 ? RemoveDuplicateDomains(data) : RemoveDuplicateDomains(data, threads);
            EXPECT_EQ(kept, expected.count);
            EXPECT_EQ(Texts(data.DomainArray), expected.kept);
            EXPECT_EQ(Texts(data.DuplicateArray), expected.duplicates);
        }
    }
}

// Each allocation of the pass failing in turn, on four threads, with duplicates that share the
// array's texts and with duplicates that hold a text of their own (so the repeats' texts are
// copied): every failure leaves both arrays as they were, and a run that goes on without its
// allocation (a worker fewer) or needs no more allocations leaves what the rule gives.
TEST(RemoveDuplicateDomains, RunningOutOfMemoryOnThreadsLeavesBothArraysAsTheyWere) {
    std::vector<std::string> texts;
    for (int i = 0; i < 100000; ++i) {
        texts.push_back(NumberedName(i));
        texts.push_back(i % 3 == 0 ? NumberedName(i) + " #[again]" : NumberedName(i));
    }
    const Deduplicated expected = Deduplicate(texts);
    for (const bool ownText : {false, true}) {
        SCOPED_TRACE(ownText);
        WorkingData data;
        const auto fill = [&] {
            Fill(data.DomainArray, texts);
            data.DuplicateArray.Redim(0);
            if (ownText) {
                data.DuplicateArray.Append("earlier.example");
            }
        };
        fill();
        const std::vector<std::string> duplicatesBefore = Texts(data.DuplicateArray);
        for (uint64_t n = 0;; ++n) {
            SCOPED_TRACE(n);
            memory::faults::FailOneAllocationAfter(n);
            try {
                const int32_t kept = RemoveDuplicateDomains(data, 4);
                const bool reached = memory::faults::OneAllocationFailed();
                memory::faults::Reset();
                EXPECT_EQ(kept, expected.count);
                EXPECT_EQ(Texts(data.DomainArray), expected.kept);
                std::vector<std::string> duplicates = duplicatesBefore;
                duplicates.insert(duplicates.end(), expected.duplicates.begin() + 1,
                                  expected.duplicates.end());
                EXPECT_EQ(Texts(data.DuplicateArray), duplicates);
                if (reached) {
                    fill();
                    continue;
                }
                EXPECT_GT(n, 2u);
                break;
            } catch (const std::bad_alloc&) {
                memory::faults::Reset();
                ASSERT_EQ(Texts(data.DomainArray), texts);
                ASSERT_EQ(Texts(data.DuplicateArray), duplicatesBefore);
            }
        }
    }
}

// Storing the duplicates fails part way: the array keeps every element once, the duplicates
// hold nothing from the pass, and a later pass does the whole work.
TEST(RemoveDuplicateDomains, RunningOutOfMemoryLeavesTheArrayAsBeforeThePass) {
    WorkingData data;
    data.DomainArray.Erase();
    for (int i = 0; i < 60000; ++i) {
        const std::string name = NumberedName(i);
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
}  // namespace
