// The simulated faults of the file calls, shared by both platforms' implementations.
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "core/FileError.h"
#include "core/OsFile.h"

namespace os::faults {
namespace {
// The largest value doubles as "no fault set": a budget holding it is never counted down.
constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();
uint64_t g_bytesLeft = kUnlimited;
uint64_t g_readBytesLeft = kUnlimited;
int g_closesBeforeFailure = -1;  // -1: no close fails
int g_failingReplaces = 0;
bool g_replaceRemovesTarget = false;
std::set<std::string> g_refusingFolders;
std::set<std::string> g_deniedFiles;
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
    // Stops at 0 instead of wrapping: with 10 bytes left, a read of up to 64 still passes and
    // leaves 0, and the next one throws.
    g_readBytesLeft -= bytes < g_readBytesLeft ? bytes : g_readBytesLeft;
}

void FailCloseAfter(int closes) { g_closesBeforeFailure = closes; }

void FailNextReplaces(int count, bool removingTarget) {
    g_failingReplaces = count;
    g_replaceRemovesTarget = removingTarget;
}

void RefuseNewFilesIn(const std::string& folder) { g_refusingFolders.insert(folder); }

void DenyWritesTo(const std::string& path) { g_deniedFiles.insert(path); }

void Reset() {
    g_refusingFolders.clear();
    g_deniedFiles.clear();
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
    // A write that does not fit fails whole, and the budget drops to 0 so that a smaller one
    // cannot pass after it: with 10 left, 12 throws, and then so does 1.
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
    // Fails once: from 2, two closes pass, the third throws and leaves -1, which turns the fault
    // off.
    if (g_closesBeforeFailure-- == 0) {
        throw FileError("cannot close: the disk is full");
    }
}

void ChargeReplace(const std::string& target) {
    if (g_failingReplaces == 0) {
        return;
    }
    --g_failingReplaces;
    // Removed before the throw, so that ReplacingFile::Commit finds the target gone and tries the
    // replace again; a count of 2 makes that second try fail too.
    if (g_replaceRemovesTarget) {
        RemoveQuietly(target);
    }
    throw FileError("cannot replace " + target + ": simulated failure");
}

void ChargeCreate(const std::string& path) {
    // Compared as exact text, with the separator FolderOf leaves at the end.
    if (g_refusingFolders.count(FolderOf(path)) != 0) {
        throw FileError("cannot create " + path + ": access denied", FileFailure::AccessDenied);
    }
}

void ChargeOpenForWriting(const std::string& path) {
    if (g_deniedFiles.count(path) != 0) {
        throw FileError("cannot write " + path + ": access denied", FileFailure::AccessDenied);
    }
}

}  // namespace os::faults
