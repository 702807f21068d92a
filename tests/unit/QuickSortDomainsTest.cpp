// Tests of the sort of the domain array as the "Trier" command runs it.

#include "processing/QuickSortDomains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ListDump.h"
#include "tests/support/SortInputs.h"

namespace {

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
        names.push_back(NumberedName(v));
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
            ASSERT_EQ(data.DomainArray.Get(i), NumberedName(i));
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(Texts(data.DomainArray), names);
    }
}

}  // namespace
