#pragma once

// The one failure that file operations raise: a file that cannot be opened, read, written or
// replaced, or a read past the end of a file. Commands catch it at their boundary and show the
// outcome their window defines; the text is for diagnostics only and never shown to the user.

#include <stdexcept>
#include <string>

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
