// Tests of the hosts reader's rules: the letter test that tells names from addresses, the steps
// for the one name of a line, the name a row corrected in a list may take, and the names of a
// line.

#include "readers/HostsLineRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/WorkingData.h"

namespace {

TEST(HasLetter, OnlyLowerCaseAsciiLettersCount) {
    EXPECT_TRUE(HasLetter("127.0.0.1 a"));
    EXPECT_TRUE(HasLetter("z"));
    EXPECT_FALSE(HasLetter(""));
    EXPECT_FALSE(HasLetter("ADS.EXAMPLE 0123"));
    EXPECT_FALSE(HasLetter("\xE9\xE8"));
    EXPECT_FALSE(HasLetter("::1 {}[]`"));
}

TEST(ReadHostsName, TakesTheBlanksTheLeadingWwwAndTheCommentOff) {
    struct Case {
        const char* text;
        bool named;
        const char* name;
        const char* comment;
        bool several = false;
    };
    const Case cases[] = {
        {"  Ads.Example  ", true, "Ads.Example", ""},
        {"WWW.www.ads.example", true, "ads.example", ""},
        {"ads.example # note", true, "ads.example", " # note"},
        {"ads.example#x", true, "ads.example", "#x"},
        {"ads.example  #  ", true, "ads.example", ""},  // a bare "#" is no comment
        {"# only", true, "", "# only"},                 // no name, which the lists refuse
        {"www.", true, "", ""},
        {"www. #x", true, "", "#x"},  // one word in front of the "#": its "www." goes first
        {"0123 4567 #", false, "", ""},
        {"", false, "", ""},
        // Two or more words in front of the "#" are several names, "www." among them.
        {"WWW.www. ads.example", true, "WWW.www. ads.example", "", true},
        {" a.example  b.example # c ", true, "a.example  b.example", " # c", true},
    };
    for (const Case& c : cases) {
        const std::optional<HostsName> read = ReadHostsName(c.text);
        ASSERT_EQ(read.has_value(), c.named) << c.text;
        if (read) {
            EXPECT_EQ(read->name, c.name) << c.text;
            EXPECT_EQ(read->comment, c.comment) << c.text;
            EXPECT_EQ(read->several, c.several) << c.text;
        }
    }
}

// The name a corrected row takes: one that reads back as itself from a line the writers make, and
// that Windows reads as one name.
TEST(ReadOneHostsName, TakesOneNameThatReadsBackAsItself) {
    const std::string longName = std::string(9992, 'x') + ".example";
    struct Case {
        std::string text;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"  WWW.www.Typo.Example  ", "Typo.Example"},
        {"typo.example # note", "typo.example"},  // the comment a line would split off
        {"typo.example#note", "typo.example"},
        {"typo.example\t# note", "typo.example"},  // the TAB in front of the comment goes with it
        {"caf\xC3\xA9-\xD0\x96.example", "caf\xC3\xA9-\xD0\x96.example"},
        {"bang!.example", "bang!.example"},
        {longName, longName},
        // No name, or none with a letter of its own.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"www.", std::nullopt},
        {"www.1.2.3.4", std::nullopt},
        {"1.2.3.4 # a note", std::nullopt},
        {"#ads", std::nullopt},
        {"\xD0\x96\xD0\x96.\xD1\x80\xD1\x84", std::nullopt},
        // Several names: a blank between two words, "www." one of them.
        {"inner.example blank.example", std::nullopt},
        {"www. spaced.example", std::nullopt},
        // What Windows parts names at, a reader ends a field at, or no host name holds.
        {"tab.example\tsecond.example", std::nullopt},
        {"\ttab.example", std::nullopt},
        {"tab.example\t", std::nullopt},
        {"comma.example,second.example", std::nullopt},
        {"comma.example,", std::nullopt},
        {"\"quoted.example\"", std::nullopt},
        {"quo\"te.example", std::nullopt},
        {"cr.example\r", std::nullopt},
        {"lf\nline.example", std::nullopt},
        {"bell\x07.example", std::nullopt},
        {std::string("nul\0.example", 12), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::string_view> name = ReadOneHostsName(c.text);
        EXPECT_EQ(name ? std::optional<std::string>(*name) : std::nullopt, c.name) << c.text;
    }
}

// Each name a line gives, "name|comment", as the case was read; none when the line gives no entry.
std::vector<std::string> NamesOf(std::string_view line) {
    std::vector<std::string> names;
    if (const std::optional<HostsLineEntry> entry = ReadHostsLine(line).entry) {
        ForEachHostsName(*entry, [&](std::string_view name, std::string_view comment) {
            names.push_back(std::string(name).append("|").append(comment));
        });
    }
    return names;
}

TEST(ReadHostsLine, OneNameAsBeforeSeveralApartByBlanks) {
    struct Case {
        const char* line;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // One name, the blanks in front of its comment and after a leading "www." included.
        {"127.0.0.1 ads.example   # c", {"ads.example| # c"}},
        {"127.0.0.1 192.168.1.1 # x", {"192.168.1.1| # x"}},  // the comment's letters count
        {"127.0.0.1 www.1.2.3.4", {"1.2.3.4|"}},              // so do those of its "www."
        {"127.0.0.1 #note", {"|#note"}},
        {"127.0.0.1\t\tads.example", {"\tads.example|"}},
        {"127.0.0.1 ads.example\t# comment", {}},
        // Several: each in turn, the comment with the last.
        {"0.0.0.0 a.example B.example", {"a.example|", "B.example|"}},
        {"0.0.0.0  www.a.example   b.example c.example # c", {"a.example|", "b.example|", "c.example| # c"}},
        {"0.0.0.0 a.example b.example#x", {"a.example|", "b.example|#x"}},
        {"0.0.0.0 a.example www.a.example b.example www.b.example",
         {"a.example|", "a.example|", "b.example|", "b.example|"}},
        // A name without a letter, those of its "www." counting, is skipped, its comment with it.
        {"0.0.0.0 1.2.3.4 a.example 5.6.7.8 # c", {"a.example|"}},
        {"0.0.0.0 www.1 a.example WWW.2 3", {"1|", "a.example|", "2|"}},
        {"0.0.0.0 a.example www. b.example", {"a.example|", "|", "b.example|"}},
        {"0.0.0.0 1.2.3.4 5.6.7.8", {}},
        // "www." is a name of its own wherever it stands: it leaves the empty name, and the name
        // after it is tested on its own letters.
        {"127.0.0.1 www. WWW.ads.example", {"|", "ads.example|"}},
        {"127.0.0.1 www. 1.2.3.4 ads.example", {"|", "ads.example|"}},
        {"127.0.0.1 www. 1.2.3.4", {"|"}},
        {"127.0.0.1 ads.example www. 1.2.3.4", {"ads.example|", "|"}},
        // A TAB stays inside the name it stands in.
        {"127.0.0.1\t\ta.example b.example", {"\ta.example|", "b.example|"}},
        {"127.0.0.1\ta.example\tb.example c.example", {"a.example\tb.example|", "c.example|"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamesOf(c.line), c.names) << c.line;
    }
    const std::optional<HostsLineEntry> redirect = ReadHostsLine("10.0.0.5 a.example b.example").entry;
    ASSERT_TRUE(redirect.has_value());
    EXPECT_FALSE(redirect->blocked);
    EXPECT_EQ(redirect->address, "10.0.0.5");
}

// The one step both ways of reading take from a line's names to its entries: the list each goes to
// by the line's address, its texts as read, stored lower-cased.
TEST(ForEachHostsEntry, EachNameGoesToTheListOfItsAddress) {
    WorkingData data;
    const auto entriesOf = [&](std::string_view line) {
        std::vector<std::string> entries;
        const std::optional<HostsLineEntry> entry = ReadHostsLine(line).entry;
        EXPECT_TRUE(entry.has_value()) << line;
        ForEachHostsEntry(
            data, *entry,
            [&](EntryList& list, std::string_view name, std::string_view comment, std::string_view address) {
                entries.push_back((&list == &data.BlockList ? "block " : "redirect ") + std::string(name) +
                                  "|" + std::string(comment) + "|" + std::string(address));
            });
        return entries;
    };
    EXPECT_EQ(entriesOf("0.0.0.0 A.example www.B.example # Note"),
              (std::vector<std::string>{"block A.example||0.0.0.0", "block B.example| # Note|0.0.0.0"}));
    EXPECT_EQ(entriesOf("127.0.0.1\tAds.Example"), std::vector<std::string>{"block Ads.Example||127.0.0.1"});
    EXPECT_EQ(entriesOf("10.0.0.5 Intra.example #X"),
              std::vector<std::string>{"redirect Intra.example| #X|10.0.0.5"});
    EXPECT_EQ(kHostsEntriesStored, EntryList::Stored::LowerCase);
}

}  // namespace
