#pragma once

// The load commands' first step on the chosen file: its attributes set to normal.

#include <exception>
#include <string>

#include "system/System.h"

// Stops a load: there is no file at the chosen path.
class AttributeError : public std::exception {
public:
    const char* what() const noexcept override { return "no file at the chosen path"; }
};

// Sets the chosen file's attributes to normal before a load reads it. A file that is there but
// whose attributes the account may not change (the system hosts file for an account that is not
// administrator, a file of another account, a file on a read-only share) is read as it is, its
// attributes untouched; a path that names no file raises AttributeError.
inline void ClearAttributesBeforeReading(System& system, const std::string& path) {
    if (!system.SetAttributes(path, attributes::Normal) && !system.PathExists(path)) {
        throw AttributeError();
    }
}
