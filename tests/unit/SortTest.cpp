#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "processing/Deduplicate.h"
#include "processing/QuickSortDomains.h"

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
    EXPECT_EQ(SortedCaption(3), "3 Adresses triees");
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

}  // namespace
