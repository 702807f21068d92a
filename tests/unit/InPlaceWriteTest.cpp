// Tests of the recorded in-place write of the hosts file, and of the repair of one that was cut
// short.

#include "system/InPlaceWrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "os/File.h"
#include "os/FileError.h"
#include "os/faults/Faults.h"
#include "system/HostsReplacement.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/OwnFolder.h"
#include "tests/support/TempDir.h"

namespace {

using Names = std::set<std::string>;

constexpr size_t kBlock = size_t{1} << 16;  // what one write of the copy takes

// The hosts file in "etc", the backup of its old content and the new content in "mine", the
// program's own folder in "data".
struct InPlaceFiles {
    TempDir dir;
    OwnFolder own{(dir.Path() / "data").string() + "/"};
    std::string hosts, oldCopy, newCopy;
    const std::string oldContent = "127.0.0.1 localhost\r\n";
    const std::string newContent = NewContent();

    InPlaceFiles() {
        for (const char* folder : {"etc", "mine", "data"}) {
            std::filesystem::create_directories(dir.Path() / folder);
        }
        hosts = dir.Write("etc/hosts", oldContent);
        oldCopy = dir.Write("mine/hosts.vornak-20261222-100000.bak", oldContent);
        newCopy = dir.Write("mine/" + std::string(StagedHostsName), newContent);
    }
    ~InPlaceFiles() { os::faults::Reset(); }

    static std::string NewContent() {
        std::string content;
        for (int i = 0; content.size() < 3 * kBlock; ++i) {
            content += "0.0.0.0\thost" + std::to_string(i) + ".example\r\n";
        }
        return content;
    }

    // The disk fills after the first block of the write, so that the old content cannot be put
    // back either: the hosts file is torn, and the record stays, as a kill part way leaves them.
    void CutShort() {
        os::faults::FailWritesAfter(kBlock);
        EXPECT_THROW(WriteHostsInPlace(own.Path(), hosts, oldCopy, newCopy), FileError);
        os::faults::Reset();
        torn = ReadBytes(hosts);
        EXPECT_NE(torn, oldContent);
        EXPECT_NE(torn, newContent);
        EXPECT_TRUE(InPlaceWriteRecorded(own.Path()));
    }
    std::string torn;
    std::string Record() const { return own.Path() + InPlaceRecordName; }
};

struct InPlaceFixture : ::testing::Test, InPlaceFiles {};

TEST_F(InPlaceFixture, AWriteThatCompletesLeavesNoRecordAndNoNewCopy) {
    WriteHostsInPlace(own.Path(), hosts, oldCopy, newCopy);
    EXPECT_EQ(ReadBytes(hosts), newContent);
    EXPECT_FALSE(InPlaceWriteRecorded(own.Path()));
    EXPECT_EQ(dir.Names("mine"), Names{"hosts.vornak-20261222-100000.bak"});
}

// The write counts as done only once the hosts file is flushed to the disk: a flush that fails
// puts the old content back.
TEST_F(InPlaceFixture, AWriteIsDoneOnlyOnceFlushed) {
    os::faults::FailNextFlushes(1);
    EXPECT_THROW(WriteHostsInPlace(own.Path(), hosts, oldCopy, newCopy), FileError);
    os::faults::Reset();
    EXPECT_EQ(ReadBytes(hosts), oldContent);
    EXPECT_FALSE(InPlaceWriteRecorded(own.Path()));
}

// No record, no write: the hosts file is not touched when the record cannot be made, or when an
// earlier write is recorded still; nor is it backed up again then.
TEST_F(InPlaceFixture, NoWriteWithoutItsRecord) {
    EXPECT_THROW(WriteHostsInPlace(dir.File("missing") + "/", hosts, oldCopy, newCopy), FileError);
    EXPECT_EQ(ReadBytes(hosts), oldContent);
    CutShort();
    EXPECT_THROW(WriteHostsInPlace(own.Path(), hosts, oldCopy, newCopy), FileError);
    EXPECT_EQ(ReadBytes(hosts), torn);

    EventLog log;
    FakeSystem system(log);
    system.userDataFolder = own.Path();
    EXPECT_THROW(ReplaceSystemHostsFile(system, hosts, [](const std::string&) { FAIL() << "written"; }),
                 FileError);
    EXPECT_EQ(ReadBytes(hosts), torn);
    EXPECT_EQ(dir.Names("etc"), Names{"hosts"});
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
// the copies might still be written later.
const Damage kDamages[] = {
    {"none", [](InPlaceFiles&) {}, InPlaceRecovery::Completed, false},
    {"the new copy cut short", [](InPlaceFiles& f) { Truncate(f.newCopy, 2 * kBlock); },
     InPlaceRecovery::OldPutBack, false},
    {"the new copy zeros after a power loss",
     [](InPlaceFiles& f) {
         f.dir.Write("mine/" + std::string(StagedHostsName), std::string(f.newContent.size(), '\0'));
     },
     InPlaceRecovery::OldPutBack, false},
    {"the new copy gone", [](InPlaceFiles& f) { std::filesystem::remove(f.newCopy); },
     InPlaceRecovery::OldPutBack, false},
    {"both copies cut short",
     [](InPlaceFiles& f) {
         Truncate(f.newCopy, 10);
         Truncate(f.oldCopy, 10);
     },
     InPlaceRecovery::Unsettled, false},
    {"the hosts file cannot be written",
     [](InPlaceFiles& f) {
         std::filesystem::remove(f.hosts);
         std::filesystem::create_directory(f.hosts);
     },
     InPlaceRecovery::Unsettled, true},
};

TEST_F(InPlaceFixture, ARepairTakesTheCopyThatReadsWhole) {
    for (const Damage& damage : kDamages) {
        InPlaceFiles f;
        f.CutShort();
        damage.apply(f);
        const InPlaceOutcome outcome = FinishInterruptedInPlaceWrite(f.own.Path());
        EXPECT_EQ(outcome.what, damage.outcome) << damage.what;
        EXPECT_EQ(InPlaceWriteRecorded(f.own.Path()), damage.recordStays) << damage.what;
        switch (damage.outcome) {
            case InPlaceRecovery::Completed:
                EXPECT_TRUE(ReadBytes(f.hosts) == f.newContent) << damage.what;
                break;
            case InPlaceRecovery::OldPutBack:
                EXPECT_EQ(ReadBytes(f.hosts), f.oldContent) << damage.what;
                break;
            default:
                EXPECT_EQ(outcome.folder, os::FolderOf(f.newCopy)) << damage.what;
                EXPECT_TRUE(std::filesystem::is_directory(f.hosts) || ReadBytes(f.hosts) == f.torn)
                    << damage.what;
                break;
        }
        // The backup always stays; the new copy only while nothing was settled.
        EXPECT_TRUE(std::filesystem::exists(f.oldCopy)) << damage.what;
        if (damage.outcome != InPlaceRecovery::Unsettled) {
            EXPECT_FALSE(std::filesystem::exists(f.newCopy)) << damage.what;
            EXPECT_EQ(FinishInterruptedInPlaceWrite(f.own.Path()).what, InPlaceRecovery::NoneDue)
                << damage.what;
        }
    }
}

// A record cut short while it was written came before any write of the hosts file: it goes, and
// the hosts file stays as it is.
TEST_F(InPlaceFixture, ARecordCutShortIsDroppedAndTheHostsFileLeftAlone) {
    CutShort();
    const std::string record = ReadBytes(Record());
    ASSERT_NE(record.find("\nend\n"), std::string::npos);
    dir.Write("etc/hosts", oldContent);
    for (const size_t length : {size_t{0}, size_t{10}, record.size() - 4}) {
        std::ofstream(Record(), std::ios::binary) << record.substr(0, length);
        EXPECT_EQ(FinishInterruptedInPlaceWrite(own.Path()).what, InPlaceRecovery::NoneDue) << length;
        EXPECT_FALSE(InPlaceWriteRecorded(own.Path())) << length;
        EXPECT_EQ(ReadBytes(hosts), oldContent) << length;
    }
    EXPECT_EQ(FinishInterruptedInPlaceWrite("").what, InPlaceRecovery::NoneDue);
}

}  // namespace
