// The file calls of the core through Win32.

#include <windows.h>
// Needs the types of windows.h first.
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "os/FaultPoints.h"
#include "os/File.h"
#include "os/FileError.h"
#include "os/TemporaryName.h"

namespace os {
namespace {

// Another program (an editor, a virus scanner, a backup) may hold the file for a moment.
constexpr int kBusyAttempts = 10;
constexpr DWORD kBusyWaitMs = 100;

bool IsBusy(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

[[noreturn]] void Fail(const char* what, const std::string& path, DWORD error) {
    throw FileError(std::string(what) + " " + path + ": error " + std::to_string(error),
                    error == ERROR_ACCESS_DENIED ? FileFailure::AccessDenied : FileFailure::Other);
}

HANDLE ToHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// CreateFileA, retried while another program holds the file without sharing.
HANDLE OpenRetrying(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags,
                    DWORD& error) {
    for (int attempt = 1;; ++attempt) {
        HANDLE handle = ::CreateFileA(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            return handle;
        }
        error = ::GetLastError();
        if (!IsBusy(error) || attempt == kBusyAttempts) {
            return INVALID_HANDLE_VALUE;
        }
        ::Sleep(kBusyWaitMs);
    }
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

File::File(intptr_t handle, const std::string& path) : handle_(handle) { faults::Opened(handle, path); }

void File::Release() noexcept {
    if (handle_ != kNone) {
        faults::Released(handle_);
        ::CloseHandle(ToHandle(handle_));
        handle_ = kNone;
    }
}

File File::OpenRead(const std::string& path) {
    DWORD error = 0;
    // A folder cannot be opened this way (it would need FILE_FLAG_BACKUP_SEMANTICS), so only
    // files pass.
    HANDLE handle =
        OpenRetrying(path, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, error);
    if (handle == INVALID_HANDLE_VALUE) {
        Fail("cannot open", path, error);
    }
    return File(reinterpret_cast<intptr_t>(handle), path);
}

std::optional<File> File::CreateNew(const std::string& path) {
    faults::ChargeCreate(path);
    // Shared with nobody: while it is open, no other process can remove it.
    HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
            return std::nullopt;
        }
        Fail("cannot create", path, error);
    }
    return File(reinterpret_cast<intptr_t>(handle), path);
}

File File::OpenForOverwrite(const std::string& path) {
    faults::ChargeOpenForWriting(path);
    DWORD error = 0;
    HANDLE handle =
        OpenRetrying(path, GENERIC_WRITE, FILE_SHARE_READ, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, error);
    if (handle == INVALID_HANDLE_VALUE) {
        Fail("cannot open", path, error);
    }
    return File(reinterpret_cast<intptr_t>(handle), path);
}

std::optional<File> File::OpenIfUnused(const std::string& path) {
    // Shared with nobody: the open fails while any other handle to the file is open.
    HANDLE handle =
        ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    return File(reinterpret_cast<intptr_t>(handle), path);
}

size_t File::Read(char* buffer, size_t capacity) {
    faults::ChargeRead(handle_, capacity);
    DWORD got = 0;
    const DWORD want = capacity > 0x40000000 ? 0x40000000 : static_cast<DWORD>(capacity);
    if (!::ReadFile(ToHandle(handle_), buffer, want, &got, nullptr)) {
        Fail("cannot read", "file", ::GetLastError());
    }
    return got;
}

void File::Write(const char* data, size_t size) {
    faults::ChargeWrite(handle_, size);
    while (size > 0) {
        const DWORD want = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD put = 0;
        if (!::WriteFile(ToHandle(handle_), data, want, &put, nullptr) || put == 0) {
            Fail("cannot write", "file", ::GetLastError());
        }
        data += put;
        size -= put;
    }
}

void File::WriteAt(uint64_t offset, const char* data, size_t size) {
    faults::ChargeWrite(handle_, size);
    while (size > 0) {
        const DWORD want = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD put = 0;
        if (!::WriteFile(ToHandle(handle_), data, want, &put, &at) || put == 0) {
            Fail("cannot write", "file", ::GetLastError());
        }
        data += put;
        size -= put;
        offset += put;
    }
}

uint64_t File::SizeHint() const noexcept {
    LARGE_INTEGER size{};
    if (handle_ == kNone || !::GetFileSizeEx(ToHandle(handle_), &size) || size.QuadPart < 0) {
        return 0;
    }
    return static_cast<uint64_t>(size.QuadPart);
}

size_t File::ReadAt(uint64_t offset, char* buffer, size_t capacity) {
    size_t got = 0;
    while (got < capacity) {
        const size_t left = capacity - got;
        const DWORD want = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset + got);
        at.OffsetHigh = static_cast<DWORD>((offset + got) >> 32);
        DWORD some = 0;
        if (!::ReadFile(ToHandle(handle_), buffer + got, want, &some, &at)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_HANDLE_EOF) {
                break;
            }
            Fail("cannot read", "file", error);
        }
        if (some == 0) {
            break;
        }
        got += some;
    }
    return got;
}

void File::Flush() {
    faults::ChargeFlush(handle_);
    if (!::FlushFileBuffers(ToHandle(handle_))) {
        Fail("cannot flush", "file", ::GetLastError());
    }
}

namespace {

// The creation time as sixteen hex digits; "" where the file system gives none.
std::string StampOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info) ||
        (info.ftCreationTime.dwHighDateTime == 0 && info.ftCreationTime.dwLowDateTime == 0)) {
        return std::string();
    }
    char stamp[20];
    std::snprintf(stamp, sizeof stamp, "%08lx%08lx", info.ftCreationTime.dwHighDateTime,
                  info.ftCreationTime.dwLowDateTime);
    return stamp;
}

}  // namespace

std::string File::CreationStamp() const { return StampOf(ToHandle(handle_)); }

void File::Close() {
    HANDLE handle = ToHandle(handle_);
    const bool faulty = faults::Released(handle_);
    handle_ = kNone;
    if (!::CloseHandle(handle)) {
        Fail("cannot close", "file", ::GetLastError());
    }
    if (faulty) {
        faults::ChargeClose();
    }
}

void CheckWritable(const std::string& path) {
    faults::ChargeOpenForWriting(path);
    DWORD error = 0;
    HANDLE handle = OpenRetrying(path, GENERIC_WRITE, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, error);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return;
    }
    if (error != ERROR_FILE_NOT_FOUND) {
        Fail("cannot write", path, error);
    }
}

bool FileExists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsPlainFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) ==
               0;
}

namespace {

// The volume and the file index of a regular file, on a handle that asks for no right to its
// content (a folder does not open so).
bool IdentityOf(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    HANDLE handle = ::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool read = ::GetFileInformationByHandle(handle, &info) != 0 &&
                      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    ::CloseHandle(handle);
    return read;
}

}  // namespace

bool SameFile(const std::string& one, const std::string& other) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return IdentityOf(one, first) && IdentityOf(other, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

// FlushFileBuffers writes out what the system caches of the file, whichever handle wrote it.
void FlushToDisk(const std::string& path) {
    DWORD error = 0;
    HANDLE handle =
        OpenRetrying(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, error);
    if (handle == INVALID_HANDLE_VALUE) {
        Fail("cannot open", path, error);
    }
    File file(reinterpret_cast<intptr_t>(handle), path);
    file.Flush();
}

namespace {

// A free name in the target's folder for the replaced file while it is moved aside.
std::string FreeAsideName(const std::string& target) {
    const std::string folder = os::FolderOf(target);
    const uint32_t start = ::GetTickCount() + ::GetCurrentProcessId() * 7919u;
    for (uint32_t number = start; number != start + 1000; ++number) {
        std::string name = folder + TemporaryName(AsidePrefix, number);
        if (!FileExists(name)) {
            return name;
        }
    }
    throw FileError("no free name beside " + target);
}

void MoveRetrying(const std::string& from, const std::string& to) {
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            return;
        }
        const DWORD error = ::GetLastError();
        if (!IsBusy(error) || attempt == kBusyAttempts) {
            Fail("cannot move to", to, error);
        }
        ::Sleep(kBusyWaitMs);
    }
}

// The replace moved the target aside and could not put the new file in its place: the new file
// goes there now, or else the old one goes back; failing both, the error names where the old one
// is.
void SettleLostTarget(const std::string& temp, const std::string& target, const std::string& aside,
                      DWORD error) {
    if (::MoveFileExA(temp.c_str(), target.c_str(), 0)) {
        ::DeleteFileA(aside.c_str());
        return;
    }
    if (FileExists(aside) && !::MoveFileExA(aside.c_str(), target.c_str(), 0)) {
        throw TargetMovedAside("cannot replace " + target + ": error " + std::to_string(error), aside);
    }
    Fail("cannot replace", target, error);
}

}  // namespace

void ReplaceWith(const std::string& temp, const std::string& target) {
    faults::ChargeReplace(target);
    if (!FileExists(target)) {
        MoveRetrying(temp, target);
        return;
    }
    // ReplaceFileA keeps the replaced file's access list and identity. It is given a name of the
    // program's own to move the old file to: without one, Wine makes an "rfXXXX.tmp" for it on
    // every call and leaves it behind whenever the call fails.
    const std::string aside = FreeAsideName(target);
    for (int attempt = 1;; ++attempt) {
        if (::ReplaceFileA(target.c_str(), temp.c_str(), aside.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                           nullptr, nullptr)) {
            ::DeleteFileA(aside.c_str());
            return;
        }
        const DWORD error = ::GetLastError();
        if (!FileExists(target)) {
            SettleLostTarget(temp, target, aside, error);
            return;
        }
        if (!(IsBusy(error) || error == ERROR_UNABLE_TO_REMOVE_REPLACED) || attempt == kBusyAttempts) {
            Fail("cannot replace", target, error);
        }
        ::Sleep(kBusyWaitMs);
    }
}

bool MoveToNewName(const std::string& temp, const std::string& target) {
    if (::MoveFileExA(temp.c_str(), target.c_str(), 0)) {
        return true;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
        return false;
    }
    Fail("cannot rename to", target, error);
}

void RemoveQuietly(const std::string& path) noexcept {
    if (::DeleteFileA(path.c_str())) {
        faults::ChargeRemove(path);
    }
}

StampedRemoval RemoveIfStamped(const std::string& path, const std::string& stamp) noexcept {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? StampedRemoval::Absent
                                                                              : StampedRemoval::Kept;
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        return StampedRemoval::Absent;
    }
    // Shared with nobody, so that the open fails while any other process holds the file; the
    // stamp is read and the file removed through the same handle.
    HANDLE handle = ::CreateFileA(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? StampedRemoval::Absent : StampedRemoval::Kept;
    }
    // The handle is the name's own file (the link itself, for a link): only a regular file is one
    // the program made.
    BY_HANDLE_FILE_INFORMATION info{};
    const bool plain =
        ::GetFileInformationByHandle(handle, &info) != 0 &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    StampedRemoval outcome = StampedRemoval::Absent;
    if (plain && !stamp.empty() && StampOf(handle) == stamp) {
        FILE_DISPOSITION_INFO dispose{TRUE};
        outcome = ::SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose)
                      ? StampedRemoval::Removed
                      : StampedRemoval::Kept;
    }
    ::CloseHandle(handle);
    return outcome;
}

std::string JoinPath(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

std::string FolderOf(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    HANDLE search = ::FindFirstFileA((folder + (separated ? "*" : "\\*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.emplace_back(found.cFileName);
        }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return names;
}

uint32_t ProcessId() { return ::GetCurrentProcessId(); }

bool MakeFolder(const std::string& path) {
    if (!::CreateDirectoryA(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

// %LOCALAPPDATA%\Vornak\: the account's own, not roaming, folder.
std::string PlatformUserDataFolder() {
    char local[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                  SHGFP_TYPE_CURRENT, local))) {
        return std::string();
    }
    const std::string folder = std::string(local) + "\\Vornak";
    return MakeFolder(folder) ? folder + "\\" : std::string();
}

}  // namespace

std::string UserDataFolder() {
    const std::string tests = faults::TestsUserDataFolder();
    return tests.empty() ? PlatformUserDataFolder() : tests;
}

}  // namespace os
