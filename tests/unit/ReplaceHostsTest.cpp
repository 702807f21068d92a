// Tests of the replacement of the system hosts file.

#include "ui/ReplaceHostsCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "os/File.h"
#include "os/faults/Faults.h"
#include "system/HostsBackup.h"
#include "system/HostsReplacement.h"
#include "system/InPlaceWrite.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/OptionsScript.h"
#include "tests/support/OwnFolder.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TempDir.h"
#include "ui/MainCommands.h"
#include "writers/HostsWriter.h"

namespace {

using Events = std::vector<std::string>;

// A system directory in a temporary folder; the hosts file at its usual place below it; the
// program's own folder ("data") and the user's backup folder ("mine") beside it.
struct ReplaceFixture : ::testing::Test {
    TempDir dir;
    EventLog log;
    FakeSystem system{log};
    ScriptedDesktop desktop{log};
    WorkingData data;
    std::string hosts;
    OwnFolder own{dir.File("data") + "/"};

    ReplaceFixture() {
        std::filesystem::create_directories(dir.Path() / "sys" / "drivers" / "etc");
        std::filesystem::create_directories(dir.Path() / "mine");
        std::filesystem::create_directories(dir.Path() / "data");
        system.userDataFolder = own.Path();
        system.systemDir = dir.File("sys");
        hosts = HostsPathFor(system.systemDir);
        data.HostsPath = hosts;
        data.LoadCount = 1;
        data.DomainArray.Set(0, "ads.example");
    }

    ~ReplaceFixture() override { os::faults::Reset(); }

    void WriteOldHosts() {
        dir.Write(std::filesystem::path(hosts).lexically_relative(dir.Path()).string(), "old\r\n");
    }
    // The files beside the hosts file, which is listed as HOSTS. (Natively the backslashes of the
    // hosts path are part of one name in the temporary folder.)
    std::set<std::string> HostsFolder() const {
        const std::filesystem::path path(hosts);
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
            if (entry.is_regular_file()) {
                names.insert(entry.path().filename() == path.filename() ? "HOSTS"
                                                                        : entry.path().filename().string());
            }
        }
        return names;
    }
    std::string Failed() const {
        return "message Echec! le fichier n'a pas pu etre enregistre. | Vornak | ok | critical";
    }
    // The failure of an in-place write that left the hosts file torn.
    std::string RepairDue() const {
        return "message Echec! le fichier n'a pas pu etre enregistre.\nLe fichier hosts sera repare au "
               "prochain "
               "demarrage de Vornak. | Vornak | ok | critical";
    }
    std::string Hint() const {
        return "message Vornak n'a pas le droit de modifier le fichier hosts. Fermez-le, puis relancez-le "
               "avec un clic droit et \"Executer en tant qu'administrateur\". | Vornak | ok | information";
    }
    void Replace(const std::function<void()>& fault = [] {}) {
        desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
        desktop.answers.push_back(Answer::Ok);
        fault();
        ReplaceHostsFile(data, system, desktop);
        os::faults::Reset();
    }
    // A replace in place whose write the disk cuts short after its first block, so that the old
    // content cannot be put back either: the hosts file is torn and the write stays recorded, as a
    // kill part way through the write leaves them.
    void ReplaceCutShortInPlace() {
        for (int i = 1; i < 4000; ++i) {
            data.DomainArray.Append("host" + std::to_string(i) + ".example");
        }
        WriteHostsFromArray(dir.File("new.txt"), data.DomainArray, false, "0.0.0.0", system.now, false);
        newContent = ReadBytes(dir.File("new.txt"));
        std::filesystem::remove(dir.File("new.txt"));
        WriteOldHosts();
        system.userBackupFolder = dir.File("mine") + "/";
        Replace([&] {
            os::faults::RefuseNewFilesIn(os::FolderOf(hosts));
            // The backup's 5 bytes, the new content beside it, then one block in place.
            os::faults::FailWritesAfter(5 + newContent.size() + (size_t{1} << 16));
        });
        EXPECT_EQ(log.events.back(), RepairDue());
        EXPECT_NE(ReadBytes(hosts), "old\r\n");
        EXPECT_FALSE(ReadBytes(hosts) == newContent);
        log.events.clear();
    }
    // The start of the program after such a replace, with what it finds damaged further.
    Events StartAfterACutShortReplace(const std::function<void()>& damage) {
        ReplaceCutShortInPlace();
        damage();
        WorkingData fresh;
        MainCommands(fresh, system, desktop).Startup();
        return log.events;
    }
    std::string Staged() const { return dir.File("mine") + "/" + StagedHostsName; }
    std::string newContent;

    // Backups of earlier replaces beside the hosts file, one a day, each with its own content.
    static std::string OlderBackup(int day) {
        return "hosts.vornak-2026120" + std::to_string(day) + "-120000.bak";
    }
    std::set<std::string> WriteOlderBackups() const {
        std::set<std::string> names;
        for (int day = 1; day <= KeptHostsBackups; ++day) {
            std::ofstream(os::FolderOf(hosts) + OlderBackup(day), std::ios::binary) << "backup " << day;
            names.insert(OlderBackup(day));
        }
        return names;
    }

    std::string Start(const char* mode) const {
        return std::string("start hidden [subinacl] [/file] [") + hosts + "] [/" + mode + "=alice=F]";
    }
    std::string Attributes(int value) const { return "attributes " + std::to_string(value) + " " + hosts; }

    // The steps over an existing hosts file up to the question, then those given.
    Events StepsUpToTheQuestion(const Events& then) const {
        Events steps{"options dialog", Start("Grant"), "sleep 400", Attributes(0),
                     "message Voulez vous vraiment remplacer le ficher hosts ? | Confirmation | ok-cancel"};
        steps.insert(steps.end(), then.begin(), then.end());
        return steps;
    }
};

const std::string kReplacedContent = CrLf(
    {"#", "# Important! - Rename this file to: HOSTS (no .txt extension).", "#",
     "# localhost address - DO NOT REMOVE!", "127.0.0.1\tlocalhost", "127.0.0.1\tvornak.hosts.local", "#",
     "# Generated by: Quorval @ 22/12/2026 10:00:00", "#", "# Entry Count: 1", "#", "0.0.0.0\tads.example"});

TEST_F(ReplaceFixture, NothingLoaded) {
    data.LoadCount = 0;
    ReplaceHostsFile(data, system, desktop);
    EXPECT_EQ(log.events, (Events{"message Vous devez d'abord charger un ficher d'adresse! | Vornak | ok"}));
}

TEST_F(ReplaceFixture, OptionsRefusedTouchesNothing) {
    desktop.optionsSteps.push_back(OptionsAnnuler());
    ReplaceHostsFile(data, system, desktop);
    EXPECT_EQ(log.events, (Events{"options dialog"}));
}

TEST_F(ReplaceFixture, NoHostsFileIsCreatedWithoutAQuestion) {
    desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
    RecordYields yields(log);  // the writer yields twice: after its header and after its pass
    ReplaceHostsFile(data, system, desktop);
    EXPECT_EQ(log.events, (Events{"options dialog", "yield", Start("Grant"), "yield", "sleep 400", "yield",
                                  "yield", Attributes(0), "yield", "yield", "yield", Attributes(5), "yield",
                                  "lock caption Verouiller le fichier hosts",
                                  "message Fichier hosts remplace | Vornak | ok", "flush dns"}));
    EXPECT_EQ(ReadBytes(hosts), kReplacedContent);
}

// Over an existing hosts file the replacement asks first: OK replaces it, Cancel keeps its content;
// either way the file ends with the attributes the options give and the lock caption is set.
TEST_F(ReplaceFixture, TheAnswerToTheQuestionDecides) {
    struct Case {
        const char* name;
        Answer answer;
        std::function<void(WorkingData&)> options;
        Events afterTheQuestion;
        std::string content;
    };
    const Case cases[] = {
        {"Ok", Answer::Ok, OptionsOk("0.0.0.0", false),
         Events{Attributes(0), Attributes(5), "lock caption Verouiller le fichier hosts",
                "message Fichier hosts remplace | Vornak | ok", "flush dns"},
         kReplacedContent},
        {"Cancel", Answer::Cancel, OptionsOk("127.0.0.1", true),
         Events{Attributes(7), "lock caption Verouiller le fichier hosts"}, "old\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteOldHosts();
        log.events.clear();
        desktop.optionsSteps.push_back(c.options);
        desktop.answers.push_back(c.answer);
        desktop.lockCaption = "Deverouiller le fichier hosts";
        ReplaceHostsFile(data, system, desktop);
        EXPECT_EQ(log.events, StepsUpToTheQuestion(c.afterTheQuestion));
        EXPECT_EQ(ReadBytes(hosts), c.content);
    }
}

TEST_F(ReplaceFixture, NineNamesALineAsTheOptionsChose) {
    data.DomainArray.Append("tracker.example");
    desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", true, true));
    ReplaceHostsFile(data, system, desktop);
    EXPECT_EQ(log.events.back(), "flush dns");
    EXPECT_NE(
        ReadBytes(hosts).find(
            "# Entry Count: 2 * 2 with www.\r\n#\r\n0.0.0.0 ads.example www.ads.example tracker.example "
            "www.tracker.example\r\n"),
        std::string::npos);
}

TEST_F(ReplaceFixture, TheOldFileIsBackedUpBesideItFirst) {
    WriteOldHosts();
    Replace();
    EXPECT_EQ(ReadBytes(HostsBackupPath(hosts, system.stamp)), "old\r\n");
    EXPECT_EQ(ReadBytes(hosts), kReplacedContent);
}

TEST_F(ReplaceFixture, AFailedBackupStopsBeforeTheWrite) {
    WriteOldHosts();
    Replace([] { os::faults::FailWritesAfter(0); });  // the backup's first write already fails
    EXPECT_EQ(log.events.back(), Failed());
    EXPECT_EQ(ReadBytes(hosts), "old\r\n");
    EXPECT_EQ(HostsFolder(), (std::set<std::string>{"HOSTS"}));
}

// The backup is made; then the write fails in each of its steps: the old file stays as it was,
// so the backup of it goes again, and the folder is as it was.
TEST_F(ReplaceFixture, WriteFailureKeepsTheOldFileAndShowsTheFailure) {
    const std::function<void()> faults[] = {
        [] { os::faults::FailWritesAfter(5); },         // the backup's 5 bytes, then the disk is full
        [] { os::faults::FailCloseAfter(1); },          // the backup closes, the new file does not
        [] { os::faults::FailNextReplaces(1, false); }  // the new file cannot take the old one's place
    };
    for (const auto& fault : faults) {
        WriteOldHosts();
        log.events.clear();
        Replace(fault);
        EXPECT_EQ(log.events, StepsUpToTheQuestion(
                                  {Attributes(0), "lock caption Verouiller le fichier hosts", Failed()}));
        EXPECT_EQ(ReadBytes(hosts), "old\r\n");
        EXPECT_EQ(HostsFolder(), (std::set<std::string>{"HOSTS"}));
    }
    EXPECT_EQ(own.TemporaryRecords(), 0u);
}

// Five replaces that fail (the file held by another program, as a virus scanner does) leave the
// backups of earlier replaces exactly as they were; the next one that succeeds prunes them.
TEST_F(ReplaceFixture, FailedReplacesLeaveTheOlderBackupsAsTheyWere) {
    WriteOldHosts();
    std::set<std::string> before = WriteOlderBackups();
    before.insert("HOSTS");
    for (int i = 0; i < 5; ++i) {
        Replace([] { os::faults::FailNextReplaces(1, false); });
        EXPECT_EQ(log.events.back(), Failed());
        EXPECT_EQ(HostsFolder(), before) << i;
    }
    for (int day = 1; day <= KeptHostsBackups; ++day) {
        EXPECT_EQ(ReadBytes(os::FolderOf(hosts) + OlderBackup(day)), "backup " + std::to_string(day));
    }
    Replace();
    EXPECT_EQ(log.events.back(), "flush dns");
    std::set<std::string> pruned = before;
    pruned.erase(OlderBackup(1));
    pruned.insert(HostsBackupName(system.stamp));
    EXPECT_EQ(HostsFolder(), pruned);
    EXPECT_EQ(ReadBytes(HostsBackupPath(hosts, system.stamp)), "old\r\n");
}

// The replace step moved the hosts file aside and nothing could put a file back under its name:
// the failure names the file that holds the old content, and the backup stays, with every older one.
TEST_F(ReplaceFixture, AHostsFileLostInTheReplaceStepIsNamedAndItsBackupKept) {
    WriteOldHosts();
    std::set<std::string> before = WriteOlderBackups();
    Replace([] { os::faults::FailNextReplaces(2, true); });
    std::string aside;
    for (const std::string& name : HostsFolder()) {
        if (name.rfind("~vo", 0) == 0) {
            aside = os::FolderOf(hosts) + name;
        }
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadBytes(aside), "old\r\n");
    EXPECT_EQ(log.events.back(),
              "message Echec! le fichier n'a pas pu etre enregistre.\nL'ancien contenu est garde "
              "dans " +
                  aside + " | Vornak | ok | critical");
    for (const std::string& name : before) {
        EXPECT_EQ(HostsFolder().count(name), 1u) << name;
    }
    EXPECT_EQ(ReadBytes(HostsBackupPath(hosts, system.stamp)), "old\r\n");
}

// An account that may write the hosts file but not create files in its folder: the backup goes to
// the user's folder, and the new content is written over the file in place; nothing of the write
// is left, and no record of it.
TEST_F(ReplaceFixture, WhereNoFileCanBeMadeBesideItTheFileIsWrittenInPlace) {
    WriteOldHosts();
    system.userBackupFolder = dir.File("mine") + "/";
    Replace([&] { os::faults::RefuseNewFilesIn(os::FolderOf(hosts)); });
    EXPECT_EQ(log.events.back(), "flush dns");
    EXPECT_EQ(ReadBytes(hosts), kReplacedContent);
    EXPECT_EQ(HostsFolder(), (std::set<std::string>{"HOSTS"}));
    EXPECT_EQ(dir.Names("mine"), (std::set<std::string>{HostsBackupName(system.stamp)}));
    EXPECT_EQ(ReadBytes(system.userBackupFolder + HostsBackupName(system.stamp)), "old\r\n");
    EXPECT_EQ(dir.Names("data"), (std::set<std::string>{"temporaries"}));
    EXPECT_EQ(own.TemporaryRecords(), 0u);
}

// The in-place write fails after the file was cut and written: the old content comes back from the
// backup, which then goes, as the file is as it was. Without a folder of the user's there is no
// backup, and nothing is written.
TEST_F(ReplaceFixture, AFailedWriteInPlaceRestoresTheOldContent) {
    for (const bool userFolder : {true, false}) {
        WriteOldHosts();
        system.userBackupFolder = userFolder ? dir.File("mine") + "/" : "";
        Replace([&] {
            os::faults::RefuseNewFilesIn(os::FolderOf(hosts));
            os::faults::FailCloseAfter(2);  // the backup and the new content close; the hosts file does not
        });
        // A full disk is no matter of rights; a hosts folder that refuses the backup, with no
        // folder of the user's to take it instead, is.
        EXPECT_EQ(log.events.back(), userFolder ? Failed() : Hint());
        EXPECT_EQ(ReadBytes(hosts), "old\r\n");
        EXPECT_EQ(HostsFolder(), (std::set<std::string>{"HOSTS"}));
        EXPECT_EQ(dir.Names("mine"), std::set<std::string>{});
        EXPECT_FALSE(InPlaceWriteRecorded(own.Path()));
    }
}

const char* const kCompleted =
    "message Le dernier remplacement du fichier hosts a ete interrompu; il a ete termine. | Vornak | ok | "
    "information";
const char* const kUndone =
    "message Le dernier remplacement du fichier hosts a ete interrompu; l'ancien fichier hosts a ete remis "
    "en "
    "place. | Vornak | ok | information";

// The next start completes the write from the kept new content, says so once, and only then probes
// the file; the backup of the old content stays.
TEST_F(ReplaceFixture, TheStartAfterACutShortReplaceCompletesIt) {
    const Events events = StartAfterACutShortReplace([] {});
    EXPECT_EQ(events, (Events{kCompleted, "lock caption Verouiller le fichier hosts",
                              "status Aucune adresse chargee"}));
    EXPECT_TRUE(ReadBytes(hosts) == newContent);
    EXPECT_EQ(dir.Names("mine"), (std::set<std::string>{HostsBackupName(system.stamp)}));
    EXPECT_EQ(ReadBytes(system.userBackupFolder + HostsBackupName(system.stamp)), "old\r\n");
    log.events.clear();
    WorkingData fresh;
    MainCommands(fresh, system, desktop).Startup();
    EXPECT_EQ(log.events,
              (Events{"lock caption Verouiller le fichier hosts", "status Aucune adresse chargee"}));
}

TEST_F(ReplaceFixture, TheStartAfterACutShortReplacePutsTheOldFileBackWhenTheNewCopyIsNotWhole) {
    const Events events = StartAfterACutShortReplace([&] { std::filesystem::resize_file(Staged(), 1000); });
    EXPECT_EQ(events.front(), kUndone);
    EXPECT_EQ(ReadBytes(hosts), "old\r\n");
}

// Neither copy reads whole: the start says so with the critical icon and names their folder, once.
TEST_F(ReplaceFixture, TheStartAfterACutShortReplaceSaysWhereTheCopiesAreWhenNeitherIsWhole) {
    const Events events = StartAfterACutShortReplace([&] {
        std::filesystem::resize_file(Staged(), 1000);
        std::filesystem::resize_file(system.userBackupFolder + HostsBackupName(system.stamp), 1);
    });
    EXPECT_EQ(
        events.front(),
        "message Le dernier remplacement du fichier hosts a ete interrompu; il n'a pu etre ni termine ni "
        "annule. L'ancien et le nouveau fichier hosts sont dans le dossier " +
            system.userBackupFolder + " | Vornak | ok | critical");
    EXPECT_EQ(dir.Names("mine"),
              (std::set<std::string>{HostsBackupName(system.stamp), std::string(StagedHostsName)}));
    log.events.clear();
    WorkingData fresh;
    MainCommands(fresh, system, desktop).Startup();
    EXPECT_EQ(log.events.size(), 2u);
}

// The next replace completes the last one first, as soon as it may write the file, and only then
// backs the file up: no backup ever holds the torn file.
TEST_F(ReplaceFixture, TheReplaceAfterACutShortOneCompletesItBeforeItsBackup) {
    ReplaceCutShortInPlace();
    Replace([&] { os::faults::RefuseNewFilesIn(os::FolderOf(hosts)); });
    EXPECT_EQ(log.events,
              (Events{"options dialog", Start("Grant"), "sleep 400", Attributes(0), kCompleted,
                      "message Voulez vous vraiment remplacer le ficher hosts ? | Confirmation | ok-cancel",
                      Attributes(0), Attributes(5), "lock caption Verouiller le fichier hosts",
                      "message Fichier hosts remplace | Vornak | ok", "flush dns"}));
    EXPECT_TRUE(ReadBytes(hosts) == newContent);
    EXPECT_EQ(dir.Names("mine"),
              (std::set<std::string>{HostsBackupName(system.stamp), HostsBackupName(system.stamp, 2)}));
    EXPECT_EQ(ReadBytes(system.userBackupFolder + HostsBackupName(system.stamp)), "old\r\n");
    EXPECT_TRUE(ReadBytes(system.userBackupFolder + HostsBackupName(system.stamp, 2)) == newContent);
}

// When the last replace cannot be settled (here the file cannot be written), the next one says so
// and ends before its question: the file is neither backed up nor written.
TEST_F(ReplaceFixture, AReplaceThatCannotSettleTheLastOneStops) {
    ReplaceCutShortInPlace();
    Replace([&] { os::faults::DenyWritesTo(hosts); });
    ASSERT_EQ(log.events.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(log.events.begin(), log.events.begin() + 4),
              (Events{"options dialog", Start("Grant"), "sleep 400", Attributes(0)}));
    EXPECT_EQ(log.events[4].rfind(
                  "message Le dernier remplacement du fichier hosts a ete interrompu; il n'a pu", 0),
              0u);
    EXPECT_EQ(log.events[5].rfind("lock caption ", 0), 0u);
    EXPECT_EQ(dir.Names("mine"),
              (std::set<std::string>{HostsBackupName(system.stamp), std::string(StagedHostsName)}));
    EXPECT_TRUE(InPlaceWriteRecorded(own.Path()));
}

// After a replace cut short, the start finds the hosts file changed by someone else, or runs
// elevated where the account may not write the hosts file, or finds a record that names another
// file: it says so once (the first two, with the folder of the copies) or nothing at all, and the
// next replace goes ahead.
TEST_F(ReplaceFixture, TheStartSaysOnceWhatItLeftOfAnInterruptedReplace) {
    struct Case {
        const char* what;
        std::function<void(ReplaceFixture&)> find;
        std::string message;  // "" for none
    };
    const Case cases[] = {
        {"the hosts file changed since",
         [](ReplaceFixture& f) { std::ofstream(f.hosts, std::ios::binary) << "mine\r\n"; },
         "message Le dernier remplacement du fichier hosts a ete interrompu, et le fichier hosts a ete "
         "modifie "
         "depuis; il n'a pas ete touche. L'ancien et le nouveau fichier hosts sont dans le dossier " +
             dir.File("mine") + "/ | Vornak | ok | information"},
        {"an elevated run the account's own rights do not cover",
         [](ReplaceFixture& f) {
             f.system.elevated = true;
             f.system.accountMayWrite = false;
         },
         "message Le dernier remplacement du fichier hosts a ete interrompu; Vornak, lance en tant "
         "qu'administrateur, ne l'a pas repris. L'ancien et le nouveau fichier hosts sont dans le dossier " +
             dir.File("mine") + "/ | Vornak | ok | critical"},
        {"a record naming another hosts file",
         [](ReplaceFixture& f) {
             const std::string record = ReadBytes(f.own.Path() + InPlaceRecordName);
             std::ofstream(f.own.Path() + InPlaceRecordName, std::ios::binary)
                 << record.substr(0, record.find("hosts=") + 6) << f.dir.File("other")
                 << record.substr(record.find('\n', record.find("hosts=")));
         },
         ""},
    };
    for (const Case& c : cases) {
        ReplaceFixture& f = *this;
        system.elevated = false;
        system.accountMayWrite = true;
        std::filesystem::remove_all(dir.File("mine"));
        std::filesystem::create_directories(dir.File("mine"));
        std::filesystem::remove_all(dir.File("data"));
        std::filesystem::create_directories(dir.File("data"));
        const auto messages = [&] {
            Events shown;
            std::copy_if(log.events.begin(), log.events.end(), std::back_inserter(shown),
                         [](const std::string& event) { return event.rfind("message ", 0) == 0; });
            return shown;
        };
        StartAfterACutShortReplace([&] { c.find(f); });
        EXPECT_EQ(messages(), c.message.empty() ? Events{} : Events{c.message}) << c.what;
        log.events.clear();
        WorkingData fresh;
        MainCommands(fresh, system, desktop).Startup();
        EXPECT_EQ(messages(), Events{}) << c.what;
        EXPECT_FALSE(InPlaceWriteRecorded(own.Path())) << c.what;
        Replace();  // nothing stops the next replace
        EXPECT_EQ(log.events.back(), "flush dns") << c.what;
    }
}

// An elevated run that may write the hosts file only by its elevation writes it in place from no
// file of the profile: where no file can be made beside it, the replace fails as it did before the
// in-place write, and leaves everything as it was. Where the account may write the file itself, the
// in-place write goes on.
TEST_F(ReplaceFixture, AnElevatedRunWritesInPlaceOnlyWhatTheAccountMayWrite) {
    system.elevated = true;
    system.userBackupFolder = dir.File("mine") + "/";
    for (const bool accountMayWrite : {false, true}) {
        system.accountMayWrite = accountMayWrite;
        WriteOldHosts();
        log.events.clear();
        Replace([&] { os::faults::RefuseNewFilesIn(os::FolderOf(hosts)); });
        if (accountMayWrite) {
            EXPECT_EQ(log.events.back(), "flush dns");
            EXPECT_EQ(ReadBytes(hosts), kReplacedContent);
        } else {
            EXPECT_EQ(log.events,
                      StepsUpToTheQuestion(
                          {Attributes(0), "lock caption Verouiller le fichier hosts", Failed(), Hint()}));
            EXPECT_EQ(ReadBytes(hosts), "old\r\n");
            EXPECT_EQ(dir.Names("mine"), std::set<std::string>{});
        }
        EXPECT_FALSE(InPlaceWriteRecorded(own.Path()));
    }
}

TEST_F(ReplaceFixture, WithoutAHostsFileAFolderThatRefusesFilesFails) {
    os::faults::RefuseNewFilesIn(os::FolderOf(hosts));
    system.userBackupFolder = dir.File("mine") + "/";
    desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
    ReplaceHostsFile(data, system, desktop);
    os::faults::Reset();
    ASSERT_GE(log.events.size(), 2u);
    EXPECT_EQ(log.events.end()[-2], Failed());
    EXPECT_EQ(log.events.back(), Hint());
    EXPECT_EQ(HostsFolder(), (std::set<std::string>{}));
    EXPECT_EQ(dir.Names("mine"), (std::set<std::string>{}));
}

// A replace that the account was denied (the hosts file, or every folder the backup could go to)
// is followed by the hint to start the program as administrator; any other failure shows the
// failure alone. The old file stays as it was either way.
TEST_F(ReplaceFixture, ADeniedReplaceIsFollowedByTheAdministratorHint) {
    struct Case {
        const char* what;
        std::function<void(ReplaceFixture&)> fault;
        bool hint;
    };
    const Case cases[] = {
        {"a hosts file the account may not write",
         [](ReplaceFixture& f) { os::faults::DenyWritesTo(f.hosts); }, true},
        {"no file beside it and none in the user's backup folder",
         [](ReplaceFixture& f) {
             os::faults::RefuseNewFilesIn(os::FolderOf(f.hosts));
             os::faults::RefuseNewFilesIn(f.system.userBackupFolder);
         },
         true},
        {"a full disk", [](ReplaceFixture&) { os::faults::FailWritesAfter(5); }, false},
        {"a replace step that fails", [](ReplaceFixture&) { os::faults::FailNextReplaces(1, false); }, false},
    };
    system.userBackupFolder = dir.File("mine") + "/";
    for (const Case& c : cases) {
        WriteOldHosts();
        log.events.clear();
        Replace([&] { c.fault(*this); });
        Events expected =
            StepsUpToTheQuestion({Attributes(0), "lock caption Verouiller le fichier hosts", Failed()});
        if (c.hint) {
            expected.push_back(Hint());
        }
        EXPECT_EQ(log.events, expected) << c.what;
        EXPECT_EQ(ReadBytes(hosts), "old\r\n") << c.what;
        for (const std::string& name : HostsFolder()) {
            if (name != "HOSTS") {
                std::filesystem::remove(std::filesystem::path(hosts).parent_path() / name);
            }
        }
    }
}

TEST_F(ReplaceFixture, MissingToolIsPassedOver) {
    system.missingPrograms.insert("subinacl");
    desktop.optionsSteps.push_back(OptionsOk("0.0.0.0", false));
    ReplaceHostsFile(data, system, desktop);
    EXPECT_EQ(log.events, (Events{"options dialog", Start("Grant"), Attributes(0), Attributes(5),
                                  "lock caption Verouiller le fichier hosts",
                                  "message Fichier hosts remplace | Vornak | ok", "flush dns"}));
    EXPECT_EQ(ReadBytes(hosts), kReplacedContent);
}

}  // namespace
