// subinacl: the project's own stand-in for the access-control tool that the lock command starts.
// It knows only the one command line the program sends (see AccessArguments.h) and reports every
// failure as one line on standard error with a non-zero exit: 2 for a command line it does not
// accept, 1 when the change itself fails. The program never reads either; they are for people and
// for the tests.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/subinacl/AccessArguments.h"
#include "tools/subinacl/AccessControl.h"

namespace {

constexpr int kChangeFailed = 1;
constexpr int kBadCommandLine = 2;

int Report(const char* message, int code) {
    std::fprintf(stderr, "subinacl: %s\n", message);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const ParsedAccessArguments parsed =
            ParseAccessArguments(std::vector<std::string>(argv + 1, argv + argc));
        if (!parsed.request) {
            return Report(parsed.error.c_str(), kBadCommandLine);
        }
        const AccessRequest& request = *parsed.request;
        if (request.mode == AccessMode::Deny) {
            DenyFullAccess(request.path, request.account);
        } else {
            GrantFullAccess(request.path, request.account);
        }
        return 0;
    } catch (const std::exception& failure) {
        return Report(failure.what(), kChangeFailed);
    }
}
