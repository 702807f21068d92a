#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The platform's file calls, as the text files need them; implemented once for Windows
// (system/win32) and once for POSIX (system/posix), so that the same core runs in the program and
// in the native tests. Every failure raises FileError. Paths are bytes in the system ANSI code page.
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
    // A file that must not exist yet, for writing; nothing when the name is taken.
    static std::optional<File> CreateNew(const std::string& path);

    size_t Read(char* buffer, size_t capacity);  // 0 at the end of the file
    uint64_t Size() const;                       // the file's length now; 0 when unknown
    void Write(const char* data, size_t size);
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
// target's access list where the platform can. On failure the target is as it was.
void ReplaceWith(const std::string& temp, const std::string& target);

void RemoveQuietly(const std::string& path) noexcept;

// The names of the files in a folder (not its subfolders); empty when it cannot be read.
std::vector<std::string> FileNamesIn(const std::string& folder);

// A folder and a name joined with the platform's separator.
std::string JoinPath(const std::string& folder, const std::string& name);

// A number that differs between processes, for naming temporary files.
uint32_t ProcessId();

// For the tests of what happens when a disk fills: after this many more bytes every write fails;
// and of a read error in the middle of a file: after this many more bytes every read fails.
// Off unless a test turns them on.
namespace faults {
void FailWritesAfter(uint64_t bytes);
void FailReadsAfter(uint64_t bytes);
void Reset();
// Called by File::Write: raises FileError when the simulated disk is full.
void ChargeWrite(size_t bytes);
// Called by the text reader before each read of up to bytes: raises FileError once the bytes
// allowed have been read.
void ChargeRead(size_t bytes);
}  // namespace faults

}  // namespace os
