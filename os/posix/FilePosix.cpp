// The file calls of the core through POSIX, for the native tests.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "os/FaultPoints.h"
#include "os/File.h"
#include "os/FileError.h"

namespace os {
namespace {

[[noreturn]] void Fail(const char* what, const std::string& path) {
    const int error = errno;
    throw FileError(std::string(what) + " " + path + ": " + std::strerror(error),
                    error == EACCES || error == EPERM ? FileFailure::AccessDenied : FileFailure::Other);
}

int Fd(intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

File::File(intptr_t handle, const std::string& path) : handle_(handle) { faults::Opened(handle, path); }

void File::Release() noexcept {
    if (handle_ != kNone) {
        faults::Released(handle_);
        ::close(Fd(handle_));
        handle_ = kNone;
    }
}

File File::OpenRead(const std::string& path) {
    // Without O_NONBLOCK the open of a named pipe would wait for a writer before the check below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Fail("cannot open", path);
    }
    File file(fd, path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        throw FileError("cannot open " + path + ": not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

std::optional<File> File::CreateNew(const std::string& path) {
    faults::ChargeCreate(path);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) {
            return std::nullopt;
        }
        Fail("cannot create", path);
    }
    // The lock tells OpenIfUnused and RemoveIfStamped in other processes that the file is still
    // being written.
    ::flock(fd, LOCK_EX | LOCK_NB);
    return File(fd, path);
}

File File::OpenForOverwrite(const std::string& path) {
    faults::ChargeOpenForWriting(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        Fail("cannot open", path);
    }
    return File(fd, path);
}

std::optional<File> File::OpenIfUnused(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        return std::nullopt;
    }
    File file(fd, path);
    struct stat info {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return file;
}

size_t File::Read(char* buffer, size_t capacity) {
    faults::ChargeRead(handle_, capacity);
    for (;;) {
        const ssize_t got = ::read(Fd(handle_), buffer, capacity);
        if (got >= 0) {
            return static_cast<size_t>(got);
        }
        if (errno != EINTR) {
            Fail("cannot read", "file");
        }
    }
}

namespace {

// Every byte through writeSome(data, size, bytes written so far), which may take fewer than asked.
template <typename WriteSome>
void WriteAll(const char* data, size_t size, WriteSome writeSome) {
    for (uint64_t done = 0; size > 0;) {
        const ssize_t put = writeSome(data, size, done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", "file");
        }
        data += put;
        size -= static_cast<size_t>(put);
        done += static_cast<uint64_t>(put);
    }
}

}  // namespace

void File::Write(const char* data, size_t size) {
    faults::ChargeWrite(handle_, size);
    WriteAll(data, size,
             [&](const char* from, size_t count, uint64_t) { return ::write(Fd(handle_), from, count); });
}

void File::WriteAt(uint64_t offset, const char* data, size_t size) {
    faults::ChargeWrite(handle_, size);
    // A 32-bit build without large-file offsets cannot reach past 2 GiB.
    if (offset + size > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
        errno = EFBIG;
        Fail("cannot write", "file");
    }
    WriteAll(data, size, [&](const char* from, size_t count, uint64_t done) {
        return ::pwrite(Fd(handle_), from, count, static_cast<off_t>(offset + done));
    });
}

uint64_t File::SizeHint() const noexcept {
    struct stat info {};
    if (handle_ == kNone || ::fstat(Fd(handle_), &info) != 0 || info.st_size < 0) {
        return 0;
    }
    return static_cast<uint64_t>(info.st_size);
}

size_t File::ReadAt(uint64_t offset, char* buffer, size_t capacity) {
    if (offset + capacity > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
        errno = EFBIG;
        Fail("cannot read", "file");
    }
    size_t got = 0;
    while (got < capacity) {
        const ssize_t some =
            ::pread(Fd(handle_), buffer + got, capacity - got, static_cast<off_t>(offset + got));
        if (some == 0) {
            break;
        }
        if (some < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot read", "file");
        }
        got += static_cast<size_t>(some);
    }
    return got;
}

void File::Flush() {
    faults::ChargeFlush(handle_);
    if (::fsync(Fd(handle_)) != 0) {
        Fail("cannot flush", "file");
    }
}

namespace {

// The inode and the birth time where the file system keeps one (statx), else the last change of
// the content, which is then read again after each write as Wine's creation time is.
std::string StampOf(int fd) {
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME | STATX_MTIME, &info) != 0) {
        return std::string();
    }
    const statx_timestamp& time = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_mtime;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%llx-%llx.%x", static_cast<unsigned long long>(info.stx_ino),
                  static_cast<unsigned long long>(time.tv_sec), static_cast<unsigned>(time.tv_nsec));
    return stamp;
}

}  // namespace

std::string File::CreationStamp() const { return StampOf(Fd(handle_)); }

void File::Close() {
    const int fd = Fd(handle_);
    const bool faulty = faults::Released(handle_);
    handle_ = kNone;
    if (::close(fd) != 0) {
        Fail("cannot close", "file");
    }
    if (faulty) {
        faults::ChargeClose();
    }
}

void CheckWritable(const std::string& path) {
    faults::ChargeOpenForWriting(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != ENOENT) {
        Fail("cannot write", path);
    }
}

void ReplaceWith(const std::string& temp, const std::string& target) {
    faults::ChargeReplace(target);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        ::chmod(temp.c_str(), info.st_mode & 07777);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        Fail("cannot replace", target);
    }
}

bool MoveToNewName(const std::string& temp, const std::string& target) {
    // A hard link is made only where no file of that name exists; rename would replace one. A
    // folder has no hard links: it is renamed where nothing of that name exists.
    if (::link(temp.c_str(), target.c_str()) != 0) {
        if (errno == EPERM &&
            ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            return true;
        }
        if (errno == EEXIST) {
            return false;
        }
        Fail("cannot rename to", target);
    }
    ::unlink(temp.c_str());
    return true;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool IsPlainFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool SameFile(const std::string& one, const std::string& other) {
    struct stat first {};
    struct stat second {};
    return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
           S_ISREG(first.st_mode) && S_ISREG(second.st_mode) && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

void FlushToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("cannot open", path);
    }
    File file(fd, path);
    file.Flush();
}

void RemoveQuietly(const std::string& path) noexcept {
    if (::unlink(path.c_str()) == 0) {
        faults::ChargeRemove(path);
    }
}

StampedRemoval RemoveIfStamped(const std::string& path, const std::string& stamp) noexcept {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        return errno == ENOENT || errno == ELOOP ? StampedRemoval::Absent : StampedRemoval::Kept;
    }
    struct stat info {};
    StampedRemoval outcome = StampedRemoval::Kept;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || stamp.empty() || StampOf(fd) != stamp) {
        outcome = StampedRemoval::Absent;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0) {
        outcome = StampedRemoval::Removed;
    }
    ::close(fd);
    return outcome;
}

std::string JoinPath(const std::string& folder, const std::string& name) { return folder + "/" + name; }

std::string FolderOf(const std::string& path) {
    const size_t separator = path.rfind('/');
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(directory)) {
        struct stat info {};
        const std::string name = entry->d_name;
        if (::stat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            names.push_back(name);
        }
    }
    ::closedir(directory);
    return names;
}

uint32_t ProcessId() { return static_cast<uint32_t>(::getpid()); }

bool MakeFolder(const std::string& path) {
    struct stat info {};
    return (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) && ::stat(path.c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

namespace {

// $XDG_STATE_HOME/vornak, or ~/.local/state/vornak.
std::string PlatformUserDataFolder() {
    std::string state;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && *xdg == '/') {
        state = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        state = std::string(home) + "/.local";
        if (!MakeFolder(state)) {
            return std::string();
        }
        state += "/state";
    } else {
        return std::string();
    }
    const std::string folder = state + "/vornak";
    return MakeFolder(state) && MakeFolder(folder) ? folder + "/" : std::string();
}

}  // namespace

std::string UserDataFolder() {
    const std::string tests = faults::TestsUserDataFolder();
    return tests.empty() ? PlatformUserDataFolder() : tests;
}

}  // namespace os
