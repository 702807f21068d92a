// The names of the program's temporary files.

#include "os/TemporaryName.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr uint32_t kNames = 36 * 36 * 36;

}  // namespace

std::string TemporaryName(const char* prefix, uint32_t number) {
    std::string name = prefix;
    number %= kNames;
    char digits[kTemporaryNameDigits];
    for (char& digit : digits) {
        const uint32_t value = number % 36;
        digit = static_cast<char>(value < 10 ? '0' + value : 'a' + (value - 10));
        number /= 36;
    }
    name.append(digits, kTemporaryNameDigits);
    return name;
}

bool IsTemporaryName(const std::string& name) {
    const std::string prefix = TemporaryPrefix;
    if (name.size() != prefix.size() + kTemporaryNameDigits || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}
