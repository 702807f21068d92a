// What both platforms' file calls share: the simulated faults, and the tests' own folder.
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "os/File.h"
#include "os/FileError.h"
#include "os/TemporaryName.h"

namespace os {
namespace {
std::string& TestsUserDataFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

void UseUserDataFolder(const std::string& folder) { TestsUserDataFolder() = folder; }

std::string UserDataFolder() {
    const std::string& tests = TestsUserDataFolder();
    return tests.empty() ? PlatformUserDataFolder() : tests;
}

File::File(intptr_t handle, const std::string& path) : handle_(handle), faulty_(faults::Reach(path)) {}

}  // namespace os

namespace os::faults {
namespace {
constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();
uint64_t g_bytesLeft = kUnlimited;
uint64_t g_readBytesLeft = kUnlimited;
int g_closesBeforeFailure = -1;  // -1: no close fails
int g_failingReplaces = 0;
bool g_replaceMovesTargetAside = false;
int g_failingFlushes = 0;
std::set<std::string> g_refusingFolders;
std::set<std::string> g_deniedFiles;
}  // namespace

bool Reach(const std::string& path) {
    const std::string& own = TestsUserDataFolder();
    return own.empty() || path.compare(0, own.size(), own) != 0;
}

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

void FailNextReplaces(int count, bool movingTargetAside) {
    g_failingReplaces = count;
    g_replaceMovesTargetAside = movingTargetAside;
}

void FailNextFlushes(int count) { g_failingFlushes = count; }

void RefuseNewFilesIn(const std::string& folder) { g_refusingFolders.insert(folder); }

void DenyWritesTo(const std::string& path) { g_deniedFiles.insert(path); }

void Reset() {
    g_refusingFolders.clear();
    g_deniedFiles.clear();
    g_bytesLeft = kUnlimited;
    g_readBytesLeft = kUnlimited;
    g_closesBeforeFailure = -1;
    g_failingReplaces = 0;
    g_replaceMovesTargetAside = false;
    g_failingFlushes = 0;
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

void ChargeFlush() {
    if (g_failingFlushes > 0) {
        --g_failingFlushes;
        throw FileError("cannot flush: an I/O error");
    }
}

void ChargeReplace(const std::string& target) {
    if (g_failingReplaces == 0) {
        return;
    }
    --g_failingReplaces;
    const std::string what = "cannot replace " + target + ": simulated failure";
    if (g_replaceMovesTargetAside && FileExists(target)) {
        for (uint32_t number = ProcessId();; ++number) {
            const std::string aside = FolderOf(target) + TemporaryName(AsidePrefix, number);
            if (MoveToNewName(target, aside)) {
                throw TargetMovedAside(what, aside);
            }
        }
    }
    throw FileError(what);
}

void ChargeCreate(const std::string& path) {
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
