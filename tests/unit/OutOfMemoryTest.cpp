// Every command that runs out of memory ends as if it had not run, says so, and the program goes
// on working.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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
                          "enable ExportDom"}));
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

// The sort fails while storing the duplicates: every element stays once, no duplicate is kept,
// nothing becomes available, and the next sort does the whole work.
TEST_F(OutOfMemory, TrierKeepsEveryElementOnceAndMakesNothingAvailable) {
    desktop.openPaths.push_back(big);
    commands.Click(Control::Command6);
    std::vector<std::string> names = Texts(data.DomainArray);
    log.events.clear();
    {
        ScopedMemoryLimit limit(1 << 20);
        commands.Click(Control::Command2);
    }
    EXPECT_EQ(log.Steps(), (Events{"input off", "status Veuillez patienter...",
                                   "status 100000 Adresses chargees", kOutOfMemory, "input on"}));
    std::vector<std::string> after = Texts(data.DomainArray);
    std::sort(names.begin(), names.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, names);
    EXPECT_EQ(Texts(data.DuplicateArray), std::vector<std::string>{""});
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

TEST_F(OutOfMemory, ReplacingTheHostsFileSaysSoAndKeepsIt) {
    std::filesystem::create_directories(dir.Path() / "sys" / "drivers" / "etc");
    const std::string hosts = dir.Write("sys/drivers/etc/HOSTS", "127.0.0.1 localhost\r\n");
    data.LoadCount = 1;
    data.DomainArray.Set(0, "ads.example");
    desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
    desktop.answers.push_back(Answer::Ok);
    {
        ScopedMemoryLimit limit(0);
        commands.Click(Control::Command4);
    }
    EXPECT_EQ(log.Steps().back(), kOutOfMemory);
    EXPECT_EQ(ReadBytes(hosts), "127.0.0.1 localhost\r\n");
}

}  // namespace
