// Tests of the access tool's command line.

#include "tools/subinacl/AccessArguments.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// One command line that must parse, with the request expected from it. The arguments start at
// "/file"; no program name comes before them.
struct AcceptedCase {
    Arguments arguments;
    AccessMode mode;
    const char* path;
    // Expected exactly as typed between the prefix and the closing "=F", so outer spaces, a domain
    // and inner quotes all stay.
    const char* account;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. It prints the last argument, which needs a non-empty list; each accepted case has
// three.
void PrintTo(const AcceptedCase& c, std::ostream* out) { *out << c.arguments.back(); }

class AccessArgumentsAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AccessArgumentsAccepted, GivesTheRequest) {
    const ParsedAccessArguments parsed = ParseAccessArguments(GetParam().arguments);
    // An assertion rather than an expectation: the lines below dereference the optional, so the
    // test must stop here when parsing failed, showing the parser's error.
    ASSERT_TRUE(parsed.request.has_value()) << parsed.error;
    EXPECT_EQ(parsed.request->mode, GetParam().mode);
    EXPECT_EQ(parsed.request->path, GetParam().path);
    EXPECT_EQ(parsed.request->account, GetParam().account);
}

// In "/Deny=a=b=F", taking "/Deny=" off the front and "=F" off the end leaves "a=b"; "/Grant==F=F"
// leaves "=F" in the same way.
INSTANTIATE_TEST_SUITE_P(
    Forms, AccessArgumentsAccepted,
    ::testing::Values(
        AcceptedCase{{"/file", "C:\\Windows\\system32\\drivers\\etc\\HOSTS", "/Deny=alice=F"},
                     AccessMode::Deny,
                     "C:\\Windows\\system32\\drivers\\etc\\HOSTS",
                     "alice"},
        AcceptedCase{
            {"/file", "C:\\a b\\", "/Grant=Jean Dupont=F"}, AccessMode::Grant, "C:\\a b\\", "Jean Dupont"},
        AcceptedCase{{"/file", "h", "/Deny=DOMAIN\\bob=F"}, AccessMode::Deny, "h", "DOMAIN\\bob"},
        // Only the prefix and the suffix are read: "=" and quotes in between belong to the account.
        AcceptedCase{{"/file", "h", "/Deny=a=b=F"}, AccessMode::Deny, "h", "a=b"},
        AcceptedCase{{"/file", "h", "/Grant=x\" /Deny=y=F"}, AccessMode::Grant, "h", "x\" /Deny=y"},
        AcceptedCase{{"/file", "h", "/Grant==F=F"}, AccessMode::Grant, "h", "=F"},
        AcceptedCase{{"/file", "h", "/Deny= spaced =F"}, AccessMode::Deny, "h", " spaced "}));

// One command line that must be refused, with a fragment that tells its refusal from the others.
struct RefusedCase {
    Arguments arguments;
    const char* reason;  // part of the error line
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    // Looping, unlike the accepted cases' printer, copes with the case that has no arguments; the
    // brackets make an empty argument visible as "[]".
    for (const std::string& argument : c.arguments) {
        *out << "[" << argument << "]";
    }
}

class AccessArgumentsRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(AccessArgumentsRefused, SaysWhyOnOneLine) {
    const ParsedAccessArguments parsed = ParseAccessArguments(GetParam().arguments);
    EXPECT_FALSE(parsed.request.has_value());
    // A substring search, so a case can give just the telling part, such as "got 1".
    EXPECT_NE(parsed.error.find(GetParam().reason), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

// "/Deny=F" and "/Deny==F" mark a boundary: in the first, only "F" follows the prefix, whose own
// "=" must not count towards the "=F" ending; in the second the ending is there but the account
// between is empty. "/File", "/deny=" and "=f" pin down that letter case matters.
INSTANTIATE_TEST_SUITE_P(
    Forms, AccessArgumentsRefused,
    ::testing::Values(RefusedCase{{}, "expected 3 arguments, got 0"},                        //
                      RefusedCase{{"/file"}, "got 1"},                                       //
                      RefusedCase{{"/file", "h"}, "got 2"},                                  //
                      RefusedCase{{"/file", "h", "/Deny=a=F", "x"}, "got 4"},                //
                      RefusedCase{{"h", "/file", "/Deny=a=F"}, "must be /file"},             //
                      RefusedCase{{"/File", "h", "/Deny=a=F"}, "must be /file"},             //
                      RefusedCase{{"/file", "", "/Deny=a=F"}, "path after /file is empty"},  //
                      RefusedCase{{"/file", "h", "/deny=a=F"}, "/Deny= or /Grant="},         //
                      RefusedCase{{"/file", "h", "Deny=a=F"}, "/Deny= or /Grant="},          //
                      RefusedCase{{"/file", "h", "/Revoke=a=F"}, "/Deny= or /Grant="},       //
                      RefusedCase{{"/file", "h", "/Deny=a"}, "must end with =F"},            //
                      RefusedCase{{"/file", "h", "/Deny=a=R"}, "must end with =F"},          //
                      RefusedCase{{"/file", "h", "/Grant=a=f"}, "must end with =F"},         //
                      RefusedCase{{"/file", "h", "/Deny=F"}, "must end with =F"},            //
                      RefusedCase{{"/file", "h", "/Deny==F"}, "names no account"}));

}  // namespace
