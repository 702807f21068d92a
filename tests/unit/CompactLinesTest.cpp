// Tests of the hosts writers with up to nine names a line.

#include "writers/CompactLines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "readers/HostsReader.h"
#include "tests/support/ListDump.h"
#include "tests/support/TempDir.h"
#include "writers/HostsWriter.h"

namespace {

constexpr const char* kNow = "22/12/2026 10:00:00";

// The lines after the header block (the first headerLines lines) of a written file.
std::vector<std::string> Body(const std::string& bytes, size_t headerLines) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(headerLines), lines.end());
}

std::string Header(const std::string& bytes, size_t headerLines) {
    size_t at = 0;
    for (size_t line = 0; line < headerLines; ++line) {
        at = bytes.find("\r\n", at) + 2;
    }
    return bytes.substr(0, at);
}

// What a line names, in order: a line of its own (address TAB the rest) is one item, "address
// TAB rest"; a shared line gives "address TAB name" for each of its names. Shared lines must hold
// one to nine names after the address, one space apart, with every "www." twin right after its
// name.
std::vector<std::string> Items(const std::vector<std::string>& lines, bool www) {
    std::vector<std::string> items;
    for (const std::string& line : lines) {
        const size_t gap = line.find_first_of(" \t");
        const std::string address = line.substr(0, gap);
        if (line[gap] == '\t') {
            items.push_back(line);
            continue;
        }
        std::vector<std::string> names;
        for (size_t at = gap + 1; at <= line.size();) {
            const size_t end = std::min(line.find(' ', at), line.size());
            names.push_back(line.substr(at, end - at));
            at = end + 1;
        }
        EXPECT_GE(names.size(), 1u) << line;
        EXPECT_LE(names.size(), 9u) << line;
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_FALSE(names[i].empty()) << line;
            if (www) {
                EXPECT_EQ(names[i].rfind("www.", 0) == 0, i % 2 == 1) << line;
            }
            items.push_back(address + "\t" + names[i]);
        }
    }
    return items;
}

// The one-name-per-line body as the names a file of nine names a line must give, in order: the
// "www." line of each name that shares a line moved to just after its plain line, every other line
// where it stands. A line shares when it is at blockedAddress and has no description or blank.
std::vector<std::string> TwinsAfterSharedNames(const std::vector<std::string>& lines, bool www,
                                               const std::string& blockedAddress) {
    if (!www) {
        return lines;
    }
    const auto shares = [&](const std::string& line) {
        const std::string lead = blockedAddress + "\t";
        return line.starts_with(lead) && SharesALine(std::string_view(line).substr(lead.size()));
    };
    const size_t half = lines.size() / 2;
    std::vector<std::string> items;
    for (size_t i = 0; i < half; ++i) {
        items.push_back(lines[i]);
        if (shares(lines[i])) {
            items.push_back(lines[half + i]);
        }
    }
    for (size_t i = 0; i < half; ++i) {
        if (!shares(lines[i])) {
            items.push_back(lines[half + i]);
        }
    }
    return items;
}

TEST(CompactLines, WhichNamesShareALine) {
    // Short and long names, the test at either end of a word.
    for (const char* name : {"a.example", "x", "a.b", "xn--bcher-kva.example", "under_score.example",
                             "caf\xc3\xa9.example", "a-very-long-name.with-labels.example"}) {
        EXPECT_TRUE(SharesALine(name)) << name;
    }
    for (const char* name :
         {"", "a b", "a#", "#", "two names", "tab\tinside", "b.example #[x]", "glued.example#comment",
          "x.example ", "quote\".example", "bell\x07.example", "a.example,", "comma,inside.example",
          "long.name.with.a.comma.late,", "cr\r.example", "lf.example\n", "1.2.3.4", "1234567890-0"}) {
        EXPECT_FALSE(SharesALine(name)) << name;
    }
}

TEST(CompactLines, NineNamesALineThenTheRest) {
    TempDir dir;
    WorkingData data;
    for (int i = 0; i < 20; ++i) {
        data.BlockList.Add(std::string("n").append(std::to_string(i)).append(".example"), "", "127.0.0.1");
    }
    WriteHostsFromLists(data, dir.File("out.txt"), false, "0.0.0.0", kNow, true);
    EXPECT_EQ(Body(ReadBytes(dir.File("out.txt")), 10),
              (std::vector<std::string>{
                  "0.0.0.0 n0.example n1.example n2.example n3.example n4.example n5.example n6.example "
                  "n7.example n8.example",
                  "0.0.0.0 n9.example n10.example n11.example n12.example n13.example n14.example "
                  "n15.example n16.example n17.example",
                  "0.0.0.0 n18.example n19.example"}));
}

// With the "www." lines a name and its twin share a line, four pairs to a line; an entry with a
// description and every redirect entry keep the lines one name per line gives them, where that
// file has them: the plain ones in their pass, the "www." ones in the pass after it.
TEST(CompactLines, TwinsDescriptionsAndRedirects) {
    TempDir dir;
    WorkingData data;
    data.RedirectList.Add("intranet.example", " # office", "10.0.0.5");
    data.RedirectList.Add("printer.example", "", "10.0.0.6");
    for (const char* name : {"a.example", "b.example", "c.example", "d.example", "e.example"}) {
        data.BlockList.Add(name, "", "0.0.0.0");
    }
    data.BlockList.Add("why.example", "\t# tracker", "0.0.0.0");
    data.BlockList.Add("f.example", "", "0.0.0.0");
    WriteHostsFromLists(data, dir.File("out.txt"), true, "127.0.0.1", kNow, true);
    const std::string bytes = ReadBytes(dir.File("out.txt"));
    EXPECT_EQ(
        Body(bytes, 10),
        (std::vector<std::string>{
            "10.0.0.5\tintranet.example # office", "10.0.0.6\tprinter.example",
            "127.0.0.1 a.example www.a.example b.example www.b.example c.example www.c.example d.example "
            "www.d.example",
            "127.0.0.1 e.example www.e.example", "127.0.0.1\twhy.example\t# tracker",
            "127.0.0.1 f.example www.f.example", "10.0.0.5\twww.intranet.example # office",
            "10.0.0.6\twww.printer.example", "127.0.0.1\twww.why.example\t# tracker"}));
    // The header, the count line with it, is the one a file of one name per line has.
    WriteHostsFromLists(data, dir.File("one.txt"), true, "127.0.0.1", kNow, false);
    EXPECT_EQ(Header(bytes, 10), Header(ReadBytes(dir.File("one.txt")), 10));
}

// A name holding a comma, a CR or an LF comes only from a quoted field. On a shared line it would
// end the line's field and lose the names after it; on a line of its own it comes back cut, as it
// does from a file of one name per line, and the names beside it come back whole.
TEST(CompactLines, ANameWithACommaOrALineEndKeepsALineOfItsOwn) {
    TempDir dir;
    WorkingData data;
    ReadHostsFile(data,
                  dir.Write("in.txt",
                            "\"0.0.0.0 a.example, x\"\r\n0.0.0.0 b.example\r\n\"0.0.0.0 c\r\nd.example\"\r\n"
                            "0.0.0.0 e.example\r\n"));
    ASSERT_EQ(data.BlockList.Count(), 5);
    EXPECT_EQ(data.BlockList.Item(1).Domaine, "a.example,");
    EXPECT_EQ(data.BlockList.Item(4).Domaine, "c\r\nd.example");
    WriteHostsFromLists(data, dir.File("nine.txt"), true, "0.0.0.0", kNow, true);
    const std::string bytes = ReadBytes(dir.File("nine.txt"));
    EXPECT_EQ(
        bytes.substr(Header(bytes, 10).size()),
        "0.0.0.0\ta.example,\r\n0.0.0.0 x www.x b.example www.b.example\r\n0.0.0.0\tc\r\nd.example\r\n"
        "0.0.0.0 e.example www.e.example\r\n0.0.0.0\twww.a.example,\r\n0.0.0.0\twww.c\r\nd.example\r\n");
    WriteHostsFromLists(data, dir.File("one.txt"), true, "0.0.0.0", kNow, false);
    WorkingData nine;
    ReadHostsFile(nine, dir.File("nine.txt"));
    WorkingData one;
    ReadHostsFile(one, dir.File("one.txt"));
    EXPECT_EQ(Rows(nine.BlockList),
              (std::vector<std::string>{"localhost||127.0.0.1", "vornak.hosts.local||127.0.0.1",
                                        "a.example||0.0.0.0", "x||0.0.0.0", "b.example||0.0.0.0",
                                        "c||0.0.0.0", "e.example||0.0.0.0"}));
    EXPECT_EQ(Rows(nine.BlockList), Rows(one.BlockList));
}

// Elements that cannot share a line (an annotation, an empty text, a blank inside) keep the line
// one name per line gives them, and the line being filled ends before them.
TEST(CompactLines, ArrayElementsThatCannotShareALine) {
    TempDir dir;
    const std::vector<std::string> elements = {"a.example", "b.example", "c.example #[x]", "d.example",
                                               "",          "e.example", "www. f.example", "g.example"};
    TextArray domains;
    domains.RedimPreserve(static_cast<int32_t>(elements.size()) - 1);
    for (size_t i = 0; i < elements.size(); ++i) {
        domains.Set(static_cast<int32_t>(i), elements[i]);
    }
    WriteHostsFromArray(dir.File("out.txt"), domains, false, "0.0.0.0", kNow, true);
    const std::string bytes = ReadBytes(dir.File("out.txt"));
    EXPECT_EQ(Body(bytes, 11),
              (std::vector<std::string>{"0.0.0.0 a.example b.example", "0.0.0.0\tc.example #[x]",
                                        "0.0.0.0 d.example", "0.0.0.0\t", "0.0.0.0 e.example",
                                        "0.0.0.0\twww. f.example", "0.0.0.0 g.example"}));
    WriteHostsFromArray(dir.File("one.txt"), domains, false, "0.0.0.0", kNow, false);
    EXPECT_EQ(Header(bytes, 11), Header(ReadBytes(dir.File("one.txt")), 11));
}

// More names than one block of the output holds: lines run across the blocks as they are written out.
TEST(CompactLines, ManyNamesAcrossTheOutputBlocks) {
    TempDir dir;
    TextArray domains;
    constexpr int32_t kUpper = 70000;
    domains.RedimPreserve(kUpper);
    for (int32_t i = 0; i <= kUpper; ++i) {
        domains.Set(i, "host" + std::to_string(i) + ".example");
    }
    for (const bool www : {false, true}) {
        const int32_t perLine = www ? 4 : 9;
        std::string expected;
        for (int32_t i = 0; i <= kUpper; ++i) {
            expected += (i % perLine == 0 ? "0.0.0.0 " : " ") + std::string(domains.Get(i));
            if (www) {
                expected += " www." + std::string(domains.Get(i));
            }
            if (i % perLine == perLine - 1 || i == kUpper) {
                expected += "\r\n";
            }
        }
        WriteHostsFromArray(dir.File("out.txt"), domains, www, "0.0.0.0", kNow, true);
        const std::string bytes = ReadBytes(dir.File("out.txt"));
        EXPECT_EQ(bytes.substr(Header(bytes, 11).size()), expected) << "www " << www;
    }
}

// Over many entries of every kind, with and without the "www." lines: the compact file names what
// the file of one name per line names, each once, in its order, each shared name's twin right
// after it.
TEST(CompactLines, TheSameNamesInTheSameOrderAsOneNamePerLine) {
    TempDir dir;
    WorkingData data;
    TextArray domains;
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "host" + std::to_string(i) + ".example";
        const std::string description = i % 97 == 0 ? " # note" : "";
        data.BlockList.Add(i % 211 == 0 ? "odd name" + std::to_string(i) : name, description, "0.0.0.0");
        if (i % 53 == 0) {
            data.RedirectList.Add(name, description, "10.0.0." + std::to_string(i % 250));
        }
        domains.Append(i % 89 == 0 ? name + " #[dup]" : i % 401 == 0 ? std::string() : name);
    }
    domains.Append(std::string(70000, 'l') + ".example");  // longer than a batch of names is given room for
    for (const bool www : {false, true}) {
        WriteHostsFromLists(data, dir.File("one.txt"), www, "0.0.0.0", kNow, false);
        WriteHostsFromLists(data, dir.File("nine.txt"), www, "0.0.0.0", kNow, true);
        EXPECT_EQ(Items(Body(ReadBytes(dir.File("nine.txt")), 10), www),
                  TwinsAfterSharedNames(Body(ReadBytes(dir.File("one.txt")), 10), www, "0.0.0.0"))
            << "lists, www " << www;
        WriteHostsFromArray(dir.File("one.txt"), domains, www, "127.0.0.1", kNow, false);
        WriteHostsFromArray(dir.File("nine.txt"), domains, www, "127.0.0.1", kNow, true);
        EXPECT_EQ(Items(Body(ReadBytes(dir.File("nine.txt")), 11), www),
                  TwinsAfterSharedNames(Body(ReadBytes(dir.File("one.txt")), 11), www, "127.0.0.1"))
            << "array, www " << www;
    }
}

}  // namespace
