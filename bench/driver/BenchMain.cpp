// vornak_bench: runs one job of the program's core on one file and prints what it took.
//
//   vornak_bench JOB INPUT [OUTPUT]
//
// One job per process, so that the peak memory printed is the job's own. The line printed holds
// the job's wall time (its work and the release of its data), the peak resident memory, the time
// of each phase and the counts the job produced, as name=value pairs.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/driver/Jobs.h"
#include "bench/driver/Measure.h"

namespace {

int Usage() {
    std::fputs("usage: vornak_bench JOB INPUT [OUTPUT]\njobs:\n", stderr);
    for (const Job& job : AllJobs()) {
        std::fprintf(stderr, "  %-10s %s%s\n", std::string(job.name).c_str(),
                     std::string(job.summary).c_str(), job.writes ? " (writes OUTPUT)" : "");
    }
    return 2;
}

const Job* FindJob(std::string_view name) {
    for (const Job& job : AllJobs()) {
        if (job.name == name) {
            return &job;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const Job* job = argc >= 3 ? FindJob(argv[1]) : nullptr;
    if (job == nullptr || argc != (job->writes ? 4 : 3)) {
        return Usage();
    }
    const JobFiles files{argv[2], job->writes ? argv[3] : ""};
    try {
        JobReport phases;
        const Stopwatch watch;
        job->run(files, phases);
        const double wall = watch.Seconds();
        const auto inputBytes = static_cast<int64_t>(std::filesystem::file_size(files.input));
        const int64_t peakKib = PeakResidentKib();
        JobReport report;
        report.AddSeconds("wall_s", wall);
        report.AddCount("peak_rss_kib", peakKib);
        report.AddCount("input_bytes", inputBytes);
        const double perInput =
            inputBytes == 0 ? 0.0 : static_cast<double>(peakKib) * 1024.0 / static_cast<double>(inputBytes);
        std::printf("job=%s %s %s peak_per_input=%.2f\n", std::string(job->name).c_str(),
                    report.Line().c_str(), phases.Line().c_str(), perInput);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vornak_bench: %s: %s\n", std::string(job->name).c_str(), error.what());
        return 1;
    }
    return 0;
}
