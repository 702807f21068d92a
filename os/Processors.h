#pragma once
// The platform's count of the processors a process may run on; implemented once for Windows
// (os/win32) and once for POSIX (os/posix), as the file calls are.

namespace os {

// How many processors the system lets this process run on (its affinity mask); 0 where it does not
// say.
unsigned ProcessorsInAffinity() noexcept;

}  // namespace os
