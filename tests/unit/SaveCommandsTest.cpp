// Tests of the four save commands.

#include <gtest/gtest.h>

#include <filesystem>

#include "os/faults/Faults.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/OptionsScript.h"

namespace {

// These texts are compared whole with the logged events, so a change to a dialog's wording, title,
// buttons or icon has to be made here as well.
const char* const kSave = "save dialog Fichiers Texte (.txt) *.txt";
const char* const kQuestion =
    "message Le fichier existe deja, voulez vous l'ecraser ? | Confirmation | ok-cancel";
const char* const kSaved = "message Fichier enregistre | Vornak | ok";
const char* const kFailed = "message Echec! le fichier n'a pas pu etre enregistre. | Vornak | ok | critical";
const char* const kGuard = "message vous devez d'abord charger un ficher d'adresse! | Vornak | ok";

// One load gets the commands past their guard. The block list feeds SaveAs and ExportDom, the
// domain array Command3 and Command7, so each command has something to write.
struct SaveCommands : CommandFixture {
    SaveCommands() {
        data.LoadCount = 1;
        data.BlockList.Add("ads.example", "", "127.0.0.1");
        data.DomainArray.Set(0, "a.example");
        data.DomainArray.Append("b.example");
    }
};

// What sets the commands apart: whether they refuse to run with nothing loaded, whether they ask
// for options first, and where they yield. The tests work out their expected events from these
// flags.
struct Command {
    const char* name;
    Control control;
    bool guard;
    bool options;
    bool yieldFirst;  // one yield before the save dialog
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Command. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Command& c, std::ostream* out) { *out << c.name; }

// The parameter comes in through WithParamInterface because the fixture base is already taken by
// SaveCommands; TestWithParam would bring in a second Test base.
class EachSaveCommand : public SaveCommands, public ::testing::WithParamInterface<Command> {
protected:
    // The dialogs a command shows before its save dialog, as the script has to answer them.
    void AcceptOptions() {
        if (GetParam().options) {
            desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
        }
    }
    // The steps up to the save dialog, with the yields after the options dialog and before the save
    // dialog.
    Events Before() const {
        // SaveAs gives "options dialog", "yield", save dialog; ExportDom gives "yield", save
        // dialog; Command7 gives the save dialog alone. The yieldFirst flag is not looked at for a
        // command with options.
        if (GetParam().options) {
            return {"options dialog", "yield", kSave};
        }
        return GetParam().yieldFirst ? Events{"yield", kSave} : Events{kSave};
    }
};

TEST_P(EachSaveCommand, NothingLoadedStopsAtTheGuardButTheExportGoesOn) {
    data.LoadCount = 0;
    // Only the command without a guard reaches the save dialog, so only it needs an answer; the
    // empty path cancels the dialog, and the events end there.
    if (!GetParam().guard) {
        desktop.savePaths.push_back("");
    }
    commands.Click(GetParam().control);
    EXPECT_EQ(log.StepsAndYields(), GetParam().guard ? Events{kGuard} : Before());
}

TEST_P(EachSaveCommand, NewFileIsWrittenWithoutAQuestion) {
    AcceptOptions();
    const std::string path = dir.File("new.txt");
    desktop.savePaths.push_back(path);
    commands.Click(GetParam().control);
    Events expected = Before();
    expected.push_back("yield");  // the write yields
    expected.push_back(kSaved);
    EXPECT_EQ(log.StepsAndYields(), expected);
    // It is enough here that something was written; WhatEachCommandWrites checks the contents.
    EXPECT_FALSE(ReadBytes(path).empty());
}

TEST_P(EachSaveCommand, ExistingFileOnlyAfterOk) {
    const std::string path = dir.Write("old.txt", "old\r\n");
    AcceptOptions();
    desktop.savePaths.push_back(path);
    desktop.answers.push_back(Answer::Cancel);
    commands.Click(GetParam().control);
    Events expected = Before();
    expected.push_back(kQuestion);
    EXPECT_EQ(log.StepsAndYields(), expected);
    EXPECT_EQ(ReadBytes(path), "old\r\n");

    // The log starts again for the second round, but the expected events do not: they already hold
    // the steps up to the question, and the rest is appended to them.
    log.events.clear();
    AcceptOptions();
    desktop.savePaths.push_back(path);
    desktop.answers.push_back(Answer::Ok);
    commands.Click(GetParam().control);
    // Once the user agrees, the old file's attributes are set to 0 before the write yields. A new
    // file gets no such event, as NewFileIsWrittenWithoutAQuestion shows.
    expected.push_back(Attributes(0, path));
    expected.push_back("yield");
    expected.push_back(kSaved);
    EXPECT_EQ(log.StepsAndYields(), expected);
    EXPECT_NE(ReadBytes(path), "old\r\n");
}

TEST_P(EachSaveCommand, CancelledDialogWritesNothing) {
    AcceptOptions();
    desktop.savePaths.push_back("");
    commands.Click(GetParam().control);
    EXPECT_EQ(log.StepsAndYields(), Before());
}

TEST_P(EachSaveCommand, UnwritableTargetShowsTheFailureAndStaysAsItWas) {
    // A folder under the chosen name cannot be replaced by a file, which makes the save fail
    // without any fault being set.
    std::filesystem::create_directory(dir.Path() / "taken.txt");
    AcceptOptions();
    desktop.savePaths.push_back(dir.File("taken.txt"));
    desktop.answers.push_back(Answer::Ok);
    commands.Click(GetParam().control);
    const Events steps = log.Steps();
    EXPECT_EQ(steps.back(), kFailed);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), kSaved), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "taken.txt"));
}

// The replace step moved the old file aside and nothing could put a file back under its name: the
// failure's second line names the file that holds the old content.
TEST_P(EachSaveCommand, AnOldFileMovedAsideIsNamedInTheFailure) {
    const std::string path = dir.Write("old.txt", "old\r\n");
    AcceptOptions();
    desktop.savePaths.push_back(path);
    desktop.answers.push_back(Answer::Ok);
    os::faults::FailNextReplaces(2, true);
    commands.Click(GetParam().control);
    os::faults::Reset();
    std::string aside;
    // The name given to the file moved aside is not known beforehand, so it is looked up by its
    // prefix.
    for (const std::string& name : dir.Names()) {
        if (name.rfind("~vo", 0) == 0) {
            aside = dir.File(name);
        }
    }
    // An ASSERT, since the lines below need a real path. It comes after the reset, so leaving the
    // test here does not carry the faults into the next one.
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadBytes(aside), "old\r\n");
    EXPECT_EQ(log.Steps().back(),
              "message Echec! le fichier n'a pas pu etre enregistre.\nL'ancien contenu est garde dans " +
                  aside + " | Vornak | ok | critical");
}

// Each row runs through all the TEST_P cases above. The lambda makes the row's name part of the
// test name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, EachSaveCommand,
                         ::testing::Values(Command{"SaveAs", Control::SaveAs, true, true, false},
                                           Command{"ExportDom", Control::ExportDom, false, false, true},
                                           Command{"Command3", Control::Command3, true, true, false},
                                           Command{"Command7", Control::Command7, true, false, false}),
                         [](const ::testing::TestParamInfo<Command>& info) { return info.param.name; });

// Only the two commands with options are clicked. The yield after the options dialog comes even
// when it is refused, and nothing may follow it.
TEST_F(SaveCommands, OptionsRefusedShowNoSaveDialog) {
    desktop.optionsSteps.push_back(OptionsAnnuler());
    commands.Click(Control::SaveAs);
    desktop.optionsSteps.push_back(OptionsAnnuler());
    commands.Click(Control::Command3);
    EXPECT_EQ(log.StepsAndYields(), (Events{"options dialog", "yield", "options dialog", "yield"}));
}

TEST_F(SaveCommands, WhatEachCommandWrites) {
    data.RedirectList.Add("intranet.example", "", "10.0.0.5");
    // Each call uses a new file name, so no overwrite question comes up and no answer has to be
    // scripted.
    const auto save = [&](Control control, const char* name, bool options) {
        if (options) {
            desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
        }
        desktop.savePaths.push_back(dir.File(name));
        commands.Click(control);
        return ReadBytes(dir.File(name));
    };
    const std::string lists = save(Control::SaveAs, "lists.txt", true);
    EXPECT_NE(lists.find("\r\n10.0.0.5\tintranet.example\r\n0.0.0.0\tads.example\r\n"), std::string::npos);
    // The whole file is compared: the export holds the blocked names without addresses or header,
    // and the redirect is not in it.
    EXPECT_EQ(save(Control::ExportDom, "export.txt", false), "ads.example\r\n");
    const std::string array = save(Control::Command3, "array.txt", true);
    EXPECT_NE(array.find("# Entry Count: 2\r\n#\r\n0.0.0.0\ta.example\r\n0.0.0.0\tb.example\r\n"),
              std::string::npos);
    EXPECT_EQ(save(Control::Command7, "names.txt", false), "a.example\r\nb.example\r\n");
}

// The choice of nine names a line reaches both hosts writers.
TEST_F(SaveCommands, NineNamesALineAsTheOptionsChose) {
    data.BlockList.Add("more.example", "", "0.0.0.0");
    desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", true, true));
    desktop.savePaths.push_back(dir.File("lists.txt"));
    commands.Click(Control::SaveAs);
    EXPECT_NE(ReadBytes(dir.File("lists.txt"))
                  .find("#\r\n0.0.0.0 ads.example www.ads.example more.example www.more.example\r\n"),
              std::string::npos);
    desktop.optionsSteps.push_back(OptionsOk("127.0.0.1", false, true));
    desktop.savePaths.push_back(dir.File("array.txt"));
    commands.Click(Control::Command3);
    EXPECT_NE(
        ReadBytes(dir.File("array.txt")).find("# Entry Count: 2\r\n#\r\n127.0.0.1 a.example b.example\r\n"),
        std::string::npos);
}

// A hosts file the array was saved as, one name a line or nine, with or without the "www."
// lines, loads back (in a run of its own) to the names the array held: the names Command7 writes
// after "Trier" are the same.
TEST(SavedArray, LoadsBackToTheSameNamesWhateverTheOptions) {
    TempDir dir;
    const std::string list = dir.Write(
        "list.txt",
        "# a hosts file\r\n127.0.0.1 localhost\r\n::1 localhost\r\n192.168.1.10\tnas.local\r\n"
        "0.0.0.0 Ads.Example\r\n0.0.0.0 www.ads.example tracker.example\r\n127.0.0.1\tpixel.example # why\r\n"
        "0.0.0.0 cdn.example #[tag]\r\nplain.example\r\n0.0.0.0 a.example b.example c.example d.example "
        "e.example f.example g.example h.example i.example j.example\r\nWWW.K.example\r\nbad\r\n");
    // Command6 on the file, "Trier", then Command7: the names, one a line.
    const auto namesOf = [&](CommandSetup& run, const std::string& path) {
        run.desktop.openPaths.push_back(path);
        run.commands.Click(Control::Command6);
        run.commands.Click(Control::Command2);
        const std::string names = run.dir.File("names.txt");
        run.desktop.savePaths.push_back(names);
        run.desktop.answers.push_back(Answer::Ok);
        run.commands.Click(Control::Command7);
        return ReadBytes(names);
    };
    // This run keeps its sorted array through all four saves below, so each file is written from
    // the same names.
    CommandSetup first;
    const std::string names = namesOf(first, list);
    EXPECT_EQ(names,
              "a.example\r\nads.example\r\nb.example\r\nc.example\r\ncdn.example #[tag]\r\nd.example\r\n"
              "e.example\r\nf.example\r\ng.example\r\nh.example\r\ni.example\r\nj.example\r\nk.example\r\n"
              "plain.example\r\ntracker.example\r\n");
    // Fifteen names are more than fit on one line of nine, so the nine-a-line rounds also cover
    // reading back a list that goes on over several lines.
    for (const bool www : {false, true}) {
        for (const bool nine : {false, true}) {
            SCOPED_TRACE(std::string(www ? "www, " : "") + (nine ? "nine a line" : "one a line"));
            const std::string saved =
                dir.File(std::string("saved") + (www ? "-www" : "") + (nine ? "-nine" : ""));
            first.desktop.optionsSteps.push_back(OptionsOk(www ? "0.0.0.0" : "127.0.0.1", www, nine));
            first.desktop.savePaths.push_back(saved);
            first.desktop.answers.push_back(Answer::Ok);
            first.commands.Click(Control::Command3);
            // A new run for each file starts with empty lists, so the names can only match if they
            // came from the saved file.
            CommandSetup again;
            EXPECT_EQ(namesOf(again, saved), names);
        }
    }
}

}  // namespace
