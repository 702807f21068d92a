// The processors a process may run on, through the POSIX affinity calls where the system has them.

#if defined(__linux__)
#include <sched.h>
#endif

#include "os/Processors.h"

namespace os {

unsigned ProcessorsInAffinity() noexcept {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // The calling thread's mask, which every thread it starts inherits. A machine of more than
    // CPU_SETSIZE processors fails the call: the caller then takes the machine's count.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    }
#endif
    return 0;
}

}  // namespace os
