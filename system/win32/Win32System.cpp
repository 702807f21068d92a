// The System interface over the real Windows calls.

#include "system/win32/Win32System.h"

#include <windows.h>
// Needs the types of windows.h first.
#include <shlwapi.h>

#include "os/File.h"
#include "system/win32/AccountToken.h"
#include "system/win32/AnsiFromWide.h"
#include "system/win32/ExecutablePath.h"
#include "system/win32/ProgramStart.h"

std::string Win32System::GetCurrentUserName() {
    // The wide form, then the ANSI code page (see AnsiFromWide), into 100 bytes as ever: any name
    // of up to 99 bytes in UTF-8. A longer one does not fit; a cut name would be another account,
    // so it gives "", as a failed call does.
    wchar_t wide[100] = {};
    DWORD units = 100;
    if (!GetUserNameW(wide, &units)) {
        return {};
    }
    const std::string name = AnsiFromWide(std::wstring_view(wide, wcsnlen(wide, 100)));
    return name.size() < 100 ? name : std::string();
}

std::string Win32System::GetSystemDir() {
    char folder[255];
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
}

std::string Win32System::GetAppFolder() { return FolderWithBackslash(ExecutablePath()); }

// The same folder as the core's records use (os::UserDataFolder).
std::string Win32System::GetUserDataFolder() { return os::UserDataFolder(); }

std::string Win32System::GetUserBackupFolder() {
    const std::string data = GetUserDataFolder();
    return !data.empty() && os::MakeFolder(data + "backups") ? data + "backups\\" : std::string();
}

// Elevated under UAC: the token is the full one of a split pair, whose limited twin is the account's
// own. An administrator without UAC, or a system without it, has only the one token. Wine 8 gives
// every process such a full token, so every run there counts as elevated.
bool Win32System::RunsElevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
    DWORD size = 0;
    const bool read = GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size) != 0;
    CloseHandle(token);
    return read && type == TokenElevationTypeFull;
}

// Under Wine 8 the full token and its limited twin are both checked against the file's Unix owner
// and mode, so they may write the same files.
bool Win32System::AccountMayWrite(const std::string& path) { return AccountTokenMayWrite(path); }

bool Win32System::PathExists(const std::string& path) { return PathFileExistsA(path.c_str()) == TRUE; }

bool Win32System::SetAttributes(const std::string& path, uint32_t attributes) {
    // FILE_ATTRIBUTE_NORMAL clears read-only, hidden, system and archive alike.
    return SetFileAttributesA(path.c_str(),
                              attributes == attributes::Normal ? FILE_ATTRIBUTE_NORMAL : attributes) != 0;
}

// Not awaited: the process handle goes at once, the program runs on by itself.
bool Win32System::StartProgram(const std::vector<std::string>& arguments, WindowStyle style) {
    return static_cast<bool>(StartProgramProcess(arguments, style));
}

void Win32System::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

std::string Win32System::NowText() {
    // The general date format: the short date, a blank, the time, as the regional settings give them.
    char date[128] = {};
    char time[128] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, sizeof time);
    return std::string(date) + " " + time;
}

std::string Win32System::FileTimeStamp() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char stamp[32] = {};
    wsprintfA(stamp, "%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
              now.wSecond);
    return stamp;
}

// DnsFlushResolverCache is not documented and not in every system's dnsapi.dll, so it is looked up
// at run time, in the system folder only; when it is missing the cache cannot be flushed.
bool Win32System::FlushDnsCache() {
    const std::string dll = GetSystemDir() + "\\dnsapi.dll";
    HMODULE dnsapi = LoadLibraryA(dll.c_str());
    if (dnsapi == nullptr) {
        return false;
    }
    using FlushFn = BOOL(WINAPI*)();
    bool flushed = false;
    if (const auto flush = reinterpret_cast<FlushFn>(
            reinterpret_cast<void*>(GetProcAddress(dnsapi, "DnsFlushResolverCache")))) {
        flushed = flush() != FALSE;
    }
    FreeLibrary(dnsapi);
    return flushed;
}
