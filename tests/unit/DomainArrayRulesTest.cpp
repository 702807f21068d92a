// Tests of the domain-array loader's rules: what each field gives.

#include "readers/DomainArrayRules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/Text.h"
#include "readers/DomainArrayLoader.h"
#include "tests/support/TempDir.h"

namespace {

// A field as read from the file, the outcome it must have, and the text that goes with that
// outcome. For a skipped field the text is not compared.
struct FieldCase {
    const char* field;
    FieldOutcome outcome;
    const char* kept;  // the stored name or the recorded field
};

// The quotes make blanks at either end of the field visible in a failure message.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << '"' << c.field << '"'; }

class ClassifyTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ClassifyTest, Outcome) {
    const FieldCase& c = GetParam();
    std::string kept;
    const FieldOutcome outcome = ClassifyDomainField(c.field, kept);
    EXPECT_EQ(outcome, c.outcome) << '"' << c.field << '"';
    // A skipped field has no text to hand on, so what the classification leaves in the output
    // string is not part of its promise.
    if (outcome != FieldOutcome::Skipped) {
        EXPECT_EQ(kept, c.kept) << '"' << c.field << '"';
    }
}

constexpr auto kStored = FieldOutcome::Stored;
constexpr auto kRejected = FieldOutcome::Rejected;
constexpr auto kSkipped = FieldOutcome::Skipped;

INSTANTIATE_TEST_SUITE_P(
    Table, ClassifyTest,
    ::testing::Values(
        FieldCase{"", kRejected, ""},              //
        FieldCase{"#", kRejected, "#"},            //
        FieldCase{"# 1234", kRejected, "# 1234"},  //
        FieldCase{"a.b", kRejected, "a.b"},        //
        FieldCase{"  A.B  ", kRejected, "A.B"},    //
        FieldCase{".example.com", kRejected, ".example.com"},
        FieldCase{"127.0.0.1 .example.com", kRejected, "127.0.0.1 .example.com"},
        FieldCase{"127.0.0.1 #[x]", kRejected, "127.0.0.1 #[x]"}, FieldCase{"# comment line", kSkipped, ""},
        FieldCase{"127.0.0.1 example.com # note", kSkipped, ""},
        FieldCase{"127.0.0.1 localhost", kSkipped, ""}, FieldCase{"0.0.0.0 LocalHost", kSkipped, ""},
        FieldCase{"0.0.0.0\tVornak.Hosts.LOCAL", kSkipped, ""},
        FieldCase{"127.0.0.1\tAds.Example.com", kStored, "ads.example.com"},
        FieldCase{"WWW.Example.COM", kStored, "example.com"},
        FieldCase{"www.www.example.com", kStored, "example.com"},
        FieldCase{"127.0.0.1 ads.example.com #[tracker]", kStored, "ads.example.com #[tracker]"},
        // Whole addresses only: a longer address stays in the name.
        FieldCase{"10.0.0.0 example.com", kStored, "10.0.0.0 example.com"},
        FieldCase{"192.168.1.5 intranet.example", kStored, "192.168.1.5 intranet.example"},
        FieldCase{"0.0.0.0 127.0.0.1 x.example", kStored, "x.example"},
        FieldCase{"www. .example.org", kStored, ".example.org"},
        FieldCase{"www. localhost", kStored, "localhost"}, FieldCase{"www.", kStored, ""}));

// The usual hosts line takes a short way. For lines that are usual and lines that look usual but
// are not, the short way must give what the classification stores, and each loaded as a file
// must end as classifying the field gives.
TEST(UsualHostsName, UsualLinesAndTheirNearMissesAsClassified) {
    const std::vector<std::string> fields = {"0.0.0.0 Ads.Example",
                                             "127.0.0.1\tWWW.www.Ads.Example",
                                             "127.0.0.1\t\tads.example",
                                             "0.0.0.0   ads.example",
                                             "0.0.0.0 www. ads.example",
                                             "0.0.0.0 www.",
                                             "0.0.0.0 www.123",
                                             "0.0.0.0 123",
                                             "0.0.0.0 .ads.example",
                                             "0.0.0.0 www..ads.example",
                                             "0.0.0.0 LOCALHOST",
                                             "127.0.0.1 vornak.hosts.local",
                                             "0.0.0.0 ads#x",
                                             "0.0.0.0 ads.example #[note]",
                                             "0.0.0.0 a.example 0.0.0.0 b.example",
                                             "0.0.0.0 a10.0.0.0.example",
                                             "0.0.0.0 ads.example\t",
                                             "0.0.0.0x ads.example",
                                             "0.0.0.0",
                                             "127.0.0.1 ",
                                             "127.0.0.10 ads.example",
                                             "0.0.0.0 \xC9t\xE9.example",
                                             "0.0.0.0 w.example",
                                             "0.0.0.0 WwW.Ads.Example"};
    int usualLines = 0;
    for (const std::string& field : fields) {
        SCOPED_TRACE(field);
        std::string kept;
        std::string scratch;
        // The full classification is the reference. It runs for each field, whether or not the
        // short way answers.
        const DomainField classified = ClassifyDomainField(field, kept, scratch);
        const FieldOutcome outcome = classified.outcome;
        const std::string_view usual = UsualHostsName(field);
        // An empty result means the short way declines and the full classification must decide.
        // That is right for any field, so fifteen of the 24 fields are checked by the load below
        // and not here.
        if (!usual.empty()) {
            ++usualLines;
            EXPECT_EQ(outcome, kStored);
            EXPECT_TRUE(classified.reachedTheAddresses);
            // The short way returns a view and so cannot change the letters, while the
            // classification's text is already lower-case. A view of "Ads.Example" has to be
            // lowered before it can equal "ads.example".
            EXPECT_EQ(LowerAscii(usual), kept);
        }
        TempDir dir;
        TextArray names;
        TextArray errors;
        // The double quotes keep the whole line together as one field, with the blank or tab at
        // its end. New arrays in each round put the result at index 0.
        LoadDomainArray(dir.Write("list.txt", "\"" + field + "\""), names, errors, 0, 0);
        // Both arrays start with one empty element, so an empty text is expected wherever nothing
        // arrives. A stored field fills the names, a rejected one the errors, and a skipped one
        // leaves both as they began.
        EXPECT_EQ(names.Get(0), outcome == kStored ? kept : "");
        EXPECT_EQ(errors.Get(0), outcome == kRejected ? kept : "");
    }
    EXPECT_EQ(usualLines, 9);  // the short way is taken, and left for the near misses
}

}  // namespace
