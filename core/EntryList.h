#pragma once
// The block list and the redirect list: rows of a hosts file, one per name.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/ChunkedArray.h"
#include "core/MemoryLimit.h"
#include "core/NameIndex.h"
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
// Look-up is hashed (see NameIndex), so adding to a list of millions of entries stays constant
// time.
class EntryList {
public:
    // Adds an entry under the key domaine. Refused, leaving the list exactly as it was, when the key
    // is empty or already held; the earlier entry keeps its fields.
    bool Add(std::string_view domaine, std::string_view description, std::string_view redirection) {
        return Add(KeyHash(domaine), domaine, description, redirection);
    }

    // The same with the key's hash worked out beforehand: a reader that knows its next keys asks
    // for their buckets early (Prefetch), so that memory is fetched while it reads on. A reader may
    // have the name and the description stored in lower case (the address stays as given).
    using Stored = NameIndex::Stored;
    static uint32_t KeyHash(std::string_view key) { return NameIndex::HashOf(key); }
    bool Add(uint32_t hash, std::string_view domaine, std::string_view description,
             std::string_view redirection, Stored stored = Stored::AsGiven);
    void Prefetch(uint32_t hash) const { index_.Prefetch(hash); }
    void PrefetchKey(uint32_t hash) const { index_.PrefetchText(hash); }  // the name in the key's home bucket

    // The index is split by hash into parts that share nothing (see NameIndex), so that a large
    // load can index its names on several threads, one per part, while the window's thread makes
    // the entries in file order. IndexName files a new name in its part and gives what AddIndexed
    // makes its entry with; a name held already (or empty) gives nothing. Calls for names of
    // different parts may run at once, on different threads, while only AddIndexed, on one thread,
    // reads or changes the entries; names are indexed in the order of their entries. A name
    // indexed and never added must go again by a RollBack to a mark set before it.
    static constexpr unsigned kIndexParts = NameIndex::kParts;
    static unsigned PartOf(uint32_t hash) { return NameIndex::PartOf(hash); }
    std::optional<IndexedName> IndexName(uint32_t hash, std::string_view domaine,
                                         Stored stored = Stored::AsGiven) {
        return index_.Insert(hash, domaine, stored);
    }
    void AddIndexed(IndexedName name, std::string_view description, std::string_view redirection,
                    Stored stored = Stored::AsGiven);

    bool Contains(std::string_view key) const;
    int32_t Count() const { return static_cast<int32_t>(records_.size()); }
    HostEntry Item(int32_t position) const;  // position 1 to Count()
    void Clear();

    // After a failed load: the list as it was at the mark, the entries added (and the names
    // indexed) since removed and their texts freed. Needs no memory.
    struct Mark {
        size_t count;
        StringPool::Mark texts;
        size_t addresses;
        NameIndex::Mark names;
    };
    Mark GetMark() const {
        return Mark{records_.size(), texts_.GetMark(), addresses_.size(), index_.GetMark()};
    }
    void RollBack(const Mark& mark);

private:
    struct Record {
        IndexedName name;
        StringPool::Ref description;
        uint32_t descriptionLength;
        uint32_t address;  // index into addresses_
    };

    using AddressIds =
        std::unordered_map<std::string_view, uint32_t, std::hash<std::string_view>, std::equal_to<>,
                           memory::CountedAllocator<std::pair<const std::string_view, uint32_t>>>;

    uint32_t AddressId(std::string_view address);

    StringPool texts_;  // the descriptions and addresses
    ChunkedArray<Record> records_;
    NameIndex index_;
    memory::Vector<std::string_view> addresses_;  // the distinct addresses, each stored once in texts_
    AddressIds addressIds_;
    uint32_t lastAddress_ = 0;
};
