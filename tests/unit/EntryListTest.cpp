// Tests of the entry lists: rows in the order they were added, one per key, and their roll-back;
// what a user does with the rows (finding a name by its first letters, removing rows, correcting a
// name); and the list's rules through all of them, against a plain model.

#include "core/EntryList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/MemoryLimit.h"
#include "core/Text.h"
#include "tests/support/ListDump.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/PartThreads.h"

namespace {

using Lines = std::vector<std::string>;
using Match = EntryList::Match;

std::string Host(int i) { return "host" + std::to_string(i) + ".example"; }

void AddHosts(EntryList& list, int from, int to) {
    for (int i = from; i < to; ++i) {
        ASSERT_TRUE(list.Add(Host(i), i % 3 == 0 ? " # note" : "", "10.0.0." + std::to_string(i % 250)));
    }
}

TEST(EntryList, RefusesASecondEntryWithTheSameKeyInAnyCase) {
    EntryList list;
    EXPECT_TRUE(list.Add("ads.example", " # first", "127.0.0.1"));
    EXPECT_FALSE(list.Add("ads.example", " # second", "0.0.0.0"));
    EXPECT_FALSE(list.Add("ADS.Example", "", "10.0.0.5"));
    ASSERT_EQ(list.Count(), 1);
    const HostEntry entry = list.Item(1);
    EXPECT_EQ(entry.Domaine, "ads.example");
    EXPECT_EQ(entry.Description, " # first");
    EXPECT_EQ(entry.Redirection, "127.0.0.1");
}

TEST(EntryList, NeverAddsAnEmptyName) {
    EntryList list;
    EXPECT_FALSE(list.Add("", " # note", "127.0.0.1"));
    EXPECT_EQ(list.Count(), 0);
}

// Many entries: insertion order is kept, every key is found, and views stay valid as the list grows.
TEST(EntryList, KeepsOrderAndViewsThroughGrowth) {
    EntryList list;
    ASSERT_TRUE(list.Add("first.example", "", "0.0.0.0"));
    const HostEntry first = list.Item(1);
    constexpr int kCount = 200000;
    for (int i = 2; i <= kCount; ++i) {
        ASSERT_TRUE(list.Add("host" + std::to_string(i) + ".example", "", i % 2 ? "0.0.0.0" : "127.0.0.1"));
    }
    EXPECT_EQ(list.Count(), kCount);
    EXPECT_EQ(first.Domaine, "first.example");
    EXPECT_EQ(list.Item(54321).Domaine, "host54321.example");
    EXPECT_EQ(list.Item(54321).Redirection, "0.0.0.0");
    EXPECT_TRUE(list.Contains("HOST199999.EXAMPLE"));
    EXPECT_FALSE(list.Add("host777.example", "", "0.0.0.0"));
    EXPECT_THROW(list.Item(0), std::out_of_range);
    EXPECT_THROW(list.Item(kCount + 1), std::out_of_range);
}

// The entries added after the mark go, their keys can be added again, and every earlier entry is
// still found with its fields, through index growth and many distinct addresses.
TEST(EntryList, RollBackRemovesTheEntriesAddedSinceTheMark) {
    EntryList list;
    AddHosts(list, 0, 3000);
    const EntryList::Mark mark = list.GetMark();
    AddHosts(list, 3000, 70000);
    list.RollBack(mark);
    ASSERT_EQ(list.Count(), 3000);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(list.Contains(Host(i))) << i;
        ASSERT_EQ(list.Item(i + 1).Domaine, Host(i));
        ASSERT_EQ(list.Item(i + 1).Redirection, "10.0.0." + std::to_string(i % 250));
    }
    for (int i = 3000; i < 70000; ++i) {
        ASSERT_FALSE(list.Contains(Host(i))) << i;
    }
    AddHosts(list, 3000, 4000);
    EXPECT_EQ(list.Item(4000).Domaine, Host(3999));
    EXPECT_EQ(list.Item(3500).Description, "");
    EXPECT_EQ(list.Item(3502).Description, " # note");
}

// Names indexed on one thread per part, some or none of them then added (as when a load runs out
// of memory before its first commit): the roll-back removes both kinds, the earlier entries stay,
// and every name rolled back can be added again.
TEST(EntryList, RollBackRemovesNamesIndexedAheadOfTheirEntries) {
    for (const int added : {2500, 0}) {
        SCOPED_TRACE(added);
        EntryList list;
        AddHosts(list, 0, 1000);
        const EntryList::Mark mark = list.GetMark();
        std::vector<std::optional<IndexedName>> names(5000);
        FileOnePartAThread(1000, 6000, Host, [&](uint32_t hash, int i) {
            names[static_cast<size_t>(i - 1000)] = list.IndexName(hash, Host(i));
        });
        EXPECT_FALSE(list.IndexName(EntryList::KeyHash("HOST1000.example"), "HOST1000.example"));
        for (int i = 1000; i < 1000 + added; ++i) {
            ASSERT_TRUE(names[static_cast<size_t>(i - 1000)]);
            list.AddIndexed(*names[static_cast<size_t>(i - 1000)], "", "0.0.0.0");
        }
        ASSERT_EQ(list.Count(), 1000 + added);
        EXPECT_EQ(list.Item(1000 + added).Domaine, Host(999 + added));
        list.RollBack(mark);
        ASSERT_EQ(list.Count(), 1000);
        for (int i = 0; i < 6000; ++i) {
            ASSERT_EQ(list.Contains(Host(i)), i < 1000) << i;
        }
        EXPECT_EQ(list.Item(1000).Domaine, Host(999));
        AddHosts(list, 1000, 6000);
        EXPECT_EQ(list.Item(6000).Domaine, Host(5999));
    }
}

TEST(EntryList, AnAddThatRunsOutOfMemoryAddsNothing) {
    EntryList list;
    AddHosts(list, 0, 100);
    int added = 100;
    {
        ScopedMemoryLimit limit(1 << 20);
        try {
            for (;; ++added) {
                list.Add(Host(added), "", "127.0.0.1");
            }
        } catch (const std::bad_alloc&) {
        }
    }
    EXPECT_EQ(list.Count(), added);
    EXPECT_FALSE(list.Contains(Host(added)));
    EXPECT_TRUE(list.Add(Host(added), "", "127.0.0.1"));
}

EntryList ListOf(const std::vector<std::string>& names) {
    EntryList list;
    for (const std::string& name : names) {
        list.Add(name, " # " + name, "0.0.0.0");
    }
    return list;
}

TEST(EntryListFind, FindsTheFirstRowFromTheStartThatBeginsWithTheTextInAnyCase) {
    EntryList list = ListOf({"ads.example", "Tracker.example", "a", "adserver.example", "pixel.example"});
    struct Case {
        const char* text;
        int32_t from;
        bool wrap;
        Match match;
        int32_t found;
    };
    const Case cases[] = {
        {"a", 1, true, Match::Prefix, 1},             // the start itself counts
        {"a", 2, true, Match::Prefix, 3},             // a one-letter name
        {"AD", 2, true, Match::Prefix, 4},            // the text's case does not count
        {"tRACK", 1, true, Match::Prefix, 2},         // nor the name's
        {"ads", 5, true, Match::Prefix, 1},           // on from the first row
        {"ads", 5, false, Match::Prefix, 0},          // unless it may not wrap
        {"adx", 1, true, Match::Prefix, 0},           // the first two bytes agree, the third does not
        {"ads.example.", 1, true, Match::Prefix, 0},  // longer than the name
        {"a", 2, true, Match::Whole, 3},
        {"ads", 1, true, Match::Whole, 0},
        {"PIXEL.EXAMPLE", 1, true, Match::Whole, 5},
        {"", 1, true, Match::Prefix, 0},
        {"p", 0, true, Match::Prefix, 5},  // a start outside the rows is the first row
        {"p", 9, false, Match::Prefix, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.FindName(c.text, c.from, c.wrap, c.match), c.found) << c.text << " from " << c.from;
    }
    EXPECT_EQ(EntryList().FindName("a", 1, true, Match::Prefix), 0);
}

// The keys are made at the first search; rows added after it, and rows changed, are found as well.
TEST(EntryListFind, FindsRowsAddedRemovedAndRenamedSinceTheLastSearch) {
    EntryList list = ListOf({"alpha.example", "beta.example"});
    EXPECT_EQ(list.FindName("g", 1, true, Match::Prefix), 0);
    list.Add("gamma.example", "", "0.0.0.0");
    EXPECT_EQ(list.FindName("g", 1, true, Match::Prefix), 3);
    ASSERT_EQ(list.Rename(1, "delta.example"), EntryList::Renamed::Done);
    EXPECT_EQ(list.FindName("al", 1, true, Match::Prefix), 0);
    EXPECT_EQ(list.FindName("de", 2, true, Match::Prefix), 1);
    const RowRange first[] = {{1, 1}};
    list.RemoveRows(first);
    EXPECT_EQ(list.FindName("g", 1, true, Match::Prefix), 2);
    EXPECT_EQ(list.FindName("d", 1, true, Match::Prefix), 0);
}

// A large list's keys are made on worker threads, each for rows of its own: every row is found
// where it stands, on both sides of the rows one thread takes.
TEST(EntryListFind, KeysMadeOnWorkerThreadsFindEveryRow) {
    const auto name = [](int32_t position) {
        return std::string("h").append(std::to_string(position)).append(".example");
    };
    constexpr int32_t kRows = (1 << 20) + 300000;
    EntryList list;
    for (int32_t position = 1; position <= kRows; ++position) {
        list.Add(name(position), "", "0.0.0.0");
    }
    for (const int32_t position : {1, 262144, 262145, 786433, kRows}) {
        EXPECT_EQ(list.FindName(name(position), 2, true, Match::Whole), position) << position;
    }
    EXPECT_EQ(list.FindName("h1048577.", 1, true, Match::Prefix), 1048577);
}

TEST(EntryListRemove, KeepsTheOtherRowsInOrderAndLetsTheNamesBeAddedAgain) {
    EntryList list = ListOf({"a.example", "b.example", "c.example", "d.example", "e.example", "f.example"});
    const RowRange ranges[] = {{1, 1}, {3, 4}, {6, 6}};
    list.RemoveRows(ranges);
    EXPECT_EQ(Rows(list), (Lines{"b.example| # b.example|0.0.0.0", "e.example| # e.example|0.0.0.0"}));
    EXPECT_FALSE(list.Contains("a.example"));
    EXPECT_TRUE(list.Contains("E.example"));
    EXPECT_TRUE(list.Add("C.Example", "", "127.0.0.1"));
    EXPECT_FALSE(list.Add("b.example", "", "127.0.0.1"));
    EXPECT_EQ(list.Item(3).Domaine, "C.Example");
}

TEST(EntryListRemove, RefusesRangesOutOfOrderOrOutOfTheList) {
    EntryList list = ListOf({"a.example", "b.example", "c.example"});
    const std::vector<std::vector<RowRange>> refused = {{{0, 1}},         {{2, 4}},         {{2, 1}},
                                                        {{2, 2}, {2, 3}}, {{3, 3}, {1, 1}}, {{1, 2}, {2, 3}}};
    for (const std::vector<RowRange>& ranges : refused) {
        EXPECT_THROW(list.RemoveRows(ranges), std::invalid_argument);
        EXPECT_EQ(list.Count(), 3);
    }
    list.RemoveRows({});
    EXPECT_EQ(list.Count(), 3);
}

TEST(EntryListRename, KeepsThePlaceAndFieldsAndFreesTheOldName) {
    EntryList list;
    list.Add("a.example", " # a", "0.0.0.0");
    list.Add("typo.exmaple", " # b", "127.0.0.1");
    list.Add("c.example", "", "10.0.0.5");
    EXPECT_EQ(list.Rename(2, "typo.example"), EntryList::Renamed::Done);
    EXPECT_EQ(Rows(list),
              (Lines{"a.example| # a|0.0.0.0", "typo.example| # b|127.0.0.1", "c.example||10.0.0.5"}));
    EXPECT_TRUE(list.Contains("TYPO.example"));
    EXPECT_FALSE(list.Contains("typo.exmaple"));
    EXPECT_TRUE(list.Add("typo.exmaple", "", "0.0.0.0"));
    EXPECT_FALSE(list.Add("typo.example", "", "0.0.0.0"));
}

TEST(EntryListRename, RefusesAnotherRowsNameAndTakesANewSpellingOfItsOwn) {
    EntryList list;
    list.Add("Ads.Example", "", "0.0.0.0");
    list.Add("b.example", "", "0.0.0.0");
    EXPECT_EQ(list.Rename(2, "ADS.example"), EntryList::Renamed::Taken);
    EXPECT_EQ(list.Rename(1, "Ads.Example"), EntryList::Renamed::Same);
    EXPECT_EQ(list.Rename(1, "ads.example"), EntryList::Renamed::Done);
    EXPECT_EQ(Rows(list), (Lines{"ads.example||0.0.0.0", "b.example||0.0.0.0"}));
    EXPECT_FALSE(list.Add("ADS.EXAMPLE", "", "0.0.0.0"));
    EXPECT_THROW(list.Rename(3, "c.example"), std::out_of_range);
    EXPECT_THROW(list.Rename(1, ""), std::invalid_argument);
}

// Every allocation a rename makes failing in turn, for a new key and for a new spelling of the
// row's own (each text past the room its part has): each failure leaves the list as it was.
TEST(EntryListRename, RunningOutOfMemoryLeavesTheListAsItWas) {
    const std::string longName = std::string(5000, 'z') + ".example";
    const std::string respelled = std::string(5000, 'Z') + ".example";
    for (const std::string& name : {longName, respelled}) {
        for (uint64_t n = 0;; ++n) {
            EntryList list = ListOf({"a.example", longName == name ? "b.example" : longName});
            const Lines before = Rows(list);
            memory::faults::FailOneAllocationAfter(n);
            EntryList::Renamed result{};
            bool failed = false;
            try {
                result = list.Rename(2, name);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            memory::faults::Reset();
            if (!failed) {
                EXPECT_EQ(result, EntryList::Renamed::Done);
                EXPECT_EQ(list.Item(2).Domaine, name);
                EXPECT_GT(n, 0u);
                break;
            }
            EXPECT_EQ(Rows(list), before) << n;
            EXPECT_EQ(list.Contains("b.example"), name == longName) << n;
            EXPECT_EQ(list.Contains(longName), name != longName) << n;
        }
    }
}

// The list against a plain model: loads that add with the first-wins rule, loads undone as when
// memory runs out (explicitly or by a failing allocation), removals, renames and searches in a
// random mix. After every step the rows, the keys held and the searches agree with the model.
class Model {
public:
    struct Row {
        std::string name, description, address;
    };
    std::vector<Row> rows;

    bool Holds(const std::string& name) const { return Place(name) != 0; }
    int32_t Place(const std::string& name) const {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (EqualsIgnoreAsciiCase(rows[i].name, name)) {
                return static_cast<int32_t>(i + 1);
            }
        }
        return 0;
    }
    int32_t Find(const std::string& text, int32_t from, bool wrap, Match match) const {
        const int32_t count = static_cast<int32_t>(rows.size());
        if (text.empty() || count == 0) {
            return 0;
        }
        const int32_t start = from >= 1 && from <= count ? from : 1;
        const auto matches = [&](int32_t position) {
            const std::string& name = rows[static_cast<size_t>(position - 1)].name;
            return name.size() >= text.size() && (match == Match::Prefix || name.size() == text.size()) &&
                   EqualsIgnoreAsciiCase(name.substr(0, text.size()), text);
        };
        for (int32_t position = start; position <= count; ++position) {
            if (matches(position)) {
                return position;
            }
        }
        for (int32_t position = 1; wrap && position < start; ++position) {
            if (matches(position)) {
                return position;
            }
        }
        return 0;
    }
};

Lines RowsOf(const Model& model) {
    Lines rows;
    for (const Model::Row& row : model.rows) {
        rows.push_back(row.name + "|" + row.description + "|" + row.address);
    }
    return rows;
}

class Mix {
public:
    explicit Mix(unsigned seed) : random_(seed) {}

    // Short names over few letters, in either case, so that they meet often.
    std::string Name() {
        static const char kLetters[] = "abAB.-";
        std::string name(1 + Below(4), 'a');
        for (char& c : name) {
            c = kLetters[Below(sizeof kLetters - 1)];
        }
        return Below(8) == 0 ? name + std::string(Below(300), 'x') : name;
    }
    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

private:
    std::mt19937 random_;
};

void Load(EntryList& list, Model& model, Mix& mix, bool undone, bool failing) {
    const EntryList::Mark mark = list.GetMark();
    Model loaded = model;
    const size_t adds = mix.Below(40);
    try {
        if (failing) {
            memory::faults::FailOneAllocationAfter(mix.Below(6));
        }
        for (size_t i = 0; i < adds; ++i) {
            const std::string name = mix.Name();
            const std::string description = mix.Below(2) ? " # " + std::to_string(i) : "";
            const std::string address = mix.Below(2) ? "0.0.0.0" : "10.0.0." + std::to_string(mix.Below(300));
            const bool added = list.Add(name, description, address);
            ASSERT_EQ(added, !loaded.Holds(name)) << name;
            if (added) {
                loaded.rows.push_back({name, description, address});
            }
        }
        memory::faults::Reset();
    } catch (const std::bad_alloc&) {
        memory::faults::Reset();
        undone = true;
    }
    if (undone) {
        list.RollBack(mark);
    } else {
        model = loaded;
    }
}

void Remove(EntryList& list, Model& model, Mix& mix) {
    std::vector<RowRange> ranges;
    for (int32_t position = 1; position <= list.Count(); ++position) {
        if (mix.Below(4) == 0) {
            const int32_t last = std::min(list.Count(), position + static_cast<int32_t>(mix.Below(4)));
            ranges.push_back({position, last});
            position = last + 1;
        }
    }
    list.RemoveRows(ranges);
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        model.rows.erase(model.rows.begin() + (range->first - 1), model.rows.begin() + range->last);
    }
}

void Rename(EntryList& list, Model& model, Mix& mix) {
    if (model.rows.empty()) {
        return;
    }
    const int32_t position = static_cast<int32_t>(1 + mix.Below(model.rows.size()));
    const std::string name = mix.Name();
    std::string& own = model.rows[static_cast<size_t>(position - 1)].name;
    const int32_t holder = model.Place(name);
    const EntryList::Renamed expected = own == name                         ? EntryList::Renamed::Same
                                        : holder != 0 && holder != position ? EntryList::Renamed::Taken
                                                                            : EntryList::Renamed::Done;
    ASSERT_EQ(list.Rename(position, name), expected) << own << " -> " << name;
    if (expected == EntryList::Renamed::Done) {
        own = name;
    }
}

void ExpectAgrees(EntryList& list, const Model& model, Mix& mix) {
    ASSERT_EQ(Rows(list), RowsOf(model));
    for (int i = 0; i < 8; ++i) {
        const std::string name = mix.Name();
        ASSERT_EQ(list.Contains(name), model.Holds(name)) << name;
        const std::string text = name.substr(0, 1 + mix.Below(name.size()));
        const int32_t from = static_cast<int32_t>(mix.Below(model.rows.size() + 2));
        const bool wrap = mix.Below(2) == 0;
        const Match match = mix.Below(3) == 0 ? Match::Whole : Match::Prefix;
        ASSERT_EQ(list.FindName(text, from, wrap, match), model.Find(text, from, wrap, match))
            << text << " from " << from;
    }
}

TEST(EntryListModel, LoadsRemovalsRenamesAndUndoneLoadsKeepTheListsRules) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Mix mix(seed);
        EntryList list;
        Model model;
        for (int step = 0; step < 60; ++step) {
            switch (mix.Below(6)) {
                case 0:
                case 1:
                    Load(list, model, mix, false, false);
                    break;
                case 2:
                    Load(list, model, mix, mix.Below(2) == 0, true);
                    break;
                case 3:
                    Remove(list, model, mix);
                    break;
                default:
                    Rename(list, model, mix);
                    break;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectAgrees(list, model, mix)) << "seed " << seed << " step " << step;
        }
    }
}

}  // namespace
