#include <cstdint>
#include <limits>

#include "core/FileError.h"
#include "core/OsFile.h"

namespace os::faults {
namespace {
constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();
uint64_t g_bytesLeft = kUnlimited;
uint64_t g_readBytesLeft = kUnlimited;
}  // namespace

void FailWritesAfter(uint64_t bytes) { g_bytesLeft = bytes; }

void FailReadsAfter(uint64_t bytes) { g_readBytesLeft = bytes; }

void Reset() {
    g_bytesLeft = kUnlimited;
    g_readBytesLeft = kUnlimited;
}

void ChargeRead(size_t bytes) {
    if (g_readBytesLeft == kUnlimited) {
        return;
    }
    if (g_readBytesLeft == 0) {
        throw FileError("cannot read: an I/O error");
    }
    g_readBytesLeft -= bytes < g_readBytesLeft ? bytes : g_readBytesLeft;
}

void ChargeWrite(size_t bytes) {
    if (g_bytesLeft == kUnlimited) {
        return;
    }
    if (bytes > g_bytesLeft) {
        g_bytesLeft = 0;
        throw FileError("cannot write: the disk is full");
    }
    g_bytesLeft -= bytes;
}

}  // namespace os::faults
