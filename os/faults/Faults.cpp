// The faults the tests simulate in the platform's file calls, and the tests' own folder. Built into
// the tests' floor only (vornak_os_faults), where the fault points call these.
#include "os/faults/Faults.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <set>
#include <string>

#include "os/FaultPoints.h"
#include "os/File.h"
#include "os/FileError.h"
#include "os/TemporaryName.h"

namespace os::faults {
namespace {

constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();

// What the tests asked for. Files are opened and read on worker threads too: one lock over all of
// it. Made at its first use, so that it outlives the tests' objects that use it from their
// destructors.
struct State {
    std::mutex mutex;
    std::string testsFolder;
    std::set<intptr_t> ownFolderFiles;  // the open files that the faults leave alone
    uint64_t bytesLeft = kUnlimited;
    uint64_t readBytesLeft = kUnlimited;
    int closesBeforeFailure = -1;  // -1: no close fails
    int failingReplaces = 0;
    bool replaceMovesTargetAside = false;
    int failingFlushes = 0;
    int flushesBeforeFailure = 0;
    std::string endAfterRemoving;
    std::set<std::string> refusingFolders;
    std::set<std::string> deniedFiles;
};

State& TheState() {
    static State state;
    return state;
}

// The state, held for the caller's scope.
struct Locked {
    Locked() : state(TheState()), lock(state.mutex) {}
    State& state;
    std::lock_guard<std::mutex> lock;
    State* operator->() { return &state; }
};

bool Reaches(Locked& faults, intptr_t handle) { return faults->ownFolderFiles.count(handle) == 0; }

}  // namespace

void Opened(intptr_t handle, const std::string& path) {
    Locked faults;
    if (!faults->testsFolder.empty() &&
        path.compare(0, faults->testsFolder.size(), faults->testsFolder) == 0) {
        faults->ownFolderFiles.insert(handle);
    }
}

bool Released(intptr_t handle) noexcept {
    Locked faults;
    return faults->ownFolderFiles.erase(handle) == 0;
}

std::string TestsUserDataFolder() {
    Locked faults;
    return faults->testsFolder;
}

void FailWritesAfter(uint64_t bytes) {
    Locked faults;
    faults->bytesLeft = bytes;
}

void FailReadsAfter(uint64_t bytes) {
    Locked faults;
    faults->readBytesLeft = bytes;
}

void FailCloseAfter(int closes) {
    Locked faults;
    faults->closesBeforeFailure = closes;
}

void FailNextReplaces(int count, bool movingTargetAside) {
    Locked faults;
    faults->failingReplaces = count;
    faults->replaceMovesTargetAside = movingTargetAside;
}

void FailNextFlushes(int count, int after) {
    Locked faults;
    faults->failingFlushes = count;
    faults->flushesBeforeFailure = after;
}

void EndRunAfterRemoving(const std::string& path) {
    Locked faults;
    faults->endAfterRemoving = path;
}

void RefuseNewFilesIn(const std::string& folder) {
    Locked faults;
    faults->refusingFolders.insert(folder);
}

void DenyWritesTo(const std::string& path) {
    Locked faults;
    faults->deniedFiles.insert(path);
}

void Reset() {
    Locked faults;
    faults->refusingFolders.clear();
    faults->deniedFiles.clear();
    faults->bytesLeft = kUnlimited;
    faults->readBytesLeft = kUnlimited;
    faults->closesBeforeFailure = -1;
    faults->failingReplaces = 0;
    faults->replaceMovesTargetAside = false;
    faults->failingFlushes = 0;
    faults->flushesBeforeFailure = 0;
    faults->endAfterRemoving.clear();
}

void ChargeRead(intptr_t handle, size_t bytes) {
    Locked faults;
    if (faults->readBytesLeft == kUnlimited || !Reaches(faults, handle)) {
        return;
    }
    if (faults->readBytesLeft == 0) {
        throw FileError("cannot read: an I/O error");
    }
    faults->readBytesLeft -= bytes < faults->readBytesLeft ? bytes : faults->readBytesLeft;
}

void ChargeWrite(intptr_t handle, size_t bytes) {
    Locked faults;
    if (faults->bytesLeft == kUnlimited || !Reaches(faults, handle)) {
        return;
    }
    if (bytes > faults->bytesLeft) {
        faults->bytesLeft = 0;
        throw FileError("cannot write: the disk is full");
    }
    faults->bytesLeft -= bytes;
}

void ChargeClose() {
    Locked faults;
    if (faults->closesBeforeFailure < 0) {
        return;
    }
    if (faults->closesBeforeFailure-- == 0) {
        throw FileError("cannot close: the disk is full");
    }
}

void ChargeFlush(intptr_t handle) {
    Locked faults;
    if (faults->failingFlushes == 0 || !Reaches(faults, handle)) {
        return;
    }
    if (faults->flushesBeforeFailure > 0) {
        --faults->flushesBeforeFailure;
        return;
    }
    --faults->failingFlushes;
    throw FileError("cannot flush: an I/O error");
}

void ChargeReplace(const std::string& target) {
    bool movingAside = false;
    {
        Locked faults;
        if (faults->failingReplaces == 0) {
            return;
        }
        --faults->failingReplaces;
        movingAside = faults->replaceMovesTargetAside;
    }
    const std::string what = "cannot replace " + target + ": simulated failure";
    if (movingAside && FileExists(target)) {
        for (uint32_t number = ProcessId();; ++number) {
            const std::string aside = FolderOf(target) + TemporaryName(AsidePrefix, number);
            if (MoveToNewName(target, aside)) {
                throw TargetMovedAside(what, aside);
            }
        }
    }
    throw FileError(what);
}

void ChargeRemove(const std::string& path) noexcept {
    Locked faults;
    if (!faults->endAfterRemoving.empty() && path == faults->endAfterRemoving) {
        std::_Exit(0);
    }
}

void ChargeCreate(const std::string& path) {
    Locked faults;
    if (faults->refusingFolders.count(FolderOf(path)) != 0) {
        throw FileError("cannot create " + path + ": access denied", FileFailure::AccessDenied);
    }
}

void ChargeOpenForWriting(const std::string& path) {
    Locked faults;
    if (faults->deniedFiles.count(path) != 0) {
        throw FileError("cannot write " + path + ": access denied", FileFailure::AccessDenied);
    }
}

}  // namespace os::faults

void os::UseUserDataFolder(const std::string& folder) {
    faults::Locked faults;
    faults->testsFolder = folder;
}
