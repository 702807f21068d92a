// Tests of the main window's command flow.

#include "ui/MainCommands.h"

#include <gtest/gtest.h>

#include "tests/support/CommandFixture.h"
#include "tests/support/FirstYield.h"
#include "tests/support/ReportFixture.h"
#include "ui/MainWindowLayout.h"

namespace {

const char* const kOpen = "open dialog Fichiers Texte (.txt) *.txt";
const char* const kPause = "pause 100 x 10 ms";

TEST(Startup, WorksOutThePlacesProbesAndShowsNothingLoaded) {
    TempDir dir;
    EventLog log;
    FakeSystem system(log);
    ScriptedDesktop desktop(log);
    WorkingData data;
    // Arrays that are not as a fresh run has them: start-up gives each one empty element.
    data.DomainArray.Set(0, "x");
    // Each array starts wrong in its own way: text in its element, no elements at all, an extra
    // element. The loop at the end therefore covers a reset from each of these states.
    data.DuplicateArray.Erase();
    data.ErrorArray.Append("earlier");
    system.systemDir = dir.File("sys");
    MainCommands(data, system, desktop).Startup();
    EXPECT_EQ(data.HostsPath, dir.File("sys") + "\\drivers\\etc\\HOSTS");
    // The raw event list is compared whole, so start-up may log these two events in this order and
    // nothing else, not even a yield.
    EXPECT_EQ(log.events, (std::vector<std::string>{"lock caption Verouiller le fichier hosts",
                                                    "status Aucune adresse chargee"}));
    for (const TextArray* array : {&data.DuplicateArray, &data.DomainArray, &data.ErrorArray}) {
        // ASSERT stops the test here if an array is still unallocated, because the reads of
        // element 0 below need one to exist.
        ASSERT_TRUE(array->IsAllocated());
        EXPECT_EQ(array->UBound(), 0);
        EXPECT_EQ(array->Get(0), "");
    }
}

// The two menu loads take the same steps but for where the pause of about a second comes:
// "Ouvrir" keeps the loading window through it, "Charger des noms de domaines" closes it first.
TEST(MenuLoads, ShowTheLoadingWindowAndPauseWhereEachDoes) {
    struct MenuLoad {
        const char* name;
        Control control;
        const char* file;
        const char* status;
        bool closesBeforeThePause;
    };
    // The expected counts include the row r.example that the loop puts in RedirectList first: 5
    // rows of the file + 1 = 6 for "Ouvrir", 2 + 1 = 3 for "ChargerDom".
    const MenuLoad loads[] = {
        {"Ouvrir", Control::Ouvrir,
         "0.0.0.0 a.example\r\n0.0.0.0 b.example\r\n0.0.0.0 c.example\r\n10.0.0.5 d.example\r\n10.0.0.6 "
         "e.example\r\n",
         "status 6 Adresses chargees", false},
        {"ChargerDom", Control::ChargerDom, "a.example\r\nb.example\r\n", "status 3 Adresses chargees", true},
    };
    using Events = CommandSetup::Events;
    for (const MenuLoad& load : loads) {
        SCOPED_TRACE(load.name);
        // A new setup for each load starts with empty lists and a LoadCount of 0, which is why
        // both rounds can expect exactly 1 at the end.
        CommandSetup setup;
        setup.data.RedirectList.Add("r.example", "", "10.0.0.5");
        const std::string path = setup.dir.Write("list.txt", load.file);
        setup.desktop.openPaths.push_back(path);
        setup.commands.Click(load.control);
        // These two steps stay together in both loads; only their place before or after the pause
        // differs, so they are kept apart from the common steps.
        const Events closing = {"enable Command2", "loading window closed"};
        Events steps = {"input off",
                        kOpen,
                        "yield",
                        "main hidden",
                        "yield",
                        "loading window shown",
                        "yield",
                        setup.Attributes(0, path),
                        "status Chargement en cours...",
                        "yield",
                        "lists changed",
                        load.status};
        if (load.closesBeforeThePause) {
            steps.insert(steps.end(), closing.begin(), closing.end());
            steps.push_back(kPause);
        } else {
            steps.push_back(kPause);
            steps.insert(steps.end(), closing.begin(), closing.end());
        }
        // The three saves are enabled after input is back on, and only because the lists hold
        // rows. A load that leaves both lists empty ends at "input on".
        steps.insert(steps.end(), {"yield", "main shown", "input on", "enable SaveAs", "enable ExportDom",
                                   "enable RemplacerHosts"});
        EXPECT_EQ(setup.log.StepsAndYields(), steps);
        EXPECT_EQ(setup.data.LoadCount, 1);
        EXPECT_EQ(setup.data.PathA, path);
    }
}

using LoadCommands = CommandFixture;

// The second file repeats a.example, so it adds only b.example: 1 + 1 = 2 rows, not 3. LoadCount
// counts the loads themselves, so it reaches 2 whatever the rows were.
TEST_F(LoadCommands, CountsCoverEveryRowSinceStartUp) {
    desktop.openPaths.push_back(dir.Write("1.txt", "0.0.0.0 a.example\r\n"));
    desktop.openPaths.push_back(dir.Write("2.txt", "0.0.0.0 a.example\r\n0.0.0.0 b.example\r\n"));
    commands.Click(Control::Ouvrir);
    commands.Click(Control::Ouvrir);
    EXPECT_EQ(desktop.status, "2 Adresses chargees");
    EXPECT_EQ(data.LoadCount, 2);
}

// A file holding only a comment is still a successful load: LoadCount goes to 1 and Command2 is
// enabled. With no rows in the lists, "input on" stays the last step and no save is enabled.
TEST_F(LoadCommands, FileWithoutRowsEnablesTrierButNotTheSaves) {
    const std::string path = dir.Write("empty.txt", "# nothing\r\n");
    desktop.openPaths.push_back(path);
    commands.Click(Control::Ouvrir);
    const Events steps = log.Steps();
    EXPECT_EQ(desktop.status, "0 Adresses chargees");
    EXPECT_EQ(steps.back(), "input on");
    EXPECT_NE(std::find(steps.begin(), steps.end(), "enable Command2"), steps.end());
    EXPECT_EQ(data.LoadCount, 1);
}

TEST_F(LoadCommands, CancelledMenuLoadEndsQuietly) {
    // This row is the reason the three saves are enabled below although nothing was loaded: they
    // depend on what the lists hold, not on the outcome of the dialog.
    data.BlockList.Add("kept.example", "", "0.0.0.0");
    data.PathA = "earlier";
    desktop.openPaths.push_back("");
    commands.Click(Control::ChargerDom);
    EXPECT_EQ(log.StepsAndYields(), (Events{"input off", kOpen, "yield", "input on", "enable SaveAs",
                                            "enable ExportDom", "enable RemplacerHosts"}));
    // A cancelled dialog still overwrites PathA, so the path of an earlier load does not survive
    // it.
    EXPECT_EQ(data.PathA, "");
    EXPECT_EQ(data.LoadCount, 0);
}

TEST_F(LoadCommands, MissingFileBringsTheWindowBackWithoutCounting) {
    const std::string path = dir.File("typed-but-missing.txt");
    desktop.openPaths.push_back(path);
    commands.Click(Control::Ouvrir);
    // The attempt on the attributes comes before the failure is noticed. After it there is no
    // loading status, no pause and no "enable Command2", but the loading window must close and the
    // main window must return.
    EXPECT_EQ(
        log.StepsAndYields(),
        (Events{"input off", kOpen, "yield", "main hidden", "yield", "loading window shown", "yield",
                Attributes(0, path), "lists changed", "loading window closed", "main shown", "input on"}));
    EXPECT_EQ(data.LoadCount, 0);
}

// A file the account may read but whose attributes it may not change (the system hosts file for
// an account that is not administrator, a file of another account) loads all the same, by each of
// the three commands.
TEST_F(LoadCommands, AFileWhoseAttributesCannotChangeIsReadAllTheSame) {
    const std::string path = dir.Write("names.txt", "a.example\r\nb.example\r\n");
    system.attributesFail = true;
    // The three commands share one setup, so LoadCount is expected to run 1, 2, 3 instead of
    // starting again for each.
    int32_t loads = 0;
    for (const Control command : {Control::Ouvrir, Control::ChargerDom, Control::Command6}) {
        log.events.clear();
        desktop.openPaths.push_back(path);
        commands.Click(command);
        const Events steps = log.Steps();
        // The refused attribute change is tried exactly once per load: it is neither skipped nor
        // repeated.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), Attributes(0, path)), 1) << IdOf(command);
        EXPECT_EQ(data.LoadCount, ++loads) << IdOf(command);
        EXPECT_NE(desktop.status.find(" Adresses chargees"), std::string::npos) << IdOf(command);
    }
    // Two names give an upper bound of 1. The menu loads fill the lists, so the array holds only
    // what Command6 read, although the same file was loaded three times.
    EXPECT_EQ(data.DomainArray.UBound(), 1);
}

TEST_F(LoadCommands, UnreadableFileKeepsTheLoadingStatus) {
    std::filesystem::create_directory(dir.Path() / "folder.txt");  // exists, but cannot be read
    desktop.openPaths.push_back(dir.File("folder.txt"));
    commands.Click(Control::Ouvrir);
    // A folder passes the check that stops a missing file, so the failure comes after this status
    // was written, and nothing replaces it.
    EXPECT_EQ(desktop.status, "Chargement en cours...");
    EXPECT_EQ(data.LoadCount, 0);
    EXPECT_EQ(log.Steps().back(), "input on");
}

TEST_F(LoadCommands, Command6LoadsTheArrayInPlace) {
    const std::string path = dir.Write("names.txt", "a.example\r\nbad\r\n0.0.0.0 b.example\r\n");
    data.DuplicateArray.Append("old duplicate");
    desktop.openPaths.push_back(path);
    commands.Click(Control::Command6);
    // Unlike the menu loads, this one hides no window, shows no loading window and does not pause.
    // It also sets the lock caption again, to the text start-up gives it.
    EXPECT_EQ(log.StepsAndYields(),
              (Events{"input off", kOpen, "yield", Attributes(0, path), "status Chargement en cours...",
                      "yield", "status 2 Adresses chargees", "lock caption Verouiller le fichier hosts",
                      "enable Command2", "input on"}));
    // The duplicates are left unallocated, not reset to one empty element; the next Command2
    // allocates them again.
    EXPECT_FALSE(data.DuplicateArray.IsAllocated());
    EXPECT_EQ(data.DomainArray.UBound(), 1);
    // "bad" takes the place of the starting empty element, so it is found at 0. The hosts-style
    // line counts as a name, which makes two names with a.example.
    EXPECT_EQ(data.ErrorArray.Get(0), "bad");
    EXPECT_EQ(data.LoadCount, 1);
}

TEST_F(LoadCommands, Command6CancelStillEmptiesTheDuplicates) {
    desktop.openPaths.push_back("");
    commands.Click(Control::Command6);
    EXPECT_EQ(log.StepsAndYields(), (Events{"input off", kOpen, "yield", "input on"}));
    // Cancelling does not keep the previous duplicates: they are gone as soon as the command has
    // been used, whatever the dialog returned.
    EXPECT_FALSE(data.DuplicateArray.IsAllocated());
}

TEST_F(LoadCommands, Command6OnAnEmptyFileCountsNothing) {
    desktop.openPaths.push_back(dir.Write("empty.txt", ""));
    commands.Click(Control::Command6);
    EXPECT_EQ(desktop.status, "Chargement en cours...");
    // An empty file is no load for Command6, while "Ouvrir" counts a file that has only a comment
    // line.
    EXPECT_EQ(data.LoadCount, 0);
    EXPECT_EQ(log.Steps().back(), "input on");
}

using SortCommand = CommandFixture;

TEST_F(SortCommand, SortsEnablesTheArrayCommandsInOrder) {
    desktop.openPaths.push_back(dir.Write("names.txt", "b.example\r\na.example\r\nb.example\r\n"));
    commands.Click(Control::Command6);
    log.events.clear();
    commands.Click(Control::Command2);
    EXPECT_EQ(log.StepsAndYields(), (Events{"input off", "yield", "status Veuillez patienter...", "yield",
                                            "status 2 Adresses triees", "enable Command3", "enable Command4",
                                            "enable Command7", "enable Command8", "input on"}));
    // Sorted, the names are a, b, b. One b stays in the array, hence the 2 in the status, and the
    // other is appended behind the empty element 0 of the duplicates, at index 1.
    EXPECT_EQ(data.DuplicateArray.UBound(), 1);
    EXPECT_EQ(data.DuplicateArray.Get(1), "b.example");
}

TEST_F(SortCommand, NothingLoadedShowsTheGuard) {
    data.DuplicateArray.Erase();
    commands.Click(Control::Command2);
    EXPECT_EQ(log.StepsAndYields(),
              (Events{"input off", "yield",
                      "message vous devez d'abord charger un ficher d'adresses! | Vornak | ok", "input on"}));
    // The array was erased above, so the command allocates its one empty element even when it
    // stops at the message.
    EXPECT_EQ(data.DuplicateArray.UBound(), 0);
}

TEST_F(SortCommand, AfterAHostsFileNothingIsRetained) {
    // The count alone opens the guard. DomainArray still has just its starting empty element, as
    // after a menu load, which fills the lists and not the array.
    data.LoadCount = 1;
    commands.Click(Control::Command2);
    EXPECT_EQ(desktop.status, "0 Adresses triees");
    EXPECT_EQ(data.DomainArray.UBound(), 0);
    // The empty element is not counted as a sorted name, yet one entry is added to the duplicates
    // behind element 0.
    EXPECT_EQ(data.DuplicateArray.UBound(), 1);
}

using OtherCommands = CommandFixture;

TEST_F(OtherCommands, ReportWritesAndOpens) {
    commands.Click(Control::Command8);
    EXPECT_EQ(log.Steps(), (Events{"start normal [notepad.exe] [" + dir.File("Rapport.txt") + "]"}));
    EXPECT_EQ(ReadBytes(dir.File("Rapport.txt")), kEmptyReport);
}

// Each failure says what failed: the report that cannot be written, or only Notepad.
TEST_F(OtherCommands, ReportFailureIsShownAndTheArraysStay) {
    struct Case {
        bool folderMissing;
        bool notepadMissing;
        const char* message;
    };
    for (const Case& c : {Case{true, false, "Echec! le fichier n'a pas pu etre enregistre."},
                          Case{false, true, "Echec! notepad est introuvable."}}) {
        log.events.clear();
        // The folder "missing" is never created, so writing the report fails. In the other case
        // the folder exists and the failure comes only when Notepad is started.
        system.appFolder = c.folderMissing ? dir.File("missing") + "/" : dir.File("");
        system.missingPrograms.clear();
        if (c.notepadMissing) {
            system.missingPrograms.insert("notepad.exe");
        }
        // The entry must outlive both failures, so that the same report can be asked for again.
        data.ErrorArray.Set(0, "bad");
        commands.Click(Control::Command8);
        EXPECT_EQ(log.Steps().back(), std::string("message ") + c.message + " | Vornak | ok | critical");
        EXPECT_EQ(data.ErrorArray.Get(0), "bad");
    }
}

TEST_F(OtherCommands, ButtonsWithoutActionDoNothing) {
    commands.Click(Control::Command1);
    commands.Click(Control::Command9);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(OtherCommands, LockButtonRunsTheLockCommand) {
    commands.Click(Control::Command5);
    EXPECT_EQ(log.Steps().front(),
              "start hidden [subinacl] [/file] [" + data.HostsPath + "] [/Deny=" + system.userName + "=F]");
}

TEST_F(OtherCommands, CloseEmptiesTheListsAndEnds) {
    data.BlockList.Add("a.example", "", "0.0.0.0");
    data.RedirectList.Add("b.example", "", "10.0.0.5");
    commands.RequestClose();
    // The window is hidden before the lists are emptied; each list is announced and followed by a
    // yield, and the program ends only after the last one.
    EXPECT_EQ(log.events, (Events{"main hidden", "yield", "lists changed", "yield", "lists changed", "yield",
                                  "end program"}));
    EXPECT_EQ(data.BlockList.Count() + data.RedirectList.Count(), 0);
}

// A click or a close request that arrives from a yield of a running command: the click is
// ignored, the close waits until the command has ended.
TEST_F(OtherCommands, NothingStartsInsideARunningCommand) {
    {
        const OnFirstYield nested([&] {
            commands.Click(Control::Command6);
            commands.RequestClose();
        });
        // Nothing is loaded, so Command2 only shows its message, but it yields before that, which
        // is enough to run the nested calls. Had the click on Command6 been taken, its open dialog
        // would be in the log.
        commands.Click(Control::Command2);
    }
    const Events steps = log.Steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), kOpen), 0);
    EXPECT_EQ(steps.back(), "end program");
}

}  // namespace
