#include <cstdint>
#include <limits>

#include "core/FileError.h"
#include "core/OsFile.h"

namespace os::faults {
namespace {
uint64_t g_bytesLeft = std::numeric_limits<uint64_t>::max();
}

void FailWritesAfter(uint64_t bytes) { g_bytesLeft = bytes; }

void Reset() { g_bytesLeft = std::numeric_limits<uint64_t>::max(); }

void ChargeWrite(size_t bytes) {
    if (g_bytesLeft == std::numeric_limits<uint64_t>::max()) {
        return;
    }
    if (bytes > g_bytesLeft) {
        g_bytesLeft = 0;
        throw FileError("cannot write: the disk is full");
    }
    g_bytesLeft -= bytes;
}

}  // namespace os::faults
