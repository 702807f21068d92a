// The repair of an interrupted in-place write of the hosts file, and what a record must name for
// the program to act on it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "os/File.h"
#include "os/FileError.h"
#include "system/HostsBackup.h"
#include "system/HostsReplacement.h"
#include "system/InPlaceJournal.h"
#include "system/InPlaceWrite.h"

namespace {

constexpr const char* kSetAsidePrefix = "hosts-in-place-set-aside-";
constexpr const char* kKeptNewPrefix = "hosts.vornak-new-";
constexpr int kMaxSequence = 999;

bool SameTextIgnoringCase(const std::string& one, const std::string& other) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (one.size() != other.size()) {
        return false;
    }
    for (size_t i = 0; i < one.size(); ++i) {
        if (lower(one[i]) != lower(other[i])) {
            return false;
        }
    }
    return true;
}

// Gives the file (or folder) at path the first free name of prefix, the time stamp, "-N" from the
// second on, and suffix in folder; false when it keeps its name.
bool MoveToDatedName(const std::string& path, const std::string& folder, const std::string& prefix,
                     const std::string& stamp, const char* suffix) {
    try {
        for (int sequence = 1; sequence <= kMaxSequence; ++sequence) {
            std::string name = folder + prefix + stamp;
            if (sequence > 1) {
                name += '-';
                name += std::to_string(sequence);
            }
            name += suffix;
            if (os::MoveToNewName(path, name)) {
                return true;
            }
        }
    } catch (const FileError&) {
    }
    return false;
}

// A record the program does not act on stays in its folder under another name, where it stops no
// later replace.
void SetAside(System& system, const std::string& dataFolder, const std::string& recordPath) {
    MoveToDatedName(recordPath, dataFolder, kSetAsidePrefix, system.FileTimeStamp(), ".txt");
}

bool PlainOrAbsent(const std::string& path) { return os::IsPlainFile(path) || !os::FileExists(path); }

// Whether the record names what the program's own in-place write of the system hosts file names:
// that very file (a missing one is a file changed since), and its two copies under the names the
// program gives them, side by side in one of the places it makes them.
bool NamesOwnFiles(System& system, const InPlaceRecord& record, const std::string& hostsPath) {
    if (!SameTextIgnoringCase(record.hosts, hostsPath) ||
        (os::FileExists(hostsPath) && !os::SameFile(record.hosts, hostsPath))) {
        return false;
    }
    const std::string folder = os::FolderOf(record.oldCopy);
    const std::string backups = system.GetUserBackupFolder();
    const bool ownPlace = !folder.empty() && (SameTextIgnoringCase(folder, os::FolderOf(hostsPath)) ||
                                              (!backups.empty() && SameTextIgnoringCase(folder, backups)));
    return ownPlace && IsHostsBackupName(record.oldCopy.substr(folder.size())) &&
           record.newCopy == folder + StagedHostsName && PlainOrAbsent(record.oldCopy) &&
           PlainOrAbsent(record.newCopy);
}

// Whether the file holds a start of what copy holds (the whole and nothing included), or such a
// start followed by zeros alone, as a power loss part way through a write leaves it.
bool HoldsAStartOf(const std::string& path, const std::string& copy) {
    try {
        os::File file = os::File::OpenRead(path);
        os::File source = os::File::OpenRead(copy);
        constexpr size_t kBlock = size_t{1} << 16;
        const auto held = std::make_unique_for_overwrite<char[]>(kBlock);
        const auto copied = std::make_unique_for_overwrite<char[]>(kBlock);
        bool zerosOnly = false;
        for (uint64_t at = 0;; at += kBlock) {
            const size_t got = file.ReadAt(at, held.get(), kBlock);
            if (got > source.ReadAt(at, copied.get(), kBlock)) {
                return false;
            }
            for (size_t i = 0; i < got; ++i) {
                zerosOnly = zerosOnly || held[i] != copied[i];
                if (zerosOnly && held[i] != '\0') {
                    return false;
                }
            }
            if (got < kBlock) {
                return true;
            }
        }
    } catch (const FileError&) {
        return false;
    }
}

// The hosts file changed by someone else since the write: it stays; the new copy takes a dated
// name that no later replace writes to, and the record goes.
InPlaceOutcome LeaveChangedHostsFile(System& system, const std::string& recordPath,
                                     const InPlaceRecord& record) {
    const std::string folder = os::FolderOf(record.newCopy);
    if (os::FileExists(record.newCopy)) {
        MoveToDatedName(record.newCopy, folder, kKeptNewPrefix, system.FileTimeStamp(), ".txt");
    }
    os::RemoveQuietly(recordPath);
    return {InPlaceRecovery::ChangedSince, folder};
}

// The write is settled: the record goes, then the new content it named.
void Settle(const std::string& recordPath, const std::string& newCopy) {
    os::RemoveQuietly(recordPath);
    os::RemoveQuietly(newCopy);
}

// Nothing could be done now: the record stays while one of the copies reads whole, for a later
// start or replace to try again, and goes when neither does, as nothing can ever be done then.
InPlaceOutcome LeaveUnsettled(const std::string& recordPath, const InPlaceRecord& record) {
    if (!ReadsWhole(record.newCopy, record.newDigest) && !ReadsWhole(record.oldCopy, record.oldDigest)) {
        os::RemoveQuietly(recordPath);
    }
    return {InPlaceRecovery::Unsettled, os::FolderOf(record.newCopy)};
}

// Completes the write from the new copy, or else puts the old content back.
InPlaceOutcome Repair(const std::string& recordPath, const std::string& hostsPath,
                      const InPlaceRecord& record) {
    if (ReadsWhole(record.newCopy, record.newDigest) && TriedInPlace(record.newCopy, hostsPath)) {
        Settle(recordPath, record.newCopy);
        return {InPlaceRecovery::Completed, std::string()};
    }
    if (ReadsWhole(record.oldCopy, record.oldDigest) && TriedInPlace(record.oldCopy, hostsPath)) {
        Settle(recordPath, record.newCopy);
        return {InPlaceRecovery::OldPutBack, std::string()};
    }
    return LeaveUnsettled(recordPath, record);
}

enum class HostsHolds { AStartOfACopy, SomethingElse, Unreadable };

// What the hosts file holds: a start of one of the copies, as an interrupted write leaves it, or
// anything else (nothing at all where it is gone); Unreadable while another program holds it.
HostsHolds WhatTheHostsFileHolds(const std::string& hostsPath, const InPlaceRecord& record) {
    if (!os::FileExists(hostsPath)) {
        return HostsHolds::SomethingElse;
    }
    try {
        os::File::OpenRead(hostsPath);
    } catch (const FileError&) {
        return HostsHolds::Unreadable;
    }
    return HoldsAStartOf(hostsPath, record.newCopy) || HoldsAStartOf(hostsPath, record.oldCopy)
               ? HostsHolds::AStartOfACopy
               : HostsHolds::SomethingElse;
}

enum class Found {
    Record,   // a record, read
    Held,     // a record that a process holds: a write under way
    Foreign,  // anything else, a record cut short or voided included: nothing to act on
};

// What bears the record's name, read when no process holds it.
Found ReadUnusedRecord(const std::string& recordPath, InPlaceRecord& record) {
    if (!os::IsPlainFile(recordPath)) {
        return Found::Foreign;
    }
    std::optional<os::File> unused = os::File::OpenIfUnused(recordPath);
    try {
        if (!unused) {
            os::File::OpenRead(recordPath);
            return Found::Held;  // readable, and its writer holds it
        }
        const std::optional<InPlaceRecord> read = ReadInPlaceRecord(*unused);
        if (!read) {
            return Found::Foreign;
        }
        record = *read;
        return Found::Record;
    } catch (const FileError&) {
        return Found::Foreign;
    }
}

}  // namespace

InPlaceOutcome FinishInterruptedInPlaceWrite(System& system) {
    const InPlaceOutcome none{InPlaceRecovery::NoneDue, std::string()};
    const std::string dataFolder = system.GetUserDataFolder();
    if (!InPlaceWriteRecorded(dataFolder)) {
        return none;
    }
    const std::string recordPath = InPlaceRecordPath(dataFolder);
    InPlaceRecord record;
    switch (ReadUnusedRecord(recordPath, record)) {
        case Found::Held:
            return none;
        case Found::Foreign:
            SetAside(system, dataFolder, recordPath);
            return none;
        case Found::Record:
            break;
    }
    const std::string hostsPath = HostsPathFor(system.GetSystemDir());
    if (!NamesOwnFiles(system, record, hostsPath)) {
        SetAside(system, dataFolder, recordPath);
        return none;
    }
    if (RightsBeyondTheAccount(system, hostsPath)) {
        SetAside(system, dataFolder, recordPath);
        return {InPlaceRecovery::NotTakenUp, os::FolderOf(record.newCopy)};
    }
    switch (WhatTheHostsFileHolds(hostsPath, record)) {
        case HostsHolds::SomethingElse:
            return LeaveChangedHostsFile(system, recordPath, record);
        case HostsHolds::Unreadable:
            return LeaveUnsettled(recordPath, record);
        case HostsHolds::AStartOfACopy:
            break;
    }
    return Repair(recordPath, hostsPath, record);
}
