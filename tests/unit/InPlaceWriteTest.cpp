// Tests of the recorded in-place write of the hosts file, of the repair of one that was cut short,
// and of the records that the repair must not act on.

#include "system/InPlaceWrite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/ReplacingFile.h"
#include "os/File.h"
#include "os/FileError.h"
#include "os/faults/Faults.h"
#include "system/HostsBackup.h"
#include "system/HostsReplacement.h"
#include "system/InPlaceJournal.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/KilledRun.h"
#include "tests/support/OwnFolder.h"
#include "tests/support/TempDir.h"

namespace {

using Names = std::set<std::string>;

constexpr size_t kBlock = size_t{1} << 16;  // what one write of the copy takes
const std::string kOldContent = "127.0.0.1 localhost\r\n";

std::string NewContent() {
    std::string content;
    for (int i = 0; content.size() < 3 * kBlock; ++i) {
        content += "0.0.0.0\thost" + std::to_string(i) + ".example\r\n";
    }
    return content;
}

// Where the files of an in-place write are below a folder: the system directory "sys" with the
// hosts file at its usual place, the user's backup folder "mine" with the backup of the old content
// and the new content, the program's own folder "data".
struct InPlacePaths {
    explicit InPlacePaths(const std::string& root)
        : root(root),
          systemDir(root + "/sys"),
          hosts(HostsPathFor(systemDir)),
          backups(root + "/mine/"),
          data(root + "/data/"),
          oldCopy(backups + "hosts.vornak-20261222-100000.bak"),
          newCopy(backups + StagedHostsName) {}

    // The machine that has these places.
    void Describe(FakeSystem& system) const {
        system.systemDir = systemDir;
        system.userBackupFolder = backups;
        system.userDataFolder = data;
    }
    std::string Record() const { return data + InPlaceRecordName; }

    std::string root, systemDir, hosts, backups, data, oldCopy, newCopy;
};

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The new content through the program's own writer, as the replace's write does.
void WriteThroughTemporary(const std::string& target, const std::string& bytes) {
    ReplacingFile file(target);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}

// A replace where no file can be made beside the hosts file, whose hosts file another program takes
// hold of while the new content is staged, so that the write in place cannot open it.
void ReplaceWhileAnotherProgramHoldsTheHostsFile(System& system, const InPlacePaths& at,
                                                 const std::string& content) {
    os::faults::RefuseNewFilesIn(os::FolderOf(at.hosts));
    ReplaceSystemHostsFile(system, at.hosts, [&](const std::string& target) {
        WriteThroughTemporary(target, content);
        if (target == at.newCopy) {
            os::faults::DenyWritesTo(at.hosts);
        }
    });
}

// The steps a killed run takes (see KilledRun): not a test of its own.
TEST(KilledRunChildInPlace, DISABLED_Steps) {
    const InPlacePaths at(KilledRunTarget());
    EventLog log;
    FakeSystem system(log);
    at.Describe(system);
    if (KilledRunStep() == "in-place write, ended once the new copy is gone") {
        os::faults::EndRunAfterRemoving(at.newCopy);
        WriteHostsInPlace(at.data, at.hosts, at.oldCopy, at.newCopy);
        FAIL() << "the new copy stayed";
    }
    if (KilledRunStep() == "repair, ended once the new copy is gone") {
        os::faults::EndRunAfterRemoving(at.newCopy);
        FinishInterruptedInPlaceWrite(system);
        FAIL() << "the new copy stayed";
    }
    if (KilledRunStep() == "replace refused in place, ended once the backup is gone") {
        os::faults::EndRunAfterRemoving(at.backups + HostsBackupName(system.stamp));
        EXPECT_THROW(ReplaceWhileAnotherProgramHoldsTheHostsFile(system, at, NewContent()), FileError);
        FAIL() << "the backup stayed";
    }
    GTEST_SKIP() << "not a step of this file: " << KilledRunStep();
}

struct Root {
    TempDir dir;
};

// The hosts file with its old content, the backup of it and the new content, the program's own
// folder, and a machine that has them.
struct InPlaceFiles : Root, InPlacePaths {
    OwnFolder own{data};
    EventLog log;
    FakeSystem system{log};
    const std::string newContent = NewContent();
    std::string torn;

    explicit InPlaceFiles(bool withCopies = true) : InPlacePaths(dir.Path().string()) {
        for (const char* folder : {"sys/drivers/etc", "mine", "data"}) {
            std::filesystem::create_directories(dir.Path() / folder);
        }
        Describe(system);
        WriteFile(hosts, kOldContent);
        if (withCopies) {
            WriteFile(oldCopy, kOldContent);
            WriteFile(newCopy, newContent);
        }
    }
    ~InPlaceFiles() { os::faults::Reset(); }

    // The disk fills after the first block of the write, so that the old content cannot be put
    // back either (its open cut the file again): the record stays. The hosts file is then made to
    // hold that first block, as a kill part way through the write leaves it.
    void CutShort() {
        os::faults::FailWritesAfter(kBlock);
        EXPECT_THROW(WriteHostsInPlace(data, hosts, oldCopy, newCopy), HostsRepairDue);
        os::faults::Reset();
        EXPECT_EQ(ReadBytes(hosts), "");
        torn = newContent.substr(0, kBlock);
        WriteFile(hosts, torn);
        EXPECT_TRUE(InPlaceWriteRecorded(data));
    }

    // The hosts file's last write time, set far in the past: a write of the file, even of the same
    // bytes, changes it.
    std::filesystem::file_time_type MarkHostsUntouched() const {
        const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
        std::filesystem::last_write_time(hosts, past);
        return std::filesystem::last_write_time(hosts);
    }
    bool HostsUntouchedSince(std::filesystem::file_time_type mark) const {
        return std::filesystem::last_write_time(hosts) == mark && ReadBytes(hosts) == kOldContent;
    }
};

struct InPlaceFixture : ::testing::Test, InPlaceFiles {};
// The same without the copies, which the replace makes.
struct ReplaceInPlaceFixture : ::testing::Test, InPlaceFiles {
    ReplaceInPlaceFixture() : InPlaceFiles(false) {}
};

TEST_F(InPlaceFixture, AWriteThatCompletesLeavesNoRecordAndNoNewCopy) {
    WriteHostsInPlace(data, hosts, oldCopy, newCopy);
    EXPECT_TRUE(ReadBytes(hosts) == newContent);
    EXPECT_FALSE(InPlaceWriteRecorded(data));
    EXPECT_EQ(dir.Names("mine"), Names{"hosts.vornak-20261222-100000.bak"});
}

// The write counts as done only once the hosts file is flushed to the disk: a flush that fails
// puts the old content back. (The new copy's flush comes first.)
TEST_F(InPlaceFixture, AWriteIsDoneOnlyOnceFlushed) {
    os::faults::FailNextFlushes(1, 1);
    EXPECT_THROW(WriteHostsInPlace(data, hosts, oldCopy, newCopy), FileError);
    os::faults::Reset();
    EXPECT_EQ(ReadBytes(hosts), kOldContent);
    EXPECT_FALSE(InPlaceWriteRecorded(data));
}

// The record is on the disk before the hosts file is touched: where its flush fails (a record in a
// folder the simulated faults reach), the hosts file is not written at all.
TEST_F(InPlaceFixture, TheRecordIsOnTheDiskBeforeTheHostsFileIsTouched) {
    const std::string journalFolder = root + "/journal/";
    std::filesystem::create_directories(journalFolder);
    const auto mark = MarkHostsUntouched();
    os::faults::FailNextFlushes(1, 1);  // the new copy's flush passes, the record's fails
    EXPECT_THROW(WriteHostsInPlace(journalFolder, hosts, oldCopy, newCopy), FileError);
    os::faults::Reset();
    EXPECT_TRUE(HostsUntouchedSince(mark));
    EXPECT_FALSE(InPlaceWriteRecorded(journalFolder));
}

// No record, no write: the hosts file is not touched when the record cannot be made, or when an
// earlier write is recorded still; nor is it backed up again then.
TEST_F(InPlaceFixture, NoWriteWithoutItsRecord) {
    EXPECT_THROW(WriteHostsInPlace(dir.File("missing") + "/", hosts, oldCopy, newCopy), FileError);
    EXPECT_EQ(ReadBytes(hosts), kOldContent);
    CutShort();
    EXPECT_THROW(WriteHostsInPlace(data, hosts, oldCopy, newCopy), FileError);
    EXPECT_EQ(ReadBytes(hosts), torn);
    EXPECT_THROW(ReplaceSystemHostsFile(system, hosts, [](const std::string&) { FAIL() << "written"; }),
                 FileError);
    EXPECT_EQ(ReadBytes(hosts), torn);
    EXPECT_EQ(dir.Names("mine"), (Names{"hosts.vornak-20261222-100000.bak", StagedHostsName}));
}

// A write that cannot open the hosts file (another program holds it) has not touched it: its
// record goes, and the new copy with it, and the failure is the write's own.
TEST_F(InPlaceFixture, AWriteThatCannotOpenTheHostsFileLeavesNoRecord) {
    const auto mark = MarkHostsUntouched();
    os::faults::DenyWritesTo(hosts);
    try {
        WriteHostsInPlace(data, hosts, oldCopy, newCopy);
        ADD_FAILURE() << "written";
    } catch (const HostsRepairDue&) {
        ADD_FAILURE() << "a repair is due for a file that was not touched";
    } catch (const FileError&) {
    }
    os::faults::Reset();
    EXPECT_TRUE(HostsUntouchedSince(mark));
    EXPECT_FALSE(InPlaceWriteRecorded(data));
    EXPECT_EQ(dir.Names("mine"), Names{"hosts.vornak-20261222-100000.bak"});
}

// A replace that fails before the write in place has touched the hosts file leaves it as it was,
// now and at every later start: the record goes, then the backup, which the hosts file holds.
TEST_F(ReplaceInPlaceFixture, AReplaceThatNeverTouchedTheHostsFileStaysFailed) {
    EXPECT_THROW(ReplaceWhileAnotherProgramHoldsTheHostsFile(system, *this, newContent), FileError);
    os::faults::Reset();
    EXPECT_EQ(ReadBytes(hosts), kOldContent);
    EXPECT_FALSE(InPlaceWriteRecorded(data));
    EXPECT_EQ(dir.Names("mine"), Names{});
    EXPECT_EQ(FinishInterruptedInPlaceWrite(system).what, InPlaceRecovery::NoneDue);
    EXPECT_EQ(ReadBytes(hosts), kOldContent);
}

// The record's removal comes before the backup's: a run ended at once after the backup went
// leaves no record that could apply the failed replace.
TEST_F(ReplaceInPlaceFixture, TheRecordGoesBeforeTheBackup) {
    ASSERT_TRUE(RunKilled("replace refused in place, ended once the backup is gone", root));
    EXPECT_FALSE(InPlaceWriteRecorded(data));
    EXPECT_EQ(FinishInterruptedInPlaceWrite(system).what, InPlaceRecovery::NoneDue);
    EXPECT_EQ(ReadBytes(hosts), kOldContent);
}

// Where the record cannot be made void on the disk, its removal is not sure to last: the record
// stays, with the backup it names, and without the new copy, so that a repair of the record as it
// may come back after a power loss can only put the old content back. As it reads now (voided in
// the cache), the repair drops it.
TEST_F(ReplaceInPlaceFixture, ARecordThatCannotBeVoidedKeepsTheBackup) {
    system.userDataFolder = root + "/journal/";  // a folder the simulated faults reach
    std::filesystem::create_directories(system.userDataFolder);
    os::faults::FailNextFlushes(1, 3);  // the backup's, the new copy's and the record's flushes pass
    EXPECT_THROW(ReplaceWhileAnotherProgramHoldsTheHostsFile(system, *this, newContent), FileError);
    os::faults::Reset();
    EXPECT_TRUE(InPlaceWriteRecorded(system.userDataFolder));
    EXPECT_EQ(dir.Names("mine"), Names{HostsBackupName(system.stamp)});
    EXPECT_EQ(FinishInterruptedInPlaceWrite(system).what, InPlaceRecovery::NoneDue);
    EXPECT_EQ(ReadBytes(hosts), kOldContent);
    EXPECT_EQ(dir.Names("mine"), Names{HostsBackupName(system.stamp)});
}

// The new copy goes only after the record, in the write and in its repair: a run ended at once
// after the new copy went leaves no record that would take the completed write for an interrupted
// one.
TEST_F(InPlaceFixture, TheNewCopyGoesOnlyAfterTheRecord) {
    ASSERT_TRUE(RunKilled("in-place write, ended once the new copy is gone", root));
    EXPECT_TRUE(ReadBytes(hosts) == newContent);
    EXPECT_FALSE(InPlaceWriteRecorded(data));
    EXPECT_EQ(FinishInterruptedInPlaceWrite(system).what, InPlaceRecovery::NoneDue);
    EXPECT_TRUE(ReadBytes(hosts) == newContent);

    WriteFile(hosts, kOldContent);
    WriteFile(newCopy, newContent);
    CutShort();
    ASSERT_TRUE(RunKilled("repair, ended once the new copy is gone", root));
    EXPECT_TRUE(ReadBytes(hosts) == newContent);
    EXPECT_FALSE(InPlaceWriteRecorded(data));
    EXPECT_EQ(FinishInterruptedInPlaceWrite(system).what, InPlaceRecovery::NoneDue);
}

TEST_F(InPlaceFixture, ATornWriteStaysRecordedForItsRepair) {
    CutShort();
    EXPECT_EQ(dir.Names("mine"), (Names{"hosts.vornak-20261222-100000.bak", StagedHostsName}));
}

struct Damage {
    const char* what;
    std::function<void(InPlaceFiles&)> apply;
    InPlaceRecovery outcome;
    bool recordStays;
};

void Truncate(const std::string& path, size_t size) { std::filesystem::resize_file(path, size); }

// What a repair does with what it finds: the new content when it reads whole (its size and checksum
// as recorded), else the old when that does; else nothing, and the record stays only while one of
// the copies might still be written later. The hosts file is written only while it holds a start
// of one of the copies (all of it, or nothing, included).
const Damage kDamages[] = {
    {"none", [](InPlaceFiles&) {}, InPlaceRecovery::Completed, false},
    {"the new copy cut short", [](InPlaceFiles& f) { Truncate(f.newCopy, 2 * kBlock); },
     InPlaceRecovery::OldPutBack, false},
    {"the new copy gone before the write had begun",
     [](InPlaceFiles& f) {
         std::filesystem::remove(f.newCopy);
         Truncate(f.hosts, 0);
     },
     InPlaceRecovery::OldPutBack, false},
    {"a repair that was cut short putting the old content back",
     [](InPlaceFiles& f) {
         Truncate(f.newCopy, 10);
         WriteFile(f.hosts, kOldContent.substr(0, 5));
     },
     InPlaceRecovery::OldPutBack, false},
    {"a power loss left zeros after the start of the new content",
     [](InPlaceFiles& f) { WriteFile(f.hosts, f.torn + std::string(100, '\0')); }, InPlaceRecovery::Completed,
     false},
    {"both copies cut short, the hosts file emptied",
     [](InPlaceFiles& f) {
         Truncate(f.newCopy, 10);
         Truncate(f.oldCopy, 10);
         Truncate(f.hosts, 0);
     },
     InPlaceRecovery::Unsettled, false},
    {"the hosts file cannot be written now", [](InPlaceFiles& f) { os::faults::DenyWritesTo(f.hosts); },
     InPlaceRecovery::Unsettled, true},
    {"the hosts file changed by someone else since",
     [](InPlaceFiles& f) { WriteFile(f.hosts, "10.0.0.1 intranet.example\r\n"); },
     InPlaceRecovery::ChangedSince, false},
    {"the new copy zeros: the torn hosts file is no start of a copy",
     [](InPlaceFiles& f) { WriteFile(f.newCopy, std::string(f.newContent.size(), '\0')); },
     InPlaceRecovery::ChangedSince, false},
};

TEST(InPlaceRepair, ARepairTakesTheCopyThatReadsWhole) {
    for (const Damage& damage : kDamages) {
        InPlaceFiles f;
        f.CutShort();
        damage.apply(f);
        const std::string hostsBefore = ReadBytes(f.hosts);
        const bool newCopyThere = std::filesystem::exists(f.newCopy);
        const InPlaceOutcome outcome = FinishInterruptedInPlaceWrite(f.system);
        EXPECT_EQ(outcome.what, damage.outcome) << damage.what;
        EXPECT_EQ(InPlaceWriteRecorded(f.data), damage.recordStays) << damage.what;
        switch (damage.outcome) {
            case InPlaceRecovery::Completed:
                EXPECT_TRUE(ReadBytes(f.hosts) == f.newContent) << damage.what;
                break;
            case InPlaceRecovery::OldPutBack:
                EXPECT_EQ(ReadBytes(f.hosts), kOldContent) << damage.what;
                break;
            default:
                EXPECT_EQ(outcome.folder, f.backups) << damage.what;
                EXPECT_TRUE(ReadBytes(f.hosts) == hostsBefore) << damage.what;
                break;
        }
        // The backup always stays; the new copy only while nothing was settled, and under a dated
        // name when the hosts file was changed since.
        EXPECT_TRUE(std::filesystem::exists(f.oldCopy)) << damage.what;
        EXPECT_EQ(std::filesystem::exists(f.newCopy), damage.outcome == InPlaceRecovery::Unsettled)
            << damage.what;
        EXPECT_EQ(std::filesystem::exists(f.backups + "hosts.vornak-new-20261222-100000.txt"),
                  damage.outcome == InPlaceRecovery::ChangedSince && newCopyThere)
            << damage.what;
        os::faults::Reset();
        if (damage.recordStays) {
            EXPECT_EQ(FinishInterruptedInPlaceWrite(f.system).what, InPlaceRecovery::Completed)
                << damage.what;
        }
        EXPECT_EQ(FinishInterruptedInPlaceWrite(f.system).what, InPlaceRecovery::NoneDue) << damage.what;
    }
}

// A record cut short while it was written came before any write of the hosts file, and one voided
// on the disk after the write: either asks for nothing and is set aside, and the hosts file stays
// as it is.
TEST_F(InPlaceFixture, ARecordCutShortOrVoidedIsSetAsideAndTheHostsFileLeftAlone) {
    CutShort();
    const std::string record = ReadBytes(Record());
    ASSERT_NE(record.find("\nend\n"), std::string::npos);
    WriteFile(hosts, kOldContent);
    const std::string voided = std::string(record.find('\n'), ' ') + record.substr(record.find('\n'));
    for (const std::string& text :
         {std::string(), record.substr(0, 10), record.substr(0, record.size() - 4), voided}) {
        WriteFile(Record(), text);
        const Names before = dir.Names("data");
        EXPECT_EQ(FinishInterruptedInPlaceWrite(system).what, InPlaceRecovery::NoneDue) << text;
        EXPECT_FALSE(InPlaceWriteRecorded(data)) << text;
        EXPECT_EQ(dir.Names("data").size(), before.size()) << text;
        EXPECT_EQ(ReadBytes(hosts), kOldContent) << text;
    }
    system.userDataFolder = "";
    EXPECT_EQ(FinishInterruptedInPlaceWrite(system).what, InPlaceRecovery::NoneDue);
}

// Every file, folder and link below the folder, by its path there: a file with what it holds, a
// link with where it points.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_symlink()) {
            entries[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            entries[name] = "<folder>";
        } else {
            entries[name] = ReadBytes(entry.path().string());
        }
    }
    return entries;
}

// A record written as the program writes one, naming what a program of the account chose.
void Forge(const InPlaceFiles& f, const std::string& hosts, const std::string& oldCopy,
           const std::string& newCopy) {
    std::filesystem::remove(f.Record());
    WriteInPlaceRecord(f.Record(),
                       InPlaceRecord{hosts, oldCopy, DigestOf(oldCopy), newCopy, DigestOf(newCopy)});
}

bool MakeLink(const std::string& target, const std::string& link) {
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    return !error;
}

struct Forgery {
    const char* what;
    std::function<bool(InPlaceFiles&)> forge;  // false where the platform cannot make it
};

// Records that name what the program's own write does not: a hosts file of any other name, copies
// of names or in places the program does not give them, a copy that is a link, and anything but a
// file under the record's name. Each after a torn write, with a user's notes beside.
const Forgery kForgeries[] = {
    {"hosts= names another file",
     [](InPlaceFiles& f) {
         Forge(f, f.root + "/victim.txt", f.oldCopy, f.newCopy);
         return true;
     }},
    {"new= names a user's file",
     [](InPlaceFiles& f) {
         Forge(f, f.hosts, f.oldCopy, f.root + "/notes.txt");
         return true;
     }},
    {"new= names a file of another name in the backup folder",
     [](InPlaceFiles& f) {
         WriteFile(f.backups + "notes.txt", "mine");
         Forge(f, f.hosts, f.oldCopy, f.backups + "notes.txt");
         return true;
     }},
    {"old= names a user's file",
     [](InPlaceFiles& f) {
         Forge(f, f.hosts, f.root + "/notes.txt", f.newCopy);
         return true;
     }},
    {"old= names no backup in the backup folder",
     [](InPlaceFiles& f) {
         WriteFile(f.backups + "old.bak", kOldContent);
         Forge(f, f.hosts, f.backups + "old.bak", f.newCopy);
         return true;
     }},
    {"the copies named in two places",
     [](InPlaceFiles& f) {
         const std::string beside = os::FolderOf(f.hosts) + "hosts.vornak-20261222-100000.bak";
         WriteFile(beside, kOldContent);
         Forge(f, f.hosts, beside, f.newCopy);
         return true;
     }},
    {"the new copy a link to a user's file",
     [](InPlaceFiles& f) {
         std::filesystem::remove(f.newCopy);
         return MakeLink(f.root + "/notes.txt", f.newCopy) && (Forge(f, f.hosts, f.oldCopy, f.newCopy), true);
     }},
    {"a folder under the record's name",
     [](InPlaceFiles& f) {
         std::filesystem::remove(f.Record());
         std::filesystem::create_directory(f.Record());
         return true;
     }},
    {"a link under the record's name",
     [](InPlaceFiles& f) {
         std::filesystem::rename(f.Record(), f.root + "/record.txt");
         return MakeLink(f.root + "/record.txt", f.Record());
     }},
};

// Such a record is set aside, silently: nothing is written or removed, and the record's name is
// free for the next replace.
TEST(InPlaceRepair, ARecordThatNamesWhatTheProgramDoesNotIsSetAside) {
    for (const Forgery& forgery : kForgeries) {
        InPlaceFiles f;
        f.CutShort();
        WriteFile(f.root + "/notes.txt", "the user's notes\r\n");
        WriteFile(f.root + "/victim.txt", "another file\r\n");
        if (!forgery.forge(f)) {
            continue;  // no links here
        }
        std::map<std::string, std::string> expected = Snapshot(f.root);
        const std::string record =
            std::filesystem::path(f.Record()).lexically_relative(f.root).generic_string();
        expected["data/hosts-in-place-set-aside-20261222-100000.txt"] = expected.at(record);
        expected.erase(record);
        EXPECT_EQ(FinishInterruptedInPlaceWrite(f.system).what, InPlaceRecovery::NoneDue) << forgery.what;
        EXPECT_EQ(Snapshot(f.root), expected) << forgery.what;
        EXPECT_FALSE(InPlaceWriteRecorded(f.data)) << forgery.what;
    }
}

// A run with rights that the account's own token lacks takes up a record only where that token
// may write the hosts file itself; otherwise it leaves every file as it is, sets the record aside
// and says where the copies are.
TEST(InPlaceRepair, AnElevatedRunTakesUpOnlyWhatTheAccountMayWriteItself) {
    struct Case {
        bool elevated;
        bool accountMayWrite;
        InPlaceRecovery outcome;
    };
    for (const Case c :
         {Case{false, false, InPlaceRecovery::Completed}, Case{true, true, InPlaceRecovery::Completed},
          Case{true, false, InPlaceRecovery::NotTakenUp}}) {
        InPlaceFiles f;
        f.CutShort();
        f.system.elevated = c.elevated;
        f.system.accountMayWrite = c.accountMayWrite;
        std::map<std::string, std::string> untouched = Snapshot(f.root);
        untouched["data/hosts-in-place-set-aside-20261222-100000.txt"] =
            untouched.at("data/hosts-in-place.txt");
        untouched.erase("data/hosts-in-place.txt");
        const InPlaceOutcome outcome = FinishInterruptedInPlaceWrite(f.system);
        EXPECT_EQ(outcome.what, c.outcome) << c.elevated << c.accountMayWrite;
        if (c.outcome == InPlaceRecovery::NotTakenUp) {
            EXPECT_EQ(outcome.folder, f.backups);
            EXPECT_EQ(Snapshot(f.root), untouched);
        }
        EXPECT_EQ(FinishInterruptedInPlaceWrite(f.system).what, InPlaceRecovery::NoneDue);
    }
}

// A hosts file that another program holds without sharing (a virus scanner) cannot be read now:
// nothing is decided, and the record stays for a later start. Only Windows has such holds.
TEST_F(InPlaceFixture, AHostsFileHeldByAnotherProgramWaitsForALaterStart) {
#ifndef _WIN32
    GTEST_SKIP() << "no hold keeps another process from reading here";
#else
    CutShort();
    {
        const std::optional<os::File> held = os::File::OpenIfUnused(hosts);
        ASSERT_TRUE(held);
        EXPECT_EQ(FinishInterruptedInPlaceWrite(system).what, InPlaceRecovery::Unsettled);
        EXPECT_TRUE(InPlaceWriteRecorded(data));
    }
    EXPECT_EQ(FinishInterruptedInPlaceWrite(system).what, InPlaceRecovery::Completed);
    EXPECT_TRUE(ReadBytes(hosts) == newContent);
#endif
}

// A record that a process holds belongs to a write under way: it is left alone.
TEST_F(InPlaceFixture, ARecordThatAProcessHoldsIsLeftAlone) {
    CutShort();
    {
        const std::optional<os::File> held = os::File::OpenIfUnused(Record());
        ASSERT_TRUE(held);
        EXPECT_EQ(FinishInterruptedInPlaceWrite(system).what, InPlaceRecovery::NoneDue);
        EXPECT_TRUE(InPlaceWriteRecorded(data));
        EXPECT_EQ(ReadBytes(hosts), torn);
    }
    EXPECT_EQ(FinishInterruptedInPlaceWrite(system).what, InPlaceRecovery::Completed);
}

}  // namespace
