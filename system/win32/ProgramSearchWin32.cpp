// The program search with the machine's own folders and PATH.

#include <windows.h>

#include "system/ProgramSearch.h"
#include "system/win32/AnsiFromWide.h"
#include "system/win32/ExecutablePath.h"
#include "system/win32/Win32System.h"

namespace {

// Gathers the program's own folder, the system and Windows folders and PATH as narrow strings and
// hands them to FindProgramIn with IsFile as its file check; whatever cannot be read goes in as an
// empty string.
std::string ProgramFolder() {
    const std::string exe = ExecutablePath();
    const size_t slash = exe.find_last_of('\\');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // A buffer too small gives the size needed instead of the length copied, so a result of
    // MAX_PATH or more must not be used as a length.
    return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
}

std::string WindowsFolder() {
    char folder[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
}

std::string PathValue() {
    const DWORD units = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (units == 0) {
        return {};
    }
    std::wstring wide(units, L'\0');
    // The first call counts the ending null, the second does not, so this drops it: for "C:\a", 5
    // units become 4.
    wide.resize(GetEnvironmentVariableW(L"PATH", wide.data(), units));
    return AnsiFromWide(wide);
}

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::string FindProgram(const std::string& name) {
    return FindProgramIn(
        name, ProgramSearchFolders(ProgramFolder(), SystemFolder(), WindowsFolder(), PathValue()), IsFile);
}
