// Helpers on the places the System interface gives.

#include "system/System.h"

std::string FolderWithBackslash(const std::string& exePath) {
    const size_t slash = exePath.find_last_of("\\/");
    std::string folder = slash == std::string::npos ? std::string() : exePath.substr(0, slash + 1);
    // "C:\Vornak\Vornak.exe" gives "C:\Vornak\"; "C:\Vornak.exe" gives "C:\".
    if (folder.empty() || folder.back() != '\\') {
        folder.push_back('\\');
    }
    return folder;
}

bool RightsBeyondTheAccount(System& system, const std::string& path) {
    return system.RunsElevated() && !system.AccountMayWrite(path);
}
