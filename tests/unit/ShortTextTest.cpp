// The inline comparisons of short texts against the C runtime's memcmp.

#include "core/ShortText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

// Two texts of every length up to 40 that differ at one place, by bytes on both sides of 0x80 so
// that a signed comparison would give the wrong order; the texts sit one byte into their buffer so
// that the loads are not aligned.
struct Difference {
    unsigned char left;
    unsigned char right;
};

constexpr Difference kDifferences[] = {{'a', 'b'},   {'b', 'a'},   {0x7F, 0x80}, {0x80, 0x7F},
                                       {0x00, 0xFF}, {0xFF, 0x00}, {0xFE, 0xFF}, {'.', '-'}};

TEST(ShortTextTest, AgreesWithMemcmpForEveryLengthAndPlaceOfDifference) {
    for (size_t length = 0; length <= 40; ++length) {
        std::string a(length + 1, '\0');
        for (size_t i = 0; i < length; ++i) {
            a[i + 1] = static_cast<char>(i % 3 == 0 ? 0xE9 : 'a' + i % 26);
        }
        const char* x = a.data() + 1;
        EXPECT_EQ(CompareBytes(x, x, length), 0) << length;
        EXPECT_TRUE(SameBytes(x, x, length)) << length;
        EXPECT_EQ(MatchingBytes(x, x, length), length) << length;
        for (size_t at = 0; at < length; ++at) {
            for (const Difference& difference : kDifferences) {
                std::string left = a;
                std::string right = a;
                left[at + 1] = static_cast<char>(difference.left);
                right[at + 1] = static_cast<char>(difference.right);
                const char* l = left.data() + 1;
                const char* r = right.data() + 1;
                EXPECT_EQ(CompareBytes(l, r, length), Sign(std::memcmp(l, r, length))) << length << " " << at;
                EXPECT_FALSE(SameBytes(l, r, length)) << length << " " << at;
                EXPECT_EQ(MatchingBytes(l, r, length), at) << length << " " << at;
            }
        }
    }
}

TEST(ShortTextTest, FirstDifferenceDecidesOverLaterOnes) {
    const std::string a = "abcdefghijklmnopqrstu\x01zzzz";
    const std::string b("abcdefghijklmnopqrstu\xF0\x00\x00\x00\x00", 26);
    const size_t length = a.size();
    ASSERT_EQ(b.size(), length);
    EXPECT_LT(CompareBytes(a.data(), b.data(), length), 0);
    EXPECT_GT(CompareBytes(b.data(), a.data(), length), 0);
    EXPECT_EQ(MatchingBytes(a.data(), b.data(), length), 21u);
    EXPECT_EQ(CompareBytes(a.data(), b.data(), 21), 0);
    EXPECT_TRUE(SameBytes(a.data(), b.data(), 21));
}

// The byte sought among fillers on both sides of 0x80, at every place of texts up to 40 bytes,
// and once more further on, from every starting place.
TEST(ShortTextTest, FindByteAgreesWithMemchr) {
    constexpr unsigned char kSought[] = {'#', '0', 0x00, 0x80, 0xFF};
    for (const unsigned char sought : kSought) {
        for (size_t length = 0; length <= 40; ++length) {
            std::string text(length, '\0');
            for (size_t i = 0; i < length; ++i) {
                const unsigned char filler = i % 2 == 0 ? 0x7F : 0x81;
                text[i] = static_cast<char>(filler == sought ? 'a' : filler);
            }
            const char c = static_cast<char>(sought);
            EXPECT_EQ(FindByte(text, c), std::string_view::npos) << length;
            for (size_t at = 0; at < length; ++at) {
                std::string with = text;
                with[at] = c;
                if (at + 9 < length) {
                    with[at + 9] = c;
                }
                for (size_t from = 0; from <= length; ++from) {
                    const void* found = std::memchr(with.data() + from, c, length - from);
                    const size_t expected =
                        found == nullptr ? std::string_view::npos
                                         : static_cast<size_t>(static_cast<const char*>(found) - with.data());
                    EXPECT_EQ(FindByte(with, c, from), expected)
                        << int{sought} << " " << length << " " << at << " " << from;
                }
            }
        }
    }
}

}  // namespace
