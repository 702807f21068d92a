// What happens to a file when writing it fails: the disk fills after the open, another program
// holds the target, the target is read-only. In every case the old content stays, no file is
// left open and no temporary file is left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <thread>

#include "core/FileError.h"
#include "core/OsFile.h"
#include "core/TextFile.h"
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
     [](const WorkingData& d, const std::string& p) { WriteHostsFromLists(d, p, true, "0.0.0.0", "now"); }},
    {"HostsFromArray",
     [](const WorkingData& d, const std::string& p) {
         WriteHostsFromArray(p, d.DomainArray, true, "0.0.0.0", "now");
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

TEST_P(WriteFaults, DiskFullAfterTheOpenLeavesTheOldFile) {
    TempDir dir;
    const WorkingData data = BigData();
    const std::string path = dir.Write("target.txt", "old content\r\n");
    for (const uint64_t room : {uint64_t{0}, uint64_t{100}, uint64_t{300000}}) {
        os::faults::FailWritesAfter(room);
        EXPECT_THROW(GetParam().write(data, path), FileError) << room << " bytes of room";
        os::faults::Reset();
        EXPECT_EQ(ReadBytes(path), "old content\r\n");
        EXPECT_EQ(FilesIn(dir), 1u) << "a temporary file was left behind";
    }
    // Nothing stayed open: the file can be written again at once.
    GetParam().write(data, path);
    EXPECT_NE(ReadBytes(path), "old content\r\n");
}

INSTANTIATE_TEST_SUITE_P(EachWriter, WriteFaults, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<WriterCase>& info) { return info.param.name; });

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
    EXPECT_THROW(ExportDomainsFromList(data, path), FileError);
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
    WorkingData data;
    data.BlockList.Add("a.example", "", "0.0.0.0");

    FILE* held = _fsopen(path.c_str(), "rb", _SH_DENYRW);
    ASSERT_NE(held, nullptr);
    EXPECT_THROW(ExportDomainsFromList(data, path), FileError);
    EXPECT_EQ(FilesIn(dir), 1u);

    std::thread letGo([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::fclose(held);
    });
    ExportDomainsFromList(data, path);
    letGo.join();
    EXPECT_EQ(ReadBytes(path), "a.example\r\n");
}
#endif

}  // namespace
