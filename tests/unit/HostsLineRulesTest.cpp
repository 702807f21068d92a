// Tests of the hosts reader's rules: the letter test that tells names from addresses.

#include "readers/HostsLineRules.h"

#include <gtest/gtest.h>

namespace {

TEST(HasLetter, OnlyLowerCaseAsciiLettersCount) {
    EXPECT_TRUE(HasLetter("127.0.0.1 a"));
    EXPECT_TRUE(HasLetter("z"));
    EXPECT_FALSE(HasLetter(""));
    EXPECT_FALSE(HasLetter("ADS.EXAMPLE 0123"));
    EXPECT_FALSE(HasLetter("\xE9\xE8"));
    EXPECT_FALSE(HasLetter("::1 {}[]`"));
}

}  // namespace
