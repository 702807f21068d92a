// Files no one would write on purpose, through the three readers: binary junk, NUL bytes, a line
// of 100 MB, lone CR and lone LF line ends, stray and unbalanced quotes, byte order marks, bytes
// above 127, and a file that is gone or is a folder by the time it is read. Each reader gets the
// outcome its rules give, and nothing crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Text.h"
#include "core/WorkingData.h"
#include "os/FileError.h"
#include "readers/DomainArrayLoader.h"
#include "readers/DomainListReader.h"
#include "readers/HostsReader.h"
#include "tests/support/HostsRoundTrip.h"
#include "tests/support/ListDump.h"
#include "tests/support/TempDir.h"

namespace {

using Strings = std::vector<std::string>;
using std::string_literals::operator""s;

// The bytes from first to last, each once, in order.
std::string ByteRange(int first, int last) {
    std::string bytes;
    for (int value = first; value <= last; ++value) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// What each reader makes of one file. The domain array and the error array start as they do in a
// run, with one empty text, and the loader stores from index 0; an array that receives nothing
// keeps its empty text.
struct HostileCase {
    const char* name;
    std::string bytes;
    Strings hostsBlock;  // ReadHostsFile, as "Domaine|Description|Redirection" rows
    Strings hostsRedirect;
    int hostsProgress;
    Strings listBlock;  // ReadDomainList
    int listProgress;
    Strings names;  // LoadDomainArray: DomainArray and ErrorArray afterwards
    Strings errors;
    bool nothingToLoad;  // the loader's first read fails: FileError, nothing stored
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, GetsItsOutcomeFromEveryReader) {
    const HostileCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.Write("hostile.txt", c.bytes);

    WorkingData hosts;
    ReadHostsFile(hosts, path);
    EXPECT_EQ(Rows(hosts.BlockList), c.hostsBlock);
    EXPECT_EQ(Rows(hosts.RedirectList), c.hostsRedirect);
    EXPECT_EQ(hosts.ProgressCount, c.hostsProgress);

    WorkingData list;
    ReadDomainList(list, path);
    EXPECT_EQ(Rows(list.BlockList), c.listBlock);
    EXPECT_EQ(list.RedirectList.Count(), 0);
    EXPECT_EQ(list.ProgressCount, c.listProgress);

    WorkingData array;
    if (c.nothingToLoad) {
        EXPECT_THROW(LoadDomainArray(path, array.DomainArray, array.ErrorArray, 0, 0), FileError);
    } else {
        LoadDomainArray(path, array.DomainArray, array.ErrorArray, 0, 0);
    }
    EXPECT_EQ(Texts(array.DomainArray), c.names);
    EXPECT_EQ(Texts(array.ErrorArray), c.errors);
}

// Its lists, renamed as its first lines say, saved in every way and opened again: every entry
// comes back (SavedListsReadBack).
TEST_P(HostileFile, ItsListsComeBackFromEverySave) {
    const HostileCase& c = GetParam();
    TempDir dir;
    WorkingData hosts;
    ReadHostsFile(hosts, dir.Write("hostile.txt", c.bytes));
    const RenamedRows renamed = RenameRows(hosts, RenameTextsFrom(c.bytes));
    EXPECT_EQ(SavedListsReadBack(hosts, ListSource::HostsFile, renamed,
                                 [&](std::string_view name) { return dir.File(name); }),
              "");
}

// Every byte value once: LF, CR and the comma cut it into four fields. The domain-list reader takes
// each as a name; the hosts reader finds no address (its only blank stands behind 18 bytes).
HostileCase EveryByteValue() {
    const std::string beforeLf = ByteRange(0x00, 0x08);  // the TAB in front of the LF is dropped
    const std::string beforeCr = ByteRange(0x0B, 0x0C);
    const std::string beforeComma = ByteRange(0x0E, 0x2B);  // holds a blank, a quote and a "#"
    const std::string toTheEnd = ByteRange(0x2D, 0xFF);
    const std::string nameBeforeHash = ByteRange(0x0E, 0x22);  // the "#" is glued to a quote
    return {
        .name = "EveryByteValue",
        .bytes = ByteRange(0x00, 0xFF),
        .hostsBlock = {},
        .hostsRedirect = {},
        .hostsProgress = 0,
        .listBlock = {beforeLf + "||127.0.0.1", beforeCr + "||127.0.0.1",
                      nameBeforeHash + "|" + ByteRange(0x23, 0x2B) + "|127.0.0.1", toTheEnd + "||127.0.0.1"},
        .listProgress = 4,
        .names = {LowerAscii(toTheEnd)},
        .errors = {beforeLf, beforeCr, beforeComma},
        .nothingToLoad = false};
}

// NUL is an ordinary byte of a name; a name of NULs alone has no letter.
HostileCase NulBytes() {
    return {.name = "NulBytes",
            .bytes = "127.0.0.1 ads\0.example\r\n\0\0\0\r\n0.0.0.0\t\0\r\nads.example\0\r\n"s,
            .hostsBlock = {"ads\0.example||127.0.0.1"s},
            .hostsRedirect = {},
            .hostsProgress = 1,
            .listBlock = {"127.0.0.1 ads\0.example||127.0.0.1"s, "\0\0\0||127.0.0.1"s,
                          "0.0.0.0\t\0||127.0.0.1"s, "ads.example\0||127.0.0.1"s},
            .listProgress = 4,
            .names = {"ads\0.example"s, "ads.example\0"s},
            .errors = {"\0\0\0"s, "0.0.0.0\t\0"s},
            .nothingToLoad = false};
}

// Three hosts lines and an empty line, each ended by the given line end.
HostileCase LineEnds(const char* name, const std::string& end) {
    return {.name = name,
            .bytes = "127.0.0.1 a.example" + end + "0.0.0.0\tB.example # b" + end + "10.0.0.1 c.example" +
                     end + end,
            .hostsBlock = {"a.example||127.0.0.1", "b.example| # b|0.0.0.0"},
            .hostsRedirect = {"c.example||10.0.0.1"},
            .hostsProgress = 3,
            .listBlock = {"127.0.0.1 a.example||127.0.0.1", "0.0.0.0\tB.example| # b|127.0.0.1",
                          "10.0.0.1 c.example||127.0.0.1"},
            .listProgress = 4,  // the empty line is an attempt with the empty name
            .names = {"a.example"},
            .errors = {"10.0.0.1 c.example", ""},  // a redirect; the empty line, without a letter
            .nothingToLoad = false};
}

// A lone quote is one empty field.
HostileCase LoneQuote() {
    return {.name = "LoneQuote",
            .bytes = "\"",
            .hostsBlock = {},
            .hostsRedirect = {},
            .hostsProgress = 0,
            .listBlock = {},
            .listProgress = 1,
            .names = {""},
            .errors = {""},
            .nothingToLoad = false};
}

// A quote inside a field is an ordinary byte; a field that begins with a quote and finds no
// partner runs to the end of the file, commas and line ends included. The hosts reader takes its
// blank for one between two names.
HostileCase UnbalancedQuoteAtTheEnd() {
    const std::string rest = "c.example, d.example\r\n";
    return {.name = "UnbalancedQuoteAtTheEnd",
            .bytes = "127.0.0.1 a.example\r\n127.0.0.1 \"b.example\r\n\"127.0.0.1 " + rest,
            .hostsBlock = {"a.example||127.0.0.1", "\"b.example||127.0.0.1", "c.example,||127.0.0.1",
                           "d.example\r\n||127.0.0.1"},
            .hostsRedirect = {},
            .hostsProgress = 4,
            .listBlock = {"127.0.0.1 a.example||127.0.0.1", "127.0.0.1 \"b.example||127.0.0.1",
                          "127.0.0.1 " + rest + "||127.0.0.1"},
            .listProgress = 3,
            .names = {"a.example", "\"b.example", "c.example,", "d.example\r\n"},  // several names
            .errors = {""},
            .nothingToLoad = false};
}

// Only the mark at the very start is skipped; a second one (two files run together) is part of
// the address in front of it, which is then no block address.
HostileCase ByteOrderMarks() {
    const std::string bom = "\xEF\xBB\xBF";
    return {.name = "ByteOrderMarks",
            .bytes = bom + "127.0.0.1 a.example\r\n" + bom + "0.0.0.0 b.example\r\n",
            .hostsBlock = {"a.example||127.0.0.1"},
            .hostsRedirect = {"b.example||" + bom + "0.0.0.0"},
            .hostsProgress = 2,
            .listBlock = {"127.0.0.1 a.example||127.0.0.1", bom + "0.0.0.0 b.example||127.0.0.1"},
            .listProgress = 2,
            .names = {"a.example", bom + "0.0.0.0 b.example"},
            .errors = {""},
            .nothingToLoad = false};
}

// A file holding only the mark reads as an empty file.
HostileCase OnlyAByteOrderMark() {
    return {.name = "OnlyAByteOrderMark",
            .bytes = "\xEF\xBB\xBF",
            .hostsBlock = {},
            .hostsRedirect = {},
            .hostsProgress = 0,
            .listBlock = {},
            .listProgress = 1,  // the failed read, handled with the empty name
            .names = {""},
            .errors = {""},
            .nothingToLoad = true};
}

// Bytes above 127 are text in the ANSI code page: never lower-cased, never letters, never blanks
// (not even 0xA0, a no-break space in Western code pages).
HostileCase HighBytes() {
    return {
        .name = "HighBytes",
        .bytes =
            "127.0.0.1 CAF\xC9.Example\r\n0.0.0.0 \xD0\x9F\xD0\xA0.example\r\n10.0.0.1 \xD0\x9F\xD0\xA0\r\n"
            "\xA0\xFF\xFE\r\n",
        .hostsBlock = {"caf\xC9.example||127.0.0.1", "\xD0\x9F\xD0\xA0.example||0.0.0.0"},
        .hostsRedirect = {},
        .hostsProgress = 2,
        .listBlock = {"127.0.0.1 CAF\xC9.Example||127.0.0.1", "0.0.0.0 \xD0\x9F\xD0\xA0.example||127.0.0.1",
                      "10.0.0.1 \xD0\x9F\xD0\xA0||127.0.0.1", "\xA0\xFF\xFE||127.0.0.1"},
        .listProgress = 4,
        .names = {"caf\xC9.example", "\xD0\x9F\xD0\xA0.example"},
        .errors = {"10.0.0.1 \xD0\x9F\xD0\xA0", "\xA0\xFF\xFE"},
        .nothingToLoad = false};
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFile,
                         ::testing::Values(EveryByteValue(), NulBytes(), LineEnds("CrOnly", "\r"),
                                           LineEnds("LfOnly", "\n"), LoneQuote(), UnbalancedQuoteAtTheEnd(),
                                           ByteOrderMarks(), OnlyAByteOrderMark(), HighBytes()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// One line of 100 MiB without a line end: the name runs over a hundred of the reader's blocks and
// each reader keeps it whole. (Expected texts are built by whole-buffer operations: a loop over
// 100 MiB in the test would cost more than the readers under the sanitizers.)
TEST(HugeFile, AHundredMegabyteLineIsKeptWhole) {
    TempDir dir;
    const std::string path = dir.File("huge.txt");
    const size_t length = size_t{100} << 20;
    const std::string asWritten = std::string(length, 'x') + ".Example";
    const std::string lowerCased = std::string(length, 'x') + ".example";
    {
        std::ofstream out(path, std::ios::binary);
        out << "0.0.0.0 " << asWritten;
    }
    ASSERT_EQ(std::filesystem::file_size(path), asWritten.size() + 8);

    WorkingData hosts;
    ReadHostsFile(hosts, path);
    ASSERT_EQ(hosts.BlockList.Count(), 1);
    EXPECT_TRUE(hosts.BlockList.Item(1).Domaine == lowerCased);
    EXPECT_EQ(hosts.BlockList.Item(1).Redirection, "0.0.0.0");
    EXPECT_EQ(hosts.ProgressCount, 1);

    WorkingData list;
    ReadDomainList(list, path);
    ASSERT_EQ(list.BlockList.Count(), 1);
    const std::string_view name = list.BlockList.Item(1).Domaine;
    EXPECT_TRUE(name.starts_with("0.0.0.0 ") && name.substr(8) == asWritten);

    WorkingData array;
    LoadDomainArray(path, array.DomainArray, array.ErrorArray, 0, 0);
    ASSERT_EQ(array.DomainArray.Count(), 1);
    EXPECT_TRUE(array.DomainArray.Get(0) == lowerCased);
    EXPECT_EQ(Texts(array.ErrorArray), Strings{""});
}

// A file chosen in the dialog can be gone, or be something else, when the reader opens it. Every
// reader then fails with FileError before it changes anything but the progress count, which the
// list readers reset first.
struct Spoiler {
    const char* name;
    std::function<void(const std::string& path)> spoil;
};

void PrintTo(const Spoiler& s, std::ostream* out) { *out << s.name; }

class VanishedFile : public ::testing::TestWithParam<Spoiler> {};

TEST_P(VanishedFile, FailsEveryReaderAndChangesNothing) {
    TempDir dir;
    const std::string path = dir.Write("chosen.txt", "127.0.0.1 a.example\r\n");
    GetParam().spoil(path);

    WorkingData data;
    data.BlockList.Add("kept.example", "", "0.0.0.0");
    data.ProgressCount = 7;
    EXPECT_THROW(ReadHostsFile(data, path), FileError);
    EXPECT_EQ(data.ProgressCount, 0);
    data.ProgressCount = 7;
    EXPECT_THROW(ReadDomainList(data, path), FileError);
    EXPECT_EQ(data.ProgressCount, 0);
    EXPECT_EQ(Rows(data.BlockList), Strings{"kept.example||0.0.0.0"});
    EXPECT_EQ(data.RedirectList.Count(), 0);

    data.DomainArray.Set(0, "kept.example");
    EXPECT_THROW(LoadDomainArray(path, data.DomainArray, data.ErrorArray, 1, 0), FileError);
    EXPECT_EQ(Texts(data.DomainArray), Strings{"kept.example"});
    EXPECT_EQ(Texts(data.ErrorArray), Strings{""});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VanishedFile,
    ::testing::Values(Spoiler{"Deleted", [](const std::string& path) { std::filesystem::remove(path); }},
                      Spoiler{"ReplacedByAFolder",
                              [](const std::string& path) {
                                  std::filesystem::remove(path);
                                  std::filesystem::create_directory(path);
                              }}),
    [](const ::testing::TestParamInfo<Spoiler>& info) { return info.param.name; });

}  // namespace
