// Tests of the domain-array loader's rules: what each field gives.

#include "readers/DomainArrayRules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/Text.h"
#include "readers/DomainArrayLoader.h"
#include "tests/support/ListDump.h"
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
        // A line that points its names at another address is no block list's line.
        FieldCase{"10.0.0.0 example.com", kRejected, "10.0.0.0 example.com"},
        FieldCase{"192.168.1.10\tNAS.local", kRejected, "192.168.1.10\tNAS.local"},
        FieldCase{"  ::1 localhost", kRejected, "::1 localhost"},
        FieldCase{"fe80::1%lo0 localhost", kRejected, "fe80::1%lo0 localhost"},
        FieldCase{"255.255.255.255 broadcasthost", kRejected, "255.255.255.255 broadcasthost"},
        FieldCase{"::ffff:10.0.0.1\tmapped.example", kRejected, "::ffff:10.0.0.1\tmapped.example"},
        FieldCase{"127.0.0.10 ads.example #[t]", kRejected, "127.0.0.10 ads.example #[t]"},
        FieldCase{"192.168.1.10 nas.local # the NAS", kSkipped, ""},  // the "#" comes first
        // What is no address stays in the name, as does an address in the middle of the field.
        FieldCase{"256.0.0.1 example.com", kStored, "256.0.0.1 example.com"},
        FieldCase{"1.2.3 example.com", kStored, "1.2.3 example.com"},
        FieldCase{"1:2:3:4:5:6:7:8:9 example.com", kStored, "1:2:3:4:5:6:7:8:9 example.com"},
        FieldCase{"fe80::1% example.com", kStored, "fe80::1% example.com"},
        FieldCase{"dead:beef example.com", kStored, "dead:beef example.com"},
        FieldCase{"10.0.0.1.5 example.com", kStored, "10.0.0.1.5 example.com"},
        FieldCase{"example.com 10.0.0.1 x", kStored, "example.com 10.0.0.1 x"},
        // Whole addresses only: a longer address stays in the name. What the removal leaves is
        // not looked at for an address again.
        FieldCase{"0.0.0.0 127.0.0.1 x.example", kStored, "x.example"},
        FieldCase{"0.0.0.0 10.0.0.1\tx.example", kStored, "10.0.0.1\tx.example"},
        FieldCase{"www. .example.org", kStored, ".example.org"},
        FieldCase{"www. localhost", kStored, "localhost"}, FieldCase{"www.", kStored, ""}));

using Strings = std::vector<std::string>;

// What a field gives, every text it stores and every text it rejects, in order.
struct Gives {
    Strings names;
    Strings errors;
    bool operator==(const Gives&) const = default;
};

void PrintTo(const Gives& gives, std::ostream* out) {
    *out << ::testing::PrintToString(gives.names) << " errors " << ::testing::PrintToString(gives.errors);
}

Gives GivesOf(std::string_view field) {
    Gives gives;
    DomainFieldTexts texts;
    ClassifyEachName(field, texts, [&](const DomainField& classified, std::string_view kept) {
        if (classified.outcome == kStored) {
            gives.names.emplace_back(kept);
        } else if (classified.outcome == kRejected) {
            gives.errors.emplace_back(kept);
        }
    });
    return gives;
}

// A hosts line of several names, as a file written nine names a line has them, is each of its
// names as a line of its own; any other field is as ClassifyDomainField takes it.
TEST(ClassifyEachName, SeveralNamesAfterABlockAddressAreEachAFieldOfItsOwn) {
    struct Case {
        const char* field;
        Gives gives;
    };
    const Case cases[] = {
        {"0.0.0.0 a.example www.a.example B.Example", {{"a.example", "a.example", "b.example"}, {}}},
        {"  127.0.0.1\tA.example  b.example ", {{"a.example", "b.example"}, {}}},
        {"0.0.0.0 a.example AB localhost Vornak.Hosts.Local www. .c.example 1234 WWW.d.example",
         {{"a.example", "", "d.example"}, {"AB", ".c.example", "1234"}}},
        {"0.0.0.0 a.example\tb.example c.example", {{"a.example\tb.example", "c.example"}, {}}},
        {"0.0.0.0 192.168.1.10 nas.local", {{"nas.local"}, {"192.168.1.10"}}},
        {"0.0.0.0 a.example 0.0.0.0 b.example", {{"a.example", "b.example"}, {}}},
        {"0.0.0.0 a.example 0.0.0.0", {{"a.example"}, {"0.0.0.0"}}},
        {"0.0.0.0 www. localhost", {{""}, {}}},
        // Not several names: a "#" (an annotation too), no block address first, a redirect.
        {"0.0.0.0 a.example #[t] b.example", {{"a.example #[t] b.example"}, {}}},
        {"0.0.0.0 a.example b.example # c", {{}, {}}},
        {"a.example b.example", {{"a.example b.example"}, {}}},
        {"0.0.0.0x a.example b.example", {{"0.0.0.0x a.example b.example"}, {}}},
        {"10.0.0.1 a.example b.example", {{}, {"10.0.0.1 a.example b.example"}}},
        {"0.0.0.0 a.example", {{"a.example"}, {}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GivesOf(c.field), c.gives) << '"' << c.field << '"';
    }
}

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
        const DomainField classified = ClassifyDomainField(field, kept, scratch);
        const FieldOutcome outcome = classified.outcome;
        const std::string_view usual = UsualHostsName(field);
        if (!usual.empty()) {
            ++usualLines;
            EXPECT_EQ(outcome, kStored);
            EXPECT_TRUE(classified.reachedTheAddresses);
            EXPECT_EQ(LowerAscii(usual), kept);
        }
        const Gives gives = GivesOf(field);
        TempDir dir;
        TextArray names;
        TextArray errors;
        LoadDomainArray(dir.Write("list.txt", "\"" + field + "\""), names, errors, 0, 0);
        EXPECT_EQ(Texts(names), gives.names.empty() ? Strings{""} : gives.names);
        EXPECT_EQ(Texts(errors), gives.errors.empty() ? Strings{""} : gives.errors);
    }
    EXPECT_EQ(usualLines, 9);  // the short way is taken, and left for the near misses
}

}  // namespace
