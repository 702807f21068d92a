// The one thread-count policy, from the processors the process may run on.

#include "core/ThreadCount.h"

#include <algorithm>
#include <thread>

#include "os/Processors.h"

// An affinity count of 0 falls back to hardware_concurrency, which may itself return 0, hence the
// floor of 1.
unsigned ProcessorsAvailable() {
    const unsigned allowed = os::ProcessorsInAffinity();
    return std::max(allowed != 0 ? allowed : std::thread::hardware_concurrency(), 1u);
}

unsigned ThreadsFor(const ThreadJob& job, unsigned processors) {
    if (job.items < job.threadsFrom) {
        return 1;
    }
    // The floor leaves the caller's thread even when most is 0.
    return std::max(std::min({processors, job.most, kMostThreads}), 1u);
}

unsigned ThreadsBeside(unsigned busy, unsigned most, unsigned processors) {
    // Compared first because unsigned 4 - 6 would wrap and yield most.
    return processors > busy ? std::min(processors - busy, most) : 0;
}
