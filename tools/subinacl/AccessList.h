#pragma once

// Building the new discretionary access list of a file from its current one. Nothing here reads
// or writes a file, so what the lists hold can be checked anywhere, Wine included.

#include <windows.h>

// Memory that the security calls allocate for their caller, released with LocalFree. Movable,
// not copyable; an empty one holds nothing.
class LocalMemory {
public:
    LocalMemory() = default;
    explicit LocalMemory(void* memory) : memory_(memory) {}
    LocalMemory(LocalMemory&& other) noexcept : memory_(other.memory_) { other.memory_ = nullptr; }
    LocalMemory& operator=(LocalMemory&& other) noexcept;
    LocalMemory(const LocalMemory&) = delete;
    LocalMemory& operator=(const LocalMemory&) = delete;
    ~LocalMemory() { Release(); }

    void* Get() const { return memory_; }

private:
    void Release() noexcept;
    void* memory_ = nullptr;
};

// What a file without any list allows, everyone everything, written out as a list so that the
// functions below can merge into it.
LocalMemory EveryoneFullAccessList();

// Both take the current list (never null) and the account's SID, and raise AccessError when the
// new list cannot be built.

// The current list with an entry denying the account full access at the front, ahead of every
// grant, so that it wins over them.
LocalMemory WithFullAccessDenied(ACL* current, PSID account);

// The current list without the account's own denials, and with full access granted to it.
// Denials inherited from the folder stay (they belong to the folder's list), but come after the
// account's own grant and so no longer count.
LocalMemory WithFullAccessGranted(ACL* current, PSID account);
