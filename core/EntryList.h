#pragma once
// The block list and the redirect list: rows of a hosts file, one per name.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "core/ChunkedArray.h"
#include "core/MemoryLimit.h"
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
// Look-up is hashed, so adding to a list of millions of entries stays constant time.
class EntryList {
public:
    // Adds an entry under the key domaine. Refused, leaving the list exactly as it was, when the key
    // is empty or already held; the earlier entry keeps its fields.
    bool Add(std::string_view domaine, std::string_view description, std::string_view redirection) {
        return Add(KeyHash(domaine), domaine, description, redirection);
    }

    // The same with the key's hash worked out beforehand: a reader that knows its next keys asks
    // for their slots early (Prefetch), so that memory is fetched while it reads on. A reader may
    // have the name and the description stored in lower case (the address stays as given).
    enum class Stored { AsGiven, LowerCase };
    static uint32_t KeyHash(std::string_view key);
    bool Add(uint32_t hash, std::string_view domaine, std::string_view description,
             std::string_view redirection, Stored stored = Stored::AsGiven);
    void Prefetch(uint32_t hash) const;
    void PrefetchKey(uint32_t hash) const;  // the text of the name the key's first slot holds

    // The index is split by hash into parts that share nothing, so that a large load can index
    // its names on several threads, one per part, while the window's thread makes the entries
    // in file order. IndexName files a new name in its part and gives the reference AddIndexed
    // makes its entry with; a name held already (or empty) gives kNotIndexed. Calls for names of
    // different parts may run at once, on different threads, while only AddIndexed, on one
    // thread, reads or changes the entries; names are indexed in the order of their entries.
    // A name indexed and never added must go again by a RollBack to a mark set before it.
    static constexpr unsigned kIndexParts = 8;
    // No name has this reference: a stored name takes two bytes at least, and none starts at the
    // last byte of a part's last chunk.
    static constexpr uint32_t kNotIndexed = UINT32_MAX;
    static unsigned PartOf(uint32_t hash) { return hash >> (32 - kPartBits); }
    uint32_t IndexName(uint32_t hash, std::string_view domaine, Stored stored = Stored::AsGiven);
    void AddIndexed(uint32_t name, std::string_view description, std::string_view redirection,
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
        std::array<StringPool::Mark, kIndexParts> names;
        std::array<size_t, kIndexParts> indexed;
    };
    Mark GetMark() const;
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
    static constexpr unsigned kPartBits = 3;
    static_assert(kIndexParts == 1u << kPartBits);
    // An entry's name is a reference into its part's names, with the part in the top bits.
    static constexpr unsigned kPartShift = 32 - kPartBits;
    static constexpr uint32_t kInPartMask = (uint32_t{1} << kPartShift) - 1;

    struct Record {
        StringPool::Ref name;  // the part and the name's place in its part, stored with its length
        StringPool::Ref description;
        uint32_t descriptionLength;
        uint32_t address;  // index into addresses_
    };
    // A slot leads straight to its key's text, so that a probe reads no record; the hash, with its
    // lowest bit set, tells a used slot (an empty one holds 0) and settles most comparisons.
    struct Slot {
        StringPool::Ref name;  // in the part's names
        uint32_t tag;
    };
    // 1 MiB blocks of slots: a large table is then no single allocation of hundreds of MiB.
    using SlotTable = ChunkedArray<Slot, 17>;
    // One part of the index: its names (counted texts) and a table of slots, a power of two in
    // size with at most half of them used. A part's names take up to an eighth of the 4 GiB a
    // pool can address.
    struct IndexPart {
        IndexPart() : names(kNameChunks) {}
        StringPool names;
        SlotTable slots;
        size_t mask = 0;  // the table's size less one
        size_t indexed = 0;
    };
    static constexpr size_t kNameChunks = size_t{1} << (kPartShift - StringPool::kOffsetBits);

    using AddressIds =
        std::unordered_map<std::string_view, uint32_t, std::hash<std::string_view>, std::equal_to<>,
                           memory::CountedAllocator<std::pair<const std::string_view, uint32_t>>>;

    static uint32_t TagOf(uint32_t hash) { return hash | 1u; }
    static size_t Home(const IndexPart& part, uint32_t hash) { return (hash >> 1) & part.mask; }
    static size_t FindSlot(const IndexPart& part, std::string_view key, uint32_t hash);  // or an empty one
    static void GrowIndex(IndexPart& part);
    static void RemoveFromIndex(IndexPart& part, size_t slot);
    static void RemoveNamesFrom(IndexPart& part, StringPool::Ref first);
    std::string_view NameOf(const Record& record) const {
        return parts_[record.name >> kPartShift].names.GetCounted(record.name & kInPartMask);
    }
    const char* NameData(const Record& record) const {
        return parts_[record.name >> kPartShift].names.Data(record.name & kInPartMask);
    }
    uint32_t AddressId(std::string_view address);

    // The row operations' own steps: the names of rows past the keys keyed, a search of the rows
    // from first up to last (exclusive), the names of rows found in the index and taken out. They
    // use the index only through IndexName (to file a name), SlotOf and RemoveFromIndex.
    void KeyNewRows();
    size_t FindNameIn(std::string_view lowerText, size_t first, size_t last, Match match) const;
    bool NameMatches(size_t row, std::string_view lowerText, Match match) const;
    template <typename Pace>
    void UnindexRows(std::span<const RowRange> ranges, Pace pace);
    size_t SlotOf(const Record& record, uint32_t hash) const;  // the row's name's slot, by its hash
    void Unindex(const Record& record, uint32_t hash);

    StringPool texts_;  // the descriptions and addresses
    ChunkedArray<Record> records_;
    std::array<IndexPart, kIndexParts> parts_;
    memory::Vector<std::string_view> addresses_;  // the distinct addresses, each stored once in texts_
    AddressIds addressIds_;
    uint32_t lastAddress_ = 0;
    NameStartKeys nameKeys_;  // of the rows from the first on; made by the first search
};
