// The account's own token and its access to a file.

#include "system/win32/AccountToken.h"

#include <windows.h>

#include <memory>
#include <type_traits>
#include <vector>

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const noexcept { ::CloseHandle(handle); }
};
using OwnedToken = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// An impersonation token of the account's own rights, which AccessCheck needs. An elevated run's
// linked token comes as one (of identification level); a run that is not elevated has only its
// own token, duplicated as one.
OwnedToken AccountToken() {
    HANDLE process = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &process)) {
        return nullptr;
    }
    const OwnedToken own(process);
    TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
    DWORD size = 0;
    if (::GetTokenInformation(process, TokenElevationType, &type, sizeof type, &size) &&
        type == TokenElevationTypeFull) {
        TOKEN_LINKED_TOKEN linked{};
        return ::GetTokenInformation(process, TokenLinkedToken, &linked, sizeof linked, &size)
                   ? OwnedToken(linked.LinkedToken)
                   : nullptr;
    }
    HANDLE duplicate = nullptr;
    return ::DuplicateToken(process, SecurityIdentification, &duplicate) ? OwnedToken(duplicate) : nullptr;
}

// The file's security descriptor as AccessCheck weighs it; empty when it cannot be read.
std::vector<char> DescriptorOf(const std::string& path) {
    constexpr SECURITY_INFORMATION kParts = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                                            DACL_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION;
    DWORD size = 0;
    ::GetFileSecurityA(path.c_str(), kParts, nullptr, 0, &size);
    std::vector<char> descriptor(size);
    if (size == 0 || !::GetFileSecurityA(path.c_str(), kParts, descriptor.data(), size, &size)) {
        descriptor.clear();
    }
    return descriptor;
}

}  // namespace

bool AccountTokenMayWrite(const std::string& path) {
    const OwnedToken token = AccountToken();
    std::vector<char> descriptor = DescriptorOf(path);
    if (!token || descriptor.empty()) {
        return false;
    }
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    return ::AccessCheck(descriptor.data(), token.get(), FILE_WRITE_DATA, &mapping, &privileges,
                         &privilegesSize, &granted, &allowed) &&
           allowed;
}
