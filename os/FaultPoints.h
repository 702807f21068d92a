#pragma once

// Where the faults the tests simulate (os/faults/Faults.h) enter the platform's file calls. The
// product's floor (vornak_os) is built without them: every point is an empty inline function that
// leaves nothing behind. The tests' floor (vornak_os_faults) is the same sources built with
// VORNAK_OS_FAULTS, every point a call into os/faults/Faults.cpp. Included only by the platform's
// file calls.

#include <cstddef>
#include <cstdint>
#include <string>

namespace os::faults {

#if defined(VORNAK_OS_FAULTS)
// A file was opened at the path: the faults reach it unless it lies in the tests' own folder.
void Opened(intptr_t handle, const std::string& path);
// The file's handle is about to be released: whether the faults reached the file.
bool Released(intptr_t handle) noexcept;
// Each raises FileError when a fault is due: the writes, reads and flushes of a file the faults
// reach (Write and WriteAt, Read, Flush), the close of one (after it), the replace step
// (ReplaceWith), the making of a new file (File::CreateNew) and the opens for writing
// (File::OpenForOverwrite, CheckWritable).
void ChargeWrite(intptr_t handle, size_t bytes);
void ChargeRead(intptr_t handle, size_t bytes);
void ChargeFlush(intptr_t handle);
void ChargeClose();
void ChargeReplace(const std::string& target);
// Called by RemoveQuietly once the file is gone: a test's child process may end there.
void ChargeRemove(const std::string& path) noexcept;
void ChargeCreate(const std::string& path);
void ChargeOpenForWriting(const std::string& path);
// The folder UseUserDataFolder gave; "" for the platform's own.
std::string TestsUserDataFolder();
#else
inline void Opened(intptr_t, const std::string&) {}
inline bool Released(intptr_t) noexcept { return false; }
inline void ChargeWrite(intptr_t, size_t) {}
inline void ChargeRead(intptr_t, size_t) {}
inline void ChargeFlush(intptr_t) {}
inline void ChargeClose() {}
inline void ChargeReplace(const std::string&) {}
inline void ChargeRemove(const std::string&) noexcept {}
inline void ChargeCreate(const std::string&) {}
inline void ChargeOpenForWriting(const std::string&) {}
inline std::string TestsUserDataFolder() { return std::string(); }
#endif

}  // namespace os::faults
