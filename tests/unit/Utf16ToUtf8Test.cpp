/*
 * Feeds UTF-16 bytes to the converter in pieces and checks that the UTF-8 text is the same
 * wherever the input is cut. A helper passes the pieces in order through one converter, then asks
 * it to finish, which must come last because only then is an incomplete code unit or pair known to
 * stay incomplete. The parameterized test runs each case whole, cut once at every offset, and byte
 * by byte. Malformed input is expected to give replacement characters, not a failure.
 */
#include "core/Utf16ToUtf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/Utf16Bytes.h"

namespace {

using Order = Utf16ToUtf8::ByteOrder;

// The conversion of bytes given in pieces cut at the given offsets, then the end of the input.
std::string Convert(Order order, const std::string& bytes, const std::vector<size_t>& cuts) {
    // One converter serves all pieces, since it has to remember half a code unit or a high
    // surrogate from one piece to the next.
    Utf16ToUtf8 converter(order);
    std::string text;
    size_t start = 0;
    const auto convert = [&](size_t end) {
        // Exactly the room promised, so that the sanitizers see any byte written beyond it.
        std::vector<char> out(Utf16ToUtf8::MaxOutput(end - start));
        // Convert returns how many bytes it wrote, often fewer than the room given; only those are
        // appended.
        text.append(out.data(), converter.Convert(bytes.data() + start, end - start, out.data()));
        start = end;
    };
    // The cuts must ascend and stay within the input: end - start is unsigned and would wrap
    // otherwise. A cut equal to start gives an empty piece, which is allowed.
    for (const size_t cut : cuts) {
        convert(cut);
    }
    convert(bytes.size());
    // Even with no further input there can be output: a pending high surrogate and an odd byte
    // after it give two replacement characters, six bytes.
    std::vector<char> rest(Utf16ToUtf8::MaxOutput(0));
    return text.append(rest.data(), converter.Finish(rest.data()));
}

struct ConversionCase {
    const char* name;
    Order order;
    std::string bytes;
    std::string text;  // UTF-8
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

// Whole, and cut at every offset (every code unit and surrogate pair split between two blocks),
// and one byte at a time: always the same text.
TEST_P(ConversionTest, GivesTheTextWhereverTheInputIsCut) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(Convert(c.order, c.bytes, {}), c.text);
    // Both ends are included, so an empty first piece and an empty last piece are tried as well.
    for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
        EXPECT_EQ(Convert(c.order, c.bytes, {cut}), c.text) << "cut at " << cut;
    }
    std::vector<size_t> everyByte;
    // Four bytes give the cuts 1, 2 and 3, thus four pieces of one byte. Empty input gives no
    // cuts.
    for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
        everyByte.push_back(cut);
    }
    EXPECT_EQ(Convert(c.order, c.bytes, everyByte), c.text);
}

// U+FFFD in UTF-8, expected once for each unpaired surrogate and for an odd last byte.
const std::string kReplacement = "\xEF\xBF\xBD";

// The code points sit at the edges of the encoded lengths: U+07FF is the last of two bytes, U+0800
// the first of three, U+FFFF the last of three, U+10000 the first that needs a pair. D83D DE00
// gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. Some literals are split before "b" because a hex
// escape would otherwise take it as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionTest,
    ::testing::Values(
        ConversionCase{"Empty", Order::Little, "", ""},
        ConversionCase{"AsciiLe", Order::Little, Utf16Bytes(u"127.0.0.1 a.example\r\n"),
                       "127.0.0.1 a.example\r\n"},
        ConversionCase{"AsciiBe", Order::Big, Utf16Bytes(u"0.0.0.0 b.example", true), "0.0.0.0 b.example"},
        ConversionCase{"TwoAndThreeByteForms", Order::Little, Utf16Bytes(u"été Ж 山田 \u07FF\u0800\uFFFF"),
                       "été Ж 山田 \u07FF\u0800\uFFFF"},
        ConversionCase{"SurrogatePairLe", Order::Little, Utf16Bytes(u"a\U0001F600b\U0010FFFF"),
                       "a\U0001F600b\U0010FFFF"},
        ConversionCase{"SurrogatePairBe", Order::Big, Utf16Bytes(u"\U00010000z", true), "\U00010000z"},
        ConversionCase{"NulIsText", Order::Little, Utf16Bytes(std::u16string(u"a\0b", 3)),
                       std::string("a\0b", 3)},
        ConversionCase{"MarkInTheMiddleIsText", Order::Little, Utf16Bytes(u"a\uFEFFb"), "a\uFEFFb"},
        ConversionCase{"SwappedMarkInTheMiddleIsText", Order::Little, Utf16Bytes(u"a\uFFFEb"), "a\uFFFEb"},
        ConversionCase{"OddByteAtTheEnd", Order::Little, Utf16Bytes(u"ab") + "c", "ab" + kReplacement},
        ConversionCase{"OneByteOnly", Order::Big, "x", kReplacement},
        ConversionCase{"LoneHighSurrogate", Order::Little,
                       Utf16Bytes(u"a\xD800"
                                  u"b"),
                       "a" + kReplacement + "b"},
        ConversionCase{"HighSurrogateBeforeAnother", Order::Little, Utf16Bytes(u"\xD800\xD83D\xDE00"),
                       kReplacement + "\U0001F600"},
        ConversionCase{"LoneLowSurrogate", Order::Big,
                       Utf16Bytes(u"a\xDC00"
                                  u"b",
                                  true),
                       "a" + kReplacement + "b"},
        ConversionCase{"LowThenHighIsNoPair", Order::Little, Utf16Bytes(u"\xDC00\xD800"),
                       kReplacement + kReplacement},
        ConversionCase{"HighSurrogateAtTheEnd", Order::Little, Utf16Bytes(u"a\xDBFF"), "a" + kReplacement},
        ConversionCase{"ReplacedHighsBeforeThreeByteForms", Order::Big,
                       Utf16Bytes(u"\xD800\uFFFF\xDBFF\uFFFF", true),
                       kReplacement + "\uFFFF" + kReplacement + "\uFFFF"},
        ConversionCase{"HighSurrogateThenOddByte", Order::Little, Utf16Bytes(u"\xD800") + "x",
                       kReplacement + kReplacement}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

}  // namespace
