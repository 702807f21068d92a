// Every command that runs out of memory ends as if it had not run, says so, and the program goes
// on working.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "system/System.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/ListDump.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/OptionsScript.h"

namespace {

const char* const kOpen = "open dialog Fichiers Texte (.txt) *.txt";
const char* const kOutOfMemory = "message Echec! memoire insuffisante. | Vornak | ok | critical";
constexpr uint64_t kLimit = 3 << 20;  // past the read buffer, short of the big file's lines

// 100,000 names, each twice.
std::string BigList() {
    std::string text;
    char line[64];
    for (int i = 0; i < 100000; ++i) {
        std::snprintf(line, sizeof line, "0.0.0.0 h%07d.example\r\n", i % 50000);
        text += line;
    }
    return text;
}

class OutOfMemory : public CommandFixture {
protected:
    // Runs the click with the memory limit in force.
    void ClickOutOfMemory(Control control) {
        ScopedMemoryLimit limit(kLimit);
        commands.Click(control);
    }

    const std::string big = dir.Write("big.txt", BigList());
};

TEST_F(OutOfMemory, MenuLoadsUndoTheirAdds) {
    for (const Control load : {Control::Ouvrir, Control::ChargerDom}) {
        desktop.openPaths.push_back(dir.Write("small.txt", "0.0.0.0 a.example\r\n10.0.0.1 b.example\r\n"));
        commands.Click(load);
        const auto blockBefore = Rows(data.BlockList);
        const auto redirectBefore = Rows(data.RedirectList);
        const std::string statusBefore = desktop.status;
        const int32_t loadsBefore = data.LoadCount;
        log.events.clear();
        desktop.openPaths.push_back(big);
        ClickOutOfMemory(load);
        EXPECT_EQ(log.Steps(),
                  (Events{"input off", kOpen, "main hidden", "loading window shown", Attributes(0, big),
                          "status Chargement en cours...", "status " + statusBefore, "lists changed",
                          "loading window closed", "main shown", kOutOfMemory, "input on", "enable SaveAs",
                          "enable ExportDom", "enable RemplacerHosts"}));
        EXPECT_EQ(Rows(data.BlockList), blockBefore);
        EXPECT_EQ(Rows(data.RedirectList), redirectBefore);
        EXPECT_EQ(data.LoadCount, loadsBefore);
        data.BlockList.Clear();
        data.RedirectList.Clear();
    }
}

TEST_F(OutOfMemory, AMenuLoadIntoEmptyListsEnablesNoSave) {
    desktop.openPaths.push_back(big);
    ClickOutOfMemory(Control::Ouvrir);
    const Events steps = log.Steps();
    EXPECT_EQ(std::vector<std::string>(steps.end() - 3, steps.end()),
              (Events{"main shown", kOutOfMemory, "input on"}));
    EXPECT_EQ(desktop.status, "Aucune adresse chargee");
    EXPECT_EQ(data.BlockList.Count(), 0);
    desktop.openPaths.push_back(big);
    commands.Click(Control::Ouvrir);
    EXPECT_EQ(desktop.status, "50000 Adresses chargees");
}

// Rows removed and renamed before a load that runs out of memory: the load takes away what it
// added and nothing else, and the names the removal and the rename let go are free to come back.
TEST_F(OutOfMemory, AMenuLoadAfterRemovalsAndRenamesUndoesOnlyItsAdds) {
    desktop.openPaths.push_back(
        dir.Write("small.txt", "0.0.0.0 a.example\r\n0.0.0.0 b.example\r\n0.0.0.0 c.example\r\n"));
    commands.Click(Control::Ouvrir);
    const RowRange first[] = {{1, 1}};
    desktop.answers.push_back(Answer::Ok);
    ASSERT_TRUE(commands.RemoveRows(ListView::ListView1, first));
    ASSERT_TRUE(commands.RenameRow(ListView::ListView1, 1, "h0000007.example"));  // a name the big file holds
    const auto before = Rows(data.BlockList);
    desktop.openPaths.push_back(big);
    ClickOutOfMemory(Control::Ouvrir);
    EXPECT_EQ(Rows(data.BlockList), before);
    EXPECT_FALSE(data.BlockList.Contains("h0000008.example"));
    desktop.openPaths.push_back(dir.Write("again.txt", "0.0.0.0 a.example\r\n0.0.0.0 b.example\r\n"));
    commands.Click(Control::Ouvrir);
    EXPECT_EQ(Rows(data.BlockList),
              (std::vector<std::string>{"h0000007.example||0.0.0.0", "c.example||0.0.0.0",
                                        "a.example||0.0.0.0", "b.example||0.0.0.0"}));
}

TEST_F(OutOfMemory, Command6UndoesItsLoad) {
    desktop.openPaths.push_back(dir.Write("small.txt", "a.example\r\nbad\r\n"));
    commands.Click(Control::Command6);
    const auto namesBefore = Texts(data.DomainArray);
    const auto errorsBefore = Texts(data.ErrorArray);
    log.events.clear();
    desktop.openPaths.push_back(big);
    ClickOutOfMemory(Control::Command6);
    EXPECT_EQ(log.Steps(), (Events{"input off", kOpen, Attributes(0, big), "status Chargement en cours...",
                                   "status 1 Adresses chargees", kOutOfMemory, "input on"}));
    EXPECT_EQ(Texts(data.DomainArray), namesBefore);
    EXPECT_EQ(Texts(data.ErrorArray), errorsBefore);
    EXPECT_EQ(data.LoadCount, 1);
}

// The sort fails while storing the duplicates: the array is back in the order it was loaded in,
// the duplicates are as before, nothing becomes available, and the next sort does the whole work.
TEST_F(OutOfMemory, TrierPutsBackTheLoadedOrderAndMakesNothingAvailable) {
    desktop.openPaths.push_back(big);
    commands.Click(Control::Command6);
    const std::vector<std::string> names = Texts(data.DomainArray);
    log.events.clear();
    {
        ScopedMemoryLimit limit(1 << 20);
        commands.Click(Control::Command2);
    }
    EXPECT_EQ(log.Steps(), (Events{"input off", "status Veuillez patienter...",
                                   "status 100000 Adresses chargees", kOutOfMemory, "input on"}));
    EXPECT_EQ(Texts(data.DomainArray), names);
    EXPECT_FALSE(data.DuplicateArray.IsAllocated());  // as Command6 left it
    commands.Click(Control::Command2);
    EXPECT_EQ(desktop.status, "50000 Adresses triees");
    EXPECT_EQ(data.DuplicateArray.Count(), 50001);
}

TEST_F(OutOfMemory, ASaveSaysSoAndWritesNothing) {
    desktop.openPaths.push_back(dir.Write("small.txt", "a.example\r\n"));
    commands.Click(Control::Command6);
    const std::string target = dir.File("names.txt");
    desktop.savePaths.push_back(target);
    log.events.clear();
    {
        ScopedMemoryLimit limit(0);
        commands.Click(Control::Command7);
    }
    EXPECT_EQ(log.Steps(), (Events{"save dialog Fichiers Texte (.txt) *.txt", kOutOfMemory}));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(OutOfMemory, TheReportSaysSoAndStartsNothing) {
    {
        ScopedMemoryLimit limit(0);
        commands.Click(Control::Command8);
    }
    EXPECT_EQ(log.Steps(), (Events{kOutOfMemory}));
}

// What a command that runs out of memory must leave as it was.
struct State {
    std::vector<std::string> block, redirect, names, duplicates, errors;
    std::string status, hostsFile;
    bool operator==(const State&) const = default;
};

State StateOf(const CommandSetup& setup) {
    return State{Rows(setup.data.BlockList),
                 Rows(setup.data.RedirectList),
                 Texts(setup.data.DomainArray),
                 Texts(setup.data.DuplicateArray),
                 Texts(setup.data.ErrorArray),
                 setup.desktop.status,
                 ReadBytes(HostsPathFor(setup.system.systemDir))};
}

// Runs the command in a fresh setup with its n-th allocation failing, for n = 0, 1, ... until a
// run needs fewer: every run that fails must say so and leave the state as it was before the
// click. Returns how many allocations the command makes.
template <typename Prepare>
uint64_t EachAllocationFailingInTurn(Control control, Prepare prepare) {
    for (uint64_t n = 0;; ++n) {
        CommandSetup setup;
        setup.dir.Write("small.txt",
                        "0.0.0.0 a.example\r\n10.0.0.1 b.example # b\r\nbad\r\n0.0.0.0 a.example\r\n");
        prepare(setup);
        const State before = StateOf(setup);
        setup.log.events.clear();
        memory::faults::FailOneAllocationAfter(n);
        setup.commands.Click(control);
        memory::faults::Reset();
        const auto& events = setup.log.events;
        if (std::find(events.begin(), events.end(), kOutOfMemory) == events.end()) {
            EXPECT_NE(StateOf(setup), before) << "the command changed nothing";
            return n;
        }
        if (StateOf(setup) != before) {
            ADD_FAILURE() << "allocation " << n << " changed the state";
            return n;
        }
    }
}

TEST(EachAllocationFailing, MenuLoadsAndCommand6LeaveEverythingAsItWas) {
    for (const Control load : {Control::Ouvrir, Control::ChargerDom, Control::Command6}) {
        const uint64_t allocations = EachAllocationFailingInTurn(load, [load](CommandSetup& setup) {
            setup.desktop.openPaths.push_back(setup.dir.File("small.txt"));
            setup.commands.Click(load);  // an earlier load, so that one is undone onto held data
            setup.desktop.openPaths.push_back(setup.dir.Write("more.txt", "0.0.0.0 c.example\r\nbad\r\n"));
        });
        EXPECT_GT(allocations, 0u);
    }
}

// Lines of a list in no order: names (most of them twice, one in five with an annotation), lines
// that load as an empty name ("www.", the first and the last line among them) and rejected ones.
// A step of 2 gives even numbers only, so that a list with a step of 1 repeats half its names and
// puts the others between them.
std::string MixedList(int count, int step) {
    std::string text;
    char line[64];
    for (int i = 0; i < count; ++i) {
        const int number = static_cast<int>(int64_t{i} * 7919 % count) / 2 * step;
        if (i % 13 == 0 || i == count - 1) {
            text += "www.\r\n";
        } else if (i % 17 == 1) {
            text += "bad\r\n";
        } else {
            std::snprintf(line, sizeof line, "0.0.0.0 n%07d.example%s\r\n", number,
                          i % 5 == 2 ? " #[x]" : "");
            text += line;
        }
    }
    return text;
}

// Where two states part, to say what a failed "Trier" changed without printing arrays of
// thousands of names.
std::string FirstDifference(const State& now, const State& before) {
    const auto part = [](const char* name, const std::vector<std::string>& a,
                         const std::vector<std::string>& b) {
        if (a.size() != b.size()) {
            return std::string(name) + ": " + std::to_string(a.size()) + " elements, " +
                   std::to_string(b.size()) + " before";
        }
        const auto [at, _] = std::mismatch(a.begin(), a.end(), b.begin());
        return at == a.end() ? std::string()
                             : std::string(name) + "[" + std::to_string(at - a.begin()) + "] is " + *at;
    };
    for (const std::string& difference :
         {part("names", now.names, before.names), part("duplicates", now.duplicates, before.duplicates),
          part("errors", now.errors, before.errors), part("block", now.block, before.block),
          now.status != before.status ? "status " + now.status : std::string()}) {
        if (!difference.empty()) {
            return difference;
        }
    }
    return "nothing";
}

// "Trier" with its n-th allocation failing, for n = 0, 1, ..., on one thread and on several,
// after no sort, after a sort, and after a sort and a later load. Each run that fails must say
// so, enable nothing and leave the arrays (their elements, order and duplicates) and the status
// line as they were, so the next run starts from the same state. A run that goes on without the
// allocation (a worker fewer) must sort, and the next starts from the state made afresh. Threads
// make the number of allocations vary from run to run: the sweep ends after three runs in a row
// that did not reach theirs.
TEST(EachAllocationFailing, TrierLeavesEverythingAsItWas) {
    using Events = CommandSetup::Events;
    struct Case {
        const char* name;
        int lines;
        bool sortedBefore;
        bool loadedSince;
    };
    for (const Case& c : {Case{"nothing sorted before", 300, false, false},
                          Case{"a sort before, nothing loaded since", 300, true, false},
                          Case{"a sort before, a load since", 300, true, true},
                          Case{"on threads, a sort before, a load since", 120000, true, true}}) {
        SCOPED_TRACE(c.name);
        const auto prepare = [&c] {
            auto setup = std::make_unique<CommandSetup>();
            setup->desktop.openPaths.push_back(setup->dir.Write("first.txt", MixedList(c.lines, 2)));
            setup->commands.Click(Control::Command6);
            if (c.sortedBefore) {
                setup->commands.Click(Control::Command2);
            }
            if (c.loadedSince) {
                setup->desktop.openPaths.push_back(setup->dir.Write("later.txt", MixedList(c.lines, 1)));
                setup->commands.Click(Control::Command6);
            }
            return setup;
        };
        std::unique_ptr<CommandSetup> setup = prepare();
        const State before = StateOf(*setup);
        uint64_t n = 0;
        for (int unreached = 0; unreached < 3; ++n) {
            setup->log.events.clear();
            memory::faults::FailOneAllocationAfter(n);
            setup->commands.Click(Control::Command2);
            const bool reached = memory::faults::OneAllocationFailed();
            memory::faults::Reset();
            const Events steps = setup->log.Steps();
            const State after = StateOf(*setup);
            if (std::find(steps.begin(), steps.end(), kOutOfMemory) == steps.end()) {
                EXPECT_TRUE(after != before) << "allocation " << n << ": the sort changed nothing";
                unreached = reached ? 0 : unreached + 1;
                setup = prepare();
                continue;
            }
            unreached = 0;
            const bool enabledSome = std::any_of(steps.begin(), steps.end(), [](const std::string& step) {
                return step.starts_with("enable");
            });
            if (after != before || enabledSome ||
                Events(steps.end() - 3, steps.end()) !=
                    Events{"status " + before.status, kOutOfMemory, "input on"}) {
                ADD_FAILURE() << "allocation " << n << " changed " << FirstDifference(after, before)
                              << (enabledSome ? ", enabled a command" : "") << ", ended with "
                              << steps.end()[-3];
                break;
            }
        }
        EXPECT_GT(n, 5u);
    }
}

TEST(EachAllocationFailing, ReplacingTheHostsFileKeepsIt) {
    const uint64_t allocations = EachAllocationFailingInTurn(Control::Command4, [](CommandSetup& setup) {
        std::filesystem::create_directories(setup.dir.Path() / "sys" / "drivers" / "etc");
        std::ofstream(HostsPathFor(setup.system.systemDir), std::ios::binary) << "127.0.0.1 localhost\r\n";
        setup.data.LoadCount = 1;
        setup.data.DomainArray.Set(0, "ads.example");
        setup.desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
        setup.desktop.answers.push_back(Answer::Ok);
    });
    EXPECT_GT(allocations, 0u);
}

}  // namespace
