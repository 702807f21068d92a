// The simulated faults of the file calls, shared by both platforms' implementations.
#include <cstdint>
#include <limits>
#include <string>

#include "core/FileError.h"
#include "core/OsFile.h"

namespace os::faults {
namespace {
constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();
uint64_t g_bytesLeft = kUnlimited;
uint64_t g_readBytesLeft = kUnlimited;
int g_closesBeforeFailure = -1;  // -1: no close fails
int g_failingReplaces = 0;
bool g_replaceRemovesTarget = false;
std::string g_refusingFolder;
}  // namespace

void FailWritesAfter(uint64_t bytes) { g_bytesLeft = bytes; }

void FailReadsAfter(uint64_t bytes) { g_readBytesLeft = bytes; }

void ChargeRead(size_t bytes) {
    if (g_readBytesLeft == kUnlimited) {
        return;
    }
    if (g_readBytesLeft == 0) {
        throw FileError("cannot read: an I/O error");
    }
    g_readBytesLeft -= bytes < g_readBytesLeft ? bytes : g_readBytesLeft;
}

void FailCloseAfter(int closes) { g_closesBeforeFailure = closes; }

void FailNextReplaces(int count, bool removingTarget) {
    g_failingReplaces = count;
    g_replaceRemovesTarget = removingTarget;
}

void RefuseNewFilesIn(const std::string& folder) { g_refusingFolder = folder; }

void Reset() {
    g_refusingFolder.clear();
    g_bytesLeft = kUnlimited;
    g_readBytesLeft = kUnlimited;
    g_closesBeforeFailure = -1;
    g_failingReplaces = 0;
    g_replaceRemovesTarget = false;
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

void ChargeClose() {
    if (g_closesBeforeFailure < 0) {
        return;
    }
    if (g_closesBeforeFailure-- == 0) {
        throw FileError("cannot close: the disk is full");
    }
}

void ChargeReplace(const std::string& target) {
    if (g_failingReplaces == 0) {
        return;
    }
    --g_failingReplaces;
    if (g_replaceRemovesTarget) {
        RemoveQuietly(target);
    }
    throw FileError("cannot replace " + target + ": simulated failure");
}

void ChargeCreate(const std::string& path) {
    if (!g_refusingFolder.empty() && FolderOf(path) == g_refusingFolder) {
        throw FileError("cannot create " + path + ": access denied");
    }
}

}  // namespace os::faults
