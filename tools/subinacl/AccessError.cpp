// The access tool's failures, with the system's text for an error code.

#include "tools/subinacl/AccessError.h"

#include <windows.h>

namespace {

// "Access denied (error 5)": the system's text without its full stop and line end, on one line.
std::string Describe(DWORD error) {
    char text[512] = {};
    const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                          error, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    for (char& c : message) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    while (!message.empty() && (message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    const std::string code = "error " + std::to_string(error);
    return message.empty() ? code : message + " (" + code + ")";
}

}  // namespace

void FailWithSystemError(const std::string& what, unsigned long error) {
    throw AccessError(what + ": " + Describe(error));
}
