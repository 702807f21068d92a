// What happens to a file when writing it fails: the disk fills, the replace step fails, another
// program holds the target, the target is read-only. In every case the old content stays, no file
// is left open and no temporary file is left behind; and what earlier, killed runs left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <thread>

#include "core/ReplacingFile.h"
#include "core/TextFile.h"
#include "os/File.h"
#include "os/FileError.h"
#include "os/faults/Faults.h"
#include "processing/Report.h"
#include "tests/support/TempDir.h"
#include "writers/HostsWriter.h"
#include "writers/NameWriters.h"

#ifdef _WIN32
#include <share.h>
#else
#include <unistd.h>
#endif

namespace {

using Writer = std::function<void(const WorkingData&, const std::string&)>;

struct WriterCase {
    const char* name;
    Writer write;
};

void PrintTo(const WriterCase& c, std::ostream* out) { *out << c.name; }

WorkingData BigData() {
    WorkingData data;
    data.DomainArray.Set(0, "a0.example");
    for (int i = 1; i < 20000; ++i) {
        const std::string name = "host" + std::to_string(i) + ".example";
        data.BlockList.Add(name, "", "0.0.0.0");
        data.DomainArray.Append(name);
        data.ErrorArray.Append(name);
    }
    return data;
}

const WriterCase kWriters[] = {
    {"HostsFromLists",
     [](const WorkingData& d, const std::string& p) {
         WriteHostsFromLists(d, p, true, "0.0.0.0", "now", false);
     }},
    {"HostsFromArray",
     [](const WorkingData& d, const std::string& p) {
         WriteHostsFromArray(p, d.DomainArray, true, "0.0.0.0", "now", false);
     }},
    {"ExportNames", [](const WorkingData& d, const std::string& p) { ExportDomainsFromList(d, p); }},
    {"ArrayNames",
     [](const WorkingData& d, const std::string& p) {
         OutputTextFile file = OpenForOutput(p);
         WriteDomainNameLines(file, d.DomainArray);
     }},
    {"Report",
     [](const WorkingData& d, const std::string& p) { WriteReport(p, d.ErrorArray, d.DuplicateArray); }},
};

size_t FilesIn(const TempDir& dir) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                             std::filesystem::directory_iterator()));
}

class WriteFaults : public ::testing::TestWithParam<WriterCase> {
protected:
    void TearDown() override { os::faults::Reset(); }
};

struct Fault {
    const char* what;
    std::function<void()> plant;
};

// The disk fills in a write (with no room at all, a little, or most of what is needed), at the
// close of the new file, or the new file cannot take the old one's place.
const Fault kFaults[] = {
    {"disk full at once", [] { os::faults::FailWritesAfter(0); }},
    {"disk full after 100 bytes", [] { os::faults::FailWritesAfter(100); }},
    {"disk full after 300000 bytes", [] { os::faults::FailWritesAfter(300000); }},
    {"disk full at the close", [] { os::faults::FailCloseAfter(0); }},
    {"the replace step fails", [] { os::faults::FailNextReplaces(1, false); }},
};

TEST_P(WriteFaults, AFailedWriteLeavesTheOldFileAndNothingElse) {
    TempDir dir;
    const WorkingData data = BigData();
    const std::string path = dir.Write("target.txt", "old content\r\n");
    for (const Fault& fault : kFaults) {
        fault.plant();
        EXPECT_THROW(GetParam().write(data, path), FileError) << fault.what;
        os::faults::Reset();
        EXPECT_EQ(ReadBytes(path), "old content\r\n") << fault.what;
        EXPECT_EQ(FilesIn(dir), 1u) << fault.what << ": a temporary file was left behind";
    }
    // Nothing stayed open: the file can be written again at once.
    GetParam().write(data, path);
    EXPECT_NE(ReadBytes(path), "old content\r\n");
    EXPECT_EQ(FilesIn(dir), 1u);
}

INSTANTIATE_TEST_SUITE_P(EachWriter, WriteFaults, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<WriterCase>& info) { return info.param.name; });

std::string NamesWritten() { return "a.example\r\n"; }

WorkingData OneName() {
    WorkingData data;
    data.BlockList.Add("a.example", "", "0.0.0.0");
    return data;
}

// The platform's replace can fail after it moved the old file aside: the new file, the only
// complete copy of the new content, then takes its place, and the old one goes as in a replace
// that succeeds. When even that fails, both stay: the error names the old one, and the new one is
// kept under a name of its own that no later write removes.
TEST(WriteFaultsInTheReplaceStep, TheOnlyCompleteCopiesAreNeverRemoved) {
    TempDir dir;
    const std::string path = dir.Write("target.txt", "old\r\n");
    os::faults::FailNextReplaces(1, true);
    ExportDomainsFromList(OneName(), path);
    EXPECT_EQ(ReadBytes(path), NamesWritten());
    EXPECT_EQ(dir.Names(), std::set<std::string>{"target.txt"});

    dir.Write("target.txt", "old\r\n");
    os::faults::FailNextReplaces(2, true);
    std::string aside;
    try {
        ExportDomainsFromList(OneName(), path);
        ADD_FAILURE() << "the save succeeded";
    } catch (const TargetMovedAside& error) {
        aside = error.Aside();
    }
    os::faults::Reset();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(os::FolderOf(aside), dir.File(""));
    EXPECT_EQ(ReadBytes(aside), "old\r\n");
    const std::set<std::string> left = dir.Names();
    ASSERT_EQ(left.size(), 2u);
    for (const std::string& name : left) {
        if (dir.File(name) != aside) {
            EXPECT_EQ(name.substr(0, 3), "~vn");
            EXPECT_EQ(ReadBytes(dir.File(name)), NamesWritten());
        }
    }

    ExportDomainsFromList(OneName(), dir.File("other.txt"));
    std::set<std::string> expected = left;
    expected.insert("other.txt");
    EXPECT_EQ(dir.Names(), expected);
}

// A new file that is to take a free name never replaces a file that holds it meanwhile.
TEST(WriteFaultsInTheReplaceStep, ANewNameNeverReplacesAFile) {
    TempDir dir;
    ReplacingFile file = ReplacingFile::InFolder(dir.File(""));
    file.Write("new", 3);
    const std::string taken = dir.Write("taken.bak", "mine");
    EXPECT_FALSE(file.CommitAsNew(taken));
    EXPECT_EQ(ReadBytes(taken), "mine");
    EXPECT_TRUE(file.CommitAsNew(dir.File("free.bak")));
    EXPECT_EQ(ReadBytes(dir.File("free.bak")), "new");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"free.bak", "taken.bak"}));
}

// A write removes no file for its name alone: files of the user's named as the program names its
// temporaries, or as earlier versions named theirs, all stay.
TEST(WriteFaultsOfEarlierRuns, NoFileIsRemovedForItsName) {
    TempDir dir;
    const std::set<std::string> mine = {"~vkabc",
                                        "~vk000",
                                        "~vkzzz",
                                        "~vk0z9",
                                        "~vk12",
                                        "~vkXYZ",
                                        "~voabc",
                                        "~vnabc",
                                        "x~vkabc",
                                        "notes.~2024-12.tmp",
                                        "list.txt.~1-1.tmp",
                                        "list.txt.~4242-17.tmp",
                                        "target.txt.~1-1.tmp",
                                        "x.~1-1.tmp",
                                        "other.tmp"};
    for (const std::string& name : mine) {
        dir.Write(name, "mine");
    }
    ExportDomainsFromList(OneName(), dir.File("target.txt"));
    std::set<std::string> expected = mine;
    expected.insert("target.txt");
    EXPECT_EQ(dir.Names(), expected);
    for (const std::string& name : mine) {
        EXPECT_EQ(ReadBytes(dir.File(name)), "mine") << name;
    }
}

// A target whose path is as long as the save dialog allows can be written: the temporary name
// beside it is short.
TEST(WriteFaultsOfLongPaths, ATargetWithA254CharacterPathSaves) {
    TempDir dir;
    std::string folder = dir.Path().string();
    std::string sub;
    while (folder.size() + 1 + 20 < 247) {
        sub = std::string(std::min<size_t>(40, 247 - folder.size() - 2 - 20), 'f');
        folder = (std::filesystem::path(folder) / sub).string();
        std::filesystem::create_directories(folder);
    }
    for (const size_t length : {size_t{248}, size_t{254}}) {
        const size_t nameLength = length - folder.size() - 1;
        const std::string name = std::string(nameLength - 4, 'n') + ".txt";
        const std::string path = (std::filesystem::path(folder) / name).string();
        ASSERT_EQ(path.size(), length);
        ExportDomainsFromList(OneName(), path);
        EXPECT_EQ(ReadBytes(path), NamesWritten()) << length;
    }
}

// Refused as access denied, which the replace of the hosts file tells apart from other failures.
TEST(WriteFaults, ReadOnlyTargetIsRefusedAndKept) {
#ifndef _WIN32
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the file system lets root write a read-only file";
    }
#endif
    TempDir dir;
    const std::string path = dir.Write("target.txt", "old\r\n");
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const WorkingData data;
    try {
        ExportDomainsFromList(data, path);
        ADD_FAILURE() << "a read-only target was written";
    } catch (const FileError& failure) {
        EXPECT_EQ(failure.Failure(), FileFailure::AccessDenied) << failure.what();
    }
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

#ifdef _WIN32
// Another program holds the target without sharing: the write waits about a second for it, then
// fails; a target that is let go within that time is written.
TEST(WriteFaults, TargetHeldByAnotherProgram) {
    TempDir dir;
    const std::string path = dir.Write("target.txt", "old\r\n");

    FILE* held = _fsopen(path.c_str(), "rb", _SH_DENYRW);
    ASSERT_NE(held, nullptr);
    EXPECT_THROW(ExportDomainsFromList(OneName(), path), FileError);
    EXPECT_EQ(FilesIn(dir), 1u);

    std::thread letGo([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::fclose(held);
    });
    ExportDomainsFromList(OneName(), path);
    letGo.join();
    EXPECT_EQ(ReadBytes(path), NamesWritten());
}

// Held with sharing of reading and writing, but not of deleting: the new file is written and only
// its replace step fails, leaving the folder exactly as it was.
TEST(WriteFaults, TargetHeldWithReadAndWriteSharing) {
    TempDir dir;
    const std::string path = dir.Write("target.txt", "old\r\n");
    FILE* held = _fsopen(path.c_str(), "r+b", _SH_DENYNO);
    ASSERT_NE(held, nullptr);
    EXPECT_THROW(ExportDomainsFromList(OneName(), path), FileError);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"target.txt"}));
    std::fclose(held);
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    ExportDomainsFromList(OneName(), path);
    EXPECT_EQ(ReadBytes(path), NamesWritten());
}
#endif

}  // namespace
