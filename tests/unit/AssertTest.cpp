// The project's assertion, and what it checks: in every build but the release a broken invariant
// stops the program where it breaks, naming the condition; in the release nothing is evaluated.

#include "core/Assert.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ChunkedArray.h"
#include "core/NameIndex.h"
#include "core/NameStartKeys.h"

namespace {

#if defined(VORNAK_ASSERTIONS)

// Two names of the same part of the index, the second filed after the first.
std::pair<std::string, std::string> NamesOfOnePart() {
    const std::string first = "first.example";
    for (int i = 0;; ++i) {
        const std::string second = "n" + std::to_string(i) + ".example";
        if (NameIndex::PartOf(NameIndex::HashOf(second)) == NameIndex::PartOf(NameIndex::HashOf(first))) {
            return {first, second};
        }
    }
}

class AssertionsDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AssertionsDeathTest, ABrokenConditionStopsTheProgramAndSaysWhich) {
    EXPECT_DEATH(VORNAK_ASSERT(1 + 1 == 3), "assertion failed: 1 \\+ 1 == 3");
}

TEST_F(AssertionsDeathTest, ARangeBeyondAChunkedArrayStops) {
    ChunkedArray<int> array;
    array.push_back(1);
    EXPECT_DEATH(array.Run(0, 2), "last <= size_");
    EXPECT_DEATH(array.Run(1, 1), "first < last");
    EXPECT_DEATH(array.truncate(2), "count <= size_");
    EXPECT_DEATH(static_cast<void>(array[1]), "i < size_");
    NameStartKeys keys;
    keys.Grow(3);
    EXPECT_DEATH(keys.NextCandidate("a", 0, 4), "last <= keys_.size()");
    EXPECT_DEATH(keys.NextCandidate("", 0, 3), "!lowerText.empty()");
}

// A tentative name is withdrawn only while it is the last filed in its part; a roll-back meets no
// name respelled since its mark.
TEST_F(AssertionsDeathTest, TheIndexsOrderOfFilingIsKept) {
    const auto [first, second] = NamesOfOnePart();
    EXPECT_DEATH(
        {
            NameIndex index;
            const auto filed =
                index.InsertTentatively(NameIndex::HashOf(first), first, NameIndex::Stored::AsGiven);
            index.Insert(NameIndex::HashOf(second), second);
            index.Withdraw(NameIndex::HashOf(first), *filed);
        },
        "part.filed == filed.filedBefore \\+ 1");
    EXPECT_DEATH(
        {
            NameIndex index;
            index.Insert(NameIndex::HashOf(first), first);
            const NameIndex::Mark mark = index.GetMark();
            index.Respell(*index.Find(NameIndex::HashOf(first), first), "FIRST.example");
            index.RollBack(mark);
        },
        "part.respelled == mark.respelled");
}

#else

TEST(Assertions, AreOffInTheReleaseAndEvaluateNothing) {
    int evaluated = 0;
    VORNAK_ASSERT(++evaluated == 5);
    EXPECT_EQ(evaluated, 0);
}

#endif

}  // namespace
