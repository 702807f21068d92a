#pragma once

#include <exception>

// Stops a load when the chosen file's attributes cannot be cleared: there is no file at the
// chosen path.
class AttributeError : public std::exception {
public:
    const char* what() const noexcept override { return "no file at the chosen path"; }
};
