// Tests of the quoting of command-line arguments.

#include "system/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>

#include "system/HostsAccess.h"

namespace {

// One argument as the caller passes it, and the exact text that must stand for it on the command
// line. The two are equal when nothing needs quoting.
struct QuoteCase {
    const char* argument;
    const char* quoted;
};

// GoogleTest finds this by argument-dependent lookup and prints the raw argument for a failing
// case. Without it the case would show as the bytes of two pointers.
void PrintTo(const QuoteCase& c, std::ostream* out) { *out << c.argument; }

class QuoteArgumentTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteArgumentTest, Quotes) { EXPECT_EQ(QuoteArgument(GetParam().argument), GetParam().quoted); }

// Each quoted form reads back, by the C runtime's rules, as exactly the one argument.
INSTANTIATE_TEST_SUITE_P(
    Hostile, QuoteArgumentTest,
    ::testing::Values(QuoteCase{"/file", "/file"},                                      //
                      QuoteCase{"", "\"\""},                                            //
                      QuoteCase{"C:\\Windows\\hosts", "C:\\Windows\\hosts"},            //
                      QuoteCase{"C:\\Program Files\\x", "\"C:\\Program Files\\x\""},    //
                      QuoteCase{"C:\\dir with blank\\", "\"C:\\dir with blank\\\\\""},  //
                      QuoteCase{"/Deny=Jean Dupont=F", "\"/Deny=Jean Dupont=F\""},      //
                      QuoteCase{"a\"b", "\"a\\\"b\""},                                  //
                      QuoteCase{"a\\\"b", "\"a\\\\\\\"b\""},                            //
                      QuoteCase{"x\" /Grant=Everyone=F \"", "\"x\\\" /Grant=Everyone=F \\\"\""},
                      QuoteCase{"tab\there", "\"tab\there\""},  //
                      QuoteCase{"back\\\\", "back\\\\"}));

// The arguments are quoted one at a time and joined with single blanks after the program. A false
// last argument gives "/Deny=", a true one "/Grant=", and the blank in the user name puts the
// whole "/Deny=Jean Dupont=F" in quotes, not just the name.
TEST(BuildCommandLine, ProgramThenArguments) {
    EXPECT_EQ(BuildCommandLine(
                  AccessToolArguments("C:\\Windows\\system32\\drivers\\etc\\HOSTS", "Jean Dupont", false)),
              "subinacl /file C:\\Windows\\system32\\drivers\\etc\\HOSTS \"/Deny=Jean Dupont=F\"");
    // Here the blank is in the path, so the quotes move there and "/Grant=bob=F" stays bare.
    EXPECT_EQ(BuildCommandLine(AccessToolArguments("C:\\a b\\HOSTS", "bob", true)),
              "subinacl /file \"C:\\a b\\HOSTS\" /Grant=bob=F");
    EXPECT_EQ(BuildCommandLine({"notepad.exe", "C:\\My Tools\\Rapport.txt"}),
              "notepad.exe \"C:\\My Tools\\Rapport.txt\"");
    // The C runtime reads the program name without backslash escapes, so a quote inside it has no
    // written form and the call throws.
    EXPECT_THROW(BuildCommandLine({"bad\"name"}), std::invalid_argument);
}

}  // namespace
