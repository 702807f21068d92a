// The rows' name keys and the scan for the rows whose names may start with a text.

#include "core/NameStartKeys.h"

#include <bit>
#include <cstring>
#include <span>

#include "core/Assert.h"
#include "core/Text.h"

namespace {

constexpr uint64_t kLanes = 0x0001000100010001ULL;  // a 1 in each 16-bit lane

// The place of the first key in the run that equals `wanted` in the bits of `mask`, or the run's
// size: four keys a word, a lane that becomes zero marking an agreeing key. The lowest marked lane
// is always a true one (a borrow marks only lanes above it).
size_t FirstAgreeing(std::span<const uint16_t> run, uint16_t wanted, uint16_t mask) {
    static_assert(std::endian::native == std::endian::little, "lane 0 is the first key of the word");
    const uint64_t wantedLanes = wanted * kLanes;
    const uint64_t maskLanes = mask * kLanes;
    size_t i = 0;
    for (; i + 4 <= run.size(); i += 4) {
        uint64_t word;
        std::memcpy(&word, run.data() + i, sizeof word);
        const uint64_t differ = (word ^ wantedLanes) & maskLanes;
        const uint64_t zeroLanes = (differ - kLanes) & ~differ & (0x8000 * kLanes);
        if (zeroLanes != 0) {
            return i + static_cast<size_t>(std::countr_zero(zeroLanes)) / 16;
        }
    }
    for (; i < run.size(); ++i) {
        if ((run[i] & mask) == wanted) {
            return i;
        }
    }
    return run.size();
}

}  // namespace

uint16_t NameStartKeys::KeyOf(std::string_view name) {
    const auto byte = [&](size_t i) {
        return i < name.size() ? static_cast<uint16_t>(static_cast<unsigned char>(ToLowerAscii(name[i]))) : 0;
    };
    return static_cast<uint16_t>(byte(0) | (byte(1) << 8));
}

void NameStartKeys::Truncate(size_t rows) {
    if (rows < keys_.size()) {
        keys_.truncate(rows);
    }
}

size_t NameStartKeys::NextCandidate(std::string_view lowerText, size_t first, size_t last) const {
    VORNAK_ASSERT(!lowerText.empty() && last <= keys_.size());
    const uint16_t wanted = KeyOf(lowerText.substr(0, 2));
    const uint16_t mask = lowerText.size() >= 2 ? 0xFFFF : 0x00FF;
    for (size_t row = first; row < last;) {
        const std::span<const uint16_t> run = keys_.Run(row, last);
        const size_t found = FirstAgreeing(run, wanted, mask);
        if (found < run.size()) {
            return row + found;
        }
        row += run.size();
    }
    return last;
}
