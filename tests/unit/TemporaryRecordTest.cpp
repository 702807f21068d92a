// Tests of the records of temporary files: what a killed save leaves, and what a later save
// removes of it (only what the records prove the program's own).

#include "core/TemporaryRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "core/ReplacingFile.h"
#include "os/File.h"
#include "os/faults/Faults.h"
#include "tests/support/KilledRun.h"
#include "tests/support/OwnFolder.h"
#include "tests/support/TempDir.h"
#include "writers/NameWriters.h"

namespace {

using Names = std::set<std::string>;

constexpr size_t kBlock = size_t{1} << 16;

// The steps a killed run takes (see KilledRun): not a test of its own.
TEST(KilledRunChild, DISABLED_Steps) {
    const std::string target = KilledRunTarget();
    if (KilledRunStep() == "write") {
        // A save that has written part of its file.
        ReplacingFile file(target);
        const std::string block(kBlock, 'x');
        for (int i = 0; i < 3; ++i) {
            file.Write(block.data(), block.size());
        }
        EndAsKilled();
    }
    if (KilledRunStep() == "unproven") {
        // Killed between making the temporary and writing its stamp into the record.
        TemporaryRecord record = TemporaryRecord::Begin();
        record.Name(target);
        const std::optional<os::File> made = os::File::CreateNew(target);
        EndAsKilled();
    }
    GTEST_SKIP() << "not a step of this file: " << KilledRunStep();
}

// Saves go to "out" (and "elsewhere"); the program's own folder is "own".
struct Records : ::testing::Test {
    TempDir dir;
    OwnFolder own{dir.File("own") + "/"};

    Records() {
        for (const char* folder : {"own", "out", "elsewhere"}) {
            std::filesystem::create_directories(dir.Path() / folder);
        }
    }
    std::string Out(const std::string& name) const { return dir.File("out") + "/" + name; }
    std::string Elsewhere(const std::string& name) const { return dir.File("elsewhere") + "/" + name; }
    Names OutNames() const { return dir.Names("out"); }

    // The one temporary that a save of "target.txt" into the folder left when it was killed.
    std::string KilledSave(const std::string& folder) {
        const Names before = dir.Names(folder);
        EXPECT_TRUE(RunKilled("write", dir.File(folder) + "/target.txt"));
        for (const std::string& name : dir.Names(folder)) {
            if (before.count(name) == 0) {
                EXPECT_EQ(name.substr(0, 3), "~vk");
                EXPECT_EQ(std::filesystem::file_size(dir.Path() / folder / name), 3 * kBlock);
                return name;
            }
        }
        ADD_FAILURE() << "the killed save left nothing";
        return std::string();
    }
    void Save(const std::string& target) const {
        WorkingData data;
        data.BlockList.Add("a.example", "", "0.0.0.0");
        ExportDomainsFromList(data, target);
    }
};

// Debris of a killed save stays what it is, one temporary, until the next save into that folder
// removes it with its record.
TEST_F(Records, TheTemporaryOfAKilledSaveGoesWithTheNextSaveThere) {
    const std::string left = KilledSave("out");
    EXPECT_EQ(OutNames(), Names{left});
    EXPECT_EQ(own.TemporaryRecords(), 1u);
    Save(Out("other.txt"));
    EXPECT_EQ(OutNames(), Names{"other.txt"});
    EXPECT_EQ(own.TemporaryRecords(), 0u);
}

// A kill between making the temporary and proving it in the record leaves that one file, which no
// save removes, as nothing proves it the program's.
TEST_F(Records, AKillBeforeTheProofLeavesThatOneFileForGood) {
    ASSERT_TRUE(RunKilled("unproven", Out("~vkabc")));
    EXPECT_EQ(OutNames(), Names{"~vkabc"});
    Save(Out("other.txt"));
    Save(Out("third.txt"));
    EXPECT_EQ(OutNames(), (Names{"~vkabc", "other.txt", "third.txt"}));
    EXPECT_EQ(own.TemporaryRecords(), 0u);
}

// The name is no proof: a file the user makes later under the temporary's name is another file,
// with another creation stamp, and stays. (Windows gives a file made under a name removed less than
// 15 seconds before the creation time of the removed one; see docs/file-safety.md.)
TEST_F(Records, AFileMadeLaterUnderTheTemporarysNameStays) {
    const std::string left = KilledSave("out");
    std::filesystem::remove(Out(left));
    dir.Write("out/" + left, "mine");
    Save(Out("other.txt"));
    EXPECT_EQ(OutNames(), (Names{left, "other.txt"}));
    EXPECT_EQ(ReadBytes(Out(left)), "mine");
    EXPECT_EQ(own.TemporaryRecords(), 0u);
}

// A temporary that another program holds open (a virus scanner, a backup) stays with its record,
// and goes with the first save after it was let go.
TEST_F(Records, ATemporaryHeldByAnotherProgramStaysUntilLetGo) {
    const std::string left = KilledSave("out");
    std::optional<os::File> held = os::File::OpenIfUnused(Out(left));
    ASSERT_TRUE(held);
    Save(Out("other.txt"));
    EXPECT_EQ(OutNames(), (Names{left, "other.txt"}));
    EXPECT_EQ(own.TemporaryRecords(), 1u);
    held.reset();
    Save(Out("other.txt"));
    EXPECT_EQ(OutNames(), Names{"other.txt"});
    EXPECT_EQ(own.TemporaryRecords(), 0u);
}

// A save removes only what the records prove in its own folder; another folder's debris waits for
// a save there.
TEST_F(Records, TheRecordsOfAnotherFolderWaitForASaveThere) {
    const std::string left = KilledSave("elsewhere");
    Save(Out("other.txt"));
    EXPECT_EQ(dir.Names("elsewhere"), Names{left});
    EXPECT_EQ(own.TemporaryRecords(), 1u);
    Save(Elsewhere("other.txt"));
    EXPECT_EQ(dir.Names("elsewhere"), Names{"other.txt"});
    EXPECT_EQ(own.TemporaryRecords(), 0u);
}

// The temporary of a save still running (here or in another process) is never touched: its record
// is held open.
TEST_F(Records, ASaveStillRunningKeepsItsTemporary) {
    ReplacingFile running(Out("a.txt"));
    running.Write("a", 1);
    Save(Out("b.txt"));
    EXPECT_EQ(OutNames().size(), 2u);
    EXPECT_EQ(own.TemporaryRecords(), 1u);
    running.Commit();
    EXPECT_EQ(OutNames(), (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(own.TemporaryRecords(), 0u);
}

// A record lives exactly as long as its temporary: every way a temporary ends takes its record.
TEST_F(Records, EveryWayOutTakesTheRecord) {
    const std::function<void(ReplacingFile&)> endings[] = {
        [](ReplacingFile& file) { file.Commit(); },
        [&](ReplacingFile& file) { file = ReplacingFile::InFolder(Out("")); },
        [&](ReplacingFile& file) { EXPECT_TRUE(file.CommitAsNew(Out("new.bak"))); },
        [&](ReplacingFile& file) {
            os::faults::FailWritesAfter(0);
            EXPECT_THROW(file.Write("b", 1), FileError);
            os::faults::Reset();
        },
        [&](ReplacingFile& file) {
            os::faults::FailNextReplaces(2, true);
            EXPECT_THROW(file.Commit(), TargetMovedAside);
            os::faults::Reset();
        },
    };
    for (const auto& end : endings) {
        dir.Write("out/a.txt", "old");
        {
            ReplacingFile file(Out("a.txt"));
            file.Write("a", 1);
            EXPECT_EQ(own.TemporaryRecords(), 1u);
            end(file);
            EXPECT_EQ(own.TemporaryRecords(), file.IsOpen() ? 1u : 0u);
        }
        EXPECT_EQ(own.TemporaryRecords(), 0u);
    }
}

// A record as any program of the account can write one: a creation stamp and a path.
void ForgeRecord(const OwnFolder& own, const std::string& name, const std::string& path) {
    std::string stamp;
    try {
        stamp = os::File::OpenRead(path).CreationStamp();
    } catch (const FileError&) {
        stamp = os::File::OpenRead(own.Path() + "stamped.txt").CreationStamp();  // a folder, a link
    }
    stamp.resize(40, ' ');
    std::filesystem::create_directories(own.Path() + "temporaries");
    std::ofstream(own.Path() + "temporaries/" + name, std::ios::binary) << stamp << "\n" << path << "\n";
}

// A record counts only for a file the program would make: a temporary's name of its own form,
// directly in the folder saved into, a regular file. Any other record goes and its file stays; one
// of the program's form for another folder waits for a save there.
TEST_F(Records, ARecordCountsOnlyForATemporaryOfTheProgramsOwnForm) {
    dir.Write("own/stamped.txt", "");
    dir.Write("out/notes.txt", "mine");
    dir.Write("out/~VKAB4", "mine");
    dir.Write("elsewhere/~vkab3", "left by a killed save");
    std::filesystem::create_directory(dir.Path() / "out" / "~vkab1");
    std::error_code noLinks;
    std::filesystem::create_symlink(Out("notes.txt"), Out("~vkab2"), noLinks);
    ForgeRecord(own, "r00000001.txt", Out("notes.txt"));
    ForgeRecord(own, "r00000002.txt", dir.File("out") + "/sub/../notes.txt");
    ForgeRecord(own, "r00000003.txt", Out("~vkab1"));
    ForgeRecord(own, "r00000004.txt", Out("~vkab2"));
    ForgeRecord(own, "r00000005.txt", Elsewhere("~vkab3"));
    ForgeRecord(own, "r00000006.txt", Out("~VKAB4"));
    Names expected = OutNames();
    Save(Out("other.txt"));
    expected.insert("other.txt");
    EXPECT_EQ(OutNames(), expected);
    EXPECT_EQ(ReadBytes(Out("notes.txt")), "mine");
    EXPECT_EQ(own.TemporaryRecords(), 1u);
    Save(Elsewhere("other.txt"));
    EXPECT_EQ(dir.Names("elsewhere"), Names{"other.txt"});
    EXPECT_EQ(own.TemporaryRecords(), 0u);
}

// Without a folder of its own the program records nothing and saves all the same.
TEST_F(Records, WithoutAFolderOfItsOwnSavesGoOn) {
    OwnFolder none(dir.File("missing") + "/");
    Save(Out("target.txt"));
    EXPECT_EQ(OutNames(), Names{"target.txt"});
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
}

}  // namespace
