// The entry lists: insertion-ordered rows with a hashed index of their names, in parts.

#include "core/EntryList.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/HashIgnoreCase.h"
#include "core/Prefetch.h"
#include "core/ShortText.h"
#include "core/Text.h"
#include "core/WorkerThreads.h"
#include "core/Yield.h"

namespace {
constexpr size_t kFirstIndexSize = 64;
constexpr size_t kNameLead = 16;                     // rows ahead whose names are fetched while one is read
constexpr size_t kMostCandidates = 16;               // names a search fetches together
constexpr size_t kSlotLead = 8;                      // rows ahead whose index slots a removal fetches
constexpr size_t kRowsPerKeyJob = size_t{1} << 18;   // rows a worker keys at a time
constexpr size_t kKeyThreadsFrom = size_t{1} << 20;  // new rows from which keying pays for threads
constexpr size_t kRowsPerYield = 1024;               // a removal yields once this many rows have gone by
}  // namespace

uint32_t EntryList::KeyHash(std::string_view key) { return HashIgnoreCase(key); }

bool EntryList::Add(uint32_t hash, std::string_view domaine, std::string_view description,
                    std::string_view redirection, Stored stored) {
    IndexPart& part = parts_[PartOf(hash)];
    const StringPool::Mark namesBefore = part.names.GetMark();
    const uint32_t name = IndexName(hash, domaine, stored);
    if (name == kNotIndexed) {
        return false;
    }
    try {
        AddIndexed(name, description, redirection, stored);
    } catch (...) {
        RemoveFromIndex(part, FindSlot(part, domaine, hash));
        --part.indexed;
        part.names.RollBack(namesBefore);
        throw;
    }
    return true;
}

uint32_t EntryList::IndexName(uint32_t hash, std::string_view domaine, Stored stored) {
    if (domaine.empty()) {
        return kNotIndexed;
    }
    const unsigned partNumber = PartOf(hash);
    IndexPart& part = parts_[partNumber];
    // Keep the table at most half full, so that probes stay short.
    if ((part.indexed + 1) * 2 > part.slots.size()) {
        GrowIndex(part);
    }
    const size_t slot = FindSlot(part, domaine, hash);
    if (part.slots[slot].tag != 0) {
        return kNotIndexed;
    }
    const StringPool::Ref name = stored == Stored::LowerCase ? part.names.StoreCountedLowerCase(domaine)
                                                             : part.names.StoreCounted(domaine);
    part.slots[slot] = Slot{name, TagOf(hash)};
    ++part.indexed;
    return (uint32_t{partNumber} << kPartShift) | name;
}

void EntryList::AddIndexed(uint32_t name, std::string_view description, std::string_view redirection,
                           Stored stored) {
    Record record{};
    record.name = name;
    record.description =
        stored == Stored::LowerCase ? texts_.StoreLowerCase(description) : texts_.Store(description);
    record.descriptionLength = static_cast<uint32_t>(description.size());
    record.address = AddressId(redirection);
    records_.push_back(record);
}

void EntryList::Prefetch(uint32_t hash) const {
    const IndexPart& part = parts_[PartOf(hash)];
    if (part.slots.size() != 0) {
        PrefetchForRead(&part.slots[Home(part, hash)]);
    }
}

void EntryList::PrefetchKey(uint32_t hash) const {
    const IndexPart& part = parts_[PartOf(hash)];
    if (part.slots.size() != 0) {
        const Slot& slot = part.slots[Home(part, hash)];
        if (slot.tag == TagOf(hash)) {
            PrefetchForRead(part.names.Data(slot.name));
        }
    }
}

bool EntryList::Contains(std::string_view key) const {
    if (key.empty()) {
        return false;
    }
    const uint32_t hash = KeyHash(key);
    const IndexPart& part = parts_[PartOf(hash)];
    return part.slots.size() != 0 && part.slots[FindSlot(part, key, hash)].tag != 0;
}

HostEntry EntryList::Item(int32_t position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("list position out of range");
    }
    const Record& record = records_[static_cast<size_t>(position - 1)];
    return HostEntry{NameOf(record), texts_.Get(record.description, record.descriptionLength),
                     addresses_[record.address]};
}

void EntryList::Clear() {
    records_.clear();
    nameKeys_.Clear();
    texts_.Clear();
    for (IndexPart& part : parts_) {
        part.names.Clear();
        part.slots.clear();
        part.mask = 0;
        part.indexed = 0;
    }
    addresses_.clear();
    addresses_.shrink_to_fit();
    addressIds_.clear();
    lastAddress_ = 0;
}

size_t EntryList::FindSlot(const IndexPart& part, std::string_view key, uint32_t hash) {
    const uint32_t tag = TagOf(hash);
    for (size_t slot = Home(part, hash);; slot = (slot + 1) & part.mask) {
        const Slot& candidate = part.slots[slot];
        if (candidate.tag == 0) {
            return slot;
        }
        if (candidate.tag == tag && EqualsIgnoreAsciiCase(part.names.GetCounted(candidate.name), key)) {
            return slot;
        }
    }
}

// The slots move to a table twice the size, in the order they stand: no key is read again. The
// old table stays until the new one is complete, so running out of memory here changes nothing.
void EntryList::GrowIndex(IndexPart& part) {
    SlotTable grown;
    grown.resize(part.slots.size() == 0 ? kFirstIndexSize : part.slots.size() * 2, Slot{0, 0});
    const size_t mask = grown.size() - 1;
    for (size_t first = 0; first < part.slots.size(); first += SlotTable::kBlockSize) {
        for (const Slot& slot : part.slots.Run(first, part.slots.size())) {
            if (slot.tag == 0) {
                continue;
            }
            size_t place = (slot.tag >> 1) & mask;
            while (grown[place].tag != 0) {
                place = (place + 1) & mask;
            }
            grown[place] = slot;
        }
    }
    part.slots = std::move(grown);
    part.mask = mask;
}

EntryList::Mark EntryList::GetMark() const {
    Mark mark{records_.size(), texts_.GetMark(), addresses_.size(), {}, {}};
    for (unsigned i = 0; i < kIndexParts; ++i) {
        mark.names[i] = parts_[i].names.GetMark();
        mark.indexed[i] = parts_[i].indexed;
    }
    return mark;
}

void EntryList::RollBack(const Mark& mark) {
    for (unsigned i = 0; i < kIndexParts; ++i) {
        IndexPart& part = parts_[i];
        if (part.indexed != mark.indexed[i]) {
            RemoveNamesFrom(part, static_cast<StringPool::Ref>(StringPool::FirstRefAfter(mark.names[i])));
            part.indexed = mark.indexed[i];
        }
        part.names.RollBack(mark.names[i]);
    }
    records_.resize(mark.count, Record{});
    nameKeys_.Truncate(mark.count);
    while (addresses_.size() > mark.addresses) {
        addressIds_.erase(addresses_.back());
        addresses_.pop_back();
    }
    lastAddress_ = 0;
    texts_.RollBack(mark.texts);
}

// Empties the slot, and moves later slots of its run back into the gap where their home allows,
// so that every remaining key is still found from its home.
void EntryList::RemoveFromIndex(IndexPart& part, size_t hole) {
    for (size_t next = (hole + 1) & part.mask; part.slots[next].tag != 0; next = (next + 1) & part.mask) {
        const size_t home = (part.slots[next].tag >> 1) & part.mask;
        if (((next - home) & part.mask) >= ((next - hole) & part.mask)) {
            part.slots[hole] = part.slots[next];
            hole = next;
        }
    }
    part.slots[hole] = Slot{0, 0};
}

// Empties every slot of a name stored at or after `first` (names are stored in the order they are
// indexed). A removal moves later keys back into the gap, so the slot is looked at again; keys
// only move back towards the slot being looked at, or from the slots already looked at, so the
// pass meets every key once more.
void EntryList::RemoveNamesFrom(IndexPart& part, StringPool::Ref first) {
    for (size_t slot = 0; slot < part.slots.size();) {
        if (part.slots[slot].tag != 0 && part.slots[slot].name >= first) {
            RemoveFromIndex(part, slot);
        } else {
            ++slot;
        }
    }
}

// Addresses repeat on nearly every line ("0.0.0.0", "127.0.0.1"), so each distinct one is kept once;
// the one of the last line is compared inline, without a call into the C runtime.
uint32_t EntryList::AddressId(std::string_view address) {
    if (lastAddress_ < addresses_.size() && addresses_[lastAddress_].size() == address.size() &&
        SameBytes(addresses_[lastAddress_].data(), address.data(), address.size())) {
        return lastAddress_;
    }
    const auto found = addressIds_.find(address);
    if (found != addressIds_.end()) {
        lastAddress_ = found->second;
        return lastAddress_;
    }
    const std::string_view stored = texts_.Get(texts_.Store(address), static_cast<uint32_t>(address.size()));
    lastAddress_ = static_cast<uint32_t>(addresses_.size());
    addresses_.push_back(stored);
    addressIds_.emplace(stored, lastAddress_);
    return lastAddress_;
}

int32_t EntryList::FindName(std::string_view text, int32_t from, bool wrap, Match match) {
    const size_t count = records_.size();
    if (text.empty() || count == 0) {
        return 0;
    }
    const std::string lower = LowerAscii(text);
    KeyNewRows();
    const size_t start = from >= 1 && from <= Count() ? static_cast<size_t>(from - 1) : 0;
    size_t row = FindNameIn(lower, start, count, match);
    if (row == count && wrap) {
        row = FindNameIn(lower, 0, start, match);
        if (row == start) {
            return 0;
        }
    }
    return row == count ? 0 : static_cast<int32_t>(row + 1);
}

// The keys of the rows added since the last search, on worker threads for a large list (the
// window's thread waits without yielding: it takes a few tens of milliseconds for ten million
// rows), each thread fetching the names a few rows ahead of the one it reads. Without memory for
// the keys, the rows past them are searched name by name.
void EntryList::KeyNewRows() {
    const size_t first = nameKeys_.Size();
    const size_t count = records_.size();
    if (first == count) {
        return;
    }
    try {
        nameKeys_.Grow(count);
    } catch (const std::bad_alloc&) {
        return;
    }
    const size_t jobs = (count - first + kRowsPerKeyJob - 1) / kRowsPerKeyJob;
    RunOnWorkersWithoutYielding(jobs, WorkerThreadsFor(count - first, kKeyThreadsFrom), [&](size_t job) {
        const size_t from = first + job * kRowsPerKeyJob;
        const size_t to = std::min(count, from + kRowsPerKeyJob);
        nameKeys_.Fill(from, to, [&](size_t row) {
            if (row + kNameLead < to) {
                PrefetchForRead(NameData(records_[row + kNameLead]));
            }
            return NameOf(records_[row]);
        });
    });
}

// The rows whose keys agree are taken in batches, their records and then their names fetched
// together before any is compared: a text whose first two letters many names share reads
// thousands of names, and each read that waits alone for memory would cost a cache miss. Batches
// start at one row, so that a match among the first rows costs no look further on, and double up
// to kMostCandidates.
size_t EntryList::FindNameIn(std::string_view lowerText, size_t first, size_t last, Match match) const {
    const size_t keyed = std::min(last, nameKeys_.Size());
    std::array<size_t, kMostCandidates> candidates;
    size_t batch = 1;
    for (size_t row = first; row < keyed; batch = std::min(batch * 2, kMostCandidates)) {
        size_t taken = 0;
        for (; taken < batch; ++taken, ++row) {
            row = nameKeys_.NextCandidate(lowerText, row, keyed);
            if (row == keyed) {
                break;
            }
            candidates[taken] = row;
            PrefetchForRead(&records_[row]);
        }
        for (size_t i = 0; i < taken; ++i) {
            PrefetchForRead(NameData(records_[candidates[i]]));
        }
        for (size_t i = 0; i < taken; ++i) {
            if (NameMatches(candidates[i], lowerText, match)) {
                return candidates[i];
            }
        }
    }
    for (size_t row = std::max(first, keyed); row < last; ++row) {
        if (NameMatches(row, lowerText, match)) {
            return row;
        }
    }
    return last;
}

bool EntryList::NameMatches(size_t row, std::string_view lowerText, Match match) const {
    const std::string_view name = NameOf(records_[row]);
    if (name.size() < lowerText.size() || (match == Match::Whole && name.size() != lowerText.size())) {
        return false;
    }
    return EqualsIgnoreAsciiCase(name.substr(0, lowerText.size()), lowerText);
}

// The removed rows' names leave the index, then one pass from the first removed row on moves
// each kept row up to the next free place, its key with it.
void EntryList::RemoveRows(std::span<const RowRange> ranges) {
    int32_t previous = 0;
    for (const RowRange& range : ranges) {
        if (range.first <= previous || range.last < range.first || range.last > Count()) {
            throw std::invalid_argument("rows to remove out of order or out of range");
        }
        previous = range.last;
    }
    if (ranges.empty()) {
        return;
    }
    size_t steps = 0;
    const auto pace = [&steps] {
        if (++steps % kRowsPerYield == 0) {
            YieldToUi();
        }
    };
    UnindexRows(ranges, pace);
    const size_t keyed = nameKeys_.Size();
    size_t write = static_cast<size_t>(ranges.front().first - 1);
    size_t keysKept = std::min(keyed, write);
    for (size_t i = 0; i < ranges.size(); ++i) {
        const size_t keptEnd =
            i + 1 < ranges.size() ? static_cast<size_t>(ranges[i + 1].first - 1) : records_.size();
        for (size_t row = static_cast<size_t>(ranges[i].last); row < keptEnd; ++row, ++write) {
            records_[write] = records_[row];
            if (row < keyed) {
                nameKeys_.Move(row, write);
                keysKept = write + 1;
            }
            pace();
        }
    }
    records_.resize(write, Record{});
    nameKeys_.Truncate(keysKept);
}

namespace {

// The rows of sorted ranges (positions from 1), walked as row numbers from 0.
class RangeRows {
public:
    explicit RangeRows(std::span<const RowRange> ranges)
        : ranges_(ranges), row_(static_cast<size_t>(ranges.front().first - 1)) {}
    bool Done() const { return range_ == ranges_.size(); }
    size_t Row() const { return row_; }
    void Next() {
        if (++row_ == static_cast<size_t>(ranges_[range_].last) && ++range_ < ranges_.size()) {
            row_ = static_cast<size_t>(ranges_[range_].first - 1);
        }
    }

private:
    std::span<const RowRange> ranges_;
    size_t range_ = 0;
    size_t row_;
};

}  // namespace

// A name leaving a large index waits for memory twice, for its text (to hash it) and for its
// slot, so each removed row's name is asked for kNameLead rows ahead and its slot, once the
// name's hash is worked out, kSlotLead rows ahead.
template <typename Pace>
void EntryList::UnindexRows(std::span<const RowRange> ranges, Pace pace) {
    std::array<uint32_t, kSlotLead> hashes{};
    RangeRows nameLead(ranges), slotLead(ranges), row(ranges);
    size_t named = 0;
    size_t hashed = 0;
    for (size_t done = 0; !row.Done(); ++done, row.Next()) {
        for (; !nameLead.Done() && named < done + kNameLead; ++named, nameLead.Next()) {
            PrefetchForRead(NameData(records_[nameLead.Row()]));
        }
        for (; !slotLead.Done() && hashed < done + kSlotLead; ++hashed, slotLead.Next()) {
            const uint32_t hash = KeyHash(NameOf(records_[slotLead.Row()]));
            hashes[hashed % kSlotLead] = hash;
            Prefetch(hash);
        }
        Unindex(records_[row.Row()], hashes[done % kSlotLead]);
        pace();
    }
}

// A row's slot is found by its name's reference, without comparing texts.
size_t EntryList::SlotOf(const Record& record, uint32_t hash) const {
    const IndexPart& part = parts_[record.name >> kPartShift];
    const StringPool::Ref name = record.name & kInPartMask;
    size_t slot = Home(part, hash);
    while (part.slots[slot].tag == 0 || part.slots[slot].name != name) {
        slot = (slot + 1) & part.mask;
    }
    return slot;
}

void EntryList::Unindex(const Record& record, uint32_t hash) {
    IndexPart& part = parts_[record.name >> kPartShift];
    RemoveFromIndex(part, SlotOf(record, hash));
    --part.indexed;
}

// Whatever can fail comes first: a new key is filed (the table grown, the text stored) before
// the old one goes, and a new spelling of the row's own key is stored before its slot takes it.
// The old name's text stays where it is, unused.
EntryList::Renamed EntryList::Rename(int32_t position, std::string_view name) {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("list position out of range");
    }
    if (name.empty()) {
        throw std::invalid_argument("an entry's name is never empty");
    }
    Record& record = records_[static_cast<size_t>(position - 1)];
    const std::string_view old = NameOf(record);
    if (old == name) {
        return Renamed::Same;
    }
    if (EqualsIgnoreAsciiCase(old, name)) {
        IndexPart& part = parts_[record.name >> kPartShift];
        const StringPool::Ref text = part.names.StoreCounted(name);
        part.slots[SlotOf(record, KeyHash(old))].name = text;
        record.name = (record.name & ~kInPartMask) | text;
    } else {
        const uint32_t filed = IndexName(KeyHash(name), name);
        if (filed == kNotIndexed) {
            return Renamed::Taken;
        }
        Unindex(record, KeyHash(old));
        record.name = filed;
    }
    if (static_cast<size_t>(position - 1) < nameKeys_.Size()) {
        nameKeys_.Set(static_cast<size_t>(position - 1), name);
    }
    return Renamed::Done;
}
