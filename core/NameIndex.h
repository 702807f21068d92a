#pragma once
// The index of a list's names: hashed, in parts that threads can fill side by side.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/ChunkedArray.h"
#include "core/Prefetch.h"
#include "core/StringPool.h"

// A name filed in a NameIndex: where the index keeps its text. Only the index makes one.
class IndexedName {
public:
    bool operator==(const IndexedName&) const = default;

private:
    friend class NameIndex;
    explicit constexpr IndexedName(uint32_t place) : place_(place) {}

    uint32_t place_;  // the name's part in the top bits, then where its text lies among the part's
};

// The names of a list, each filed once, compared without regard to ASCII letter case; the empty
// name is never filed. A name's hash picks one of kParts parts that share nothing, each with its
// own store of texts and its own table of buckets, so that names of different parts can be filed
// at once on different threads.
//
// A part's table is open-addressed: a name is looked for from its home bucket on, one bucket after
// the other, up to an empty one; the table doubles before it is half full, so that runs stay
// short. A bucket leads straight to its name's text and holds its hash with the lowest bit set (an
// empty bucket holds 0), which settles most comparisons without reading a text. A removal moves
// the later buckets of its run back into the gap where their home allows, so that no bucket is
// ever marked as removed and every name stays reachable from its home.
class NameIndex {
public:
    static constexpr unsigned kParts = 8;
    enum class Stored { AsGiven, LowerCase };

    static uint32_t HashOf(std::string_view name);
    static unsigned PartOf(uint32_t hash) { return hash >> kPartShift; }

    // Files a new name under its hash, storing its text (with its ASCII letters in lower case, when
    // asked); nothing, the index unchanged, for the empty name or one filed already in any case.
    // Running out of memory leaves the index as it was. Calls for names of different parts may run
    // at once, on different threads.
    std::optional<IndexedName> Insert(uint32_t hash, std::string_view name, Stored stored = Stored::AsGiven);

    // Where a filed name's bucket is; valid until its part next changes.
    struct Place {
        unsigned part;
        size_t bucket;
    };
    std::optional<Place> Find(uint32_t hash, std::string_view name) const;
    // The same for a name as filed, by where its text lies: no text is read.
    std::optional<Place> Find(uint32_t hash, IndexedName name) const;
    bool Contains(std::string_view name) const;
    // Takes the name at the place out of its part's table; its text stays stored until a roll-back
    // to before it, or Clear, frees it.
    void RemoveAt(const Place& place);
    // Gives the name at the place a new spelling of the same name (equal in any case), stored as
    // given, and returns it as now filed; the old text stays stored, as after RemoveAt. Running
    // out of memory leaves the index as it was.
    IndexedName Respell(const Place& place, std::string_view spelling);

    // For an add that may still fail once its name is filed: the name as Insert files it, with
    // what Withdraw needs to take it back, its text freed, as if it had never been filed (the
    // name must then still be the last filed in its part).
    struct Tentative {
        IndexedName name;
        StringPool::Mark textsBefore;
        size_t filedBefore;  // the names filed in its part before it
    };
    std::optional<Tentative> InsertTentatively(uint32_t hash, std::string_view name, Stored stored);
    void Withdraw(uint32_t hash, const Tentative& filed);

    std::string_view Text(IndexedName name) const {
        return parts_[name.place_ >> kPartShift].texts.GetCounted(name.place_ & kInPartMask);
    }
    // Starts fetching a name's home bucket, and later the text of the name that bucket holds, for
    // a reader that knows its next names: the memory comes while it reads on.
    void Prefetch(uint32_t hash) const;
    void PrefetchText(uint32_t hash) const;
    // The same for the text of a name filed, for a pass over the names of many rows.
    void PrefetchText(IndexedName name) const {
        PrefetchForRead(parts_[name.place_ >> kPartShift].texts.Data(name.place_ & kInPartMask));
    }

    // What RollBack returns to: the names filed at the time.
    struct Mark {
        std::array<StringPool::Mark, kParts> texts;
        std::array<size_t, kParts> filed;
        std::array<size_t, kParts> respelled;
    };
    Mark GetMark() const;
    // Takes out every name filed since the mark and frees its text, scanning the table of each part
    // that had names filed since. Needs no memory. A name filed before the mark and removed since
    // stays removed. As every text stored since the mark is freed, no name may be respelled
    // between the mark and the roll-back.
    void RollBack(const Mark& mark);
    void Clear();

private:
    static constexpr unsigned kPartBits = 3;
    static_assert(kParts == 1u << kPartBits);
    static constexpr unsigned kPartShift = 32 - kPartBits;
    static constexpr uint32_t kInPartMask = (uint32_t{1} << kPartShift) - 1;
    // A part's texts take up to an eighth of the 4 GiB a pool can address.
    static constexpr size_t kTextChunks = size_t{1} << (kPartShift - StringPool::kOffsetBits);

    struct Bucket {
        StringPool::Ref text;  // in the part's texts
        uint32_t tag;          // the hash with its lowest bit set; 0 for an empty bucket
    };
    // 1 MiB blocks of buckets: a large table is then no single allocation of hundreds of MiB.
    using BucketTable = ChunkedArray<Bucket, 17>;

    struct Part {
        Part() : texts(kTextChunks) {}
        StringPool texts;  // the names, each with its length in front
        BucketTable buckets;
        size_t mask = 0;       // the table's size less one
        size_t used = 0;       // buckets in use
        size_t filed = 0;      // names filed, less those taken back or rolled back
        size_t respelled = 0;  // respellings, which no roll-back may meet
    };

    static uint32_t TagOf(uint32_t hash) { return hash | 1u; }
    static size_t Home(const Part& part, uint32_t hash) { return (hash >> 1) & part.mask; }
    static size_t FindBucket(const Part& part, std::string_view name, uint32_t hash);  // or an empty one
    static void Grow(Part& part);
    static void Empty(Part& part, size_t bucket);
    static void RemoveTextsFrom(Part& part, StringPool::Ref first);

    std::array<Part, kParts> parts_;
};
