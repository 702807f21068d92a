// Tests of the "Fichier hosts" menu: the replace from the lists, the system hosts file opened,
// the restore of a backup and the lock, each through the main window's dispatch.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "os/File.h"
#include "os/faults/Faults.h"
#include "system/HostsBackup.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/FirstYield.h"
#include "tests/support/OptionsScript.h"
#include "tests/support/OwnFolder.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TempDir.h"
#include "ui/MainCommands.h"
#include "writers/HostsWriter.h"

namespace {

using Events = std::vector<std::string>;

const char* const kOldHosts = "127.0.0.1 localhost\r\n0.0.0.0 old.example\r\n";
const char* const kReallyReplace =
    "message Voulez vous vraiment remplacer le ficher hosts ? | Confirmation | ok-cancel";

// The system directory, the program's own folder ("data") and the user's backup folder ("mine") in
// a temporary folder, after the start-up steps. (Natively the backslashes of the hosts path are
// part of one name, so its backups stand in the temporary folder itself; under Wine, in its etc.)
struct HostsMenu : ::testing::Test {
    TempDir dir;
    EventLog log;
    FakeSystem system{log};
    ScriptedDesktop desktop{log};
    WorkingData data;
    OwnFolder own{dir.File("data") + "/"};
    MainCommands commands{data, system, desktop};
    std::string hosts;

    HostsMenu() {
        std::filesystem::create_directories(dir.Path() / "sys" / "drivers" / "etc");
        std::filesystem::create_directories(dir.Path() / "data");
        std::filesystem::create_directories(dir.Path() / "mine");
        system.userDataFolder = own.Path();
        system.userBackupFolder = dir.File("mine") + "/";
        system.systemDir = dir.File("sys");
        commands.Startup();
        hosts = data.HostsPath;
        log.events.clear();
    }
    ~HostsMenu() override { os::faults::Reset(); }

    void WriteHosts(const std::string& bytes) const {
        std::filesystem::remove_all(hosts);
        std::ofstream(hosts, std::ios::binary) << bytes;
    }
    std::string BackupBeside(const std::string& stamp, int sequence = 1) const {
        return HostsBackupPath(hosts, stamp, sequence);
    }
    // The names of the files beside the hosts file.
    std::set<std::string> BesideHosts() const {
        const std::vector<std::string> names = os::FileNamesIn(os::FolderOf(hosts));
        return {names.begin(), names.end()};
    }
    std::string Start(const char* mode) const {
        return std::string("start hidden [subinacl] [/file] [") + hosts + "] [/" + mode + "=alice=F]";
    }
    std::string Attributes(int value) const { return "attributes " + std::to_string(value) + " " + hosts; }
    static std::string Said(const std::string& text, const char* icon = "") {
        return "message " + text + " | Vornak | ok" + icon;
    }
    // A command's first step, then the steps of the replace machinery over an existing hosts file
    // with its question, the flush of the DNS cache and the message that says it was done.
    Events Replaced(const std::string& first, const std::string& question, const std::string& message) const {
        return {first,
                Start("Grant"),
                "sleep 400",
                Attributes(0),
                "message " + question + " | Confirmation | ok-cancel",
                Attributes(0),
                Attributes(5),
                "lock caption Verouiller le fichier hosts",
                "flush dns",
                Said(message)};
    }
};

// --- Remplacer le fichier hosts par les listes...

struct ReplaceFromLists : HostsMenu {
    ReplaceFromLists() {
        data.LoadCount = 1;
        data.BlockList.Add("ads.example", "", "127.0.0.1");
        data.BlockList.Add("typo.exmaple", "", "0.0.0.0");
        data.BlockList.Add("tracker.example", " # why", "0.0.0.0");
        data.BlockList.Add("pixel.example", "", "0.0.0.0");
        data.RedirectList.Add("intranet.example", "", "10.0.0.5");
    }
    // What "Enregister sous...(format hosts)" writes from the same lists with the same options.
    std::string SavedAs(bool www, bool compact) const {
        const std::string path = dir.File("saved-as.txt");
        WriteHostsFromLists(data, path, www, "0.0.0.0", system.now, compact);
        return ReadBytes(path);
    }
};

// A row removed and another corrected in the lists: the hosts file then holds exactly what a save
// of the lists writes, nine names a line too, and the message names the backup of the old file.
TEST_F(ReplaceFromLists, WritesTheListsAsTheSaveDoesAndNamesTheBackup) {
    desktop.answers.push_back(Answer::Ok);  // the removal's question
    const RowRange pixel{4, 4};
    ASSERT_TRUE(commands.RemoveRows(ListView::ListView1, {&pixel, 1}));
    ASSERT_TRUE(commands.RenameRow(ListView::ListView1, 2, "typo.example"));
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "nine a line" : "one a line");
        system.stamp = compact ? "20261222-100002" : "20261222-100001";
        WriteHosts(kOldHosts);
        log.events.clear();
        desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", true, compact));
        desktop.answers.push_back(Answer::Ok);
        commands.Click(Control::RemplacerHosts);
        EXPECT_EQ(log.events, Replaced("options dialog", "Voulez vous vraiment remplacer le ficher hosts ?",
                                       "Fichier hosts remplace\nL'ancien fichier est garde dans " +
                                           BackupBeside(system.stamp)));
        EXPECT_EQ(ReadBytes(hosts), SavedAs(true, compact));
        EXPECT_EQ(ReadBytes(BackupBeside(system.stamp)), kOldHosts);
    }
    EXPECT_EQ(ReadBytes(hosts).find("pixel.example"), std::string::npos);
    EXPECT_NE(ReadBytes(hosts).find("0.0.0.0 ads.example www.ads.example typo.example www.typo.example\r\n"),
              std::string::npos);
}

// Without a hosts file there is no question and no backup to name; a DNS cache that could not be
// flushed is said on a line of its own.
TEST_F(ReplaceFromLists, TheMessageSaysWhatWasDone) {
    struct Case {
        const char* what;
        bool hostsFile;
        bool flushFails;
        std::string message;
    };
    const Case cases[] = {
        {"no hosts file", false, false, "Fichier hosts remplace"},
        {"no hosts file, no flush", false, true,
         "Fichier hosts remplace\nLe cache DNS n'a pas pu etre vide."},
        {"a backup, no flush", true, true,
         "Fichier hosts remplace\nL'ancien fichier est garde dans " + BackupBeside(system.stamp) +
             "\nLe cache DNS n'a pas pu etre vide."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(hosts);
        std::filesystem::remove_all(BackupBeside(system.stamp));
        if (c.hostsFile) {
            WriteHosts(kOldHosts);
            desktop.answers.push_back(Answer::Ok);
        }
        system.dnsFlushFails = c.flushFails;
        desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
        log.events.clear();
        commands.Click(Control::RemplacerHosts);
        ASSERT_GE(log.events.size(), 2u);
        EXPECT_EQ(log.events.end()[-2], "flush dns");
        EXPECT_EQ(log.events.back(), Said(c.message));
        EXPECT_EQ(ReadBytes(hosts), SavedAs(false, false));
    }
}

// Where no file can be made beside the hosts file, the lists are written over it in place and the
// old file is kept in the user's own folder, which the message names.
TEST_F(ReplaceFromLists, InPlaceTheMessageNamesTheBackupInTheUsersFolder) {
    WriteHosts(kOldHosts);
    desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
    desktop.answers.push_back(Answer::Ok);
    os::faults::RefuseNewFilesIn(os::FolderOf(hosts));
    commands.Click(Control::RemplacerHosts);
    os::faults::Reset();
    const std::string backup = system.userBackupFolder + HostsBackupName(system.stamp);
    EXPECT_EQ(log.events.back(), Said("Fichier hosts remplace\nL'ancien fichier est garde dans " + backup));
    EXPECT_EQ(ReadBytes(backup), kOldHosts);
    EXPECT_EQ(ReadBytes(hosts), SavedAs(false, false));
}

// Annuler in the options dialog or at the question, and a failure, leave the hosts file as it was
// and say no success; a refusal is followed by the administrator hint.
TEST_F(ReplaceFromLists, DeclinedOrFailedLeavesTheFileAndSaysNoSuccess) {
    WriteHosts(kOldHosts);
    desktop.optionsSteps.push_back(OptionsAnnuler());
    commands.Click(Control::RemplacerHosts);
    EXPECT_EQ(log.events, (Events{"options dialog"}));

    log.events.clear();
    desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
    desktop.answers.push_back(Answer::Cancel);
    commands.Click(Control::RemplacerHosts);
    EXPECT_EQ(log.events,
              (Events{"options dialog", Start("Grant"), "sleep 400", Attributes(0), kReallyReplace,
                      Attributes(7), "lock caption Verouiller le fichier hosts"}));

    log.events.clear();
    desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
    desktop.answers.push_back(Answer::Ok);
    os::faults::DenyWritesTo(hosts);
    commands.Click(Control::RemplacerHosts);
    os::faults::Reset();
    ASSERT_GE(log.events.size(), 2u);
    EXPECT_EQ(log.events.end()[-2], Said("Echec! le fichier n'a pas pu etre enregistre.", " | critical"));
    EXPECT_EQ(log.events.back().rfind("message Vornak n'a pas le droit de modifier le fichier hosts.", 0),
              0u);
    EXPECT_EQ(ReadBytes(hosts), kOldHosts);
    EXPECT_EQ(BesideHosts().count(HostsBackupName(system.stamp)), 0u);

    log.events.clear();
    data.LoadCount = 0;
    commands.Click(Control::RemplacerHosts);
    EXPECT_EQ(log.events, (Events{Said("Vous devez d'abord charger un ficher d'adresse!")}));
}

// --- Ouvrir le fichier hosts du systeme

// The system hosts file loads as "Ouvrir" loads a file chosen in its dialog, without the dialog
// and without a change to its attributes, which the replace sets on purpose.
TEST_F(HostsMenu, OpenTheSystemHostsFileLoadsItAsItIs) {
    WriteHosts("0.0.0.0 ads.example\r\n10.0.0.5 intranet.example\r\n");
    commands.Click(Control::OuvrirHosts);
    EXPECT_EQ(log.Steps(),
              (Events{"input off", "main hidden", "loading window shown", "status Chargement en cours...",
                      "lists changed", "status 2 Adresses chargees", "pause 100 x 10 ms", "enable Command2",
                      "loading window closed", "main shown", "input on", "enable SaveAs", "enable ExportDom",
                      "enable RemplacerHosts"}));
    EXPECT_EQ(data.BlockList.Count(), 1);
    EXPECT_EQ(data.RedirectList.Count(), 1);
    EXPECT_EQ(data.PathA, hosts);
    EXPECT_EQ(data.LoadCount, 1);

    // A file that cannot be read (here: none) ends quietly, as a failed "Ouvrir" does.
    std::filesystem::remove(hosts);
    log.events.clear();
    commands.Click(Control::OuvrirHosts);
    EXPECT_EQ(log.Steps(),
              (Events{"input off", "main hidden", "loading window shown", "status Chargement en cours...",
                      "lists changed", "loading window closed", "main shown", "input on", "enable SaveAs",
                      "enable ExportDom", "enable RemplacerHosts"}));
    EXPECT_EQ(data.LoadCount, 1);
}

// --- Restaurer une sauvegarde...

struct Restore : HostsMenu {
    // Three backups beside the hosts file, one in the user's folder between them in time.
    Restore() {
        WriteHosts(kOldHosts);
        std::ofstream(BackupBeside("20261201-080000"), std::ios::binary) << "0.0.0.0 first.example\r\n";
        std::ofstream(BackupBeside("20261210-093000"), std::ios::binary) << "0.0.0.0 second.example\r\n";
        std::ofstream(BackupBeside("20261215-120000"), std::ios::binary) << "0.0.0.0 newest.example\r\n";
        std::ofstream(system.userBackupFolder + HostsBackupName("20261212-070000"), std::ios::binary)
            << "0.0.0.0 mine.example\r\n";
    }
    // Chooses the row in the restore dialog and answers the question.
    void ChooseRow(size_t row, Answer answer = Answer::Ok) {
        desktop.restoreChoices.push_back(row);
        desktop.answers.push_back(answer);
        log.events.clear();
        commands.Click(Control::RestaurerHosts);
    }
};

// The second newest backup comes back byte for byte, and the file it replaced is backed up first:
// the restore of that backup, now the newest, undoes the restore.
TEST_F(Restore, ABackupComesBackAndTheRestoreCanBeUndone) {
    ChooseRow(1);
    EXPECT_EQ(log.events,
              Replaced("restore dialog 5 rows", "Remettre en place la sauvegarde du 12/12/2026 07:00:00 ?",
                       "Sauvegarde remise en place.\nL'ancien fichier est garde dans " +
                           BackupBeside(system.stamp)));
    EXPECT_EQ(ReadBytes(hosts), "0.0.0.0 mine.example\r\n");
    EXPECT_EQ(ReadBytes(BackupBeside(system.stamp)), kOldHosts);

    ChooseRow(0);
    EXPECT_EQ(desktop.restoreRows[0].backup, BackupBeside(system.stamp));
    ASSERT_GE(log.events.size(), 5u);
    EXPECT_EQ(log.events[4],
              "message Remettre en place la sauvegarde du 22/12/2026 10:00:00 ? | Confirmation | ok-cancel");
    EXPECT_EQ(log.events.back(), Said("Sauvegarde remise en place.\nL'ancien fichier est garde dans " +
                                      BackupBeside(system.stamp, 2)));
    EXPECT_EQ(ReadBytes(hosts), kOldHosts);
    EXPECT_EQ(ReadBytes(BackupBeside(system.stamp, 2)), "0.0.0.0 mine.example\r\n");
}

TEST_F(Restore, TheDialogListsTheBackupsNewestFirstThenTheEmptyFile) {
    ChooseRow(0, Answer::Cancel);
    ASSERT_EQ(desktop.restoreRows.size(), 5u);
    std::vector<std::string> when;
    for (const RestoreRow& row : desktop.restoreRows) {
        when.push_back(row.when + " | " + row.size + " | " + row.entries);
    }
    EXPECT_EQ(when, (std::vector<std::string>{
                        "15/12/2026 12:00:00 | 24 octets | 1", "12/12/2026 07:00:00 | 22 octets | 1",
                        "10/12/2026 09:30:00 | 24 octets | 1", "01/12/2026 08:00:00 | 23 octets | 1",
                        "Fichier hosts vide (sans aucune entree) |  | "}));
    EXPECT_EQ(desktop.restoreRows[1].backup, system.userBackupFolder + HostsBackupName("20261212-070000"));
    EXPECT_EQ(desktop.restoreRows.back().backup, "");
}

// The last row empties the file: the header the program writes, with localhost and its marker
// name, and no other entry.
TEST_F(Restore, TheLastRowEmptiesTheHostsFile) {
    ChooseRow(4);
    EXPECT_EQ(log.events, Replaced("restore dialog 5 rows", "Vider le fichier hosts (sans aucune entree) ?",
                                   "Fichier hosts remplace\nL'ancien fichier est garde dans " +
                                       BackupBeside(system.stamp)));
    EXPECT_EQ(ReadBytes(hosts),
              CrLf({"#", "# Important! - Rename this file to: HOSTS (no .txt extension).", "#",
                    "127.0.0.1\tlocalhost", "127.0.0.1\tvornak.hosts.local", "#",
                    "# Generated by: Quorval @ 22/12/2026 10:00:00", "#", "# Entry Count: 0", "#"}));
    EXPECT_EQ(ReadBytes(BackupBeside(system.stamp)), kOldHosts);
}

// Annuler and the close box change nothing; so does Cancel at the question, but for the attributes
// the replace gives a file it leaves.
TEST_F(Restore, AnnulerChangesNothing) {
    desktop.restoreChoices.push_back(std::nullopt);
    commands.Click(Control::RestaurerHosts);
    EXPECT_EQ(log.events, (Events{"restore dialog 5 rows"}));
    EXPECT_EQ(ReadBytes(hosts), kOldHosts);
    ChooseRow(0, Answer::Cancel);
    EXPECT_EQ(log.events.back(), "lock caption Verouiller le fichier hosts");
    EXPECT_EQ(ReadBytes(hosts), kOldHosts);
    EXPECT_EQ(BesideHosts().count(HostsBackupName(system.stamp)), 0u);
}

// A run that may write the hosts file only by rights the account's own token lacks lists only the
// backups beside the hosts file: any program of the account may have put files in its own folder.
TEST_F(Restore, ARunElevatedListsOnlyTheBackupsBesideTheHostsFile) {
    system.elevated = true;
    system.accountMayWrite = false;
    ChooseRow(0, Answer::Cancel);
    ASSERT_EQ(desktop.restoreRows.size(), 4u);
    for (const RestoreRow& row : desktop.restoreRows) {
        EXPECT_EQ(row.backup.rfind(system.userBackupFolder, 0), std::string::npos) << row.backup;
    }
}

TEST_F(Restore, WithoutBackupsOnlyTheEmptyFileIsListed) {
    for (const std::string& name : BesideHosts()) {
        if (name.rfind("hosts.vornak-", 0) == 0) {
            std::filesystem::remove(os::FolderOf(hosts) + name);
        }
    }
    std::filesystem::remove_all(system.userBackupFolder);
    ChooseRow(0, Answer::Cancel);
    ASSERT_EQ(desktop.restoreRows.size(), 1u);
    EXPECT_EQ(desktop.restoreRows[0].when, "Fichier hosts vide (sans aucune entree)");
}

// --- Verrouiller le fichier hosts

// The menu's lock follows what a probe finds when it is chosen, not the caption: a file found
// locked is unlocked, any other locked; then the probe after the access tool says the state.
TEST_F(HostsMenu, TheLockFollowsTheProbeAndSaysWhatItFinds) {
    WriteHosts(kOldHosts);
    desktop.lockCaption = "Deverouiller le fichier hosts";  // stale: the file is not locked
    RecordYields yields(log);
    commands.Click(Control::VerrouillerHosts);
    EXPECT_EQ(log.events, (Events{Start("Deny"), "yield", "sleep 400", "yield", "yield",
                                  "lock caption Deverouiller le fichier hosts",
                                  Said("Le fichier hosts est verrouille.", " | information")}));
    log.events.clear();
    commands.Click(Control::VerrouillerHosts);
    EXPECT_EQ(log.Steps(), (Events{Start("Grant"), "sleep 400", "lock caption Verouiller le fichier hosts",
                                   Said("Le fichier hosts n'est pas verrouille.", " | information")}));
    EXPECT_EQ(ReadBytes(hosts), kOldHosts);
}

TEST_F(HostsMenu, TheLockWithoutTheToolSaysSoAsTheButtonDoes) {
    WriteHosts(kOldHosts);
    system.missingPrograms.insert("subinacl");
    commands.Click(Control::VerrouillerHosts);
    EXPECT_EQ(log.events, (Events{Start("Deny"), Said("Echec! subinacl est introuvable.", " | critical"),
                                  "lock caption Verouiller le fichier hosts"}));
}

// Each time the menu opens, the probe shows the state the file has now; not while a command runs.
TEST_F(HostsMenu, OpeningTheMenuProbesTheFile) {
    WriteHosts("");  // an empty file reads as locked
    commands.HostsMenuOpens();
    EXPECT_EQ(log.events, (Events{"lock caption Deverouiller le fichier hosts"}));

    log.events.clear();
    WriteHosts(kOldHosts);
    {
        const OnFirstYield menuOpens([&] { commands.HostsMenuOpens(); });  // inside the lock command
        commands.Click(Control::VerrouillerHosts);
    }
    EXPECT_EQ(log.events, (Events{Start("Deny"), "sleep 400", "lock caption Deverouiller le fichier hosts",
                                  Said("Le fichier hosts est verrouille.", " | information")}));
}

// While a load runs (here from its first yield, as a click that arrives meanwhile), no item of the
// menu starts.
TEST_F(HostsMenu, NoItemStartsWhileALoadRuns) {
    WriteHosts(kOldHosts);
    data.LoadCount = 1;
    desktop.openPaths.push_back(dir.Write("list.txt", "0.0.0.0 a.example\r\n"));
    {
        const OnFirstYield clicks([&] {
            for (const Control item : {Control::RemplacerHosts, Control::OuvrirHosts, Control::RestaurerHosts,
                                       Control::VerrouillerHosts}) {
                commands.Click(item);
            }
            commands.HostsMenuOpens();
        });
        commands.Click(Control::Ouvrir);
    }
    const Events steps = log.Steps();
    EXPECT_EQ(steps.front(), "input off");
    EXPECT_EQ(steps.back(), "enable RemplacerHosts");
    for (const std::string& step : steps) {
        EXPECT_EQ(step.find("dialog"), step.rfind("open dialog", 0) == 0 ? 5u : std::string::npos) << step;
        EXPECT_EQ(step.find("subinacl"), std::string::npos) << step;
        EXPECT_EQ(step.find("lock caption"), std::string::npos) << step;
    }
    EXPECT_EQ(ReadBytes(hosts), kOldHosts);
}

}  // namespace
