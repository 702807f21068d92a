// The replacement of the hosts file by an account that may write the file but not make files in
// its folder, so that the file is written in place: a kill part way through that write, and the
// next start that completes it (from the domain array and from the lists); a write in place that
// cannot open the file, which stays failed.
// Run by tests/e2e/run-as-user.sh.

#include <gtest/gtest.h>

#include <share.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/e2e/AsUser.h"
#include "tests/e2e/ForgedRecords.h"

namespace {

const char* const kOldHosts = "127.0.0.1 localhost\r\n";
constexpr int kNames = 2000000;

class AsUserReplace : public AsUserTest {
protected:
    void BeforeStart() override {
        e2e::MakeNormal(SystemHostsFile().string());
        std::ofstream(SystemHostsFile(), std::ios::binary) << kOldHosts;
        ClearOwnFolder();
        HostsFolderNotWritable();
    }
    void TearDown() override {
        AsUserTest::TearDown();
        if (!e2e::Environment("VORNAK_FIXTURES").empty()) {  // not where the test was skipped
            e2e::MakeNormal(SystemHostsFile().string());
            std::ofstream(SystemHostsFile(), std::ios::binary) << kOldHosts;
            ClearOwnFolder();
        }
    }

    // The program's own folder in the account's profile, and what it holds there.
    static std::filesystem::path OwnFolder() { return forged::OwnFolder(); }
    static std::filesystem::path Record() { return forged::InPlaceRecord(); }
    static std::filesystem::path NewCopy() { return OwnFolder() / "backups" / "hosts.vornak-new.txt"; }
    static void ClearOwnFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(OwnFolder(), ignored);
    }
    static uintmax_t SizeOf(const std::filesystem::path& path) {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(path, error);
        return error ? 0 : size;
    }

    // A domain array of kNames names, loaded and sorted, so that the write in place takes a while.
    void LoadAndSortManyNames() {
        {
            std::ofstream list(Path("names.txt"), std::ios::binary);
            for (int i = 0; i < kNames; ++i) {
                list << "host" << i << ".example\r\n";
            }
        }
        LoadAndSortList(Path("names.txt").string());
    }

    // "Remplacer le fichier hosts" with them, up to the write.
    void ReplaceWithManyNames() {
        LoadAndSortManyNames();
        ASSERT_TRUE(e2e::PressButton(Button(4)));
        AnswerOptions({}, {true, true, false});
        AnswerMessage("Confirmation", "Voulez vous vraiment remplacer le ficher hosts ?", 1);
    }

    // The write in place is under way once it is recorded and the hosts file holds more than its
    // old content and less than the new: then the program is killed. The next start completes the
    // write from the kept new content, says so, and leaves nothing of the write behind.
    void KillPartWayAndStartAgain() {
        const auto beingWritten = [&] {
            const uintmax_t hosts = SizeOf(SystemHostsFile());
            return std::filesystem::exists(Record()) && hosts > std::string(kOldHosts).size() &&
                   hosts < SizeOf(NewCopy());
        };
        bool caught = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepTimeoutMs);
        while (!caught && std::chrono::steady_clock::now() < deadline && program_->Running()) {
            caught = beingWritten();  // no pause: the write lasts a fraction of a second
        }
        ASSERT_TRUE(caught) << "the write in place was not seen under way";
        ASSERT_TRUE(program_->Kill());
        const uintmax_t torn = SizeOf(SystemHostsFile());
        const std::string expected = ReadAll(NewCopy());
        ASSERT_GT(torn, std::string(kOldHosts).size());
        ASSERT_LT(torn, expected.size()) << "the write had ended before the kill";

        program_.emplace(e2e::Program::Start((folder_ / "Vornak.exe").string(), "", folder_.string()));
        AnswerMessage("Vornak",
                      "Le dernier remplacement du fichier hosts a ete interrompu; il a ete termine.");
        main_ = e2e::WaitForTopWindow(program_->Id(), "Vornak", kStartTimeoutMs, window_classes::Form1);
        ASSERT_NE(main_, 0u);
        EXPECT_EQ(SizeOf(SystemHostsFile()), expected.size());
        EXPECT_TRUE(ReadAll(SystemHostsFile()) == expected);
        EXPECT_FALSE(std::filesystem::exists(Record()));
        EXPECT_FALSE(std::filesystem::exists(NewCopy()));
        EXPECT_NE(expected.find("\r\n# Entry Count: 2000000 * 2 with www.\r\n"), std::string::npos);
    }
};

// A replace whose write in place is killed part way is completed at the next start.
TEST_F(AsUserReplace, AWriteInPlaceKilledPartWayIsCompletedAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(ReplaceWithManyNames());
    KillPartWayAndStartAgain();
}

// The same from the lists, through "Remplacer le fichier hosts par les listes...".
TEST_F(AsUserReplace, AWriteInPlaceFromTheListsKilledPartWayIsCompletedAtTheNextStart) {
    {
        std::ofstream hosts(Path("hosts.txt"), std::ios::binary);
        for (int i = 0; i < kNames; ++i) {
            hosts << "0.0.0.0 host" << i << ".example\r\n";
        }
    }
    OpenHostsFile(Path("hosts.txt").string());
    e2e::PostCommand(main_, ids::RemplacerHosts);
    AnswerOptions({}, {true, true, false});
    AnswerMessage("Confirmation", "Voulez vous vraiment remplacer le ficher hosts ?", 1);
    KillPartWayAndStartAgain();
}

// While the new content is staged, another program opens the hosts file for reading with read
// sharing only and keeps it until the failure shows: the write in place cannot open it. The hosts
// file stays as it was, at this start and the next, and nothing of the write is left.
TEST_F(AsUserReplace, AReplaceThatFailsInPlaceStaysFailedAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(ReplaceWithManyNames());
    // The backup is made first; the new content is staged beside it after.
    const auto backedUp = [&] {
        std::error_code none;
        for (const auto& entry : std::filesystem::directory_iterator(OwnFolder() / "backups", none)) {
            if (entry.path().extension() == ".bak") {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(e2e::WaitUntil(backedUp, kStepTimeoutMs)) << "no backup was made";
    FILE* held = _fsopen(SystemHostsFile().string().c_str(), "rb", _SH_DENYWR);
    ASSERT_NE(held, nullptr) << "the hosts file is being written already";
    ASSERT_FALSE(std::filesystem::exists(Record())) << "the write in place had begun before the hold";
    AnswerMessage("Vornak", "Echec! le fichier n'a pas pu etre enregistre.", 1, "critical");
    std::fclose(held);
    EXPECT_EQ(ReadAll(SystemHostsFile()), kOldHosts);
    EXPECT_FALSE(std::filesystem::exists(Record()));
    EXPECT_FALSE(std::filesystem::exists(NewCopy()));

    Restart(folder_);
    EXPECT_EQ(e2e::WaitForDialog(program_->Id(), "Vornak", 2000), 0u) << "a message at the start";
    EXPECT_EQ(ReadAll(SystemHostsFile()), kOldHosts);
}

// Wine gives every process a full token with a limited twin, so the program counts as elevated
// here, and both tokens may write what the account's Unix rights let it write. Where the account
// may not write the hosts file, an interrupted replace recorded in the profile is not taken up: the
// start says so once, with the critical icon, and leaves the hosts file and both copies alone.
TEST_F(AsUserReplace, AnInterruptedReplaceTheAccountMayNotWriteIsNotTakenUp) {
    std::filesystem::create_directories(OwnFolder() / "backups");
    const std::string backup = (OwnFolder() / "backups" / "hosts.vornak-20200101-000000.bak").string();
    std::ofstream(backup, std::ios::binary) << kOldHosts;
    std::ofstream(NewCopy(), std::ios::binary) << "0.0.0.0\tads.example\r\n";
    { std::ofstream(SystemHostsFile(), std::ios::binary | std::ios::trunc); }  // cut to length 0
    forged::WriteInPlaceRecord(SystemHostsFile().string(), backup, NewCopy().string());
    HostsFileNotWritable();
    e2e::PostClose(main_);
    ASSERT_TRUE(program_->WaitForExit(kExitTimeoutMs));
    program_.emplace(e2e::Program::Start((folder_ / "Vornak.exe").string(), "", folder_.string()));
    AnswerMessage(
        "Vornak",
        "Le dernier remplacement du fichier hosts a ete interrompu; Vornak, lance en tant "
        "qu'administrateur, ne l'a pas repris. L'ancien et le nouveau fichier hosts sont dans le dossier " +
            (OwnFolder() / "backups").string() + "\\",
        1, "critical");
    main_ = e2e::WaitForTopWindow(program_->Id(), "Vornak", kStartTimeoutMs, window_classes::Form1);
    ASSERT_NE(main_, 0u);
    EXPECT_EQ(ReadAll(SystemHostsFile()), "");
    EXPECT_EQ(ReadAll(backup), kOldHosts);
    EXPECT_EQ(ReadAll(NewCopy()), "0.0.0.0\tads.example\r\n");
    EXPECT_FALSE(std::filesystem::exists(Record()));
}

}  // namespace
