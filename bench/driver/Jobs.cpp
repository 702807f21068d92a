// The benchmark jobs: each reads, sorts or writes as the program's command does.

#include "bench/driver/Jobs.h"

#include <array>
#include <cstdlib>
#include <string>

#include "core/WorkingData.h"
#include "processing/Deduplicate.h"
#include "processing/ParallelSort.h"
#include "processing/QuickSortDomains.h"
#include "processing/RadixSorter.h"
#include "readers/DomainArrayLoader.h"
#include "readers/HostsReader.h"
#include "writers/HostsWriter.h"
#include "writers/NameWriters.h"

namespace {

// The save options a user picks most: block at 0.0.0.0, with a "www." twin for every name.
constexpr std::string_view kRedirectAddress = "0.0.0.0";
constexpr bool kAddWww = true;
constexpr std::string_view kGeneratedAt = "06/10/2024 01:54:40";

// What a phase took, added to the report under its name.
template <typename Work>
void Phase(JobReport& report, const std::string& name, Work&& work) {
    const Stopwatch watch;
    work();
    report.AddSeconds(name, watch.Seconds());
}

void ReadHosts(WorkingData& data, const JobFiles& files, JobReport& report) {
    Phase(report, "read_s", [&] { ReadHostsFile(data, files.input); });
    report.AddCount("block", data.BlockList.Count());
    report.AddCount("redirect", data.RedirectList.Count());
    report.AddCount("progress", data.ProgressCount);
}

// As "Trier" sorts, or, when VORNAK_SORT_THREADS is set, on that many threads (1: the single-threaded
// path), to compare the two.
void SortDomains(WorkingData& data) {
    const char* threads = std::getenv("VORNAK_SORT_THREADS");
    if (threads == nullptr) {
        QuickSortDomains(data, 0, data.DomainArray.UBound());
        return;
    }
    const SortRange whole{0, data.DomainArray.Size(), 0};
    const auto count = static_cast<unsigned>(std::stoul(threads));
    if (count <= 1) {
        RadixSorter(data.DomainArray, nullptr, true).Sort(whole);
    } else {
        SortOnThreads(data.DomainArray, whole, count);
    }
}

// As the domain-list load command and then "Trier" run them.
void LoadAndSort(WorkingData& data, const JobFiles& files, JobReport& report) {
    Phase(report, "load_s", [&] {
        LoadDomainArray(files.input, data.DomainArray, data.ErrorArray, FirstFreeIndex(data.DomainArray),
                        FirstFreeIndex(data.ErrorArray));
    });
    ++data.LoadCount;
    report.AddCount("names", data.DomainArray.Count());
    report.AddCount("errors", data.ErrorArray.Count());
    data.DuplicateArray.Redim(0);
    Phase(report, "sort_s", [&] { SortDomains(data); });
    int32_t kept = 0;
    Phase(report, "dedup_s", [&] { kept = RemoveDuplicateDomains(data); });
    report.AddCount("kept", kept);
    report.AddCount("duplicates", data.DuplicateArray.Count() - 1);
}

void RunJ1(const JobFiles& files, JobReport& report) {
    WorkingData data;
    ReadHosts(data, files, report);
}

void RunJ2(const JobFiles& files, JobReport& report) {
    WorkingData data;
    LoadAndSort(data, files, report);
}

// The array written one name per line, or up to nine names a line.
template <bool Compact>
void RunJ3Array(const JobFiles& files, JobReport& report) {
    WorkingData data;
    LoadAndSort(data, files, report);
    Phase(report, "write_s", [&] {
        WriteHostsFromArray(files.output, data.DomainArray, kAddWww, kRedirectAddress, kGeneratedAt, Compact);
    });
}

// The kept names as the name-list export writes them, for comparing them with the peers' outputs.
void RunJ2Names(const JobFiles& files, JobReport& report) {
    WorkingData data;
    LoadAndSort(data, files, report);
    Phase(report, "write_s", [&] {
        OutputTextFile file = OpenForOutput(files.output);
        WriteDomainNameLines(file, data.DomainArray);
    });
}

template <bool Compact>
void RunJ3Lists(const JobFiles& files, JobReport& report) {
    WorkingData data;
    ReadHosts(data, files, report);
    Phase(report, "write_s",
          [&] { WriteHostsFromLists(data, files.output, kAddWww, kRedirectAddress, kGeneratedAt, Compact); });
}

constexpr std::array<Job, 7> kJobs = {{
    {"j1", "ReadHostsFile of a hosts file into the two lists", false, RunJ1},
    {"j2", "LoadDomainArray, QuickSortDomains, RemoveDuplicateDomains", false, RunJ2},
    {"j3-array", "j2, then WriteHostsFromArray with the www. lines", true, RunJ3Array<false>},
    {"j3-lists", "j1, then WriteHostsFromLists with the www. lines", true, RunJ3Lists<false>},
    {"j3-array-9", "j3-array with up to nine names a line", true, RunJ3Array<true>},
    {"j3-lists-9", "j3-lists with up to nine names a line", true, RunJ3Lists<true>},
    {"j2-names", "j2, then WriteDomainNameLines (the kept names, one per line)", true, RunJ2Names},
}};

}  // namespace

std::span<const Job> AllJobs() { return kJobs; }
