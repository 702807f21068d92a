// Denies or grants an account full access to a file, through its access list.

#include "tools/subinacl/AccessControl.h"

#include <windows.h>
// The access-list calls need the base types of windows.h first.
#include <aclapi.h>

#include <vector>

#include "tools/subinacl/AccessError.h"
#include "tools/subinacl/AccessList.h"

// What Wine cannot show: it keeps no security descriptor for a file. An access-denied entry set
// here only changes the file's Unix mode bits (644 becomes 005). Root ignores them, so as root the
// file stays readable. An unprivileged owner is locked out, but then cannot undo it through the
// Win32 API either: every call, reading the list included, fails with error 5, and only a chmod
// from the Unix side gives the file back. On Windows the owner can always change the list again
// (an owner keeps the right to read and write it whatever the list says), so Grant undoes Deny.

namespace {

std::vector<BYTE> LookUpAccount(const std::string& account) {
    DWORD sidSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use{};
    // The first call only learns the sizes; for a known name it fails with ERROR_INSUFFICIENT_BUFFER.
    if (!::LookupAccountNameA(nullptr, account.c_str(), nullptr, &sidSize, nullptr, &domainSize, &use)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_NONE_MAPPED) {
            throw AccessError("unknown account: \"" + account + "\"");
        }
        if (error != ERROR_INSUFFICIENT_BUFFER) {
            FailWithSystemError("cannot look up the account \"" + account + "\"", error);
        }
    }
    std::vector<BYTE> sid(sidSize);
    std::vector<char> domain(domainSize + 1);
    if (!::LookupAccountNameA(nullptr, account.c_str(), sid.data(), &sidSize, domain.data(), &domainSize,
                              &use)) {
        FailWithSystemError("cannot look up the account \"" + account + "\"", ::GetLastError());
    }
    return sid;
}

void CheckFileExists(const std::string& path) {
    if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            throw AccessError("no such file: " + path);
        }
    }
}

using ListChange = LocalMemory (*)(ACL* current, PSID account);

void ChangeAccessList(const std::string& path, const std::string& account, ListChange change) {
    std::vector<BYTE> sid = LookUpAccount(account);
    CheckFileExists(path);

    ACL* current = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    DWORD error = ::GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                          nullptr, &current, nullptr, &descriptor);
    if (error != ERROR_SUCCESS) {
        FailWithSystemError("cannot read the access list of " + path, error);
    }
    const LocalMemory descriptorMemory(descriptor);  // current points into it
    // A file without any list lets everyone do everything: the change merges into that, written out.
    const LocalMemory everyone = current == nullptr ? EveryoneFullAccessList() : LocalMemory();
    const LocalMemory changed =
        change(current != nullptr ? current : static_cast<ACL*>(everyone.Get()), sid.data());

    std::string target = path;  // the call takes a writable string
    error = ::SetNamedSecurityInfoA(target.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                    nullptr, static_cast<ACL*>(changed.Get()), nullptr);
    if (error != ERROR_SUCCESS) {
        FailWithSystemError("cannot change the access list of " + path, error);
    }
}

}  // namespace

void DenyFullAccess(const std::string& path, const std::string& account) {
    ChangeAccessList(path, account, WithFullAccessDenied);
}

void GrantFullAccess(const std::string& path, const std::string& account) {
    ChangeAccessList(path, account, WithFullAccessGranted);
}
