// The peak resident memory of the driver's process on Linux and other POSIX systems.
#include <sys/resource.h>

#include "bench/driver/Measure.h"

int64_t PeakResidentKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}
