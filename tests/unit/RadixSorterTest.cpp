// Tests of the radix sort behind QuickSortDomains, on one thread and on several.

#include "processing/RadixSorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "processing/ParallelSort.h"
#include "processing/QuickSortDomains.h"
#include "tests/support/ListDump.h"
#include "tests/support/SortInputs.h"
#include "tests/support/ThreeWayQuickSort.h"

namespace {

// Inputs built to catch a radix sort out: every text the same, texts that run alike for hundreds
// of bytes, NULs and bytes above 127 (which must sort as unsigned, and a NUL apart from the end of
// a text), empty texts, texts that are prefixes of each other, lengths around 8 and 16 (where the
// cached prefix ends and the texts take over). Each is large enough to span several blocks of
// the array and to hand ranges to other threads.
struct HostileCase {
    const char* name;
    std::vector<std::string> texts;
};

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
    add("one huge text among short ones", 20000, [](size_t i) {
        return i == 0 ? std::string(1 << 20, 'q') : std::string("q").append(std::to_string(i % 500));
    });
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
TEST(RadixSorter, EveryWayOfSortingAgreesOnHostileInputs) {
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

}  // namespace
