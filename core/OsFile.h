#pragma once

// The platform's file calls, as the text files need them; implemented once for Windows
// (system/win32) and once for POSIX (system/posix), so that the same core runs in the program and
// in the native tests. Every failure raises FileError. Paths are bytes in the system ANSI code page.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace os {

class File {
public:
    File() = default;
    File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
    File& operator=(File&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = other.handle_;
            other.handle_ = kNone;
        }
        return *this;
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { Release(); }

    // An existing regular file, for reading from its first byte. A file that another program
    // holds without sharing is retried for about a second before the open fails.
    static File OpenRead(const std::string& path);
    // A file that must not exist yet, for writing (and reading back what was written); nothing
    // when the name is taken. While it is open, no other process can remove it (RemoveIfUnused
    // leaves it alone).
    static std::optional<File> CreateNew(const std::string& path);
    // An existing file for writing, cut to length 0.
    static File OpenForOverwrite(const std::string& path);

    size_t Read(char* buffer, size_t capacity);  // 0 at the end of the file
    void Write(const char* data, size_t size);
    // Writes at the offset, growing the file as needed, and reads what stands there (fewer bytes
    // than asked only at the end of the file). Where Write goes next afterwards differs between
    // the platforms, so a file is written one way or the other, not both.
    void WriteAt(uint64_t offset, const char* data, size_t size);
    size_t ReadAt(uint64_t offset, char* buffer, size_t capacity);
    // The file's size as the system gives it now, 0 where it gives none: a hint for how much
    // buffering pays, never a limit on what is read.
    uint64_t SizeHint() const noexcept;
    void Close();  // reports a failure to close; the handle is released either way
    bool IsOpen() const { return handle_ != kNone; }

private:
    static constexpr intptr_t kNone = -1;
    explicit File(intptr_t handle) : handle_(handle) {}
    void Release() noexcept;

    intptr_t handle_ = kNone;
};

// Fails when path names a file that exists but cannot be opened for writing (read-only, denied,
// a folder, held by another program); a missing file passes. Nothing is changed.
void CheckWritable(const std::string& path);

// Puts the complete file at temp in the place of target, in one step, keeping an existing
// target's access list where the platform can. On failure the target is as it was, or, where the
// platform's replace lost it part way, missing while temp still holds the new content.
void ReplaceWith(const std::string& temp, const std::string& target);

// Gives the complete file at temp the name target, which must be free: false, with nothing
// changed, when a file of that name exists. Never replaces a file.
bool MoveToNewName(const std::string& temp, const std::string& target);

bool FileExists(const std::string& path);

void RemoveQuietly(const std::string& path) noexcept;

// Removes a file unless a process still holds it open as CreateNew made it; true when it is gone.
bool RemoveIfUnused(const std::string& path) noexcept;

// The names of the files in a folder (not its subfolders); empty when it cannot be read.
std::vector<std::string> FileNamesIn(const std::string& folder);

// A folder and a name joined with the platform's separator.
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder part of a path, with the separator that ends it; "" for a bare name.
std::string FolderOf(const std::string& path);

// A number that differs between processes, for naming temporary files.
uint32_t ProcessId();

// For the tests of what happens when a disk fills, the platform's replace step fails or a read
// fails in the middle of a file. Off unless a test turns them on.
namespace faults {
// After this many more bytes every write fails.
void FailWritesAfter(uint64_t bytes);
// After this many more closes of files written to, the next one reports a full disk (its handle
// is released all the same).
void FailCloseAfter(int closes);
// The next `count` replace steps fail; with removingTarget each one first removes the target, as
// a replace that fails half way does.
void FailNextReplaces(int count, bool removingTarget);
// No new file can be made in this folder (as FolderOf gives it), as where the account may not
// create files; each call adds a folder.
void RefuseNewFilesIn(const std::string& folder);
// The file at this path cannot be opened for writing, as one the account may read but not
// write; each call adds a file.
void DenyWritesTo(const std::string& path);
// After this many more bytes asked of the text reader, every read fails.
void FailReadsAfter(uint64_t bytes);
void Reset();
// Called by File::Write, File::Close, ReplaceWith, File::CreateNew, and by CheckWritable and
// File::OpenForOverwrite: raise FileError when a fault is due.
void ChargeWrite(size_t bytes);
void ChargeClose();
void ChargeReplace(const std::string& target);
void ChargeCreate(const std::string& path);
void ChargeOpenForWriting(const std::string& path);
// Called by the text reader before each read of up to bytes.
void ChargeRead(size_t bytes);
}  // namespace faults

}  // namespace os
