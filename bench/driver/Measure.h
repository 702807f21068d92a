#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Wall time of a stretch of work, from construction on.
class Stopwatch {
public:
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_ = Clock::now();
};

// The largest resident set this process has had so far, in KiB (getrusage's ru_maxrss, or on Windows
// the peak working set).
int64_t PeakResidentKib();

// What a job reports: named numbers, printed in the order they were added as one line of
// name=value pairs, so that both people and scripts can read it.
class JobReport {
public:
    void AddSeconds(const std::string& name, double seconds);
    void AddCount(const std::string& name, int64_t count);
    std::string Line() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};
