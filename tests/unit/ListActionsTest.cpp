// Tests of what a user does in the lists: find by typing, remove the selected rows, correct a
// name; each refused while a command runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MemoryLimit.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/FirstYield.h"
#include "tests/support/ListDump.h"

namespace {

using Lines = std::vector<std::string>;

const char* const kNotValid = "message Ce nom n'est pas valide. | Vornak | ok | critical";
const char* const kTaken = "message Ce nom est deja dans la liste. | Vornak | ok | critical";
const char* const kOutOfMemory = "message Echec! memoire insuffisante. | Vornak | ok | critical";

// h<i>.example, appended piece by piece (a sum of strings makes GCC 12 warn in the 32-bit build).
std::string NumberedName(int i) { return std::string("h").append(std::to_string(i)).append(".example"); }

struct ListActions : CommandFixture {
    ListActions() {
        for (const char* name : {"ads.example", "adserver.example", "tracker.example", "pixel.example"}) {
            data.BlockList.Add(name, "", "0.0.0.0");
        }
        data.RedirectList.Add("intranet.example", " # office", "10.0.0.5");
        desktop.status = "5 Adresses chargees";
    }

    // The letters typed in ListView1, 100 ms apart, from the focused row; each moves the focus
    // to the row it found. Returns the rows found.
    std::vector<int32_t> Type(const std::u16string& letters, int32_t& focused, uint32_t& now) {
        std::vector<int32_t> found;
        for (const char16_t letter : letters) {
            now += 100;
            const int32_t row = commands.TypeInList(ListView::ListView1, letter, now, 1000, focused);
            focused = row != 0 ? row : focused;
            found.push_back(row);
        }
        return found;
    }
};

TEST_F(ListActions, TypingFindsFromTheFocusedRowAndARepeatedLetterGoesOn) {
    int32_t focused = 0;
    uint32_t now = 0;
    EXPECT_EQ(Type(u"ADS", focused, now), (std::vector<int32_t>{1, 1, 1}));
    now += 2000;  // a pause: a new text, from the focused row
    EXPECT_EQ(Type(u"adse", focused, now), (std::vector<int32_t>{1, 1, 1, 2}));
    now += 2000;
    EXPECT_EQ(Type(u"aaa", focused, now), (std::vector<int32_t>{2, 1, 2}));  // on and around
    now += 2000;
    EXPECT_EQ(Type(u"tz", focused, now), (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(focused, 3);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ListActions, TheControlsOwnSearchGivesWhatTypingGives) {
    EXPECT_EQ(commands.FindInList(ListView::ListView1, "ADS", 2, true, EntryList::Match::Prefix), 2);
    EXPECT_EQ(commands.FindInList(ListView::ListView1, "ads", 3, false, EntryList::Match::Prefix), 0);
    EXPECT_EQ(commands.FindInList(ListView::ListView1, "ADS.example", 3, true, EntryList::Match::Whole), 1);
    EXPECT_EQ(commands.FindInList(ListView::ListView2, "intra", 1, true, EntryList::Match::Prefix), 1);
}

TEST_F(ListActions, RemovesTheSelectedRowsAfterTheQuestion) {
    const RowRange two[] = {{1, 1}, {3, 3}};
    desktop.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(commands.RemoveRows(ListView::ListView1, two));
    EXPECT_EQ(data.BlockList.Count(), 4);
    desktop.answers.push_back(Answer::Ok);
    EXPECT_TRUE(commands.RemoveRows(ListView::ListView1, two));
    EXPECT_EQ(Rows(data.BlockList), (Lines{"adserver.example||0.0.0.0", "pixel.example||0.0.0.0"}));
    const RowRange one[] = {{1, 1}};
    desktop.answers.push_back(Answer::Ok);
    EXPECT_TRUE(commands.RemoveRows(ListView::ListView2, one));
    EXPECT_EQ(data.RedirectList.Count(), 0);
    EXPECT_FALSE(commands.RemoveRows(ListView::ListView2, {}));
    // The status line, not written by a menu load, keeps its text; nothing is enabled or disabled.
    EXPECT_EQ(log.Steps(),
              (Lines{"message Supprimer les 2 lignes choisies ? | Vornak | ok-cancel",
                     "message Supprimer les 2 lignes choisies ? | Vornak | ok-cancel", "lists changed",
                     "message Supprimer la ligne choisie ? | Vornak | ok-cancel", "lists changed"}));
}

// After a menu load the status line shows the lists' rows, and a removal brings it up to date;
// after the button column's commands it shows the array's count, which a removal leaves alone
// (also when that count reads as the lists' did).
TEST_F(ListActions, ARemovalUpdatesTheListsCountButNotTheArraysCount) {
    data.BlockList.Clear();
    data.RedirectList.Clear();
    const std::string hosts = dir.Write(
        "hosts.txt", "0.0.0.0 a.example\r\n0.0.0.0 b.example\r\n0.0.0.0 c.example\r\n10.0.0.1 d.example\r\n");
    const RowRange first[] = {{1, 1}};
    const auto remove = [&](ListView list, Answer answer) {
        desktop.answers.push_back(answer);
        commands.RemoveRows(list, first);
        return desktop.status;
    };
    desktop.openPaths.push_back(hosts);
    commands.Click(Control::Ouvrir);
    ASSERT_EQ(desktop.status, "4 Adresses chargees");
    EXPECT_EQ(remove(ListView::ListView1, Answer::Cancel), "4 Adresses chargees");
    EXPECT_EQ(remove(ListView::ListView1, Answer::Ok), "3 Adresses chargees");
    EXPECT_EQ(remove(ListView::ListView2, Answer::Ok), "2 Adresses chargees");
    desktop.openPaths.push_back("");  // a cancelled Command6 leaves the lists' count on show
    commands.Click(Control::Command6);
    EXPECT_EQ(remove(ListView::ListView1, Answer::Ok), "1 Adresses chargees");

    desktop.openPaths.push_back(dir.Write("names.txt", "x.example\r\ny.example\r\n"));
    commands.Click(Control::Command6);
    ASSERT_EQ(desktop.status, "2 Adresses chargees");
    EXPECT_EQ(remove(ListView::ListView1, Answer::Ok), "2 Adresses chargees");
    commands.Click(Control::Command2);
    ASSERT_EQ(desktop.status, "2 Adresses triees");
    desktop.openPaths.push_back(hosts);
    commands.Click(Control::Ouvrir);
    ASSERT_EQ(desktop.status, "4 Adresses chargees");
    desktop.openPaths.push_back(dir.Write("four.txt", "p.example\r\nq.example\r\n"));
    commands.Click(Control::Command6);  // the array's four names: the same text
    ASSERT_EQ(desktop.status, "4 Adresses chargees");
    EXPECT_EQ(remove(ListView::ListView1, Answer::Ok), "4 Adresses chargees");
    EXPECT_EQ(data.BlockList.Count() + data.RedirectList.Count(), 3);
}

TEST_F(ListActions, TheNumberOfRowsIsWrittenWithoutGrouping) {
    data.BlockList.Clear();
    for (int i = 0; i < 12345; ++i) {
        data.BlockList.Add(NumberedName(i), "", "0.0.0.0");
    }
    const RowRange ranges[] = {{1, 12000}, {12001, 12345}};
    desktop.answers.push_back(Answer::Ok);
    EXPECT_TRUE(commands.RemoveRows(ListView::ListView1, ranges));
    EXPECT_EQ(log.Steps().front(), "message Supprimer les 12345 lignes choisies ? | Vornak | ok-cancel");
    EXPECT_EQ(data.BlockList.Count(), 0);
}

// What was removed is not written, and a later load adds it again.
TEST_F(ListActions, SavesWriteWhatIsLeftAndALoadAddsARemovedNameAgain) {
    const RowRange first[] = {{1, 1}};
    desktop.answers.push_back(Answer::Ok);
    commands.RemoveRows(ListView::ListView1, first);
    const std::string target = dir.File("names.txt");
    desktop.savePaths.push_back(target);
    commands.Click(Control::ExportDom);
    EXPECT_EQ(ReadBytes(target), "adserver.example\r\ntracker.example\r\npixel.example\r\n");

    desktop.openPaths.push_back(dir.Write("again.txt", "0.0.0.0 ads.example\r\n0.0.0.0 pixel.example\r\n"));
    commands.Click(Control::Ouvrir);
    EXPECT_EQ(data.BlockList.Count(), 4);
    EXPECT_EQ(data.BlockList.Item(4).Domaine, "ads.example");
}

TEST_F(ListActions, ANameGoesThroughTheHostsReadersStepsAndMustReadBackAsItself) {
    struct Case {
        const char* text;
        const char* name;  // the row's name after the edit
        const char* message;
    };
    const Case cases[] = {
        {"  WWW.www.Typo.Example  ", "typo.example", nullptr},
        {"typo.example # note", "typo.example", nullptr},  // the comment a hosts line would split off
        {"typo.example#note", "typo.example", nullptr},
        {"intranet.example", "intranet.example", nullptr},  // the other list's name
        {"", "ads.example", kNotValid},
        {"   ", "ads.example", kNotValid},
        {"www.", "ads.example", kNotValid},
        {"www.192.168.1.1", "ads.example", kNotValid},
        {"#ads", "ads.example", kNotValid},
        // Names that would not read back as themselves, or that Windows would read as several.
        {"inner.example blank.example", "ads.example", kNotValid},
        {"www. spaced.example", "ads.example", kNotValid},
        {"tab.example\tsecond.example", "ads.example", kNotValid},
        {"comma.example,second.example", "ads.example", kNotValid},
        {"quo\"te.example", "ads.example", kNotValid},
        {"ADS.EXAMPLE", "ads.example", nullptr},  // its own name: nothing changes
        {"TRACKER.example", "ads.example", kTaken},
    };
    for (const Case& c : cases) {
        data.BlockList.Rename(1, "ads.example");
        log.events.clear();
        const bool renamed = commands.RenameRow(ListView::ListView1, 1, c.text);
        EXPECT_EQ(data.BlockList.Item(1).Domaine, c.name) << c.text;
        EXPECT_EQ(renamed, c.name != std::string("ads.example")) << c.text;
        EXPECT_EQ(log.Steps(), c.message ? Lines{c.message}
                               : renamed ? Lines{"lists changed"}
                                         : Lines{})
            << c.text;
    }
    EXPECT_EQ(data.BlockList.Count(), 4);
    EXPECT_FALSE(commands.RenameRow(ListView::ListView1, 5, "new.example"));
}

TEST_F(ListActions, ARenameKeepsThePlaceTheCommentAndTheAddress) {
    EXPECT_TRUE(commands.RenameRow(ListView::ListView2, 1, "Intranet.Example.Org"));
    EXPECT_EQ(Rows(data.RedirectList), (Lines{"intranet.example.org| # office|10.0.0.5"}));
    EXPECT_TRUE(commands.RenameRow(ListView::ListView1, 3, "tracking.example"));
    EXPECT_EQ(data.BlockList.Item(3).Domaine, "tracking.example");
    EXPECT_EQ(data.BlockList.Item(4).Domaine, "pixel.example");
}

// Every allocation a rename makes failing in turn: the message, and the row as it was.
TEST_F(ListActions, ARenameThatRunsOutOfMemorySaysSoAndKeepsTheRow) {
    const std::string name = std::string(5000, 'n') + ".example";  // past the room its part has
    for (uint64_t n = 0;; ++n) {
        log.events.clear();
        memory::faults::FailOneAllocationAfter(n);
        const bool renamed = commands.RenameRow(ListView::ListView1, 2, name);
        memory::faults::Reset();
        if (renamed) {
            EXPECT_GT(n, 0u);
            EXPECT_EQ(data.BlockList.Item(2).Domaine, name);
            break;
        }
        ASSERT_EQ(log.Steps(), (Lines{kOutOfMemory})) << n;
        EXPECT_EQ(data.BlockList.Item(2).Domaine, "adserver.example");
    }
}

// A save yields while it reads the lists: what the user does in them meanwhile is refused.
TEST_F(ListActions, NothingRunsInsideARunningCommand) {
    std::vector<bool> done;
    const RowRange first[] = {{1, 1}};
    const OnFirstYield nested([&] {
        done = {commands.TypeInList(ListView::ListView1, u'a', 0, 1000, 0) != 0,
                commands.FindInList(ListView::ListView1, "a", 1, true, EntryList::Match::Prefix) != 0,
                commands.RemoveRows(ListView::ListView1, first),
                commands.RenameRow(ListView::ListView1, 1, "new.example"), commands.CanEditRows()};
    });
    desktop.savePaths.push_back("");
    commands.Click(Control::ExportDom);
    EXPECT_EQ(done, (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(data.BlockList.Count(), 4);
    EXPECT_EQ(data.BlockList.Item(1).Domaine, "ads.example");
    EXPECT_EQ(log.Steps(), (Lines{"save dialog Fichiers Texte (.txt) *.txt"}));
    EXPECT_TRUE(commands.CanEditRows());
}

// A removal yields as it goes; a close requested meanwhile waits for it, and a click is ignored.
TEST_F(ListActions, ARemovalYieldsAndACloseWaitsForIt) {
    data.BlockList.Clear();
    for (int i = 0; i < 5000; ++i) {
        data.BlockList.Add(NumberedName(i), "", "0.0.0.0");
    }
    const RowRange all[] = {{1, 5000}};
    desktop.answers.push_back(Answer::Ok);
    int yields = 0;
    {
        const OnFirstYield nested([&] {
            commands.Click(Control::Ouvrir);
            commands.RequestClose();
        });
        commands.RemoveRows(ListView::ListView1, all);
        yields = nested.yields;
    }
    EXPECT_GE(yields, 5000 / 1024 + 3);  // the removal's own, then the close's three
    EXPECT_EQ(log.Steps().front(), "message Supprimer les 5000 lignes choisies ? | Vornak | ok-cancel");
    EXPECT_EQ(log.Steps().back(), "end program");
    const Lines steps = log.Steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "open dialog Fichiers Texte (.txt) *.txt"), 0);
}

}  // namespace
