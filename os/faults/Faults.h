#pragma once

// The faults the tests simulate in the platform's file calls: a disk that fills, a replace step
// that fails, a read that fails in the middle of a file, a folder or a file the account may not
// write. Only the tests' floor (vornak_os_faults, which a test program asks for with
// vornak_simulated_faults) has them; the product's has neither them nor the points where they
// enter (os/FaultPoints.h). Off unless a test turns them on.

#include <cstdint>
#include <string>

namespace os {

// For the tests: the program's own folder (UserDataFolder) is this one instead ("" gives the
// platform's back). The simulated faults leave its files alone, as if it lay on a disk of its own.
void UseUserDataFolder(const std::string& folder);

namespace faults {
// After this many more bytes every write fails.
void FailWritesAfter(uint64_t bytes);
// After this many more closes of files written to, the next one reports a full disk (its handle
// is released all the same).
void FailCloseAfter(int closes);
// The next `count` replace steps fail; with movingTargetAside each one first moves the target to
// a "~vo" name beside it and reports that name (TargetMovedAside), as a replace that fails half
// way does on Windows.
void FailNextReplaces(int count, bool movingTargetAside);
// After `after` more flushes to the disk, the next `count` fail.
void FailNextFlushes(int count, int after = 0);
// For a test run in a child process (tests/support/KilledRun.h): the process ends at once, as a
// kill would end it, right after the file at this path has been removed.
void EndRunAfterRemoving(const std::string& path);
// No new file can be made in this folder (as FolderOf gives it), as where the account may not
// create files; each call adds a folder.
void RefuseNewFilesIn(const std::string& folder);
// The file at this path cannot be opened for writing, as one the account may read but not
// write; each call adds a file.
void DenyWritesTo(const std::string& path);
// After this many more bytes asked of files' reads (File::Read), every read fails.
void FailReadsAfter(uint64_t bytes);
void Reset();
}  // namespace faults

}  // namespace os
