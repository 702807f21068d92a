// The processors a process may run on, from its affinity mask.

#include <windows.h>

#include <bit>
#include <cstdint>

#include "os/Processors.h"

namespace os {

unsigned ProcessorsInAffinity() noexcept {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0) {
        return 0;
    }
    return static_cast<unsigned>(std::popcount(static_cast<uintptr_t>(process)));
}

}  // namespace os
