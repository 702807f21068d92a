// The order of the folders searched for a program, and the PATH parsing.

#include "system/ProgramSearch.h"

namespace {

bool IsAbsoluteFolder(const std::string& folder) {
    // "C:\bin" passes; "C:bin" does not, as it depends on the current folder of that drive.
    const bool drive = folder.size() >= 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/');
    return drive || folder.rfind("\\\\", 0) == 0;
}

}  // namespace

std::vector<std::string> AbsolutePathFolders(std::string_view pathValue) {
    std::vector<std::string> folders;
    size_t start = 0;
    // The start may equal the size: after "C:\a;" the last entry is empty and is dropped as not
    // absolute.
    while (start <= pathValue.size()) {
        const size_t end = pathValue.find(';', start);
        std::string folder(pathValue.substr(start, end == std::string_view::npos ? end : end - start));
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') {
            folder = folder.substr(1, folder.size() - 2);
        }
        if (IsAbsoluteFolder(folder)) {
            folders.push_back(folder);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return folders;
}

std::vector<std::string> ProgramSearchFolders(const std::string& programFolder,
                                              const std::string& systemFolder,
                                              const std::string& windowsFolder, std::string_view pathValue) {
    std::vector<std::string> folders;
    // These come before PATH, so a program in them wins over one of the same name there.
    for (const std::string* folder : {&programFolder, &systemFolder, &windowsFolder}) {
        if (!folder->empty()) {
            folders.push_back(*folder);
        }
    }
    for (std::string& folder : AbsolutePathFolders(pathValue)) {
        folders.push_back(std::move(folder));
    }
    return folders;
}

std::string FindProgramIn(const std::string& name, const std::vector<std::string>& folders,
                          const std::function<bool(const std::string&)>& isFile) {
    // A name such as "..\tool" would lead out of the folders given.
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos) {
        return {};
    }
    // Any dot counts as an extension: "notepad" becomes "notepad.exe", while "tool.com" stays.
    const bool hasExtension = name.find('.') != std::string::npos;
    for (const std::string& folder : folders) {
        // An empty folder would give "\notepad.exe", at the root of the current drive.
        if (folder.empty()) {
            continue;
        }
        // Both "C:\" and "C:\Windows" end up with one backslash before the name.
        const std::string path =
            folder + (folder.back() == '\\' ? "" : "\\") + name + (hasExtension ? "" : ".exe");
        if (isFile(path)) {
            return path;
        }
    }
    return {};
}
