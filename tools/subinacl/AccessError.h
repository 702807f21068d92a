#pragma once

// The one failure of the access tool's work: its text is one line for the user.

#include <stdexcept>
#include <string>

class AccessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises AccessError with "WHAT: the system's own text for the error (error N)".
[[noreturn]] void FailWithSystemError(const std::string& what, unsigned long error);
