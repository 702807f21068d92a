#pragma once

// The one failure that file operations raise: a file that cannot be opened, read, written or
// replaced, or a read past the end of a file. Commands catch it at their boundary and show the
// outcome their window defines; the text is for diagnostics only and never shown to the user.

#include <stdexcept>
#include <string>
#include <utility>

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
