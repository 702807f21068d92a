// Tests of the text arrays: their two states, their elements, their order and their roll-back.

#include "core/TextArray.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Gives a distinct name for each index, such as "host7.example" for 7, so texts appended in a loop
// all differ.
std::string Host(int i) { return "host" + std::to_string(i) + ".example"; }

TEST(TextArray, ClearedArrayHasNoBoundAndNoElement) {
    TextArray array;
    // A new array already holds one empty element 0, so the state without bounds has to be reached
    // through Erase.
    array.Erase();
    EXPECT_FALSE(array.IsAllocated());
    EXPECT_THROW(array.UBound(), SubscriptError);
    EXPECT_THROW(array.Get(0), SubscriptError);
    // Appending to the cleared array allocates it again and places the text at index 0, hence an
    // upper bound of 0 and not 1.
    array.Append("a");
    EXPECT_EQ(array.UBound(), 0);
}

TEST(TextArray, RedimKeepsOrDropsElements) {
    TextArray array;
    // No Redim is needed first: element 0 exists from construction.
    array.Set(0, "zero");
    // The argument is the upper bound, not a count: 2 gives the elements 0, 1 and 2. Element 0
    // keeps its text and the added ones are empty until they are set.
    array.RedimPreserve(2);
    array.Set(2, "two");
    EXPECT_EQ(array.Get(0), "zero");
    EXPECT_EQ(array.Get(1), "");
    EXPECT_EQ(array.Get(2), "two");
    EXPECT_THROW(array.Get(3), SubscriptError);
    // Without Preserve even the elements that would still fit lose their texts: index 0 was "zero"
    // and now reads as empty.
    array.Redim(1);
    EXPECT_EQ(array.UBound(), 1);
    EXPECT_EQ(array.Get(0), "");
}

// The cached prefix must order texts exactly as a byte-by-byte comparison does.
TEST(TextArray, LessIsOrdinalByteOrder) {
    using std::string_literals::operator""s;
    // The s suffix keeps embedded NUL bytes, so "a", "a\0" and "a\0b" are three different texts; a
    // prefix padded with zeros could not tell the first two apart. The "abcdefgh" group agrees in
    // its first eight bytes and differs only after them. "\xE9" must sort after the ASCII letters,
    // which holds only if bytes compare as unsigned.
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
    // Drops the initial empty element, so that index i in the array is index i in texts; otherwise
    // the comparisons below would be off by one.
    array.Erase();
    for (const std::string& text : texts) {
        array.Append(text);
    }
    for (size_t i = 0; i < array.Size(); ++i) {
        // Every pair is tried in both directions and against itself, so a Less that held for equal
        // texts would fail too.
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
        // What happens to the source once its elements have been taken. The mark serves the
        // RollBack case alone; the lambdas capture nothing, so they convert to this plain function
        // pointer.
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
            // Taken after element 0 and before the three appends, so rolling back to it gives up
            // exactly the texts the target takes.
            const TextArray::Mark beforeTheTaken = source.GetMark();
            source.Append("first.example");
            source.Append("");
            source.Append("second.example #[x]");
            TextArray target;
            if (targetHasOwnTexts) {
                target.Set(0, "own.example");
            }
            // Starts at 1: "kept.example" stays with the source alone.
            for (size_t i = 1; i < source.Size(); ++i) {
                target.AppendElementOf(source, source.At(i));
            }
            c.next(source, beforeTheTaken);
            for (int i = 0; i < 1000; ++i) {
                source.Append("overwriting.example");
            }
            // The target has an element 0 either way, empty or its own text, so the three taken
            // elements land at 1 to 3 and the count is 4.
            const std::string first = targetHasOwnTexts ? "own.example" : "";
            EXPECT_EQ(target.Count(), 4) << c.name;
            EXPECT_EQ(target.Get(0), first) << c.name;
            EXPECT_EQ(target.Get(1), "first.example") << c.name;
            EXPECT_EQ(target.Get(2), "") << c.name;
            EXPECT_EQ(target.Get(3), "second.example #[x]") << c.name;
        }
    }
}

TEST(TextArray, RollBackRemovesTheElementsAppendedSinceTheMark) {
    TextArray array;
    array.Set(0, "first.example");
    const TextArray::Mark mark = array.GetMark();
    // The upper bound climbs from 0 to 100000 here, and the roll-back must bring it to 0 with the
    // first text intact.
    for (int i = 0; i < 100000; ++i) {
        array.Append(Host(i));
    }
    array.RollBack(mark);
    ASSERT_EQ(array.UBound(), 0);
    EXPECT_EQ(array.Get(0), "first.example");
    array.Append("second.example");
    EXPECT_EQ(array.Get(1), "second.example");

    // A mark also records the cleared state: rolling back to it leaves the array without bounds,
    // not with one empty element.
    TextArray cleared;
    cleared.Erase();
    const TextArray::Mark clearedMark = cleared.GetMark();
    cleared.Append("a.example");
    cleared.RollBack(clearedMark);
    EXPECT_FALSE(cleared.IsAllocated());
}

}  // namespace
