// Starting a program for a test, waiting for its end and reading the errors it wrote.

#include "tools/subinacl/tests/ChildProcess.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kEndTimeoutMs = 5000;

// The TRUE makes the handle inheritable, without which the child could not write through it.
// CREATE_ALWAYS empties a file left by an earlier run.
OwnedHandle OpenErrorsFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    OwnedHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    // OwnedHandle turns INVALID_HANDLE_VALUE into null, so this test catches a failed CreateFileA.
    if (!file) {
        throw std::runtime_error("cannot create " + path + ": error " + std::to_string(::GetLastError()));
    }
    return file;
}

}  // namespace

ChildProcess ChildProcess::Start(const std::string& commandLine, const std::string& errorsPath) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    // Declared outside the branch so that the handle stays open until CreateProcessA has run; the
    // child then holds its own inherited copy, and this one closes on return.
    OwnedHandle errors;
    if (!errorsPath.empty()) {
        errors = OpenErrorsFile(errorsPath);
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdError = errors.Get();
    }
    // CreateProcessA may write into the command line, so it gets a copy of its own.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    PROCESS_INFORMATION info{};
    // Handles are inherited only when there is an errors file to pass on. With no application
    // name, the program is taken from the start of the line, so a path with blanks needs quotes.
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, errors ? TRUE : FALSE, CREATE_NO_WINDOW,
                          nullptr, nullptr, &startup, &info)) {
        throw std::runtime_error("cannot start " + commandLine + ": error " +
                                 std::to_string(::GetLastError()));
    }
    ::CloseHandle(info.hThread);
    return ChildProcess(OwnedHandle(info.hProcess));
}

ChildProcess::~ChildProcess() {
    // A zero timeout only polls. A moved-from object holds no handle and skips this.
    // TerminateProcess does not wait for the end, hence the second, bounded wait.
    if (process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(process_.Get(), 1);
        ::WaitForSingleObject(process_.Get(), kEndTimeoutMs);
    }
}

std::optional<DWORD> ChildProcess::WaitForExit(DWORD timeoutMs) {
    DWORD code = 0;
    // The code is read only after the wait succeeds, since a running process reports STILL_ACTIVE.
    // A timeout leaves the process running, so the caller may wait again.
    if (::WaitForSingleObject(process_.Get(), timeoutMs) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process_.Get(), &code)) {
        return std::nullopt;
    }
    return code;
}
