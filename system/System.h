#pragma once

// The machine as the program sees it: places, user, clock, file attributes and the programs it
// starts. Tests use a fake one.

#include <cstdint>
#include <string>
#include <vector>

// File attribute values as Windows gives them; normal is none of them.
namespace attributes {
inline constexpr uint32_t Normal = 0;
inline constexpr uint32_t ReadOnly = 1;
inline constexpr uint32_t Hidden = 2;
inline constexpr uint32_t System = 4;
}  // namespace attributes

enum class WindowStyle { Hidden, Normal };

// What the commands ask of the machine. The Win32 program implements it with the real calls
// (system/win32); the tests use a fake that records the calls and answers from a script.
class System {
public:
    virtual ~System() = default;

    // The account that runs the program; "" when the system cannot tell.
    virtual std::string GetCurrentUserName() = 0;
    // The Windows system directory, without a trailing backslash; "" when the call fails.
    virtual std::string GetSystemDir() = 0;
    // The program's own folder, always ending with one backslash.
    virtual std::string GetAppFolder() = 0;
    // The program's own folder in the account's profile (%LOCALAPPDATA%\Vornak), made when missing
    // and ending with its separator; "" when there is none.
    virtual std::string GetUserDataFolder() = 0;
    // A folder of the user's own for backups of the system hosts file, made when missing and
    // ending with its separator; "" when there is none.
    virtual std::string GetUserBackupFolder() = 0;
    // Whether the process holds administrator rights that the account's own, limited token lacks
    // (a run elevated under UAC). Files in the account's profile may then have been written by any
    // program of the account, without those rights.
    virtual bool RunsElevated() = 0;
    // Whether the account's own token, the limited one every unelevated program of the account
    // runs with, may write the content of this file (false when the file cannot be found). In a
    // run that is not elevated that is the process's own token.
    virtual bool AccountMayWrite(const std::string& path) = 0;

    virtual bool PathExists(const std::string& path) = 0;
    // Sets the file's attributes to exactly the given ones; false when the file is missing or
    // they cannot be set.
    virtual bool SetAttributes(const std::string& path, uint32_t attributes) = 0;

    // Starts a program, found by the system's usual search for programs, with these arguments
    // (arguments[0] names the program), each reaching it as exactly one argument. Not awaited.
    // False when it cannot be started.
    virtual bool StartProgram(const std::vector<std::string>& arguments, WindowStyle style) = 0;

    virtual void Sleep(uint32_t milliseconds) = 0;

    // The current local date and time in the general format of the user's regional settings.
    virtual std::string NowText() = 0;
    // The same moment for a file name: "YYYYMMDD-HHMMSS".
    virtual std::string FileTimeStamp() = 0;

    // Empties the system's DNS resolver cache, so that a new hosts file takes effect at once.
    // False when it could not be done: the system offers no way to, or the call failed.
    virtual bool FlushDnsCache() = 0;
};

// Whether the run may write the file only by rights that the account's own token lacks (elevated,
// where an unelevated program of the account may not write it). Content that files in the
// account's profile decide must then not reach the file: any program of the account could have
// written them.
bool RightsBeyondTheAccount(System& system, const std::string& path);

// The system hosts file: the system directory followed by \drivers\etc\HOSTS.
inline std::string HostsPathFor(const std::string& systemDir) { return systemDir + "\\drivers\\etc\\HOSTS"; }

// The folder of an executable's path with one backslash at its end; a drive root ("C:\") keeps
// the one it has.
std::string FolderWithBackslash(const std::string& exePath);
