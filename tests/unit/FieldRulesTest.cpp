// Tests of the field rules over a span of bytes: one look at a field from each part it can be in,
// a look that resumes where the bytes ran out, and the reader's fast path.

#include "core/FieldRules.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

namespace {

using std::string_literals::operator""s;

std::span<const char> Bytes(std::string_view text) { return {text.data(), text.size()}; }

// One look and the text it gives, as FieldText makes it of this look alone.
struct Look {
    FieldPart part;
    std::string text;
    size_t used;
    bool ended;
    bool endedByCr;
    bool operator==(const Look&) const = default;
};

void PrintTo(const Look& look, std::ostream* out) {
    *out << "{part " << static_cast<int>(look.part) << ", \"" << look.text << "\", used " << look.used
         << (look.ended ? ", ended" : "") << (look.endedByCr ? " by CR" : "") << "}";
}

Look LookAt(FieldPart from, std::string_view bytes) {
    const FieldScan scan = ScanField(from, Bytes(bytes));
    const std::string_view text = bytes.substr(scan.textBegin, scan.textEnd - scan.textBegin);
    return Look{scan.part, std::string(FieldText(scan.part, text)), scan.used, scan.ended, scan.endedByCr};
}

constexpr FieldPart kStart = FieldPart::Start;
constexpr FieldPart kPlain = FieldPart::Plain;
constexpr FieldPart kQuoted = FieldPart::Quoted;
constexpr FieldPart kAfterQuote = FieldPart::AfterQuote;

TEST(ScanField, OneLookGivesTheFieldItsBytesAndItsEnd) {
    struct Case {
        FieldPart from;
        std::string bytes;
        Look look;
    };
    const Case cases[] = {
        {kStart, "abc,def", {kPlain, "abc", 4, true, false}},
        {kStart, "abc\r\nx", {kPlain, "abc", 4, true, true}},
        {kStart, "abc\nx", {kPlain, "abc", 4, true, false}},
        {kStart, "abc\r\r\n", {kPlain, "abc", 4, true, true}},
        {kStart, "  a b\t ,x", {kPlain, "a b", 8, true, false}},
        {kStart, "127.0.0.1\t\tads.example\r\n", {kPlain, "127.0.0.1\t\tads.example", 23, true, true}},
        {kStart, "\r\n", {kPlain, "", 1, true, true}},
        {kStart, ",a", {kPlain, "", 1, true, false}},
        {kStart, "a\"b,", {kPlain, "a\"b", 4, true, false}},
        {kStart, "a\0\xE9\xEF\xBB\xBF,"s, {kPlain, "a\0\xE9\xEF\xBB\xBF"s, 7, true, false}},
        {kStart, "abc  ", {kPlain, "abc", 5, false, false}},
        {kStart, " \t ", {kStart, "", 3, false, false}},
        {kStart, "", {kStart, "", 0, false, false}},
        {kStart, "\"a, b\"\r\n", {kAfterQuote, "a, b", 7, true, true}},
        {kStart, "\"multi\r\nline\"\n", {kAfterQuote, "multi\r\nline", 14, true, false}},
        {kStart, " \t\"q\" junk,y", {kAfterQuote, "q", 11, true, false}},
        {kStart, "\"\"", {kAfterQuote, "", 2, false, false}},
        {kStart, "\"open, to the end", {kQuoted, "open, to the end", 17, false, false}},
        {kStart, "\"", {kQuoted, "", 1, false, false}},
        // A look that resumes where the bytes of the last one ran out.
        {kPlain, "def  ,", {kPlain, "def", 6, true, false}},
        {kPlain, "\n", {kPlain, "", 1, true, false}},
        {kQuoted, "x,\"y\r", {kAfterQuote, "x,", 5, true, true}},
        {kQuoted, "\r\n", {kQuoted, "\r\n", 2, false, false}},
        {kAfterQuote, "junk\"\n", {kAfterQuote, "", 6, true, false}},
        {kAfterQuote, "junk", {kAfterQuote, "", 4, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookAt(c.from, c.bytes), c.look)
            << "from part " << static_cast<int>(c.from) << ": " << c.bytes;
    }
}

// The reader looks at a block at a time: split anywhere, two looks give what one gives.
TEST(ScanField, ALookThatResumesGivesTheSameField) {
    const std::string fields[] = {"  ab  c \t,", "\"a,\r\nb\" junk\r\n", "\" q\"\n", "abc", "\"open", "  "};
    for (const std::string& bytes : fields) {
        const Look whole = LookAt(kStart, bytes);
        for (size_t split = 0; split <= bytes.size(); ++split) {
            const std::string_view first = std::string_view(bytes).substr(0, split);
            const FieldScan scan = ScanField(kStart, Bytes(first));
            std::string text(first.substr(scan.textBegin, scan.textEnd - scan.textBegin));
            FieldScan last = scan;
            size_t used = scan.used;
            if (!scan.ended) {
                const std::string_view second = std::string_view(bytes).substr(split);
                last = ScanField(scan.part, Bytes(second));
                text.append(second.substr(last.textBegin, last.textEnd - last.textBegin));
                used += last.used;
            }
            const Look resumed{last.part, std::string(FieldText(last.part, text)), used, last.ended,
                               last.endedByCr};
            EXPECT_EQ(resumed, whole) << bytes << " split at " << split;
        }
    }
}

TEST(LfAfterCr, OnlyAnLfRightAfterBelongsToTheLineEnd) {
    EXPECT_EQ(LfAfterCr(Bytes("\nb")), 1u);
    EXPECT_EQ(LfAfterCr(Bytes("\r\n")), 0u);
    EXPECT_EQ(LfAfterCr(Bytes("b")), 0u);
    EXPECT_EQ(LfAfterCr(Bytes("")), 0u);
}

// The fast path takes exactly the fields that one look from the start ends without a quote, and
// gives what that look gives.
TEST(WholePlainField, TakesTheWholePlainFieldsAtTheFront) {
    const std::string cases[] = {
        "  a.example \r\nb", "a,b", "\r\n", ",", "abc", "", "   ", "\"q\",", " \"q\"", "a\"b\n"};
    for (const std::string& bytes : cases) {
        const Look look = LookAt(kStart, bytes);
        std::string_view text = "untouched";
        const size_t used = WholePlainField(Bytes(bytes), text);
        if (look.ended && look.part == kPlain) {
            EXPECT_EQ(used, look.used) << bytes;
            EXPECT_EQ(text, look.text) << bytes;
        } else {
            EXPECT_EQ(used, 0u) << bytes;
            EXPECT_EQ(text, "untouched") << bytes;
        }
    }
}

// Sixteen bytes at a time, then a word at a time, then byte by byte: a delimiter in each place.
TEST(FindDelimiter, FindsTheFirstCommaCrOrLfWhereverItStands) {
    for (const char delimiter : {',', '\r', '\n'}) {
        for (size_t at = 0; at < 40; ++at) {
            std::string bytes(at, 'x');
            bytes += delimiter;
            bytes += std::string(20, ',');
            const char* const start = bytes.data();
            EXPECT_EQ(FindDelimiter(start, start + bytes.size()), start + at);
            EXPECT_EQ(FindDelimiter(start, start + at), start + at);
        }
    }
}

}  // namespace
