// The peak resident memory of the benchmark driver's process in its Windows build: the peak working
// set, which under Wine also counts Wine's own libraries (a few MiB, the same for every job).
#include <windows.h>
// Needs the types of windows.h first.
#include <psapi.h>

#include "bench/driver/Measure.h"

int64_t PeakResidentKib() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        return 0;
    }
    return static_cast<int64_t>(counters.PeakWorkingSetSize / 1024);
}
