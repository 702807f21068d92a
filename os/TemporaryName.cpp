// The names of the program's temporary files.

#include "os/TemporaryName.h"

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
