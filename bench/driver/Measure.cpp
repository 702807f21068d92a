// The driver's clock and its report line; the peak memory comes from PeakMemoryPosix.cpp natively and
// from tools/gui-bench/PeakMemoryWin32.cpp in the Windows build.
#include "bench/driver/Measure.h"

#include <cstdio>

void JobReport::AddSeconds(const std::string& name, double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", seconds);
    fields_.emplace_back(name, text);
}

void JobReport::AddCount(const std::string& name, int64_t count) {
    fields_.emplace_back(name, std::to_string(count));
}

std::string JobReport::Line() const {
    std::string line;
    for (const auto& [name, value] : fields_) {
        if (!line.empty()) {
            line.push_back(' ');
        }
        line.append(name).append("=").append(value);
    }
    return line;
}
