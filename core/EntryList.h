#pragma once
// The block list and the redirect list: rows of a hosts file, one per name.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "core/ChunkedArray.h"
#include "core/MemoryLimit.h"
#include "core/NameIndex.h"
#include "core/NameStartKeys.h"
#include "core/StringPool.h"

// One row of a list: the host name, the comment carried over from the input line and the address
// the name points to. The entry's key is its Domaine. This is a view into the list that holds it;
// it stays valid until that list is cleared (stored texts never move).
struct HostEntry {
    std::string_view Domaine;
    std::string_view Description;
    std::string_view Redirection;
};

// Rows of a list by position from 1: first to last, both included.
struct RowRange {
    int32_t first;
    int32_t last;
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

    // What a user does with the rows: find one by the first letters of its name, remove some,
    // correct a name in place. The list's rules hold throughout: positions count from 1 in the
    // order the entries were added, no two share a key, and a later load adds, refuses and rolls
    // back as before. None of them may run while a load adds to the list.

    // The first row from position `from` on whose name starts with the text (or is the text) in
    // any ASCII case, going on from position 1 up to `from` when wrap is set; 0 when none. The
    // search looks at the rows' name keys first (two bytes a row, made at the first search and
    // brought up to date at each later one), so it reads only names that may match.
    enum class Match { Prefix, Whole };
    int32_t FindName(std::string_view text, int32_t from, bool wrap, Match match);
    // Removes the rows of the ranges (in order, apart, within 1 to Count()); the rows after them
    // move up, in order. Their names leave the index, so a later load adds them again. Needs no
    // memory, and yields to the user interface as it goes.
    void RemoveRows(std::span<const RowRange> ranges);
    // Gives the row at the position a new name (not empty), keeping its place, its Description
    // and its Redirection. Taken when another row holds the name's key; Same when the row has this
    // name already, byte for byte. Running out of memory leaves the list as it was.
    enum class Renamed { Done, Same, Taken };
    Renamed Rename(int32_t position, std::string_view name);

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

    // The row operations' own steps: the names of rows past the keys keyed, a search of the rows
    // from first up to last (exclusive), the names of rows found in the index and taken out.
    void KeyNewRows();
    size_t FindNameIn(std::string_view lowerText, size_t first, size_t last, Match match) const;
    bool NameMatches(size_t row, std::string_view lowerText, Match match) const;
    template <typename Pace>
    void UnindexRows(std::span<const RowRange> ranges, Pace pace);
    NameIndex::Place PlaceOf(const Record& record, uint32_t hash) const;  // by the name's hash

    StringPool texts_;  // the descriptions and addresses
    ChunkedArray<Record> records_;
    NameIndex index_;
    memory::Vector<std::string_view> addresses_;  // the distinct addresses, each stored once in texts_
    AddressIds addressIds_;
    uint32_t lastAddress_ = 0;
    NameStartKeys nameKeys_;  // of the rows from the first on; made by the first search
};
