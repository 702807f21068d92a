// Tests of the readers' batches on worker threads: with batches of a few lines, a hosts file read
// into the lists and a list loaded into the domain array must come out exactly as when every
// field is read one at a time, also when memory runs out or a read fails part way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <new>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/MemoryLimit.h"
#include "core/WorkingData.h"
#include "core/Yield.h"
#include "os/FileError.h"
#include "os/faults/Faults.h"
#include "readers/DomainArrayLoader.h"
#include "readers/HostsReader.h"
#include "tests/support/ListDump.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf16Bytes.h"

namespace {

using Strings = std::vector<std::string>;

constexpr LoadBatching kOneAtATime{.plainFields = SIZE_MAX};

struct BatchingCase {
    const char* name;
    LoadBatching batching;
};

void PrintTo(const BatchingCase& c, std::ostream* out) { *out << c.name; }

// A generated file that crosses many batch boundaries: repeats near and far (also across the two
// lists and in other letter case), comments, unusable lines, lines of several names, redirects to
// IPv6 addresses, blanks, commas, a quoted field over two lines and every line end.
std::string MixedLines(int count) {
    struct Pattern {
        const char* format;  // with one number, the line's own modulo `cycle`
        int cycle;
    };
    static const Pattern kPatterns[] = {
        {"0.0.0.0 n%d.example", 23},
        {"10.0.0.5 WWW.N%d.Example # Note", 23},
        {"# comment %d", 1000},
        {"127.0.0.1\tN%d.EXAMPLE#glued", 31},
        {"bad%d", 1000},
        {"  q%d.example , 0.0.0.0 c.example", 5},
        {"\"0.0.0.0 quoted%d.example\r\nstill\" dropped", 1000},
        {"0.0.0.0 127.0.0.1 x%d.example #[t]", 11},
        {"127.0.0.1 localhost\r\n0.0.0.0 vornak.hosts.local\r\n%d", 2},
        {"0.0.0.0\tS%d.example  N3.example 1.2.3.4 www. www.c.example # Several", 29},
        {"10.0.0.5 www.n%d.example b.example www.1", 13},
        {"0.0.0.0 n%d.example www.n3.example AB WWW.c.example localhost", 19},
        {"::1 v%d.example", 7},
        {"fe80::1%%lo0\tlocalhost%d", 3},
    };
    static const char* const kEnds[] = {"\r\n", "\n", "\r"};
    std::string text;
    char line[96];
    for (int i = 0; i < count; ++i) {
        const Pattern& pattern = kPatterns[i % std::size(kPatterns)];
        std::snprintf(line, sizeof line, pattern.format, i % pattern.cycle);
        text.append(line).append(kEnds[i % std::size(kEnds)]);
    }
    return text;
}

const std::vector<std::string>& Files() {
    static const std::vector<std::string> files{
        "0.0.0.0 \"a.example\r\n10.0.0.1 b.example\"\r\n0.0.0.0 c.example, 0.0.0.0 d.example\r\n",
        "0.0.0.0 a.example\r0.0.0.0 b.example\n0.0.0.0 c.example\r\n\r\n0.0.0.0 d.example",
        "# only\r\n0.0.0.0 A.example # one\r\n0.0.0.0 a.EXAMPLE\r\n10.0.0.1 a.example\r\n   \r\n0.0.0.0 "
        "#x\r\n",
        "127.0.0.1 localhost\r\n0.0.0.0 vornak.hosts.local\r\n0.0.0.0 ads.example #[tag]\r\nads.example\r\n",
        "bad\r\n1.2.3 x.example\r\nabcdefgh.example\r\n0.0.0.0 1234\r\n127.0.0.1 .example\r\n0.0.0.0 ",
        "0.0.0.0 a.example b.example\r\n10.0.0.1 a.example  c.example # C\r\n0.0.0.0 \"d.example, "
        "e.example\" "
        "f.example\r\n127.0.0.1 1.2.3.4 b.example g.example#x\r\n",
        std::string(kUtf16LeMark) +
            Utf16Bytes(u"0.0.0.0 \u00C9t\u00E9.Example\r\n10.0.0.1 b.example # B\r\nc.example"),
        MixedLines(400),
        // A field longer than a batch's first buffer, between short ones.
        "0.0.0.0 a.example\r\n0.0.0.0 " + std::string(100000, 'L') + ".example # " + std::string(50000, 'c') +
            "\r\n0.0.0.0 b.example\r\n" + MixedLines(40),
    };
    return files;
}

struct Lists {
    Strings block;
    Strings redirect;
    int32_t progress;
    bool operator==(const Lists&) const = default;
};

void PrintTo(const Lists& lists, std::ostream* out) {
    *out << ::testing::PrintToString(lists.block) << ' ' << ::testing::PrintToString(lists.redirect) << ' '
         << lists.progress;
}

// Read onto lists that hold a name already, so that the file's repeat of it is refused.
Lists ReadHosts(const std::string& path, const LoadBatching& batching) {
    WorkingData data;
    data.BlockList.Add("n0.example", "", "0.0.0.0");
    ReadHostsFile(data, path, batching);
    return Lists{Rows(data.BlockList), Rows(data.RedirectList), data.ProgressCount};
}

// The arrays a load starts from, for each of the loader's ways of placing its first element.
enum class Start { Fresh, Holding, Cleared, PastTheEnd };

struct Arrays {
    Strings names;
    Strings errors;
    bool operator==(const Arrays&) const = default;
};

void PrintTo(const Arrays& arrays, std::ostream* out) {
    *out << ::testing::PrintToString(arrays.names) << ' ' << ::testing::PrintToString(arrays.errors);
}

void Prepare(Start start, TextArray& names, TextArray& errors) {
    if (start == Start::Holding) {
        names.Set(0, "held.example");
        errors.Append("held error");
    } else if (start == Start::Cleared) {
        names.Erase();
        errors.Erase();
    }
}

void Load(const std::string& path, Start start, TextArray& names, TextArray& errors,
          const LoadBatching& batching) {
    const int32_t firstName = start == Start::PastTheEnd ? 3 : FirstFreeIndex(names);
    LoadDomainArray(path, names, errors, firstName, FirstFreeIndex(errors), batching);
}

Arrays LoadArrays(const std::string& path, Start start, const LoadBatching& batching) {
    TextArray names;
    TextArray errors;
    Prepare(start, names, errors);
    Load(path, start, names, errors, batching);
    return Arrays{Texts(names), Texts(errors)};
}

class BatchedReaders : public ::testing::TestWithParam<BatchingCase> {
protected:
    TempDir dir;
};

TEST_P(BatchedReaders, GiveWhatReadingOneFieldAtATimeGives) {
    for (size_t file = 0; file < Files().size(); ++file) {
        SCOPED_TRACE("file " + std::to_string(file));
        const std::string path = dir.Write("list.txt", Files()[file]);
        EXPECT_EQ(ReadHosts(path, GetParam().batching), ReadHosts(path, kOneAtATime));
        for (const Start start : {Start::Fresh, Start::Holding, Start::Cleared, Start::PastTheEnd}) {
            SCOPED_TRACE("start " + std::to_string(static_cast<int>(start)));
            EXPECT_EQ(LoadArrays(path, start, GetParam().batching), LoadArrays(path, start, kOneAtATime));
        }
    }
}

// What the loading window sees: the count read at each yield, and whether every yield came from the
// window's thread (the test's), which alone may run the user interface.
struct YieldWatch {
    explicit YieldWatch(const WorkingData& watched) : data(watched) {}
    const WorkingData& data;
    std::thread::id windowThread = std::this_thread::get_id();
    std::vector<int32_t> counts;
    bool onlyTheWindowThread = true;
};

TEST_P(BatchedReaders, OnlyTheWindowsThreadYieldsAndTheCountAdvancesMeanwhile) {
    const std::string path = dir.Write("list.txt", MixedLines(400));
    WorkingData data;
    YieldWatch watch(data);
    SetYieldHook(
        [](void* context) {
            YieldWatch& seen = *static_cast<YieldWatch*>(context);
            seen.onlyTheWindowThread =
                seen.onlyTheWindowThread && std::this_thread::get_id() == seen.windowThread;
            seen.counts.push_back(seen.data.ProgressCount);
        },
        &watch);
    ReadHostsFile(data, path, GetParam().batching);
    LoadDomainArray(path, data.DomainArray, data.ErrorArray, 0, 0, GetParam().batching);
    SetYieldHook(nullptr, nullptr);
    EXPECT_TRUE(watch.onlyTheWindowThread);
    ASSERT_FALSE(watch.counts.empty());
    EXPECT_TRUE(std::is_sorted(watch.counts.begin(), watch.counts.end()));
    EXPECT_GT(std::count_if(watch.counts.begin(), watch.counts.end(),
                            [&](int32_t count) { return count > 0 && count < data.ProgressCount; }),
              100);
}

INSTANTIATE_TEST_SUITE_P(Batchings, BatchedReaders,
                         ::testing::Values(BatchingCase{"WindowThreadAloneOneFieldABatch", {1, 1, 1, 0}},
                                           BatchingCase{"ReaderWindowAndOnePartThread", {1, 2, 2, 1}},
                                           BatchingCase{"ReaderOneClassifierTwoPartThreads", {2, 3, 3, 2}},
                                           BatchingCase{"EightThreadsOneFieldABatch", {1, 1, 8, 8}},
                                           BatchingCase{"FourThreadsAfterThreePlainFields", {3, 5, 4, 3}}));

// Large enough for three read blocks, in batches small enough for hundreds of them.
constexpr LoadBatching kSmallBatches{1, 97, 4, 2};
constexpr int kBigLines = 100000;
constexpr uint64_t kReadBlocks = 2 << 20;  // what reads before the error

class BatchedReadersLimits : public ::testing::Test {
protected:
    void TearDown() override { os::faults::Reset(); }
    TempDir dir;
    const std::string path = dir.Write("big.txt", MixedLines(kBigLines));
};

// Over several read blocks: one field at a time, where the waiting adds view the read buffer until
// it is refilled, gives what the batches give.
TEST_F(BatchedReadersLimits, ReadingOneFieldAtATimeOverManyBlocksGivesWhatBatchesGive) {
    ASSERT_GT(MixedLines(kBigLines).size(), kReadBlocks);
    EXPECT_EQ(ReadHosts(path, kOneAtATime), ReadHosts(path, kSmallBatches));
    EXPECT_EQ(LoadArrays(path, Start::Fresh, kOneAtATime), LoadArrays(path, Start::Fresh, kSmallBatches));
}

// Wherever memory runs out (the read buffer, a batch, a worker's results, the commit), the load
// throws and the lists and arrays are exactly as before it; with enough memory it completes.
TEST_F(BatchedReadersLimits, RunningOutOfMemoryLeavesListsAndArraysAsTheyWere) {
    const Lists fullHosts = ReadHosts(path, kOneAtATime);
    const Arrays fullArrays = LoadArrays(path, Start::Holding, kOneAtATime);
    bool failed = true;
    for (uint64_t limit = 1 << 20; failed; limit += limit / 2) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        WorkingData data;
        data.BlockList.Add("n0.example", "", "0.0.0.0");
        Prepare(Start::Holding, data.DomainArray, data.ErrorArray);
        bool hostsFailed = false;
        bool arraysFailed = false;
        {
            ScopedMemoryLimit memoryLimit(limit);
            try {
                ReadHostsFile(data, path, kSmallBatches);
            } catch (const std::bad_alloc&) {
                hostsFailed = true;
            }
            try {
                Load(path, Start::Holding, data.DomainArray, data.ErrorArray, kSmallBatches);
            } catch (const std::bad_alloc&) {
                arraysFailed = true;
            }
        }
        const Lists lists{Rows(data.BlockList), Rows(data.RedirectList), data.ProgressCount};
        if (hostsFailed) {
            EXPECT_EQ(lists.block, Strings{"n0.example||0.0.0.0"});
            EXPECT_EQ(lists.redirect, Strings{});
        } else {
            EXPECT_EQ(lists, fullHosts);
        }
        const Arrays arrays{Texts(data.DomainArray), Texts(data.ErrorArray)};
        EXPECT_EQ(arrays, arraysFailed ? (Arrays{{"held.example"}, {"", "held error"}}) : fullArrays);
        failed = hostsFailed || arraysFailed;
    }
}

// Names a list holds, of those given: what its index finds, whether or not it made their entries.
Strings Indexed(const EntryList& list, const Strings& rows) {
    Strings found;
    for (const std::string& row : rows) {
        const std::string name = row.substr(0, row.find('|'));
        if (list.Contains(name)) {
            found.push_back(name);
        }
    }
    return found;
}

// Each allocation failing in turn, wherever it falls (the plain fields, a batch, a worker's
// results, the names the part threads file ahead of their entries, the commit), over a file that
// goes on in batches past its first two fields: every load that fails leaves the lists with their
// rows and their index, and the arrays, exactly as before it; the names are then all added by a
// load with enough memory, which gives what reading one field at a time gives. A load that goes on
// without its allocation (a worker fewer) gives that too; the sweep ends with the first load that
// did not reach its allocation.
TEST(EachAllocationFailing, BatchedLoadsLeaveListsIndexAndArraysAsTheyWere) {
    TempDir dir;
    const std::string path = dir.Write("list.txt", MixedLines(60));
    constexpr LoadBatching kTinyBatches{2, 5, 4, 2};
    const Lists fullHosts = ReadHosts(path, kOneAtATime);
    const Arrays fullArrays = LoadArrays(path, Start::Holding, kOneAtATime);
    const Strings held{"n0.example"};
    const auto failingInTurn = [](const auto& load) {
        uint64_t n = 0;
        while (load(n)) {
            ++n;
        }
        return n;
    };
    const uint64_t hostsAllocations = failingInTurn([&](uint64_t n) {
        SCOPED_TRACE("hosts, allocation " + std::to_string(n));
        WorkingData data;
        data.BlockList.Add("n0.example", "", "0.0.0.0");
        memory::faults::FailOneAllocationAfter(n);
        try {
            ReadHostsFile(data, path, kTinyBatches);
        } catch (const std::bad_alloc&) {
            memory::faults::Reset();
            EXPECT_EQ(Rows(data.BlockList), Strings{"n0.example||0.0.0.0"});
            EXPECT_EQ(Rows(data.RedirectList), Strings{});
            EXPECT_EQ(Indexed(data.BlockList, fullHosts.block), held);
            EXPECT_EQ(Indexed(data.RedirectList, fullHosts.redirect), Strings{});
            ReadHostsFile(data, path, kOneAtATime);
            EXPECT_EQ((Lists{Rows(data.BlockList), Rows(data.RedirectList), data.ProgressCount}), fullHosts);
            return true;
        }
        const bool reached = memory::faults::OneAllocationFailed();
        memory::faults::Reset();
        EXPECT_EQ((Lists{Rows(data.BlockList), Rows(data.RedirectList), data.ProgressCount}), fullHosts);
        return reached;
    });
    const uint64_t arrayAllocations = failingInTurn([&](uint64_t n) {
        SCOPED_TRACE("domain array, allocation " + std::to_string(n));
        TextArray names;
        TextArray errors;
        Prepare(Start::Holding, names, errors);
        memory::faults::FailOneAllocationAfter(n);
        try {
            Load(path, Start::Holding, names, errors, kTinyBatches);
        } catch (const std::bad_alloc&) {
            memory::faults::Reset();
            EXPECT_EQ((Arrays{Texts(names), Texts(errors)}), (Arrays{{"held.example"}, {"", "held error"}}));
            return true;
        }
        const bool reached = memory::faults::OneAllocationFailed();
        memory::faults::Reset();
        EXPECT_EQ((Arrays{Texts(names), Texts(errors)}), fullArrays);
        return reached;
    });
    EXPECT_GT(hostsAllocations, 200u);  // far more than the first two lines alone make
    EXPECT_GT(arrayAllocations, 60u);
}

// A read error ends the input: every field read before it is added or stored, as one field at a
// time, and the error is thrown after.
TEST_F(BatchedReadersLimits, AReadErrorKeepsEveryFieldReadBeforeIt) {
    ASSERT_GT(MixedLines(kBigLines).size(), kReadBlocks + (512 << 10));
    const auto upToTheError = [&](const LoadBatching& batching) {
        WorkingData data;
        os::faults::FailReadsAfter(kReadBlocks);
        EXPECT_THROW(ReadHostsFile(data, path, batching), FileError);
        os::faults::FailReadsAfter(kReadBlocks);
        EXPECT_THROW(LoadDomainArray(path, data.DomainArray, data.ErrorArray, 0, 0, batching), FileError);
        return std::vector<Strings>{Rows(data.BlockList),
                                    Rows(data.RedirectList),
                                    Texts(data.DomainArray),
                                    Texts(data.ErrorArray),
                                    {std::to_string(data.ProgressCount)}};
    };
    const std::vector<Strings> expected = upToTheError(kOneAtATime);
    EXPECT_GT(expected[0].size(), 10u);
    EXPECT_GT(expected[2].size(), 10u);
    EXPECT_EQ(upToTheError(kSmallBatches), expected);
}

}  // namespace
