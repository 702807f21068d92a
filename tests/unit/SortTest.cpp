// Tests of the sort and the de-duplication pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/MemoryLimit.h"
#include "core/Yield.h"
#include "processing/Deduplicate.h"
#include "processing/ParallelSort.h"
#include "processing/QuickSortDomains.h"
#include "processing/RadixSorter.h"
#include "tests/support/ThreadYields.h"
#include "tests/support/ThreeWayQuickSort.h"

namespace {

void Fill(TextArray& array, const std::vector<std::string>& texts) {
    array.Redim(static_cast<int32_t>(texts.size()) - 1);
    for (size_t i = 0; i < texts.size(); ++i) {
        array.Set(static_cast<int32_t>(i), texts[i]);
    }
}

std::vector<std::string> Texts(const TextArray& array) {
    std::vector<std::string> texts;
    for (int32_t i = 0; array.IsAllocated() && i <= array.UBound(); ++i) {
        texts.emplace_back(array.Get(i));
    }
    return texts;
}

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

TEST(QuickSortDomains, OrdinalCaseSensitiveByteOrder) {
    WorkingData data;
    const std::vector<std::string> texts = {"b",          "B",          "a.example",  "a",  "\xE9t\xE9",
                                            "A",          "a.examplea", "a.example-", "ab", "",
                                            "abcdefghij", "abcdefghi",  "Z"};
    Fill(data.DomainArray, texts);
    QuickSortDomains(data, 0, data.DomainArray.UBound());
    std::vector<std::string> expected = texts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Texts(data.DomainArray), expected);
}

// Texts built to share long beginnings, repeat exactly, end at and around every eight-byte edge
// and hold NUL bytes: the order must be plain byte order all the same.
TEST(QuickSortDomains, AgreesWithByteOrderOnAlikeTexts) {
    std::mt19937 random(7);
    const std::string alphabet = std::string("ab.\0\xff", 5);
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i) {
        std::string text = (i % 3 == 0) ? "www.example.common." : "";
        const int length = static_cast<int>(random() % 30);
        for (int j = 0; j < length; ++j) {
            text.push_back(alphabet[random() % alphabet.size()]);
        }
        texts.push_back(text);
        if (i % 5 == 0) {
            texts.push_back(text);  // an exact repeat
        }
    }
    WorkingData data;
    Fill(data.DomainArray, texts);
    QuickSortDomains(data, 0, data.DomainArray.UBound());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(Texts(data.DomainArray), texts);
}

TEST(QuickSortDomains, SortsOnlyTheGivenRange) {
    WorkingData data;
    Fill(data.DomainArray, {"d", "c", "b", "a"});
    QuickSortDomains(data, 1, 2);
    EXPECT_EQ(Texts(data.DomainArray), (std::vector<std::string>{"d", "b", "c", "a"}));
}

std::string Name(int value) {
    char name[32];
    std::snprintf(name, sizeof name, "n%08d.example", value);
    return name;
}

// An input built against the middle pivot: at every step the pivot is the largest element of
// its range, so each partition splits off a single element. A plain quicksort of it would
// recurse n deep and take n^2 / 2 comparisons.
std::vector<std::string> MiddlePivotKiller(int n) {
    const auto pivotIndex = [](int lo, int hi) {
        const int sum = lo + hi;
        return (sum % 2 == 0 || (sum / 2) % 2 == 0) ? sum / 2 : sum / 2 + 1;
    };
    std::vector<int> slot(static_cast<size_t>(n));
    std::iota(slot.begin(), slot.end(), 0);
    std::vector<int> value(static_cast<size_t>(n), 0);
    for (int hi = n - 1; hi > 0; --hi) {
        const int middle = pivotIndex(0, hi);
        value[static_cast<size_t>(slot[static_cast<size_t>(middle)])] = hi;
        std::swap(slot[static_cast<size_t>(middle)], slot[static_cast<size_t>(hi)]);
    }
    std::vector<std::string> names;
    for (const int v : value) {
        names.push_back(Name(v));
    }
    return names;
}

TEST(QuickSortDomains, AdversarialAndLargeInputsSortCompletely) {
    for (const bool adversarial : {true, false}) {
        constexpr int kCount = 300000;
        std::vector<std::string> names = MiddlePivotKiller(kCount);
        if (!adversarial) {
            std::shuffle(names.begin(), names.end(), std::mt19937(42));
        }
        WorkingData data;
        Fill(data.DomainArray, names);
        QuickSortDomains(data, 0, kCount - 1);
        for (int i = 0; i < kCount; i += 997) {
            ASSERT_EQ(data.DomainArray.Get(i), Name(i));
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(Texts(data.DomainArray), names);
    }
}

// Inputs built to catch a radix sort out: every text the same, texts that run alike for hundreds
// of bytes, NULs and bytes above 127 (which must sort as unsigned, and a NUL apart from the end of
// a text), empty texts, texts that are prefixes of each other, lengths around 8 and 16 (where the
// cached prefix ends and the texts take over). Each is large enough to span several blocks of
// the array and to hand ranges to other threads.
struct HostileCase {
    const char* name;
    std::vector<std::string> texts;
};

std::string RandomText(std::mt19937& random, std::string_view alphabet, size_t shortest, size_t longest) {
    std::string text(shortest + random() % (longest - shortest + 1), ' ');
    for (char& c : text) {
        c = alphabet[random() % alphabet.size()];
    }
    return text;
}

std::vector<std::string> RandomTexts(unsigned seed, std::string_view alphabet, int count, size_t shortest,
                                     size_t longest) {
    std::mt19937 random(seed);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(RandomText(random, alphabet, shortest, longest));
    }
    return texts;
}

std::vector<HostileCase> HostileCases() {
    std::mt19937 random(2024);
    std::vector<HostileCase> cases;
    const auto add = [&](const char* name, size_t count, auto make) {
        HostileCase hostile{name, {}};
        for (size_t i = 0; i < count; ++i) {
            hostile.texts.push_back(make(i));
        }
        std::shuffle(hostile.texts.begin(), hostile.texts.end(), random);
        cases.push_back(std::move(hostile));
    };
    add("all equal", 100000, [](size_t) { return std::string("same.example.com"); });
    add("all equal and short", 100000, [](size_t) { return std::string("a.com"); });
    add("all empty", 30000, [](size_t) { return std::string(); });
    add("long common beginnings", 80000,
        [&](size_t) { return std::string(300, 'x') + RandomText(random, "ab", 0, 6); });
    add("NULs and high bytes", 150000, [&](size_t) {
        return RandomText(random,
                          std::string_view("\0\x01\x7f\x80\xff"
                                           "a",
                                           6),
                          0, 24);
    });
    add("prefixes of each other", 120000, [](size_t i) {
        const std::string all = "abcdefghijklmnopqrstuvwxyz0123456789-.abc";
        return all.substr(0, i % all.size());
    });
    add("around 8 and 16 bytes", 150000, [&](size_t) { return RandomText(random, "ab", 6, 18); });
    add("NUL against the end", 100000, [&](size_t i) {
        std::string text = "abcdefgh" + std::string(i % 12, '\0');
        return i % 3 == 0 ? text + "z" : text;
    });
    add("one huge text among short ones", 20000,
        [](size_t i) { return i == 0 ? std::string(1 << 20, 'q') : "q" + std::to_string(i % 500); });
    HostileCase sorted{"already sorted", cases[4].texts};
    std::sort(sorted.texts.begin(), sorted.texts.end());
    HostileCase reversed{"reversed", sorted.texts};
    std::reverse(reversed.texts.begin(), reversed.texts.end());
    cases.push_back(std::move(sorted));
    cases.push_back(std::move(reversed));
    return cases;
}

// The radix sort on one thread, the same on four, the command's own choice, and the quicksort the
// program used before must all give std::sort's order (std::string compares bytes as unsigned).
TEST(QuickSortDomains, EveryWayOfSortingAgreesOnHostileInputs) {
    for (HostileCase& hostile : HostileCases()) {
        SCOPED_TRACE(hostile.name);
        std::vector<std::string> expected = hostile.texts;
        std::sort(expected.begin(), expected.end());
        const SortRange whole{0, hostile.texts.size(), 0};

        WorkingData single;
        Fill(single.DomainArray, hostile.texts);
        RadixSorter(single.DomainArray, nullptr, true).Sort(whole);
        EXPECT_EQ(Texts(single.DomainArray), expected);

        WorkingData threaded;
        Fill(threaded.DomainArray, hostile.texts);
        SortOnThreads(threaded.DomainArray, whole, 4);
        EXPECT_EQ(Texts(threaded.DomainArray), expected);

        WorkingData command;
        Fill(command.DomainArray, hostile.texts);
        QuickSortDomains(command, 0, command.DomainArray.UBound());
        EXPECT_EQ(Texts(command.DomainArray), expected);

        WorkingData before;
        Fill(before.DomainArray, hostile.texts);
        ThreeWayQuickSort(before.DomainArray, 0, before.DomainArray.UBound());
        EXPECT_EQ(Texts(before.DomainArray), expected);
    }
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
        edges.push_back(Name(static_cast<int>(i)));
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
        texts.push_back(Name(i));
        texts.push_back(i % 3 == 0 ? Name(i) + " #[again]" : Name(i));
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

// Sorted on threads, the sort and the pass leave the same arrays as on one.
TEST(SortAndDeduplicate, ThreadsLeaveTheSameArrays) {
    std::mt19937 random(99);
    std::vector<std::string> names;
    for (int i = 0; i < 200000; ++i) {
        std::string name = RandomText(random, "abc.", 1, 14);
        names.push_back(i % 7 == 0 ? name + " #[note]" : name);
    }
    WorkingData single;
    Fill(single.DomainArray, names);
    RadixSorter(single.DomainArray, nullptr, true).Sort(SortRange{0, names.size(), 0});
    const int32_t keptSingle = RemoveDuplicateDomains(single);

    WorkingData threaded;
    Fill(threaded.DomainArray, names);
    SortOnThreads(threaded.DomainArray, SortRange{0, names.size(), 0}, 8);
    EXPECT_EQ(RemoveDuplicateDomains(threaded), keptSingle);
    EXPECT_EQ(Texts(threaded.DomainArray), Texts(single.DomainArray));
    EXPECT_EQ(Texts(threaded.DuplicateArray), Texts(single.DuplicateArray));
}

// While workers sort, the calling thread (the window's) goes on yielding, and only it does.
TEST(QuickSortDomains, OnlyTheCallingThreadYieldsAndItKeepsYielding) {
    std::vector<std::string> names = RandomTexts(5, "abcdefghij.", 300000, 4, 20);
    WorkingData data;
    Fill(data.DomainArray, names);
    std::set<std::thread::id> yieldingThreads;
    {
        const ThreadYields yields;
        SortOnThreads(data.DomainArray, SortRange{0, names.size(), 0}, 4);
        yieldingThreads = yields.threads;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Texts(data.DomainArray), names);
    EXPECT_EQ(yieldingThreads, std::set<std::thread::id>{std::this_thread::get_id()});
}

}  // namespace
