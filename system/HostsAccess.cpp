// The access tool's arguments and its start, hidden and not awaited.

#include "system/HostsAccess.h"

#include "core/Yield.h"

// Builds the argument list SetHostsAccess hands to StartProgram, mode 1 choosing the grant and
// mode 0 the deny.
std::vector<std::string> AccessToolArguments(const std::string& path, const std::string& user, bool grant) {
    return {"subinacl", "/file", path, (grant ? "/Grant=" : "/Deny=") + user + "=F"};
}

bool SetHostsAccess(System& system, const std::string& path, const std::string& user, int32_t mode) {
    if (mode == 0 || mode == 1) {
        if (!system.StartProgram(AccessToolArguments(path, user, mode == 1), WindowStyle::Hidden)) {
            return false;
        }
    }
    // Other modes pause here too and return true, so true alone does not mean a tool was started.
    YieldToUi();
    system.Sleep(400);
    YieldToUi();
    return true;
}
