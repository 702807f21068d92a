// Tests of the working data.

#include "core/WorkingData.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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

// A name's length is stored in one byte below 255 and in five bytes from there: names on both
// sides of that edge, and a long one, come back whole, are found again, and are removed again
// by a roll-back.
TEST(EntryList, NamesOnBothSidesOfTheShortLengthEdgeComeBackWhole) {
    EntryList list;
    const EntryList::Mark empty = list.GetMark();
    const std::vector<size_t> lengths = {1, 127, 128, 254, 255, 256, 70000};
    for (const size_t length : lengths) {
        const std::string name = std::string(length - 1, 'a') + "b";
        ASSERT_TRUE(list.Add(name, "note", "0.0.0.0")) << length;
        EXPECT_FALSE(list.Add(name, "", "0.0.0.0")) << length;
    }
    ASSERT_EQ(list.Count(), static_cast<int32_t>(lengths.size()));
    for (size_t index = 0; index < lengths.size(); ++index) {
        const HostEntry entry = list.Item(static_cast<int32_t>(index + 1));
        EXPECT_EQ(entry.Domaine, std::string(lengths[index] - 1, 'a') + "b") << lengths[index];
        EXPECT_EQ(entry.Description, "note");
        EXPECT_TRUE(list.Contains(std::string(lengths[index] - 1, 'A') + "B")) << lengths[index];
    }
    list.RollBack(empty);
    EXPECT_EQ(list.Count(), 0);
    for (const size_t length : lengths) {
        EXPECT_FALSE(list.Contains(std::string(length - 1, 'a') + "b")) << length;
    }
}

TEST(EntryList, NeverAddsAnEmptyName) {
    EntryList list;
    EXPECT_FALSE(list.Add("", " # note", "127.0.0.1"));
    EXPECT_EQ(list.Count(), 0);
}

TEST(EntryList, ListsAreIndependent) {
    WorkingData data;
    EXPECT_TRUE(data.BlockList.Add("ads.example", "", "127.0.0.1"));
    EXPECT_TRUE(data.RedirectList.Add("ads.example", "", "10.0.0.5"));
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

TEST(TextArray, StartsWithOneEmptyElement) {
    const WorkingData data;
    for (const TextArray* array : {&data.DomainArray, &data.DuplicateArray, &data.ErrorArray}) {
        EXPECT_EQ(array->UBound(), 0);
        EXPECT_EQ(array->Get(0), "");
    }
}

TEST(TextArray, ClearedArrayHasNoBoundAndNoElement) {
    TextArray array;
    array.Erase();
    EXPECT_FALSE(array.IsAllocated());
    EXPECT_THROW(array.UBound(), SubscriptError);
    EXPECT_THROW(array.Get(0), SubscriptError);
    array.Append("a");
    EXPECT_EQ(array.UBound(), 0);
}

TEST(TextArray, RedimKeepsOrDropsElements) {
    TextArray array;
    array.Set(0, "zero");
    array.RedimPreserve(2);
    array.Set(2, "two");
    EXPECT_EQ(array.Get(0), "zero");
    EXPECT_EQ(array.Get(1), "");
    EXPECT_EQ(array.Get(2), "two");
    EXPECT_THROW(array.Get(3), SubscriptError);
    array.Redim(1);
    EXPECT_EQ(array.UBound(), 1);
    EXPECT_EQ(array.Get(0), "");
}

// The cached prefix must order texts exactly as a byte-by-byte comparison does.
TEST(TextArray, LessIsOrdinalByteOrder) {
    using std::string_literals::operator""s;
    const std::string texts[] = {""s,
                                 "a"s,
                                 "a\0"s,
                                 "a\0b"s,
                                 "B"s,
                                 "a.example"s,
                                 "a.example #[x]"s,
                                 "a.examplf"s,
                                 "abcdefgh"s,
                                 "abcdefghi"s,
                                 "abcdefgh\x01"s,
                                 "\xE9t\xE9.example"s,
                                 "b"s};
    TextArray array;
    array.Erase();
    for (const std::string& text : texts) {
        array.Append(text);
    }
    for (size_t i = 0; i < array.Size(); ++i) {
        for (size_t j = 0; j < array.Size(); ++j) {
            EXPECT_EQ(TextArray::Less(array.At(i), array.At(j), array), texts[i] < texts[j])
                << "\"" << texts[i] << "\" vs \"" << texts[j] << "\"";
        }
    }
}

// An array that took elements of another without copying their texts keeps those texts whatever
// the other does next, also when the other stores new texts afterwards (which would land on the
// storage of texts it had given up).
TEST(TextArray, ElementsTakenFromAnotherArrayKeepTheirTexts) {
    struct Case {
        const char* name;
        void (*next)(TextArray& source, const TextArray::Mark& beforeTheTaken);
    };
    const Case cases[] = {
        {"nothing", [](TextArray&, const TextArray::Mark&) {}},
        {"Redim", [](TextArray& source, const TextArray::Mark&) { source.Redim(0); }},
        {"Erase", [](TextArray& source, const TextArray::Mark&) { source.Erase(); }},
        {"RollBack", [](TextArray& source, const TextArray::Mark& mark) { source.RollBack(mark); }},
    };
    for (const Case& c : cases) {
        for (const bool targetHasOwnTexts : {false, true}) {
            TextArray source;
            source.Set(0, "kept.example");
            const TextArray::Mark beforeTheTaken = source.GetMark();
            source.Append("first.example");
            source.Append("");
            source.Append("second.example #[x]");
            TextArray target;
            if (targetHasOwnTexts) {
                target.Set(0, "own.example");
            }
            for (size_t i = 1; i < source.Size(); ++i) {
                target.AppendElementOf(source, source.At(i));
            }
            c.next(source, beforeTheTaken);
            for (int i = 0; i < 1000; ++i) {
                source.Append("overwriting.example");
            }
            const std::string first = targetHasOwnTexts ? "own.example" : "";
            EXPECT_EQ(target.Count(), 4) << c.name;
            EXPECT_EQ(target.Get(0), first) << c.name;
            EXPECT_EQ(target.Get(1), "first.example") << c.name;
            EXPECT_EQ(target.Get(2), "") << c.name;
            EXPECT_EQ(target.Get(3), "second.example #[x]") << c.name;
        }
    }
}
