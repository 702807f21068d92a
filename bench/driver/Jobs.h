#pragma once

// The whole-process jobs of the benchmark driver: each does what one command of the program does,
// without its window, on one input file.

#include <span>
#include <string>
#include <string_view>

#include "bench/driver/Measure.h"

struct JobFiles {
    std::string input;
    std::string output;  // for the jobs that write a hosts file
};

struct Job {
    std::string_view name;
    std::string_view summary;
    bool writes;
    void (*run)(const JobFiles& files, JobReport& report);  // adds its phases and counts
};

// j1: ReadHostsFile; j2: LoadDomainArray, QuickSortDomains, RemoveDuplicateDomains;
// j3-array: j2 then WriteHostsFromArray; j3-lists: j1 then WriteHostsFromLists (j3-array-9 and
// j3-lists-9: the same with up to nine names a line); j2-names: j2 then WriteDomainNameLines.
std::span<const Job> AllJobs();
