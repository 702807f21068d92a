// Tests of the hosts reader's rules: the letter test that tells names from addresses, and the steps
// for the one name of a line, which a name corrected in a list goes through too.

#include "readers/HostsLineRules.h"

#include <gtest/gtest.h>

#include <optional>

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
    };
    const Case cases[] = {
        {"  Ads.Example  ", true, "Ads.Example", ""},
        {"WWW.www. ads.example", true, "ads.example", ""},
        {"ads.example # note", true, "ads.example", " # note"},
        {"ads.example#x", true, "ads.example", "#x"},
        {"ads.example  #  ", true, "ads.example", ""},  // a bare "#" is no comment
        {"# only", true, "", "# only"},                 // no name, which the lists refuse
        {"www.", true, "", ""},
        {"0123 4567 #", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<HostsName> read = ReadHostsName(c.text);
        ASSERT_EQ(read.has_value(), c.named) << c.text;
        if (read) {
            EXPECT_EQ(read->name, c.name) << c.text;
            EXPECT_EQ(read->comment, c.comment) << c.text;
        }
    }
}

}  // namespace
