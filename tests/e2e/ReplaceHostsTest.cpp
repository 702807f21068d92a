// End-to-end test of the replacement of the system hosts file, in a throwaway Wine prefix.

#include <gtest/gtest.h>

#include <share.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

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

    // Removes every backup, decoy and leftover beside the hosts file, so that each test starts from
    // the hosts file alone.
    void ClearHostsFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(EtcFolder())) {
            if (entry.path().filename().string().rfind("hosts.vornak-", 0) == 0) {
                std::filesystem::remove(entry.path());
            }
        }
    }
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

    std::string hosts_;
};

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
