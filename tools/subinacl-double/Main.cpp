// A recording double of the access tool, for the end-to-end tests of the lock command.
//
// It appends its arguments, exactly as the C runtime split them (argv[1] onwards, one per line,
// then an empty line; lines end with LF), to the file named by VORNAK_DOUBLE_LOG, so a test sees
// what the program's command line turned into. For /Deny it then makes the file unreadable the way
// Wine allows (an access-denied entry there cannot be undone by an unprivileged user, see the
// stand-in): it opens the file without sharing and holds it until the file named by
// VORNAK_DOUBLE_RELEASE exists, or for 20 seconds at most, since the program does not wait for it
// and nobody else would end it. The hold is taken before the record is written, so a test that
// sees the record knows the file is held. For /Grant it makes that file, so that a /Deny still
// holding the file lets it go within a moment, as the real tool's grant gives the access back, then
// records and exits 0.
//
// Exit codes: 0 done; 1 the log cannot be written or the file cannot be held; 2 a command line
// the stand-in would refuse (it is recorded all the same).

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/subinacl/AccessArguments.h"
#include "tools/subinacl/EnvironmentValue.h"
#include "tools/subinacl/OwnedHandle.h"

namespace {

constexpr ULONGLONG kHoldLimitMs = 20000;
constexpr DWORD kReleasePollMs = 20;

int Report(const std::string& message, int code) {
    std::fprintf(stderr, "subinacl double: %s\n", message.c_str());
    return code;
}

// One write of the whole record to a file opened for appending only, so that two doubles that
// run at once (a lingering Deny and the Grant after it) never interleave their lines.
bool AppendRecord(const std::string& logPath, const std::vector<std::string>& arguments) {
    std::string record;
    for (const std::string& argument : arguments) {
        record += argument + "\n";
    }
    record += "\n";
    const OwnedHandle log(::CreateFileA(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return log &&
           ::WriteFile(log.Get(), record.data(), static_cast<DWORD>(record.size()), &written, nullptr) &&
           written == record.size();
}

// Share mode 0: while this handle lives, every other open of the file fails with a sharing
// violation, which the program's probe reads as a locked file.
OwnedHandle HoldWithoutSharing(const std::string& path) {
    return OwnedHandle(
        ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

void WaitForRelease(const std::string& releasePath) {
    const ULONGLONG deadline = ::GetTickCount64() + kHoldLimitMs;
    while (::GetTickCount64() < deadline) {
        if (!releasePath.empty() && ::GetFileAttributesA(releasePath.c_str()) != INVALID_FILE_ATTRIBUTES) {
            return;
        }
        ::Sleep(kReleasePollMs);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string logPath = EnvironmentValue("VORNAK_DOUBLE_LOG");
    if (logPath.empty()) {
        return Report("VORNAK_DOUBLE_LOG names no log file", 1);
    }
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedAccessArguments parsed = ParseAccessArguments(arguments);
    const bool deny = parsed.request && parsed.request->mode == AccessMode::Deny;

    OwnedHandle hold;
    DWORD holdError = ERROR_SUCCESS;
    const std::string releasePath = EnvironmentValue("VORNAK_DOUBLE_RELEASE");
    if (deny) {
        hold = HoldWithoutSharing(parsed.request->path);
        holdError = ::GetLastError();
    } else if (parsed.request && !releasePath.empty()) {
        OwnedHandle(::CreateFileA(releasePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    if (!AppendRecord(logPath, arguments)) {
        return Report("cannot append to " + logPath + ": error " + std::to_string(::GetLastError()), 1);
    }
    if (!parsed.request) {
        return Report(parsed.error, 2);
    }
    if (deny) {
        if (!hold) {
            return Report("cannot hold " + parsed.request->path + ": error " + std::to_string(holdError), 1);
        }
        WaitForRelease(releasePath);
    }
    return 0;
}
