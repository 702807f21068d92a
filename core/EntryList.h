#pragma once
// The block list and the redirect list: rows of a hosts file, one per name.

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "core/ChunkedArray.h"
#include "core/MemoryLimit.h"
#include "core/StringPool.h"

// One row of a list: the host name, the comment carried over from the input line and the address
// the name points to. The entry's key is its Domaine. This is a view into the list that holds it;
// it stays valid until that list is cleared (stored texts never move).
struct HostEntry {
    std::string_view Domaine;
    std::string_view Description;
    std::string_view Redirection;
};

// The block list or the redirect list: entries in the order they were added, addressed by
// position from 1, never two with the same key. Keys are host names and are compared without
// regard to ASCII letter case; the empty name is no key, and an entry with it is never added.
// Look-up is hashed, so adding to a list of millions of entries stays constant time.
class EntryList {
public:
    // Adds an entry under the key domaine. Refused, leaving the list exactly as it was, when the key
    // is empty or already held; the earlier entry keeps its fields.
    bool Add(std::string_view domaine, std::string_view description, std::string_view redirection) {
        return Add(KeyHash(domaine), domaine, description, redirection);
    }

    // The same with the key's hash worked out beforehand: a reader that knows its next keys asks
    // for their slots early (Prefetch), so that memory is fetched while it reads on.
    static uint32_t KeyHash(std::string_view key);
    bool Add(uint32_t hash, std::string_view domaine, std::string_view description,
             std::string_view redirection);
    void Prefetch(uint32_t hash) const;
    void PrefetchKey(uint32_t hash) const;  // the text of the name the key's first slot holds

    bool Contains(std::string_view key) const;
    int32_t Count() const { return static_cast<int32_t>(records_.size()); }
    HostEntry Item(int32_t position) const;  // position 1 to Count()
    void Clear();

    // After a failed load: the list as it was at the mark, the entries added since removed and
    // their texts freed. Needs no memory.
    struct Mark {
        size_t count;
        StringPool::Mark texts;
        size_t addresses;
    };
    Mark GetMark() const { return Mark{records_.size(), texts_.GetMark(), addresses_.size()}; }
    void RollBack(const Mark& mark);

private:
    struct Record {
        StringPool::Ref name;  // stored with its length in front
        StringPool::Ref description;
        uint32_t descriptionLength;
        uint32_t address;  // index into addresses_
    };
    // A slot leads straight to its key's text, so that a probe reads no record; the hash, with its
    // lowest bit set, tells a used slot (an empty one holds 0) and settles most comparisons.
    struct Slot {
        StringPool::Ref name;
        uint32_t tag;
    };

    // 1 MiB blocks of slots: a table of 2^27 slots is then no single allocation of 1 GiB.
    using SlotTable = ChunkedArray<Slot, 17>;
    using AddressIds =
        std::unordered_map<std::string_view, uint32_t, std::hash<std::string_view>, std::equal_to<>,
                           memory::CountedAllocator<std::pair<const std::string_view, uint32_t>>>;

    static uint32_t TagOf(uint32_t hash) { return hash | 1u; }
    size_t Home(uint32_t hash) const { return (hash >> 1) & slotMask_; }
    size_t FindSlot(std::string_view key, uint32_t hash) const;  // the key's slot, or an empty one
    void GrowIndex();
    void RemoveFromIndex(StringPool::Ref name);
    uint32_t AddressId(std::string_view address);

    StringPool texts_;
    ChunkedArray<Record> records_;
    SlotTable slots_;                             // size a power of two, at most half of them used
    size_t slotMask_ = 0;                         // the table's size less one
    memory::Vector<std::string_view> addresses_;  // the distinct addresses, each stored once in texts_
    AddressIds addressIds_;
    uint32_t lastAddress_ = 0;
};
