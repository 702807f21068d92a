// The program as an account that is not administrator meets it: files it may read but not change,
// a hosts file it may not write, a program folder it may not write. Run by tests/e2e/run-as-user.sh.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/AsUser.h"

namespace {

// The three loads read a file of another account, which the account may read but whose
// attributes it may not change; those stay as they were.
using AsUserLoads = AsUserTest;

const char* const kHosts = "0.0.0.0 ads.example\r\n10.0.0.5 intranet.example\r\n";

TEST_F(AsUserLoads, OuvrirReadsAFileOfAnotherAccount) {
    const std::string path = ReadableFileOfAnotherAccount("hosts.txt", kHosts);
    const long attributes = e2e::FileAttributes(path);
    OpenHostsFile(path);
    EXPECT_EQ(Status(), "2 Adresses chargees");
    EXPECT_EQ(e2e::ListViewCount(Control(ids::ListView1)), 1);
    EXPECT_EQ(e2e::ListViewCount(Control(ids::ListView2)), 1);
    EXPECT_EQ(e2e::FileAttributes(path), attributes);
}

TEST_F(AsUserLoads, ChargerDomReadsAFileOfAnotherAccount) {
    const std::string path = ReadableFileOfAnotherAccount("names.txt", "a.example\r\nb.example\r\n");
    const long attributes = e2e::FileAttributes(path);
    e2e::PostCommand(main_, ids::ChargerDom);
    AnswerFileDialog(path);
    ASSERT_TRUE(WaitForStatus("2 Adresses chargees"));
    EXPECT_EQ(e2e::ListViewCount(Control(ids::ListView1)), 2);
    EXPECT_EQ(e2e::FileAttributes(path), attributes);
}

TEST_F(AsUserLoads, Command6ReadsAFileOfAnotherAccount) {
    const std::string path = ReadableFileOfAnotherAccount("names.txt", "a.example\r\nb.example\r\nbad\r\n");
    const long attributes = e2e::FileAttributes(path);
    ASSERT_TRUE(e2e::PressButton(Button(6)));
    AnswerFileDialog(path);
    ASSERT_TRUE(WaitForStatus("2 Adresses chargees"));
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::IsEnabled(Button(2)); }, kStepTimeoutMs));
    EXPECT_EQ(e2e::FileAttributes(path), attributes);
}

}  // namespace

// "Remplacer le fichier hosts" that the account is denied: the failure, then the hint to start the
// program as administrator; the hosts file stays as it was.
class AsUserDeniedReplace : public AsUserTest {
protected:
    void BeforeStart() override {
        std::filesystem::copy_file(e2e::Environment("VORNAK_ACCESS_TOOL"), Path("subinacl.exe"));
    }
    void TearDown() override {
        AsUserTest::TearDown();
        // The backups the replace made beside the hosts file before its write failed.
        for (const auto& entry : std::filesystem::directory_iterator(SystemHostsFile().parent_path())) {
            if (entry.path().filename().string().rfind("hosts.vornak-", 0) == 0) {
                std::filesystem::remove(entry.path());
            }
        }
    }

    void LoadSortAndReplace() {
        LoadAndSortList();
        ASSERT_TRUE(e2e::PressButton(Button(4)));
        AnswerDeniedReplace();
    }

    // The options, the question, the failure and the hint.
    void AnswerDeniedReplace() {
        AnswerOptions({}, {true, true, false});
        AnswerMessage("Confirmation", "Voulez vous vraiment remplacer le ficher hosts ?", 1);
        AnswerMessage("Vornak", "Echec! le fichier n'a pas pu etre enregistre.", 1, "critical");
        AnswerMessage(
            "Vornak",
            "Vornak n'a pas le droit de modifier le fichier hosts. Fermez-le, puis relancez-le avec "
            "un clic droit et \"Executer en tant qu'administrateur\".",
            1, "information");
        EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::IsEnabled(main_); }, kStepTimeoutMs));
    }
};

TEST_F(AsUserDeniedReplace, AHostsFileTheAccountMayNotWrite) {
    const std::string before = ReadAll(SystemHostsFile());
    HostsFileNotWritable();
    LoadSortAndReplace();
    EXPECT_EQ(ReadAll(SystemHostsFile()), before);
}

// The same from the lists, through "Remplacer le fichier hosts par les listes...".
TEST_F(AsUserDeniedReplace, FromTheListsAHostsFileTheAccountMayNotWrite) {
    const std::string before = ReadAll(SystemHostsFile());
    HostsFileNotWritable();
    OpenHostsFile(Write("lists.txt", "0.0.0.0 a.example\r\n"));
    e2e::PostCommand(main_, ids::RemplacerHosts);
    AnswerDeniedReplace();
    EXPECT_EQ(ReadAll(SystemHostsFile()), before);
}

// No file can be made beside the hosts file, nor in the account's own backup folder, where the
// backup would go instead.
TEST_F(AsUserDeniedReplace, NoFolderTheBackupMayGoTo) {
    const std::string before = ReadAll(SystemHostsFile());
    const std::filesystem::path backups =
        std::filesystem::path(e2e::LocalAppDataFolder()) / "Vornak" / "backups";
    std::filesystem::create_directories(backups);
    HostsFolderNotWritable();
    ASSERT_TRUE(GiveAway(backups, 0755));
    LoadSortAndReplace();
    EXPECT_EQ(ReadAll(SystemHostsFile()), before);
    EXPECT_TRUE(std::filesystem::is_empty(backups));
}

// Wine gives every process a full token with a limited twin, so the program counts as elevated.
// Where the account may write the hosts file, that twin may as well, and the restore lists the
// backups of the account's own folder too; where the account may not, the run writes it by rights
// the account lacks, and a file in the account's folder, which any program of the account could
// have put there, is left out. The one beside the hosts file stays listed.
TEST_F(AsUserDeniedReplace, TheRestoreListsTheAccountsBackupsOnlyWhereItMayWriteTheHostsFile) {
    std::ofstream(SystemHostsFile().parent_path() / "hosts.vornak-20260101-080000.bak", std::ios::binary)
        << "0.0.0.0 beside.example\r\n";
    const std::filesystem::path own = std::filesystem::path(e2e::LocalAppDataFolder()) / "Vornak" / "backups";
    std::filesystem::create_directories(own);
    std::ofstream(own / "hosts.vornak-20260201-080000.bak", std::ios::binary) << "0.0.0.0 forged.example\r\n";
    const auto listed = [&] {
        e2e::PostCommand(main_, ids::RestaurerHosts);
        const e2e::Window dialog = e2e::WaitForTopWindow(program_->Id(), "Restaurer une sauvegarde",
                                                         kStepTimeoutMs, window_classes::Restore);
        std::vector<std::string> rows;
        const e2e::Window list = e2e::Child(dialog, ids::RestoreList);
        for (int row = 0; dialog != 0 && row < e2e::ListViewCount(list); ++row) {
            rows.push_back(e2e::ListViewText(list, row, 0));
        }
        e2e::PostClose(dialog);
        EXPECT_TRUE(
            e2e::WaitUntil([&] { return !e2e::Exists(dialog) && e2e::IsEnabled(main_); }, kStepTimeoutMs));
        return rows;
    };
    const std::string empty = "Fichier hosts vide (sans aucune entree)";
    EXPECT_EQ(listed(), (std::vector<std::string>{"01/02/2026 08:00:00", "01/01/2026 08:00:00", empty}));
    HostsFileNotWritable();
    EXPECT_EQ(listed(), (std::vector<std::string>{"01/01/2026 08:00:00", empty}));
    std::filesystem::remove(own / "hosts.vornak-20260201-080000.bak");
}

// "Voir les doublons et les erreurs" with the program in a folder the account may not write: the
// report goes to the account's own folder, and Notepad shows it from there.
class AsUserReport : public AsUserTest {
protected:
    void BeforeStart() override {
        Write("names.txt", "b.example\r\na.example\r\nb.example\r\nbad\r\n");
        ProgramFolderNotWritable();
    }
};

TEST_F(AsUserReport, GoesToTheAccountsFolderWhereTheProgramFolderRefusesIt) {
    const std::filesystem::path report =
        std::filesystem::path(e2e::LocalAppDataFolder()) / "Vornak" / "Rapport.txt";
    std::filesystem::remove(report);
    ASSERT_TRUE(e2e::PressButton(Button(6)));
    AnswerFileDialog(Path("names.txt").string());
    ASSERT_TRUE(WaitForStatus("3 Adresses chargees"));
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::IsEnabled(Button(2)) && e2e::IsEnabled(main_); }, kStepTimeoutMs));
    ASSERT_TRUE(e2e::PressButton(Button(2)));
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::IsEnabled(Button(8)) && e2e::IsEnabled(main_); }, kStepTimeoutMs));
    ASSERT_TRUE(e2e::PressButton(Button(8)));

    const std::string expected =
        "Liste des erreurs: \r\n\r\n\r\nbad\r\n---------------------------------\r\n"
        "---------------------------------\r\n\r\n\r\nListe des doublons: \r\n\r\nb.example\r\n";
    e2e::Window notepad = 0;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
            const std::vector<e2e::Window> windows = e2e::TopWindowsOfClass("Notepad");
            notepad = windows.empty() ? 0 : windows.front();
            return notepad != 0 && e2e::Text(e2e::ChildOfClass(notepad, "Edit")) == expected;
        },
        kStepTimeoutMs))
        << "Notepad does not show the report";
    EXPECT_EQ(ReadAll(report), expected);
    EXPECT_FALSE(std::filesystem::exists(Path("Rapport.txt")));
    std::filesystem::remove(report);
}
