// End-to-end test of the replacement of the system hosts file, in a throwaway Wine prefix.

#include <gtest/gtest.h>

#include <share.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

#include "tests/e2e/Fixture.h"
#include "tests/e2e/ForgedRecords.h"

namespace {

// Replaces the system hosts file of the Wine prefix, so it runs only in a prefix made for it
// (VORNAK_THROWAWAY_PREFIX), with the access tool's stand-in beside the program.
class ReplaceHosts : public VornakTest {
protected:
    void SetUp() override {
        if (e2e::Environment("VORNAK_THROWAWAY_PREFIX") != "1") {
            GTEST_SKIP() << "replaces the system hosts file: runs only in a throwaway prefix";
        }
        hosts_ = e2e::SystemFolder() + "\\drivers\\etc\\HOSTS";
        e2e::MakeNormal(hosts_);
        { std::ofstream(hosts_, std::ios::binary) << "127.0.0.1 localhost\r\n"; }
        ClearHostsFolder();
        VornakTest::SetUp();
    }
    void BeforeStart() override {
        std::filesystem::copy_file(e2e::Environment("VORNAK_ACCESS_TOOL"), Path("subinacl.exe"));
    }
    void TearDown() override {
        VornakTest::TearDown();
        if (!hosts_.empty()) {
            e2e::MakeNormal(hosts_);
            ClearHostsFolder();
            ClearRecords();
        }
    }

    static std::filesystem::path OwnFolder() { return forged::OwnFolder(); }
    static std::filesystem::path Record() { return forged::InPlaceRecord(); }
    // The record and whatever was set aside in its place.
    static void ClearRecords() {
        std::error_code none;
        for (const auto& entry : std::filesystem::directory_iterator(OwnFolder(), none)) {
            if (entry.path().filename().string().rfind("hosts-in-place", 0) == 0) {
                std::filesystem::remove_all(entry.path(), none);
            }
        }
    }
    // Started again: no message comes before the main window.
    void RestartWithoutAMessage() {
        Restart(folder_);
        EXPECT_EQ(e2e::FindDialog(program_->Id(), "Vornak"), 0u);
    }
    std::set<std::string> SetAside() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(OwnFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("hosts-in-place-set-aside-", 0) == 0) {
                names.insert(name);
            }
        }
        return names;
    }

    // Removes every backup, decoy and leftover beside the hosts file and in the account's own
    // backup folder, so that each test starts from the hosts file alone.
    void ClearHostsFolder() const {
        std::error_code none;
        for (const std::filesystem::path& folder : {EtcFolder(), UserBackupFolder()}) {
            for (const auto& entry : std::filesystem::directory_iterator(folder, none)) {
                if (entry.path().filename().string().rfind("hosts.vornak-", 0) == 0) {
                    std::filesystem::remove(entry.path());
                }
            }
        }
    }
    static std::filesystem::path UserBackupFolder() { return OwnFolder() / "backups"; }
    std::filesystem::path EtcFolder() const { return std::filesystem::path(hosts_).parent_path(); }
    std::set<std::string> NamesBesideHosts() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(EtcFolder())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    void Replace() {
        ASSERT_TRUE(e2e::PressButton(Button(4)));
        AnswerOptions({}, {true, true, false});
        AnswerMessage("Confirmation", "Voulez vous vraiment remplacer le ficher hosts ?", 1);
        AnswerMessage("Vornak", "Fichier hosts remplace");
        e2e::MakeNormal(hosts_);
    }

    // A replace that fails at its write, with the failure message.
    void FailedReplace() {
        ASSERT_TRUE(e2e::PressButton(Button(4)));
        AnswerOptions({}, {true, true, false});
        AnswerMessage("Confirmation", "Voulez vous vraiment remplacer le ficher hosts ?", 1);
        AnswerMessage("Vornak", "Echec! le fichier n'a pas pu etre enregistre.");
    }
    std::map<std::string, std::string> Backups() const {
        std::map<std::string, std::string> backups;
        for (const std::string& name : NamesBesideHosts()) {
            if (name.rfind("hosts.vornak-", 0) == 0) {
                backups[name] = ReadAll(EtcFolder() / name);
            }
        }
        return backups;
    }

    // The backup a replace made: the one name of the backup form that was not there before.
    std::string MadeBackup(const std::map<std::string, std::string>& before) const {
        for (const auto& [name, content] : Backups()) {
            if (before.count(name) == 0) {
                return hosts_.substr(0, hosts_.rfind('\\') + 1) + name;
            }
        }
        return "no backup made";
    }
    // The message after a replace from the menu, once it shows: its first line, then where the old
    // file went; the path of that backup.
    std::string AnswerReplaced(const std::string& firstLine,
                               const std::map<std::string, std::string>& before) {
        const e2e::Window box = e2e::WaitForDialog(program_->Id(), "Vornak", kStepTimeoutMs);
        EXPECT_NE(box, 0u) << "no message after the replace";
        const std::string backup = MadeBackup(before);
        EXPECT_EQ(e2e::FileAttributes(hosts_), 4 | 1);  // system and read-only
        AnswerMessage("Vornak", firstLine + "\nL'ancien fichier est garde dans " + backup, 1, "none");
        return backup;
    }
    // The restore dialog, once it shows.
    e2e::Window RestoreDialog() const {
        const e2e::Window dialog = e2e::WaitForTopWindow(program_->Id(), "Restaurer une sauvegarde",
                                                         kStepTimeoutMs, window_classes::Restore);
        EXPECT_NE(dialog, 0u) << "no restore dialog";
        EXPECT_TRUE(dialog == 0 || e2e::BringToFront(dialog));
        // Keys go to the focus: wait until the list holds it, or a key pressed early is lost.
        EXPECT_TRUE(dialog == 0 ||
                    e2e::WaitUntil(
                        [&] { return e2e::FocusedControl(dialog) == e2e::Child(dialog, ids::RestoreList); },
                        kStepTimeoutMs))
            << "the backups' list never took the focus";
        return dialog;
    }

    std::string hosts_;
};

// A hosts file's text without its "# Generated by" line, which holds the time it was written.
std::string WithoutTimeLine(const std::string& text) {
    const size_t at = text.find("# Generated by: ");
    return at == std::string::npos ? text : text.substr(0, at) + text.substr(text.find("\r\n", at) + 2);
}

// The date and time the restore dialog shows for a backup's name.
std::string TimeOfBackup(const std::string& path) {
    const std::string stamp = path.substr(path.rfind("hosts.vornak-") + 13, 15);
    return stamp.substr(6, 2) + "/" + stamp.substr(4, 2) + "/" + stamp.substr(0, 4) + " " +
           stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

constexpr long kSystemReadOnly = 4 | 1;
constexpr long kSystemHiddenReadOnly = 4 | 2 | 1;

TEST_F(ReplaceHosts, OkReplacesItAndMarksItSystemAndReadOnly) {
    LoadAndSortList();
    ASSERT_TRUE(e2e::PressButton(Button(4)));
    AnswerOptions({ids::Check3, ids::Check1}, {false, false, true});
    AnswerMessage("Confirmation", "Voulez vous vraiment remplacer le ficher hosts ?", 1);
    AnswerMessage("Vornak", "Fichier hosts remplace");
    const std::string content = ReadAll(hosts_);
    EXPECT_NE(content.find("# Entry Count: 2\r\n#\r\n0.0.0.0\ta.example\r\n0.0.0.0\tb.example\r\n"),
              std::string::npos)
        << content;
    EXPECT_EQ(e2e::FileAttributes(hosts_), kSystemReadOnly);
    EXPECT_EQ(e2e::Text(Button(5)), "Verouiller le fichier hosts");
}

TEST_F(ReplaceHosts, CancelKeepsTheContentAndHidesIt) {
    LoadAndSortList();
    ASSERT_TRUE(e2e::PressButton(Button(4)));
    AnswerOptions({}, {true, true, false});
    AnswerMessage("Confirmation", "Voulez vous vraiment remplacer le ficher hosts ?", 2);
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::FileAttributes(hosts_) == kSystemHiddenReadOnly; }, kStepTimeoutMs));
    EXPECT_EQ(ReadAll(hosts_), "127.0.0.1 localhost\r\n");
}

// Files of the user's named like backups stay; of the real backups the newest five stay; and two
// quick replaces leave two backups, the first of them holding the original file.
TEST_F(ReplaceHosts, BackupsKeepTheUsersFilesAndTheNewestFive) {
    const std::set<std::string> decoys = {"hosts.vornak-0.bak", "hosts.vornak-mine.bak",
                                          "hosts.vornak-before-reinstall.bak"};
    for (const std::string& name : decoys) {
        std::ofstream(EtcFolder() / name, std::ios::binary) << "mine";
    }
    for (int second = 1; second <= 5; ++second) {
        std::ofstream(EtcFolder() / ("hosts.vornak-20200101-00000" + std::to_string(second) + ".bak"),
                      std::ios::binary)
            << "old backup";
    }
    LoadAndSortList();
    Replace();
    const std::string firstReplace = ReadAll(hosts_);
    Replace();

    std::set<std::string> newBackups;
    for (const std::string& name : NamesBesideHosts()) {
        if (name.rfind("hosts.vornak-", 0) == 0 && decoys.count(name) == 0 &&
            name.rfind("hosts.vornak-2020", 0) != 0) {
            newBackups.insert(name);
        }
    }
    for (const std::string& name : decoys) {
        EXPECT_EQ(ReadAll(EtcFolder() / name), "mine") << name;
    }
    for (int second = 1; second <= 5; ++second) {
        EXPECT_EQ(NamesBesideHosts().count("hosts.vornak-20200101-00000" + std::to_string(second) + ".bak"),
                  second >= 3 ? 1u : 0u)
            << second;
    }
    ASSERT_EQ(newBackups.size(), 2u);
    std::set<std::string> contents;
    for (const std::string& name : newBackups) {
        contents.insert(ReadAll(EtcFolder() / name));
    }
    EXPECT_EQ(contents, (std::set<std::string>{"127.0.0.1 localhost\r\n", firstReplace}));
}

// Five replaces that fail because another program holds the hosts file without sharing its writing
// or its removal (as virus scanners do) leave the backups of earlier replaces exactly as they were.
TEST_F(ReplaceHosts, FiveFailedReplacesKeepTheOlderBackups) {
    for (int day = 1; day <= 5; ++day) {
        std::ofstream(EtcFolder() / ("hosts.vornak-2020010" + std::to_string(day) + "-120000.bak"),
                      std::ios::binary)
            << "backup of day " << day;
    }
    const std::map<std::string, std::string> before = Backups();
    const std::set<std::string> names = NamesBesideHosts();
    LoadAndSortList();
    const std::unique_ptr<FILE, int (*)(FILE*)> held(_fsopen(hosts_.c_str(), "rb", _SH_DENYWR), std::fclose);
    ASSERT_NE(held, nullptr);
    for (int i = 0; i < 5; ++i) {
        FailedReplace();
        EXPECT_EQ(Backups(), before) << i;
    }
    EXPECT_EQ(NamesBesideHosts(), names);
    EXPECT_EQ(ReadAll(hosts_), "127.0.0.1 localhost\r\n");
}

// A row removed and a name corrected in the lists, then "Remplacer le fichier hosts par les
// listes...": the hosts file holds exactly what a save of the lists writes, nine names a line, and
// the message names the backup of the old file.
TEST_F(ReplaceHosts, FromTheListsAfterARemovalAndARename) {
    OpenHostsFile(Write("lists.txt",
                        "0.0.0.0 ads.example\r\n0.0.0.0 pixel.example\r\n0.0.0.0 telemetry.exmaple\r\n"
                        "0.0.0.0 tracker.example # why\r\n0.0.0.0 cdn.example\r\n0.0.0.0 beacon.example\r\n"
                        "10.0.0.5 intranet.example\r\n"));
    const e2e::Window list = Control(ids::ListView1);
    ASSERT_NO_FATAL_FAILURE(TabTo(list));
    e2e::PressKey(VK_HOME);
    e2e::PressKey(VK_DOWN);
    e2e::PressKey(VK_DELETE);
    AnswerMessage("Vornak", "Supprimer la ligne choisie ?", 1);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::ListViewCount(list) == 5; }, kStepTimeoutMs));
    e2e::PressKey(VK_HOME);
    e2e::PressKey(VK_DOWN);
    e2e::PressKey(VK_F2);
    e2e::Window edit = 0;
    ASSERT_TRUE(e2e::WaitUntil([&] { return (edit = e2e::ListViewEditControl(list)) != 0; }, kStepTimeoutMs));
    e2e::SetText(edit, "telemetry.example");
    e2e::PressKey(VK_RETURN);
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::ListViewText(list, 1, 0) == "telemetry.example"; }, kStepTimeoutMs));

    e2e::PostCommand(main_, ids::SaveAs);
    AnswerOptions({ids::Check4}, {true, true, false, true});
    AnswerFileDialog(Path("saved.txt").string());
    AnswerMessage("Vornak", "Fichier enregistre");

    const std::map<std::string, std::string> before = Backups();
    e2e::PostCommand(main_, ids::RemplacerHosts);
    AnswerOptions({ids::Check4}, {true, true, false, true});
    AnswerMessage("Confirmation", "Voulez vous vraiment remplacer le ficher hosts ?", 1);
    const std::string backup = AnswerReplaced("Fichier hosts remplace", before);
    const std::string written = ReadAll(hosts_);
    EXPECT_EQ(WithoutTimeLine(written), WithoutTimeLine(ReadAll(Path("saved.txt"))));
    EXPECT_NE(
        written.find("\r\n127.0.0.1 ads.example www.ads.example telemetry.example www.telemetry.example\r\n"),
        std::string::npos)
        << written;
    EXPECT_EQ(written.find("pixel.example"), std::string::npos);
    EXPECT_EQ(ReadAll(backup), "127.0.0.1 localhost\r\n");
}

// The restore of the second newest backup, with the keyboard; then the restore of the backup that
// restore made, which brings the file back as it was.
TEST_F(ReplaceHosts, ARestoreAndThenTheRestoreOfTheBackupItMade) {
    const char* const contents[] = {"0.0.0.0 oldest.example\r\n", "0.0.0.0 second.example\r\n",
                                    "0.0.0.0 newest.example a.example\r\n"};
    const char* const stamps[] = {"20260101-080000", "20260201-083000", "20260301-090000"};
    for (int i = 0; i < 3; ++i) {
        std::ofstream(EtcFolder() / ("hosts.vornak-" + std::string(stamps[i]) + ".bak"), std::ios::binary)
            << contents[i];
    }
    // One in the account's own folder too, where the backups go when none can be made beside the
    // hosts file. Wine gives its processes the full token of an administrator, but its limited twin
    // may write the hosts file as well (Wine checks the Unix rights alone): the run has no rights
    // the account lacks there, and this file is listed.
    std::filesystem::create_directories(UserBackupFolder());
    std::ofstream(UserBackupFolder() / "hosts.vornak-20260115-120000.bak", std::ios::binary)
        << "0.0.0.0 mine.example\r\n";
    std::map<std::string, std::string> before = Backups();
    e2e::PostCommand(main_, ids::RestaurerHosts);
    e2e::Window dialog = RestoreDialog();
    ASSERT_NE(dialog, 0u);
    const e2e::Window list = e2e::Child(dialog, ids::RestoreList);
    ASSERT_EQ(e2e::ListViewCount(list), 5);
    const char* const rows[][3] = {{"01/03/2026 09:00:00", "34 octets", "2"},
                                   {"01/02/2026 08:30:00", "24 octets", "1"},
                                   {"15/01/2026 12:00:00", "22 octets", "1"},
                                   {"01/01/2026 08:00:00", "24 octets", "1"},
                                   {"Fichier hosts vide (sans aucune entree)", "", ""}};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(e2e::ListViewText(list, row, column), rows[row][column]) << row << " " << column;
        }
    }
    if (!ArtifactsFolder().empty()) {
        e2e::SaveScreenshot(dialog, ArtifactsFolder() + "\\restore-dialog.bmp");
    }
    e2e::PressKey(VK_DOWN);
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::ListViewSelected(list) == std::vector<int>{1}; }, kStepTimeoutMs))
        << "Down did not choose the second row";
    e2e::PressKey(VK_RETURN);
    AnswerMessage("Confirmation", "Remettre en place la sauvegarde du 01/02/2026 08:30:00 ?", 1);
    const std::string made = AnswerReplaced("Sauvegarde remise en place.", before);
    EXPECT_EQ(ReadAll(hosts_), contents[1]);
    EXPECT_EQ(ReadAll(made), "127.0.0.1 localhost\r\n");

    before = Backups();
    e2e::PostCommand(main_, ids::RestaurerHosts);
    dialog = RestoreDialog();
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(e2e::ListViewText(e2e::Child(dialog, ids::RestoreList), 0, 0), TimeOfBackup(made));
    e2e::PressKey(VK_RETURN);
    AnswerMessage("Confirmation", "Remettre en place la sauvegarde du " + TimeOfBackup(made) + " ?", 1);
    const std::string madeAgain = AnswerReplaced("Sauvegarde remise en place.", before);
    EXPECT_EQ(ReadAll(hosts_), "127.0.0.1 localhost\r\n");
    EXPECT_EQ(ReadAll(madeAgain), contents[1]);
}

// The last row empties the hosts file: the header the program writes and no other entry. Then
// "Ouvrir le fichier hosts du systeme" loads it (localhost and the marker name) and leaves it
// system and read-only, as the replace made it.
TEST_F(ReplaceHosts, TheLastRowEmptiesTheFileWhichThenOpensAsItIs) {
    e2e::PostCommand(main_, ids::RestaurerHosts);
    const e2e::Window dialog = RestoreDialog();
    ASSERT_NE(dialog, 0u);
    ASSERT_EQ(e2e::ListViewCount(e2e::Child(dialog, ids::RestoreList)), 1);
    e2e::PressKey(VK_END);
    e2e::PressKey(VK_RETURN);
    AnswerMessage("Confirmation", "Vider le fichier hosts (sans aucune entree) ?", 1);
    const std::string backup = AnswerReplaced("Fichier hosts remplace", {});
    EXPECT_EQ(
        WithoutTimeLine(ReadAll(hosts_)),
        "#\r\n# Important! - Rename this file to: HOSTS (no .txt extension).\r\n#\r\n127.0.0.1\tlocalhost\r\n"
        "127.0.0.1\tvornak.hosts.local\r\n#\r\n#\r\n# Entry Count: 0\r\n#\r\n");
    EXPECT_EQ(ReadAll(backup), "127.0.0.1 localhost\r\n");

    e2e::PostCommand(main_, ids::OuvrirHosts);
    ASSERT_TRUE(WaitForStatus("2 Adresses chargees"));
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::IsVisible(main_) && e2e::IsEnabled(main_); }, kStepTimeoutMs));
    EXPECT_EQ(e2e::ListViewText(Control(ids::ListView1), 1, 0), "vornak.hosts.local");
    EXPECT_EQ(e2e::FileAttributes(hosts_), kSystemReadOnly);
}

// Records of an in-place write that a program of the account wrote: one names another file as the
// hosts file, one a file of the user's as the new content. The start writes and removes nothing
// for them and says nothing; they are set aside, and the next replace goes ahead.
TEST_F(ReplaceHosts, ARecordNamingFilesNotTheProgramsChangesNothing) {
    const std::string victim = Write("victim.txt", "the user's file\r\n");
    const std::string notes = Write("notes.txt", "0.0.0.0\tads.example\r\n");
    std::filesystem::create_directories(OwnFolder() / "backups");
    const std::string backup = (OwnFolder() / "backups" / "hosts.vornak-20200101-000000.bak").string();
    std::ofstream(backup, std::ios::binary) << "127.0.0.1 localhost\r\n";
    const std::string staged = (OwnFolder() / "backups" / "hosts.vornak-new.txt").string();
    std::ofstream(staged, std::ios::binary) << "0.0.0.0\tstaged.example\r\n";

    forged::WriteInPlaceRecord(victim, backup, staged);
    RestartWithoutAMessage();
    EXPECT_EQ(ReadAll(victim), "the user's file\r\n");
    EXPECT_TRUE(std::filesystem::exists(staged));

    forged::WriteInPlaceRecord(hosts_, backup, notes);
    RestartWithoutAMessage();
    EXPECT_EQ(ReadAll(hosts_), "127.0.0.1 localhost\r\n");
    EXPECT_EQ(ReadAll(notes), "0.0.0.0\tads.example\r\n");
    EXPECT_TRUE(std::filesystem::exists(backup));
    EXPECT_FALSE(std::filesystem::exists(Record()));
    EXPECT_EQ(SetAside().size(), 2u);

    LoadAndSortList();
    Replace();
}

// A folder under the record's name, and a record that cannot be read (another program holds it
// without sharing): no message at the start, nothing written or removed, and no replace stopped.
TEST_F(ReplaceHosts, AFolderOrAnUnreadableRecordSaysNothing) {
    std::filesystem::create_directories(Record());
    RestartWithoutAMessage();
    EXPECT_FALSE(std::filesystem::exists(Record()));
    EXPECT_EQ(SetAside().size(), 1u);

    std::ofstream(Record(), std::ios::binary)
        << "vornak in-place write of the hosts file\nhosts=" << hosts_ << "\n";
    {
        const std::unique_ptr<FILE, int (*)(FILE*)> held(_fsopen(Record().string().c_str(), "rb", _SH_DENYRW),
                                                         std::fclose);
        ASSERT_NE(held, nullptr);
        RestartWithoutAMessage();
    }
    EXPECT_EQ(ReadAll(hosts_), "127.0.0.1 localhost\r\n");
    RestartWithoutAMessage();  // readable now, and cut short: set aside
    EXPECT_FALSE(std::filesystem::exists(Record()));
    EXPECT_EQ(SetAside().size(), 2u);
    LoadAndSortList();
    Replace();
}

}  // namespace
