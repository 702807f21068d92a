// The index of a list's names: open addressing in parts, removal by backward shift, the undo scan.

#include "core/NameIndex.h"

#include <utility>

#include "core/Assert.h"
#include "core/HashIgnoreCase.h"
#include "core/Prefetch.h"
#include "core/Text.h"

namespace {
constexpr size_t kFirstTableSize = 64;
}

uint32_t NameIndex::HashOf(std::string_view name) { return HashIgnoreCase(name); }

std::optional<IndexedName> NameIndex::Insert(uint32_t hash, std::string_view name, Stored stored) {
    if (name.empty()) {
        return std::nullopt;
    }
    const unsigned number = PartOf(hash);
    Part& part = parts_[number];
    if ((part.used + 1) * 2 > part.buckets.size()) {
        Grow(part);
    }
    const size_t bucket = FindBucket(part, name, hash);
    if (part.buckets[bucket].tag != 0) {
        return std::nullopt;
    }
    const StringPool::Ref text =
        stored == Stored::LowerCase ? part.texts.StoreCountedLowerCase(name) : part.texts.StoreCounted(name);
    part.buckets[bucket] = Bucket{text, TagOf(hash)};
    ++part.used;
    ++part.filed;
    return IndexedName((uint32_t{number} << kPartShift) | text);
}

std::optional<NameIndex::Place> NameIndex::Find(uint32_t hash, std::string_view name) const {
    const unsigned number = PartOf(hash);
    const Part& part = parts_[number];
    if (part.buckets.size() == 0 || name.empty()) {
        return std::nullopt;
    }
    const size_t bucket = FindBucket(part, name, hash);
    if (part.buckets[bucket].tag == 0) {
        return std::nullopt;
    }
    return Place{number, bucket};
}

std::optional<NameIndex::Place> NameIndex::Find(uint32_t hash, IndexedName name) const {
    const unsigned number = name.place_ >> kPartShift;
    const Part& part = parts_[number];
    const StringPool::Ref text = name.place_ & kInPartMask;
    if (part.buckets.size() == 0) {
        return std::nullopt;
    }
    for (size_t bucket = Home(part, hash);; bucket = (bucket + 1) & part.mask) {
        const Bucket& candidate = part.buckets[bucket];
        if (candidate.tag == 0) {
            return std::nullopt;
        }
        if (candidate.text == text && candidate.tag == TagOf(hash)) {
            return Place{number, bucket};
        }
    }
}

bool NameIndex::Contains(std::string_view name) const { return Find(HashOf(name), name).has_value(); }

void NameIndex::RemoveAt(const Place& place) {
    Part& part = parts_[place.part];
    Empty(part, place.bucket);
    --part.used;
}

IndexedName NameIndex::Respell(const Place& place, std::string_view spelling) {
    Part& part = parts_[place.part];
    const StringPool::Ref text = part.texts.StoreCounted(spelling);
    part.buckets[place.bucket].text = text;
    ++part.respelled;
    return IndexedName((uint32_t{place.part} << kPartShift) | text);
}

std::optional<NameIndex::Tentative> NameIndex::InsertTentatively(uint32_t hash, std::string_view name,
                                                                 Stored stored) {
    const Part& part = parts_[PartOf(hash)];
    const StringPool::Mark before = part.texts.GetMark();
    const size_t filedBefore = part.filed;
    const std::optional<IndexedName> filed = Insert(hash, name, stored);
    if (!filed) {
        return std::nullopt;
    }
    return Tentative{*filed, before, filedBefore};
}

void NameIndex::Withdraw(uint32_t hash, const Tentative& filed) {
    const std::optional<Place> found = Find(hash, filed.name);
    VORNAK_ASSERT(found.has_value());
    const Place place = *found;
    Part& part = parts_[place.part];
    // The last filed in its part, so that freeing the texts from its own on frees no other.
    VORNAK_ASSERT(part.filed == filed.filedBefore + 1);
    RemoveAt(place);
    --part.filed;
    part.texts.RollBack(filed.textsBefore);
}

void NameIndex::Prefetch(uint32_t hash) const {
    const Part& part = parts_[PartOf(hash)];
    if (part.buckets.size() != 0) {
        PrefetchForRead(&part.buckets[Home(part, hash)]);
    }
}

void NameIndex::PrefetchText(uint32_t hash) const {
    const Part& part = parts_[PartOf(hash)];
    if (part.buckets.size() != 0) {
        const Bucket& bucket = part.buckets[Home(part, hash)];
        if (bucket.tag == TagOf(hash)) {
            PrefetchForRead(part.texts.Data(bucket.text));
        }
    }
}

NameIndex::Mark NameIndex::GetMark() const {
    Mark mark{};
    for (unsigned i = 0; i < kParts; ++i) {
        mark.texts[i] = parts_[i].texts.GetMark();
        mark.filed[i] = parts_[i].filed;
        mark.respelled[i] = parts_[i].respelled;
    }
    return mark;
}

void NameIndex::RollBack(const Mark& mark) {
    for (unsigned i = 0; i < kParts; ++i) {
        Part& part = parts_[i];
        // A name respelled since would lose the text it is filed under.
        VORNAK_ASSERT(part.respelled == mark.respelled[i]);
        if (part.filed != mark.filed[i]) {
            RemoveTextsFrom(part, static_cast<StringPool::Ref>(StringPool::FirstRefAfter(mark.texts[i])));
            part.filed = mark.filed[i];
        }
        part.texts.RollBack(mark.texts[i]);
    }
}

void NameIndex::Clear() {
    for (Part& part : parts_) {
        part.texts.Clear();
        part.buckets.clear();
        part.mask = 0;
        part.used = 0;
        part.filed = 0;
        part.respelled = 0;
    }
}

size_t NameIndex::FindBucket(const Part& part, std::string_view name, uint32_t hash) {
    const uint32_t tag = TagOf(hash);
    for (size_t bucket = Home(part, hash);; bucket = (bucket + 1) & part.mask) {
        const Bucket& candidate = part.buckets[bucket];
        if (candidate.tag == 0) {
            return bucket;
        }
        if (candidate.tag == tag && EqualsIgnoreAsciiCase(part.texts.GetCounted(candidate.text), name)) {
            return bucket;
        }
    }
}

// The buckets move to a table twice the size, in the order they stand: no name is read again. The
// old table stays until the new one is complete, so running out of memory here changes nothing.
void NameIndex::Grow(Part& part) {
    BucketTable grown;
    grown.resize(part.buckets.size() == 0 ? kFirstTableSize : part.buckets.size() * 2, Bucket{0, 0});
    const size_t mask = grown.size() - 1;
    for (size_t first = 0; first < part.buckets.size(); first += BucketTable::kBlockSize) {
        for (const Bucket& bucket : part.buckets.Run(first, part.buckets.size())) {
            if (bucket.tag == 0) {
                continue;
            }
            size_t place = (bucket.tag >> 1) & mask;
            while (grown[place].tag != 0) {
                place = (place + 1) & mask;
            }
            grown[place] = bucket;
        }
    }
    part.buckets = std::move(grown);
    part.mask = mask;
}

// Empties the bucket, and moves later buckets of its run back into the gap where their home allows,
// so that every name left is still found from its home.
void NameIndex::Empty(Part& part, size_t hole) {
    for (size_t next = (hole + 1) & part.mask; part.buckets[next].tag != 0; next = (next + 1) & part.mask) {
        const size_t home = (part.buckets[next].tag >> 1) & part.mask;
        if (((next - home) & part.mask) >= ((next - hole) & part.mask)) {
            part.buckets[hole] = part.buckets[next];
            hole = next;
        }
    }
    part.buckets[hole] = Bucket{0, 0};
}

// Empties every bucket of a name whose text lies at or after `first` (texts are stored in the order
// their names are filed). A removal moves later names back into the gap, so the bucket is looked
// at again; names only move back towards the bucket being looked at, or from the buckets already
// looked at, so the pass meets every name once more.
void NameIndex::RemoveTextsFrom(Part& part, StringPool::Ref first) {
    for (size_t bucket = 0; bucket < part.buckets.size();) {
        if (part.buckets[bucket].tag != 0 && part.buckets[bucket].text >= first) {
            Empty(part, bucket);
            --part.used;
        } else {
            ++bucket;
        }
    }
}
