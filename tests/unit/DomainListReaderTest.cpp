// Tests of the domain-list reader.

#include "readers/DomainListReader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "os/FileError.h"
#include "tests/support/ListDump.h"
#include "tests/support/TempDir.h"

namespace {

// Reads one-column domain lists from temporary files into a WorkingData and checks the resulting
// block list rows and the progress count. The table supplies a file text with its expected rows,
// written as name, description and address with "|" between them, and one parameterized test runs
// them all. The separate tests cover a block list that already has an entry and a file that does
// not exist.
struct DomainCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold no
    // blanks or punctuation.
    const char* name;
    std::string file;
    std::vector<std::string> block;
    // Counts names read rather than rows added, so it can be larger than the size of block.
    int progress;
};

void PrintTo(const DomainCase& c, std::ostream* out) { *out << c.name; }

class ReadDomainListTest : public ::testing::TestWithParam<DomainCase> {};

TEST_P(ReadDomainListTest, FillsTheBlockList) {
    TempDir dir;
    WorkingData data;
    const DomainCase& c = GetParam();
    ReadDomainList(data, dir.Write("list.txt", c.file));
    EXPECT_EQ(Rows(data.BlockList), c.block);
    // Holds even for the case with an address in front of the name, since this reader does not
    // split off addresses.
    EXPECT_EQ(data.RedirectList.Count(), 0);
    EXPECT_EQ(data.ProgressCount, c.progress);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDomainListTest,
    ::testing::Values(DomainCase{"PlainName", "ads.example\r\n", {"ads.example||127.0.0.1"}, 1},
                      DomainCase{"CaseKept", "Ads.Example\r\n", {"Ads.Example||127.0.0.1"}, 1},
                      DomainCase{"LowerCaseWwwOnly",
                                 "www.www.ads.example\r\nWWW.ads.example\r\n",
                                 {"ads.example||127.0.0.1", "WWW.ads.example||127.0.0.1"},
                                 2},
                      DomainCase{"Comment",
                                 "ads.example # tracker\r\nb.example #\r\n",
                                 {"ads.example| # tracker|127.0.0.1", "b.example||127.0.0.1"},
                                 2},
                      DomainCase{"CommentLines", "# comment\r\n   # indented\r\n", {}, 0},
                      DomainCase{"NameWithoutBlanksAtItsEnds",
                                 "www. a.example\r\nb.example   # c\r\n",
                                 {"a.example||127.0.0.1", "b.example| # c|127.0.0.1"},
                                 2},
                      DomainCase{"HostsLineIsOneName",
                                 "127.0.0.1\tads.example\r\n",
                                 {"127.0.0.1\tads.example||127.0.0.1"},
                                 1},
                      DomainCase{"NoLetterTest", "42\r\n", {"42||127.0.0.1"}, 1},
                      DomainCase{"CommaGivesTwoNames",
                                 "a.example, b.example\r\n",
                                 {"a.example||127.0.0.1", "b.example||127.0.0.1"},
                                 2},
                      DomainCase{"RepeatedNameCountedTwice",
                                 "a.example\r\nA.EXAMPLE\r\na.example\r\n",
                                 {"a.example||127.0.0.1"},
                                 3},
                      DomainCase{"EmptyNamesNotAdded", "\r\n   \r\nwww.\r\n", {}, 3},
                      DomainCase{"EmptyFileCountsItsFailedRead", "", {}, 1}),
    [](const ::testing::TestParamInfo<DomainCase>& info) { return info.param.name; });

TEST(ReadDomainList, KeepsWhatAHostsFileAddedBefore) {
    TempDir dir;
    WorkingData data;
    data.BlockList.Add("ads.example", "", "0.0.0.0");
    ReadDomainList(data, dir.Write("list.txt", "ads.example\r\nnew.example\r\n"));
    EXPECT_EQ(Rows(data.BlockList),
              (std::vector<std::string>{"ads.example||0.0.0.0", "new.example||127.0.0.1"}));
}

TEST(ReadDomainList, MissingFileFails) {
    TempDir dir;
    WorkingData data;
    EXPECT_THROW(ReadDomainList(data, dir.File("missing.txt")), FileError);
    // A failed open counts nothing, unlike an empty file, which opens and counts 1.
    EXPECT_EQ(data.ProgressCount, 0);
}

}  // namespace
