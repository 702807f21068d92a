// Tests of the rows' name keys: what a key holds, and the scan for the rows whose names may start
// with a text, against a plain look at every key.

#include "core/NameStartKeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(NameStartKeys, AKeyIsTheFirstTwoBytesLowerCased) {
    EXPECT_EQ(NameStartKeys::KeyOf("Ad.example"), 'a' | ('d' << 8));
    EXPECT_EQ(NameStartKeys::KeyOf("ZZ"), 'z' | ('z' << 8));
    EXPECT_EQ(NameStartKeys::KeyOf("x"), 'x');
    EXPECT_EQ(NameStartKeys::KeyOf(""), 0);
    EXPECT_EQ(NameStartKeys::KeyOf("\xC9\xE9"), 0xC9 | (0xE9 << 8));  // only ASCII letters have a case
    EXPECT_EQ(NameStartKeys::KeyOf("1-"), '1' | ('-' << 8));
}

// The first row from `first` up to `last` whose key agrees with the text's first one or two bytes,
// by a look at every key.
size_t PlainCandidate(const std::vector<std::string>& names, std::string_view lowerText, size_t first,
                      size_t last) {
    const uint16_t wanted = NameStartKeys::KeyOf(lowerText.substr(0, 2));
    const uint16_t mask = lowerText.size() >= 2 ? 0xFFFF : 0x00FF;
    for (size_t row = first; row < last; ++row) {
        if ((NameStartKeys::KeyOf(names[row]) & mask) == wanted) {
            return row;
        }
    }
    return last;
}

NameStartKeys KeysOf(const std::vector<std::string>& names) {
    NameStartKeys keys;
    keys.Grow(names.size());
    keys.Fill(0, names.size(), [&](size_t row) { return std::string_view(names[row]); });
    return keys;
}

// Names of few first letters, so that keys that agree in one byte, differ from the wanted one by one
// bit (where a borrow between the lanes of a word could mark a lane falsely) or in the top bit
// stand side by side: every window of a short run of rows, four keys a word and the keys after the
// last word.
TEST(NameStartKeys, TheScanFindsTheFirstAgreeingKeyInEveryWindow) {
    std::mt19937 random(20261225);
    const std::string firsts = "aAbc`\xE1";  // '`' is 'a' less one, 0xE1 is 'a' with the top bit
    std::vector<std::string> names(37);
    for (std::string& name : names) {
        name = {firsts[random() % firsts.size()], firsts[random() % firsts.size()]};
        name.resize(random() % 3 == 0 ? 1 : 2);
    }
    names[5].clear();
    const NameStartKeys keys = KeysOf(names);
    ASSERT_EQ(keys.Size(), names.size());
    for (const std::string text : {"a", "ab", "aa", "b", "ca", "a`", "a\xE1", "\xE1", "zz"}) {
        for (size_t first = 0; first <= names.size(); ++first) {
            for (size_t last = first; last <= names.size(); ++last) {
                ASSERT_EQ(keys.NextCandidate(text, first, last), PlainCandidate(names, text, first, last))
                    << text << " " << first << " " << last;
            }
        }
    }
}

// The keys lie in blocks of 524,288: a search that starts before a block's end and finds its row in
// the next one, and the keys kept in step with rows that change, move or go.
TEST(NameStartKeys, KeysAcrossABlockEdgeFollowTheRows) {
    constexpr size_t kBlock = size_t{1} << 19;  // keys of two bytes in blocks of 1 MiB
    constexpr size_t kRows = 2 * kBlock + 10;
    constexpr size_t kFound = 2 * kBlock + 3;
    NameStartKeys keys;
    keys.Grow(kRows);
    keys.Fill(0, kRows, [](size_t row) { return std::string_view(row == kFound ? "Ab" : "zz"); });
    EXPECT_EQ(keys.NextCandidate("ab", kBlock - 2, kRows), kFound);
    EXPECT_EQ(keys.NextCandidate("a", 0, kRows), kFound);
    EXPECT_EQ(keys.NextCandidate("ab", 0, kFound), kFound);

    keys.Set(kBlock - 1, "ab.example");
    EXPECT_EQ(keys.NextCandidate("ab", 0, kRows), kBlock - 1);
    keys.Move(kBlock - 1, 7);
    EXPECT_EQ(keys.NextCandidate("ab", 0, kRows), 7u);
    keys.Truncate(kBlock);
    EXPECT_EQ(keys.Size(), kBlock);
    EXPECT_EQ(keys.NextCandidate("ab", 8, kBlock), kBlock - 1);  // still the key set above
    keys.Grow(kBlock + 2);
    EXPECT_EQ(keys.NextCandidate("zz", kBlock, kBlock + 2), kBlock + 2);  // new keys are 0 until filled
    keys.Clear();
    EXPECT_EQ(keys.Size(), 0u);
}

}  // namespace
