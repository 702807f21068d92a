// The new access list of a file, built from its current one.

#include "tools/subinacl/AccessList.h"

// After windows.h, which AccessList.h brings.
#include <aclapi.h>

#include <vector>

#include "tools/subinacl/AccessError.h"

LocalMemory& LocalMemory::operator=(LocalMemory&& other) noexcept {
    if (this != &other) {
        Release();
        memory_ = other.memory_;
        other.memory_ = nullptr;
    }
    return *this;
}

void LocalMemory::Release() noexcept {
    if (memory_ != nullptr) {
        ::LocalFree(memory_);
        memory_ = nullptr;
    }
}

namespace {

// SetEntriesInAclA keeps the list in the order Windows expects, own denials first; what it does
// with the trustee's other entries differs between Windows and Wine, so the grant drops the
// denials itself beforehand and asks only to add.
LocalMemory WithEntry(ACL* current, PSID account, ACCESS_MODE mode) {
    EXPLICIT_ACCESS_A entry{};
    entry.grfAccessPermissions = FILE_ALL_ACCESS;
    entry.grfAccessMode = mode;
    entry.grfInheritance = NO_INHERITANCE;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entry.Trustee.TrusteeType = TRUSTEE_IS_UNKNOWN;
    entry.Trustee.ptstrName = static_cast<LPSTR>(account);
    ACL* changed = nullptr;
    const DWORD error = ::SetEntriesInAclA(1, &entry, current, &changed);
    if (error != ERROR_SUCCESS) {
        FailWithSystemError("cannot build the new access list", error);
    }
    return LocalMemory(changed);
}

bool IsOwnDenialOf(void* ace, PSID account) {
    const auto* header = static_cast<const ACE_HEADER*>(ace);
    if (header->AceType != ACCESS_DENIED_ACE_TYPE || (header->AceFlags & INHERITED_ACE) != 0) {
        return false;
    }
    return ::EqualSid(&static_cast<ACCESS_DENIED_ACE*>(ace)->SidStart, account) != FALSE;
}

// A copy of the list without the account's own denials; it fits in the space of the original.
std::vector<BYTE> WithoutOwnDenials(ACL* current, PSID account) {
    ACL_SIZE_INFORMATION size{};
    if (!::GetAclInformation(current, &size, sizeof size, AclSizeInformation)) {
        FailWithSystemError("cannot read the access list", ::GetLastError());
    }
    std::vector<BYTE> buffer(size.AclBytesInUse + size.AclBytesFree);
    ACL* copy = reinterpret_cast<ACL*>(buffer.data());
    if (!::InitializeAcl(copy, static_cast<DWORD>(buffer.size()), current->AclRevision)) {
        FailWithSystemError("cannot copy the access list", ::GetLastError());
    }
    for (DWORD index = 0; index < size.AceCount; ++index) {
        void* ace = nullptr;
        if (!::GetAce(current, index, &ace)) {
            FailWithSystemError("cannot read the access list", ::GetLastError());
        }
        const WORD aceSize = static_cast<const ACE_HEADER*>(ace)->AceSize;
        if (!IsOwnDenialOf(ace, account) && !::AddAce(copy, current->AclRevision, MAXDWORD, ace, aceSize)) {
            FailWithSystemError("cannot copy the access list", ::GetLastError());
        }
    }
    return buffer;
}

}  // namespace

LocalMemory WithFullAccessDenied(ACL* current, PSID account) {
    return WithEntry(current, account, DENY_ACCESS);
}

LocalMemory EveryoneFullAccessList() {
    BYTE everyone[SECURITY_MAX_SID_SIZE] = {};
    DWORD size = sizeof everyone;
    if (!::CreateWellKnownSid(WinWorldSid, nullptr, everyone, &size)) {
        FailWithSystemError("cannot name everyone", ::GetLastError());
    }
    return WithEntry(nullptr, everyone, GRANT_ACCESS);
}

LocalMemory WithFullAccessGranted(ACL* current, PSID account) {
    std::vector<BYTE> kept = WithoutOwnDenials(current, account);
    return WithEntry(reinterpret_cast<ACL*>(kept.data()), account, GRANT_ACCESS);
}
