#pragma once

// The one failure that file operations raise: a file that cannot be opened, read, written or
// replaced, or a read past the end of a file. Commands catch it at their boundary and show the
// outcome their window defines; the text is for diagnostics only and never shown to the user.
// What a command may act on is why it failed: the account was denied access, or anything else.

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

enum class FileFailure {
    Other,
    AccessDenied,  // the account may not open, make or replace the file (not a missing file)
};

class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& what, FileFailure failure = FileFailure::Other)
        : std::runtime_error(what), failure_(failure) {}

    FileFailure Failure() const noexcept { return failure_; }

private:
    FileFailure failure_;
};

// Whether a command's failure is a file operation that the account was denied.
inline bool IsAccessDenied(const std::exception& failure) {
    const auto* file = dynamic_cast<const FileError*>(&failure);
    return file != nullptr && file->Failure() == FileFailure::AccessDenied;
}

// A replace that failed after the target had been moved aside, when nothing could be put back
// under the target's name: the old content is in the file that Aside() names, which the user is
// told of.
class TargetMovedAside : public FileError {
public:
    TargetMovedAside(const std::string& what, std::string aside)
        : FileError(what), aside_(std::move(aside)) {}
    const std::string& Aside() const { return aside_; }

private:
    std::string aside_;
};
