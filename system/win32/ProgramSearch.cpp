/*
 * Turns a bare program name into the full path of an existing file by trying folders in a fixed
 * order: the program's own, the system's, that of Windows, then the absolute entries of PATH. The
 * first match wins, so a program in an earlier folder hides its namesakes in later ones. A folder
 * that cannot be found out is an empty string, which the search skips. Nothing is kept between
 * calls.
 */
#include "system/win32/ProgramSearch.h"

#include <windows.h>

#include <vector>

#include "system/win32/AnsiFromWide.h"
#include "system/win32/ExecutablePath.h"

namespace {

std::string ProgramFolder() {
    const std::string exe = ExecutablePath();
    const size_t slash = exe.find_last_of('\\');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // When the buffer is too short, the call returns the size it needs, which is not below
    // MAX_PATH.
    return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
}

std::string WindowsFolder() {
    char folder[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
}

// The folders of PATH that are absolute: a relative entry (".") would bring the current folder back.
std::vector<std::string> PathFolders() {
    std::vector<std::string> folders;
    const DWORD units = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (units == 0) {
        return folders;
    }
    std::wstring wide(units, L'\0');
    // The first call counts the closing zero and this one does not, so the resize cuts it off.
    wide.resize(GetEnvironmentVariableW(L"PATH", wide.data(), units));
    const std::string value = AnsiFromWide(wide);
    size_t start = 0;
    while (start <= value.size()) {
        const size_t end = value.find(';', start);
        std::string folder = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') {
            folder = folder.substr(1, folder.size() - 2);
        }
        // "C:\tools" and "\\server\share" pass; "C:tools" does not, being relative to the current
        // folder of that drive.
        const bool absolute =
            (folder.size() >= 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/')) ||
            folder.rfind("\\\\", 0) == 0;
        if (absolute) {
            folders.push_back(folder);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return folders;
}

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::string FindProgram(const std::string& name) {
    // A name with a separator or a drive could lead out of the listed folders.
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos) {
        return {};
    }
    // A dot anywhere counts: "tool" is sought as "tool.exe", "tool.1" as it stands.
    const bool hasExtension = name.find('.') != std::string::npos;
    std::vector<std::string> folders = {ProgramFolder(), SystemFolder(), WindowsFolder()};
    for (std::string& folder : PathFolders()) {
        folders.push_back(std::move(folder));
    }
    for (const std::string& folder : folders) {
        if (folder.empty()) {
            continue;
        }
        const std::string path =
            folder + (folder.back() == '\\' ? "" : "\\") + name + (hasExtension ? "" : ".exe");
        if (IsFile(path)) {
            return path;
        }
    }
    return {};
}
