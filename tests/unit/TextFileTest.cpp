// Tests of the input and output text files.

#include "core/TextFile.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "os/FileError.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf16Bytes.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// The fields of a file by the read loop: read, then test for the end.
std::vector<std::string> ReadAll(const std::string& path) {
    std::vector<std::string> fields;
    InputTextFile file = OpenForInput(path);
    if (file.AtEndOfFile()) {
        return fields;
    }
    do {
        std::string field;
        EXPECT_TRUE(file.ReadField(field));
        fields.push_back(field);
    } while (!file.AtEndOfFile());
    file.CloseFile();
    return fields;
}

// The same by the loop that fills a reader's batches: the buffered fast path for field after field
// while it can, ReadField where it cannot.
std::vector<std::string> ReadAllBuffered(const std::string& path) {
    std::vector<std::string> fields;
    InputTextFile file = OpenForInput(path);
    std::string_view field;
    while (!file.AtEndOfFile()) {
        while (file.ReadBufferedField(field)) {
            fields.emplace_back(field);
        }
        if (file.AtEndOfFile()) {
            break;
        }
        EXPECT_TRUE(file.ReadField(field));
        fields.emplace_back(field);
    }
    file.CloseFile();
    return fields;
}

struct FieldCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> fields;
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class ReadFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ReadFieldTest, GivesTheFields) {
    TempDir dir;
    const FieldCase& c = GetParam();
    EXPECT_EQ(ReadAll(dir.Write("in.txt", c.bytes)), c.fields);
    EXPECT_EQ(ReadAllBuffered(dir.Write("in.txt", c.bytes)), c.fields);
}

using std::string_literals::operator""s;

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFieldTest,
    ::testing::Values(
        FieldCase{"EmptyFile", "", {}}, FieldCase{"OneLine", "abc\r\n", {"abc"}},
        FieldCase{"NoFinalLineEnd", "abc", {"abc"}},
        FieldCase{"CommaSplitsAComment", "# first, second\r\n", {"# first", "second"}},
        FieldCase{"CommaSplitsAHostsLine",
                  "127.0.0.1 a.example,b.example\r\n",
                  {"127.0.0.1 a.example", "b.example"}},
        FieldCase{"QuotedCommaStays", "\"a, b\"\r\n", {"a, b"}},
        FieldCase{"QuotedRunsOverLineEnds", "\"multi\r\nline\"\r\nnext\r\n", {"multi\r\nline", "next"}},
        FieldCase{"AfterClosingQuoteDropped", "\"x\" junk,y\r\n", {"x", "y"}},
        FieldCase{"LoneQuoteRunsToEnd", "\"unbalanced\r\nrest", {"unbalanced\r\nrest"}},
        FieldCase{"LoneQuoteAlone", "\"", {""}}, FieldCase{"QuoteInsideIsKept", "a\"b\r\n", {"a\"b"}},
        FieldCase{"EmptyLineGivesEmptyField", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        FieldCase{"FinalEmptyLine", "a\r\n\r\n", {"a", ""}},
        FieldCase{"TrailingCommaGivesEmptyField", "a,\r\nb\r\n", {"a", "", "b"}},
        FieldCase{"LfOnly", "a\nb\n", {"a", "b"}}, FieldCase{"CrOnly", "a\rb\r", {"a", "b"}},
        FieldCase{"CrThenCrLf", "a\r\r\n", {"a", ""}},
        FieldCase{"BlanksAndTabsAtEndsGo", "  a b\t \r\n", {"a b"}},
        FieldCase{"InnerTabsStay", "127.0.0.1\t\tads.example\r\n", {"127.0.0.1\t\tads.example"}},
        FieldCase{"OnlyBlanks", "   \r\n", {""}}, FieldCase{"OnlyBlanksAtEnd", "a\r\n  ", {"a", ""}},
        FieldCase{"ByteOrderMarkSkipped",
                  "\xEF\xBB\xBF"
                  "abc\r\n",
                  {"abc"}},
        FieldCase{"ByteOrderMarkOnlyAtStart",
                  "a\r\n\xEF\xBB\xBF"
                  "b\r\n",
                  {"a",
                   "\xEF\xBB\xBF"
                   "b"}},
        FieldCase{"NulBytesAreText", "a\0b\r\n"s, {"a\0b"s}},
        FieldCase{"HighBytesAreText", "caf\xE9.example\r\n", {"caf\xE9.example"}}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

TEST(ReadField, FailsAtTheEndAndDeliversNothing) {
    TempDir dir;
    InputTextFile file = OpenForInput(dir.Write("empty.txt", ""));
    EXPECT_TRUE(file.AtEndOfFile());
    std::string field = "kept";
    EXPECT_FALSE(file.ReadField(field));
    EXPECT_EQ(field, "kept");
}

// A block is 1 MiB: fields, quotes and CR LF pairs that straddle the edge of a block.
TEST(ReadField, FieldsAcrossBlockEdges) {
    TempDir dir;
    constexpr size_t kBlock = size_t{1} << 20;
    const std::string longName(kBlock - 1, 'x');
    EXPECT_EQ(ReadAll(dir.Write("cr.txt", longName + "\r\nnext\r\n")),
              (std::vector<std::string>{longName, "next"}));

    const std::string huge(3 * kBlock + 17, 'y');
    EXPECT_EQ(ReadAll(dir.Write("huge.txt", "a\r\n" + huge + ",b")),
              (std::vector<std::string>{"a", huge, "b"}));

    const std::string quoted = std::string(kBlock - 3, 'q') + ",\r\n" + std::string(10, 'q');
    EXPECT_EQ(ReadAll(dir.Write("quoted.txt", "\"" + quoted + "\"\r\nz")),
              (std::vector<std::string>{quoted, "z"}));
}

// The buffered fast path hands over to ReadField wherever a field, a run of blanks, a quote or a
// CR LF meets the end of a block: short lines up to just before the edge, then every kind of field.
TEST(ReadField, TheBufferedPathGivesTheSameFieldsAtEveryBlockEdge) {
    TempDir dir;
    constexpr size_t kBlock = size_t{1} << 20;
    const std::string tail = "a.example\r\n  \t b , \"q,\r\nq\" x,\r\r\n\r\nc\rd\n\"\"\r\n,,e \r\n\"open";
    for (size_t shift = 0; shift <= 24; ++shift) {
        std::string bytes;
        while (bytes.size() + 12 <= kBlock - shift) {
            bytes += "0.0.0.0 n.x\n";
        }
        bytes.append(kBlock - shift - bytes.size(), 'p');
        const std::string path = dir.Write("edge.txt", bytes + tail + tail);
        EXPECT_EQ(ReadAllBuffered(path), ReadAll(path)) << "shift " << shift;
    }
}

// A file that starts with a UTF-16 mark gives the fields of its text, in UTF-8; without the mark
// the same bytes are read as bytes.
TEST(ReadField, Utf16FilesGiveTheFieldsOfTheirText) {
    TempDir dir;
    const std::u16string text =
        u"# caf\u00E9\r\n127.0.0.1\tads.example, \u0436.example\r\n\"a,b\"\n\r\n\u5C71\U0001F600";
    const std::vector<std::string> fields = {
        "# caf\u00E9", "127.0.0.1\tads.example", "\u0436.example", "a,b", "", "\u5C71\U0001F600"};
    EXPECT_EQ(ReadAll(dir.Write("le.txt", std::string(kUtf16LeMark) + Utf16Bytes(text))), fields);
    EXPECT_EQ(ReadAll(dir.Write("be.txt", std::string(kUtf16BeMark) + Utf16Bytes(text, true))), fields);
    EXPECT_EQ(ReadAll(dir.Write("mark-only.txt", kUtf16LeMark)), std::vector<std::string>{});
    EXPECT_EQ(ReadAll(dir.Write("odd.txt", std::string(kUtf16LeMark) + Utf16Bytes(u"a\r\n") + "b")),
              (std::vector<std::string>{"a", "\uFFFD"}));
    EXPECT_EQ(ReadAll(dir.Write("second-mark.txt", std::string(kUtf16BeMark) + Utf16Bytes(u"\uFEFFa", true))),
              std::vector<std::string>{"\uFEFFa"});
    EXPECT_EQ(ReadAll(dir.Write("no-mark.txt", Utf16Bytes(u"ab"))),
              std::vector<std::string>{std::string("a\0b\0", 4)});
}

// The file is read 1 MiB at a time: a surrogate pair, and a CR LF, whose halves fall in two blocks.
TEST(ReadField, Utf16AcrossBlockEdges) {
    TempDir dir;
    constexpr size_t kBlock = size_t{1} << 20;
    // The mark, the name and the comma fill the first block up to its last two bytes.
    const std::u16string name(kBlock / 2 - 3, u'x');
    const std::string nameText(name.size(), 'x');
    for (const bool bigEndian : {false, true}) {
        const std::string mark(bigEndian ? kUtf16BeMark : kUtf16LeMark);
        EXPECT_EQ(ReadAll(dir.Write("pair.txt", mark + Utf16Bytes(name + u",\U0001F600z", bigEndian))),
                  (std::vector<std::string>{nameText, "\U0001F600z"}));
        EXPECT_EQ(ReadAll(dir.Write("crlf.txt", mark + Utf16Bytes(name + u"x\r\nz", bigEndian))),
                  (std::vector<std::string>{nameText + "x", "z"}));
    }
}

TEST(OpenForInput, FailsOnAMissingFileOrAFolder) {
    TempDir dir;
    EXPECT_THROW(OpenForInput(dir.File("missing.txt")), FileError);
    EXPECT_THROW(OpenForInput(dir.Path().string()), FileError);
#ifndef _WIN32
    // A named pipe is no file to read either, and must not keep the open waiting for a writer.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    EXPECT_THROW(OpenForInput(dir.File("pipe")), FileError);
#endif
}

TEST(WriteLine, WritesTheTextAndCrLf) {
    TempDir dir;
    const std::string path = dir.File("out.txt");
    OutputTextFile file = OpenForOutput(path);
    file.WriteLine("");
    file.WriteLine("a, \"b\"");
    file.CloseFile();
    EXPECT_EQ(ReadBytes(path), "\r\na, \"b\"\r\n");
}

TEST(OpenForOutput, ReplacesTheWholeFileOnlyWhenClosed) {
    TempDir dir;
    std::string old;
    for (int i = 0; i < 100; ++i) {
        old += "line " + std::to_string(i) + "\r\n";
    }
    const std::string path = dir.Write("out.txt", old);
    OutputTextFile file = OpenForOutput(path);
    file.WriteLine("new");
    EXPECT_EQ(ReadBytes(path), old);
    file.CloseFile();
    EXPECT_EQ(ReadBytes(path), "new\r\n");
}

TEST(OpenForOutput, AbandonedWriteLeavesTargetAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.Write("keep.txt", "old\r\n");
    {
        OutputTextFile file = OpenForOutput(path);
        file.WriteLine(std::string(600000, 'z'));  // more than one buffer: bytes reach the disk
    }
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        1);
}

TEST(OpenForOutput, FailsOnAnUnwritableTarget) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "folder");
    EXPECT_THROW(OpenForOutput(dir.File("folder")), FileError);
    EXPECT_THROW(OpenForOutput(dir.File("no-such-folder/out.txt")), FileError);
}

TEST(OpenForOutput, LaterOpensSucceedAfterAFailure) {
    TempDir dir;
    const std::string path = dir.File("out.txt");
    try {
        OutputTextFile file = OpenForOutput(path);
        file.WriteLine("partial");
        throw FileError("a failure between open and close");
    } catch (const FileError&) {
    }
    OutputTextFile again = OpenForOutput(path);
    again.WriteLine("whole");
    again.CloseFile();
    EXPECT_EQ(ReadBytes(path), "whole\r\n");
}

// A line given in pieces is the pieces one after the other: every piece length up to past the
// sizes copied inline, and enough lines to cross the buffer's edge many times.
TEST(WriteLine, PiecesMakeTheSameBytesAsTheWholeLine) {
    TempDir dir;
    const std::string path = (dir.Path() / "pieces.txt").string();
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string expected;
    {
        OutputTextFile file = OpenForOutput(path);
        for (int round = 0; round < 400; ++round) {
            for (size_t length = 0; length <= 40; ++length) {
                const std::string_view piece = std::string_view(letters).substr(round % 20, length);
                file.WriteLine({"0.0.0.0", "\t", piece, piece.substr(0, length / 3)});
                expected.append("0.0.0.0\t").append(piece).append(piece.substr(0, length / 3)).append("\r\n");
            }
        }
        file.CloseFile();
    }
    EXPECT_EQ(ReadBytes(path), expected);
}

// What was written comes back in order, in blocks, also the lines still in the buffer and a line
// longer than the buffer, while the visit writes on after them.
TEST(ReadBack, GivesTheBytesWrittenWhileMoreAreWritten) {
    TempDir dir;
    const std::string path = dir.File("read-back.txt");
    OutputTextFile file = OpenForOutput(path);
    file.WriteLine("head");
    const uint64_t from = file.Size();
    std::string lines;
    for (int i = 0; i < 40000; ++i) {
        const std::string line = std::to_string(i) + (i == 20000 ? std::string(300000, 'x') : std::string());
        file.WriteLine(line);
        lines += line + "\r\n";
    }
    ASSERT_EQ(file.Size(), from + lines.size());
    std::string readBack;
    file.ReadBack(from, file.Size(), [&](std::string_view block) {
        readBack.append(block);
        file.WriteLine({"copy of ", std::to_string(block.size())});
    });
    EXPECT_EQ(readBack, lines);
    file.CloseFile();
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.substr(0, 6 + lines.size()), "head\r\n" + lines);
    EXPECT_EQ(bytes.compare(6 + lines.size(), 8, "copy of "), 0);
}

// A range beyond what was written is a fault of the writer: the file is not kept, and the target
// stays as it was.
TEST(ReadBack, ARangeOutsideTheFileKeepsTheTarget) {
    TempDir dir;
    const std::string path = dir.Write("keep.txt", "old\r\n");
    OutputTextFile file = OpenForOutput(path);
    file.WriteLine("name");
    const auto nothing = [](std::string_view) {};
    EXPECT_THROW(file.ReadBack(0, file.Size() + 1, nothing), std::logic_error);
    EXPECT_THROW(file.ReadBack(4, 2, nothing), std::logic_error);
    EXPECT_EQ(ReadBytes(path), "old\r\n");
}

}  // namespace
