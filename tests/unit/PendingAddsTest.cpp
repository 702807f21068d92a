// Tests of the queue of names waiting to be added to the lists, and of a list reader's pass over its
// file (ReadIntoLists): what a read error keeps and what running out of memory undoes.

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "os/FileError.h"
#include "os/faults/Faults.h"
#include "readers/DomainListReader.h"
#include "readers/HostsReader.h"
#include "tests/support/HostsLines.h"
#include "tests/support/ListDump.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/TempDir.h"

namespace {

// prefix + number + ".example", built by appending: GCC 12 takes "literal" + std::to_string() for
// an overlapping copy (-Wrestrict).
std::string Name(const char* prefix, int number) {
    std::string name(prefix);
    name.append(std::to_string(number)).append(".example");
    return name;
}

// The readers hold back up to 16 adds while later lines are read. A file of far more lines, each
// name coming back 13 lines later (still waiting) and 26 lines later (after the queue has wrapped),
// into both lists, must give the rows a reader without the queue gives: each list in the order of
// first sight, a repeat refused only by the list that already holds it, every add counted.
TEST(PendingAdds, LongFileWithRepeatsAcrossBothListsKeepsOrderAndCounts) {
    TempDir dir;
    std::string file;
    std::vector<std::string> block;
    std::vector<std::string> redirect;
    std::set<std::string> inBlock;
    std::set<std::string> inRedirect;
    constexpr int kLines = 40;
    for (int line = 0; line < kLines; ++line) {
        const std::string name = Name("n", line % 13);
        const bool redirected = line % 3 == 0;
        const std::string address = redirected ? "10.0.0.5" : "0.0.0.0";
        file += address + " " + name + "\r\n";
        if (redirected ? inRedirect.insert(name).second : inBlock.insert(name).second) {
            (redirected ? redirect : block).push_back(name + "||" + address);
        }
    }
    WorkingData data;
    ReadHostsFile(data, dir.Write("hosts.txt", file));
    EXPECT_EQ(Rows(data.BlockList), block);
    EXPECT_EQ(Rows(data.RedirectList), redirect);
    EXPECT_EQ(data.ProgressCount, kLines);
    EXPECT_FALSE(redirect.empty());
    EXPECT_GT(block.size() + redirect.size(), 16u);
}

TEST(PendingAdds, DomainListRepeatsAfterTheQueueHasWrappedAreRefused) {
    TempDir dir;
    WorkingData data;
    std::string names;
    std::vector<std::string> expected;
    for (int line = 0; line < 20; ++line) {
        names.append(Name("d", line % 17)).append("\r\n");
        if (line < 17) {
            expected.push_back(Name("d", line) + "||127.0.0.1");
        }
    }
    ReadDomainList(data, dir.Write("names.txt", names));
    EXPECT_EQ(Rows(data.BlockList), expected);
    EXPECT_EQ(data.ProgressCount, 20);
}

// A list of several read blocks, its names coming back after the queue has wrapped: the adds that
// wait while the reader's buffer is refilled still add the names they were given.
TEST(PendingAdds, DomainListOverManyReadBlocksKeepsEveryName) {
    TempDir dir;
    WorkingData data;
    std::string names;
    std::vector<std::string> expected;
    constexpr int kDistinct = 60000;
    for (int line = 0; names.size() < (size_t{5} << 19); ++line) {
        const std::string name = Name(line % kDistinct % 7 == 0 ? "www.Long-Name-" : "d", line % kDistinct);
        names.append(name).append(line % 5 == 0 ? " # note\r\n" : "\n");
        if (line < kDistinct) {
            expected.push_back(name.substr(line % 7 == 0 ? 4 : 0) + (line % 5 == 0 ? "| # note" : "|") +
                               "|127.0.0.1");
        }
    }
    ReadDomainList(data, dir.Write("names.txt", names));
    EXPECT_EQ(Rows(data.BlockList), expected);
}

struct ReaderCase {
    const char* name;
    void (*read)(WorkingData&, const std::string&);
    std::string firstLines;  // a file already loaded before the failing one
};

void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

class ListReaderLimits : public ::testing::TestWithParam<ReaderCase> {
protected:
    void TearDown() override { os::faults::Reset(); }
    TempDir dir;
    WorkingData data;
};

// The reader decides on its adds some lines ahead; a read error must not lose those decided.
TEST_P(ListReaderLimits, AReadErrorKeepsEveryLineReadBeforeIt) {
    const std::string text = HostsLines(100000);
    ASSERT_EQ(text.size(), 100000 * kHostsLineWidth);
    const std::string path = dir.Write("big.txt", text);
    os::faults::FailReadsAfter(1 << 20);  // the first block of the reader, then an I/O error
    EXPECT_THROW(GetParam().read(data, path), FileError);
    EXPECT_EQ(data.BlockList.Count(), static_cast<int32_t>((1 << 20) / kHostsLineWidth));
}

TEST_P(ListReaderLimits, RunningOutOfMemoryLeavesBothListsAsTheyWere) {
    GetParam().read(data, dir.Write("first.txt", GetParam().firstLines));
    const auto blockBefore = Rows(data.BlockList);
    const auto redirectBefore = Rows(data.RedirectList);
    const std::string path = dir.Write("big.txt", HostsLines(100000));
    {
        ScopedMemoryLimit limit(3 << 20);  // past the read buffer and some thousands of entries
        EXPECT_THROW(GetParam().read(data, path), std::bad_alloc);
    }
    EXPECT_EQ(Rows(data.BlockList), blockBefore);
    EXPECT_EQ(Rows(data.RedirectList), redirectBefore);
    GetParam().read(data, path);
    EXPECT_EQ(data.BlockList.Count(), static_cast<int32_t>(blockBefore.size()) + 100000);
}

INSTANTIATE_TEST_SUITE_P(
    EachReader, ListReaderLimits,
    ::testing::Values(ReaderCase{"Hosts", ReadHostsFile, "0.0.0.0 a.example\r\n10.0.0.1 b.example # b\r\n"},
                      ReaderCase{"DomainList", ReadDomainList, "a.example\r\nb.example # b\r\n"}));

}  // namespace
