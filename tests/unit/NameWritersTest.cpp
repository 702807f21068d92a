// Tests of the name-list writers.

#include "writers/NameWriters.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

// Runs the name-list writers on files in a temporary directory and compares the exact bytes, so
// line ends and empty output count too.
TEST(ExportDomainsFromList, WritesBlockListNamesOnly) {
    TempDir dir;
    WorkingData data;
    data.RedirectList.Add("intranet.example", "", "10.0.0.5");
    // The file starts with text: a list without block entries must still empty it.
    ExportDomainsFromList(data, dir.Write("out.txt", "old content that must go\r\n"));
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), "");

    data.BlockList.Add("a.example", " # note", "127.0.0.1");
    data.BlockList.Add("b.example", "", "0.0.0.0");
    ExportDomainsFromList(data, dir.File("out.txt"));
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), "a.example\r\nb.example\r\n");
}

TEST(WriteDomainNameLines, WritesEveryElementAsHeld) {
    TempDir dir;
    TextArray domains;
    domains.Set(0, "a.example");
    domains.Append("b.example #[x]");
    domains.Append("");
    OutputTextFile file = OpenForOutput(dir.File("names.txt"));
    WriteDomainNameLines(file, domains);
    // Read while the file is still open, so the writer must have passed on its bytes before
    // returning.
    EXPECT_EQ(ReadBytes(dir.File("names.txt")), "a.example\r\nb.example #[x]\r\n\r\n");

    // A new TextArray is written as one empty element, hence a single line end.
    TextArray start;
    OutputTextFile again = OpenForOutput(dir.File("names.txt"));
    WriteDomainNameLines(again, start);
    EXPECT_EQ(ReadBytes(dir.File("names.txt")), "\r\n");
}

}  // namespace
