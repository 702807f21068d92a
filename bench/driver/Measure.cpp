#include "bench/driver/Measure.h"

#include <sys/resource.h>

#include <cstdio>

int64_t PeakResidentKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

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
