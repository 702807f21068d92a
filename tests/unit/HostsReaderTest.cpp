// Tests of the hosts reader.

#include "readers/HostsReader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "os/FileError.h"
#include "tests/support/ListDump.h"
#include "tests/support/TempDir.h"

namespace {

using Rows_ = std::vector<std::string>;

// One row of the table below: the bytes of a hosts file and what reading them must leave in the
// two lists and the counter. The members are filled by position, so a new case keeps this order,
// and a new field means a look at every case.
struct HostsCase {
    // Becomes the last part of the test's name through the lambda at the end of the table, so
    // GoogleTest needs it unique in the table and made of letters, digits and underscores.
    const char* name;
    std::string file;
    Rows_ block;
    Rows_ redirect;
    int progress;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostsCase. A failure then shows the case's name instead of a dump of its bytes.
void PrintTo(const HostsCase& c, std::ostream* out) { *out << c.name; }

class ReadHostsFileTest : public ::testing::TestWithParam<HostsCase> {};

TEST_P(ReadHostsFileTest, FillsTheLists) {
    TempDir dir;
    // New for each case: several cases share names such as a.example, and an entry left from an
    // earlier one would win over the new one.
    WorkingData data;
    const HostsCase& c = GetParam();
    ReadHostsFile(data, dir.Write("hosts.txt", c.file));
    // The comparison covers order as well as content. These are EXPECTs, so one run reports a
    // wrong list and a wrong count together.
    EXPECT_EQ(Rows(data.BlockList), c.block);
    EXPECT_EQ(Rows(data.RedirectList), c.redirect);
    EXPECT_EQ(data.ProgressCount, c.progress);
}

// TAB is \t; words are separated by single blanks unless the line shows more.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadHostsFileTest,
    ::testing::Values(
        HostsCase{"TabSeparated", "127.0.0.1\tads.example\r\n", {"ads.example||127.0.0.1"}, {}, 1},
        HostsCase{"NamesLowerCased", "0.0.0.0 ADS.Example\r\n", {"ads.example||0.0.0.0"}, {}, 1},
        HostsCase{"RedirectWithComment",
                  "10.0.0.5 intranet.example # office server\r\n",
                  {},
                  {"intranet.example| # office server|10.0.0.5"},
                  1},
        HostsCase{"BareHashIsNoComment", "127.0.0.1 ads.example #\r\n", {"ads.example||127.0.0.1"}, {}, 1},
        HostsCase{"EveryWwwGoes", "127.0.0.1 www.www.ads.example\r\n", {"ads.example||127.0.0.1"}, {}, 1},
        HostsCase{
            "BlanksBeforeComment", "127.0.0.1 ads.example   # c\r\n", {"ads.example| # c|127.0.0.1"}, {}, 1},
        // "www." and a blank make two names; the "www." alone gives the empty name, an attempted add.
        HostsCase{"BlankAfterWww",
                  "127.0.0.1 www. ads.example\r\n127.0.0.1 ADS.example #x\r\n0.0.0.0 www. www.b.example\r\n",
                  {"ads.example||127.0.0.1", "b.example||0.0.0.0"},
                  {},
                  5},
        // Each name is tested on its own letters; a line of one name counts those of its "www.".
        HostsCase{"NoNameWithoutALetterAfterWww",
                  "127.0.0.1 www. 1.2.3.4 ads.example\r\n127.0.0.1 www. 1.2.3.4\r\n"
                  "127.0.0.1 ads.example www. 5.6.7.8\r\n127.0.0.1 www.9.9.9.9\r\n",
                  {"ads.example||127.0.0.1", "9.9.9.9||127.0.0.1"},
                  {},
                  6},
        HostsCase{"FirstAddressWins",
                  "127.0.0.1 a.example\r\n0.0.0.0 a.example\r\n",
                  {"a.example||127.0.0.1"},
                  {},
                  2},
        HostsCase{"OneInEachList",
                  "127.0.0.1 a.example\r\n10.0.0.5 a.example\r\n",
                  {"a.example||127.0.0.1"},
                  {"a.example||10.0.0.5"},
                  2},
        HostsCase{"IndentedComment", "   # 127.0.0.1 ads.example\r\n", {}, {}, 0},
        HostsCase{"ShortOrLetteredAddress", "::1 localhost\r\nfe80::1 localhost\r\n", {}, {}, 0},
        HostsCase{"AddressLength",
                  "255.255.255.255 x.example\r\n999.999.999.999 y.example\r\n1234.1234.1234.1 z.example\r\n",
                  {},
                  {"x.example||255.255.255.255", "y.example||999.999.999.999"},
                  2},
        HostsCase{"NameWithoutLetter", "127.0.0.1 192.168.1.1\r\n127.0.0.1\r\nads.example\r\n", {}, {}, 0},
        HostsCase{"TabAfterNameMakesAddressOfBoth", "127.0.0.1 ads.example\t# comment\r\n", {}, {}, 0},
        HostsCase{
            "SecondTabStaysInName", "127.0.0.1\t\tads.example\r\n", {"\tads.example||127.0.0.1"}, {}, 1},
        HostsCase{"LocalhostAndMarkerAreEntries",
                  "127.0.0.1\tlocalhost\r\n127.0.0.1\tvornak.hosts.local\r\n",
                  {"localhost||127.0.0.1", "vornak.hosts.local||127.0.0.1"},
                  {},
                  2},
        HostsCase{
            "CommaSplitsAComment", "# blocked, 127.0.0.1 ads.example\r\n", {"ads.example||127.0.0.1"}, {}, 1},
        HostsCase{"EmptyFile", "", {}, {}, 0},
        HostsCase{"GluedCommentKeepsName", "0.0.0.0 ads.example#x\r\n", {"ads.example|#x|0.0.0.0"}, {}, 1},
        HostsCase{"EmptyNamesAreCountedNotAdded", "127.0.0.1 www.\r\n127.0.0.1 #note\r\n", {}, {}, 2},
        HostsCase{"ByteOrderMark",
                  "\xEF\xBB\xBF"
                  "0.0.0.0 ads.example\n",
                  {"ads.example||0.0.0.0"},
                  {},
                  1},
        // Several names after the address: an entry for each, in the order of the line.
        HostsCase{"SeveralNames",
                  "0.0.0.0 a.example B.Example   www.c.example\r\n",
                  {"a.example||0.0.0.0", "b.example||0.0.0.0", "c.example||0.0.0.0"},
                  {},
                  3},
        HostsCase{"SeveralNamesTheCommentGoesWithTheLast",
                  "10.0.0.5 a.example b.example # office\r\n0.0.0.0 c.example d.example#glued\r\n",
                  {"c.example||0.0.0.0", "d.example|#glued|0.0.0.0"},
                  {"a.example||10.0.0.5", "b.example| # office|10.0.0.5"},
                  4},
        HostsCase{"SeveralNamesFirstWinsEachOnItsOwn",
                  "0.0.0.0 a.example\r\n127.0.0.1 b.example a.example\r\n10.0.0.5 a.example\r\n",
                  {"a.example||0.0.0.0", "b.example||127.0.0.1"},
                  {"a.example||10.0.0.5"},
                  4},
        HostsCase{"SeveralNamesAnAddressAmongThemIsSkipped",
                  "0.0.0.0 a.example 1.2.3.4 b.example\r\n0.0.0.0 c.example 5.6.7.8 # note\r\n",
                  {"a.example||0.0.0.0", "b.example||0.0.0.0", "c.example||0.0.0.0"},
                  {},
                  3},
        HostsCase{"NineNamesALineAsWritten",
                  "0.0.0.0 a.example www.a.example b.example www.b.example\r\n",
                  {"a.example||0.0.0.0", "b.example||0.0.0.0"},
                  {},
                  4},
        HostsCase{"SeveralNamesATabStaysInTheName",
                  "127.0.0.1\t\ta.example b.example\r\n127.0.0.1\tc.example\td.example e.example\r\n",
                  {"\ta.example||127.0.0.1", "b.example||127.0.0.1", "c.example\td.example||127.0.0.1",
                   "e.example||127.0.0.1"},
                  {},
                  4},
        HostsCase{"LfAndCrLineEnds",
                  "0.0.0.0 a.example\n0.0.0.0 b.example\r0.0.0.0 c.example",
                  {"a.example||0.0.0.0", "b.example||0.0.0.0", "c.example||0.0.0.0"},
                  {},
                  3}),
    [](const ::testing::TestParamInfo<HostsCase>& info) { return info.param.name; });

// Two reads into the same data: the lists carry over from file to file, the counter does not.
TEST(ReadHostsFile, ASecondFileAddsOnlyNewNames) {
    TempDir dir;
    WorkingData data;
    ReadHostsFile(data, dir.Write("1.txt", "127.0.0.1 a.example # one\r\n"));
    // a.example is blocked already, so its second line changes neither the address nor the
    // comment, though it still counts.
    ReadHostsFile(data, dir.Write("2.txt", "0.0.0.0 a.example # two\r\n0.0.0.0 b.example\r\n"));
    // The parentheses around Rows_ keep the macro from taking the comma between the braces as one
    // between its arguments.
    EXPECT_EQ(Rows(data.BlockList), (Rows_{"a.example| # one|127.0.0.1", "b.example||0.0.0.0"}));
    // Both lines of the second file, the duplicate included. A running total over the two files
    // would be 3.
    EXPECT_EQ(data.ProgressCount, 2);
}

TEST(ReadHostsFile, MissingFileReadsNothing) {
    TempDir dir;
    WorkingData data;
    // Any value but 0 would do: it shows that the reader itself resets the counter, even when the
    // file then cannot be read.
    data.ProgressCount = 7;
    EXPECT_THROW(ReadHostsFile(data, dir.File("missing.txt")), FileError);
    EXPECT_EQ(data.ProgressCount, 0);
    EXPECT_EQ(data.BlockList.Count(), 0);
}

}  // namespace
