#pragma once

// The platform's file calls, as the text files need them; implemented once for Windows
// (os/win32) and once for POSIX (os/posix), so that the same core runs in the program and in the
// native tests. Every failure raises FileError. Paths are bytes in the system ANSI code page.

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
    // when the name is taken. While it is open, no other process can remove it (OpenIfUnused and
    // RemoveIfStamped leave it alone).
    static std::optional<File> CreateNew(const std::string& path);
    // An existing file for writing, cut to length 0.
    static File OpenForOverwrite(const std::string& path);
    // An existing file for reading that no process holds open; nothing when one does, or when
    // there is no such file. A record that its writer still holds is told apart this way from one
    // that a run which ended left behind.
    static std::optional<File> OpenIfUnused(const std::string& path);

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
    // Everything written so far, on the disk itself, so that it outlasts a power loss
    // (FlushFileBuffers, fsync).
    void Flush();
    // What ties a record to this very file: its creation time as the file system reports it on
    // the handle (on POSIX its inode and birth time); "" where the system gives none. A file of the
    // same name made later has another. Windows file systems keep it for the file's life; Wine 8
    // reports the last write time in its place, so it is read again after each write.
    std::string CreationStamp() const;
    void Close();  // reports a failure to close; the handle is released either way
    bool IsOpen() const { return handle_ != kNone; }

private:
    friend void FlushToDisk(const std::string& path);
    static constexpr intptr_t kNone = -1;
    File(intptr_t handle, const std::string& path);
    void Release() noexcept;

    intptr_t handle_ = kNone;
};

// Fails when path names a file that exists but cannot be opened for writing (read-only, denied,
// a folder, held by another program); a missing file passes. Nothing is changed.
void CheckWritable(const std::string& path);

// Puts the complete file at temp in the place of target, in one step, keeping an existing
// target's access list where the platform can. On failure the target is as it was, or, where the
// platform's replace lost it part way, missing while temp still holds the new content; when the
// old content then lies under another name, the failure is TargetMovedAside, naming it.
void ReplaceWith(const std::string& temp, const std::string& target);

// Gives the complete file (or the folder) at temp the name target, which must be free: false,
// with nothing changed, when a file of that name exists. Never replaces a file.
bool MoveToNewName(const std::string& temp, const std::string& target);

bool FileExists(const std::string& path);

// Whether path names a regular file itself: not a folder, not a link or another reparse point
// (whose target someone else may choose).
bool IsPlainFile(const std::string& path);

// Whether the two paths open one and the same regular file: the same volume and file index (on
// POSIX the same device and inode). False when either cannot be opened.
bool SameFile(const std::string& one, const std::string& other);

// Everything written so far to the existing file at path, through any handle, on the disk itself.
void FlushToDisk(const std::string& path);

void RemoveQuietly(const std::string& path) noexcept;

// What became of a file that a record ties to its creation stamp.
enum class StampedRemoval {
    Removed,  // it was that file, and it is gone
    Absent,   // no file of that name, or another one (made later, a folder, a link)
    Kept,     // it is that file, but a process holds it open or it cannot be removed
};
// Removes the file at path when it is a regular file itself (not a folder, a link or another
// reparse point, which are never the program's temporaries), its creation stamp
// (File::CreationStamp) is stamp and no process holds it open.
StampedRemoval RemoveIfStamped(const std::string& path, const std::string& stamp) noexcept;

// The names of the files in a folder (not its subfolders); empty when it cannot be read.
std::vector<std::string> FileNamesIn(const std::string& folder);

// A folder and a name joined with the platform's separator.
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder part of a path, with the separator that ends it; "" for a bare name.
std::string FolderOf(const std::string& path);

// A number that differs between processes, for naming temporary files.
uint32_t ProcessId();

// Makes the folder when it is missing; true when it exists afterwards.
bool MakeFolder(const std::string& path);

// The program's own folder in the account's profile (%LOCALAPPDATA%\Vornak on Windows), made
// when missing and ending with its separator; "" when there is none. Its records of the
// temporary files it writes and of an in-place write of the hosts file live there.
std::string UserDataFolder();

}  // namespace os
