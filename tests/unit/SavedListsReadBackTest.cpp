// The round trip of the lists through a saved hosts file, over random hosts files with rows renamed
// to odd texts: after "Ouvrir" and the renames, a save with or without "www." lines, one name a
// line or nine, opened again gives back every entry (SavedListsReadBack, which the fuzzers check
// over their inputs, and HostileFilesTest over its files).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "readers/HostsReader.h"
#include "tests/support/HostsRoundTrip.h"
#include "tests/support/TempDir.h"

namespace {

// Texts a user might type over a name: the odd kinds among them are refused, the others taken.
std::vector<std::string> OddRenames() {
    return {"",
            "   ",
            "inner.example blank.example",
            "tab.example\tsecond.example",
            std::string(9992, 'x') + ".example",
            "caf\xC3\xA9-\xD0\x96.example",
            "WWW.www.Forms.Example",
            "www.",
            "www. spaced.example",
            "comma.example,second.example",
            "\"quoted.example\"",
            "commented.example # note"};
}

// One hosts line of random parts: an address, a separator, one or more names (some with "www.",
// some without a letter, some of several words), a comment, sometimes inside quotes that hold a
// comma, a line end or a TAB at the end; then a line end of any kind.
std::string RandomLine(std::mt19937& random, int number) {
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    const std::string fresh = "n" + std::to_string(number) + ".example";
    const std::string name = pick({fresh, "WWW." + fresh, "www. " + fresh, "1.2.3.4", "www.5.6.7.8",
                                   fresh + " other.example", "www. 9.9.9.9 " + fresh, "Mixed.Case",
                                   "caf\xC3\xA9.example", "localhost", "vornak.hosts.local", "www."});
    std::string line = pick({"0.0.0.0", "127.0.0.1", "10.0.0.5", "::1"}) + pick({" ", "\t", "  ", "\t\t"}) +
                       name + pick({"", "", " # note", "#glued", "\t# tab", " #"});
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0:
            line = "\"" + line + ", after.example\"";
            break;
        case 1:
            line = "\"" + line + "\r\nnext" + std::to_string(number) + ".example\"";
            break;
        case 2:
            line = "\"" + line + "\t\"";
            break;
        default:
            break;
    }
    return line + pick({"\r\n", "\n", "\r"});
}

TEST(SavedListsReadBack, RandomHostsFilesWithRenamedRows) {
    TempDir dir;
    const ScratchFile file = [&](std::string_view name) { return dir.File(name); };
    std::mt19937 random(29);
    for (int round = 0; round < 150; ++round) {
        std::string bytes;
        const int lines = std::uniform_int_distribution<int>(1, 14)(random);
        for (int i = 0; i < lines; ++i) {
            bytes += RandomLine(random, i % 9);
        }
        WorkingData data;
        ReadHostsFile(data, dir.Write("random.txt", bytes));
        std::vector<std::string> renames = RenameTextsFrom(bytes);
        if (round % 3 == 0) {
            renames = OddRenames();
        }
        const RenamedRows renamed = RenameRows(data, renames);
        EXPECT_EQ(SavedListsReadBack(data, ListSource::HostsFile, renamed, file), "") << bytes;
    }
}

// The cases of the reading rules themselves: a name cut at its comma with names beside it, a
// name without a letter after "www.", names that only a line of their own keeps apart.
TEST(SavedListsReadBack, TheNamesThatCannotComeBackWhole) {
    TempDir dir;
    WorkingData data;
    ReadHostsFile(data, dir.Write("hosts.txt",
                                  "\"0.0.0.0 a.example, x\"\r\n0.0.0.0 b.example\r\n127.0.0.1 www.1.2.3.4\r\n"
                                  "\"0.0.0.0\tc.example\t\"\r\n\"10.0.0.5 d.example # one, two\"\r\n"
                                  "0.0.0.0 e.example\r\n"));
    const ScratchFile file = [&](std::string_view name) { return dir.File(name); };
    EXPECT_EQ(SavedListsReadBack(data, ListSource::HostsFile, {}, file), "");
    // What a save without "www." lines gives back: the comma cuts its name and its comment, the
    // name without a letter is lost (its "www." line would bring it back), the TAB at the end goes.
    const ListRows expected = ExpectedReadBack(data, false, "0.0.0.0", ListSource::HostsFile, {}, file);
    EXPECT_EQ(expected.block,
              (std::vector<std::string>{"localhost||127.0.0.1", "vornak.hosts.local||127.0.0.1",
                                        "a.example||0.0.0.0", "x||0.0.0.0", "b.example||0.0.0.0",
                                        "c.example||0.0.0.0", "e.example||0.0.0.0"}));
    EXPECT_EQ(expected.redirect, (std::vector<std::string>{"d.example| # one|10.0.0.5"}));
}

}  // namespace
