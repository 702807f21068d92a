// Child processes of the test program that end as if killed.

#include "tests/support/KilledRun.h"

#include <cstdlib>
#include <string>

#include "os/File.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#endif

namespace {

// The parent puts the step, the target file and its data folder in the environment, starts its own
// executable again with a filter that picks the child tests, and waits. The exit code alone tells
// it whether the step ran.
constexpr const char* kStep = "VORNAK_KILLED_RUN_STEP";
constexpr const char* kTarget = "VORNAK_KILLED_RUN_TARGET";
constexpr const char* kFolder = "VORNAK_KILLED_RUN_FOLDER";
// The child tests carry the DISABLED_ prefix, so an ordinary run skips them; they run only when
// kDisabled is passed too.
constexpr const char* kFilter = "--gtest_filter=KilledRunChild*.DISABLED_Steps";
constexpr const char* kDisabled = "--gtest_also_run_disabled_tests";

// An unset variable and an empty one both read as "", so setting "" is enough to clear one.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : value;
}

void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    ::SetEnvironmentVariableA(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

#ifdef _WIN32
bool RunChild() {
    char exe[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // The quotes keep a path with blanks in it together as one argument.
    const std::string commandLine = std::string("\"") + exe + "\" " + kFilter + " " + kDisabled;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    // What the child's test run prints is not the parent's: its exit code tells how it went.
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &info)) {
        return false;
    }
    ::CloseHandle(info.hThread);
    DWORD code = 1;
    // A child still running after 60 seconds counts as failed.
    const bool ended = ::WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0 &&
                       ::GetExitCodeProcess(info.hProcess, &code);
    ::CloseHandle(info.hProcess);
    return ended && code == 0;
}
#else
bool RunChild() {
    char exe[PATH_MAX] = {};
    // readlink writes no terminator; the byte held back stays zero from the initialiser and ends
    // the path.
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // What the child's test run prints is not the parent's: its exit code tells how it went.
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::execl(exe, exe, kFilter, kDisabled, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // A failed fork (-1), a death by signal and the 127 of a failed exec all give false.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}
#endif

}  // namespace

// The variables must be set before the child starts, as it gets a copy of the environment then.
bool RunKilled(const std::string& step, const std::string& target) {
    SetVariable(kStep, step);
    SetVariable(kTarget, target);
    SetVariable(kFolder, os::UserDataFolder());
    const bool ran = RunChild();
    SetVariable(kStep, "");
    SetVariable(kFolder, "");
    return ran;
}

std::string KilledRunStep() { return Variable(kStep); }
std::string KilledRunTarget() { return Variable(kTarget); }
std::string InheritedUserDataFolder() { return Variable(kFolder); }

// Runs no destructors or exit handlers; status 0 is what RunChild takes for success.
void EndAsKilled() { std::_Exit(0); }
