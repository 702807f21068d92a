#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/FileError.h"
#include "core/OsFile.h"

namespace os {
namespace {

// Takes the reason from errno, so a caller comes here straight from the failed call, or sets errno
// itself as WriteAt and ReadAt do for a range out of reach.
[[noreturn]] void Fail(const char* what, const std::string& path) {
    throw FileError(std::string(what) + " " + path + ": " + std::strerror(errno));
}

int Fd(intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

// The result of close is dropped because nothing may be thrown from here; Close is the way to
// learn of a failure. With kNone set, a second call does nothing, where closing the same number
// again could hit a descriptor opened since.
void File::Release() noexcept {
    if (handle_ != kNone) {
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
    File file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        throw FileError("cannot open " + path + ": not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

std::optional<File> File::CreateNew(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) {
            return std::nullopt;
        }
        Fail("cannot create", path);
    }
    return File(fd);
}

uint64_t File::Size() const {
    struct stat info {};
    return ::fstat(Fd(handle_), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

// One successful read, which may bring fewer bytes than asked; with a capacity above 0, a result
// of 0 means the end of the file.
size_t File::Read(char* buffer, size_t capacity) {
    for (;;) {
        const ssize_t got = ::read(Fd(handle_), buffer, capacity);
        if (got >= 0) {
            return static_cast<size_t>(got);
        }
        // EINTR means that a signal came before any byte was read, so asking again loses nothing.
        if (errno != EINTR) {
            Fail("cannot read", "file");
        }
    }
}

void File::Write(const char* data, size_t size) {
    faults::ChargeWrite(size);
    while (size > 0) {
        const ssize_t put = ::write(Fd(handle_), data, size);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", "file");
        }
        data += put;
        size -= static_cast<size_t>(put);
    }
}

void File::Close() {
    const int fd = Fd(handle_);
    handle_ = kNone;
    if (::close(fd) != 0) {
        Fail("cannot close", "file");
    }
}

// Tries a real open, without O_TRUNC, so the content stays as it is. A missing file passes.
void CheckWritable(const std::string& path) {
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
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        ::chmod(temp.c_str(), info.st_mode & 07777);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        Fail("cannot replace", target);
    }
}

void RemoveQuietly(const std::string& path) noexcept { ::unlink(path.c_str()); }

std::string JoinPath(const std::string& folder, const std::string& name) { return folder + "/" + name; }

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(directory)) {
        struct stat info {};
        const std::string name = entry->d_name;
        // stat needs the folder in front, since entry names are not relative to the current
        // folder. It follows links, so a link to a regular file is listed, while "." and ".." drop
        // out as folders.
        if (::stat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            names.push_back(name);
        }
    }
    ::closedir(directory);
    return names;
}

uint32_t ProcessId() { return static_cast<uint32_t>(::getpid()); }

}  // namespace os
