// The entry lists: insertion-ordered rows with a hashed index of their names, in parts.

#include "core/EntryList.h"

#include <stdexcept>
#include <utility>

#include "core/HashIgnoreCase.h"
#include "core/Prefetch.h"
#include "core/ShortText.h"
#include "core/Text.h"

namespace {
constexpr size_t kFirstIndexSize = 64;
}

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
    const StringPool::Ref name =
        stored == Stored::LowerCase ? part.names.StoreCountedLowerCase(domaine) : part.names.StoreCounted(domaine);
    part.slots[slot] = Slot{name, TagOf(hash)};
    ++part.indexed;
    return (uint32_t{partNumber} << kPartShift) | name;
}

void EntryList::AddIndexed(uint32_t name, std::string_view description, std::string_view redirection,
                           Stored stored) {
    Record record{};
    record.name = name;
    record.description = stored == Stored::LowerCase ? texts_.StoreLowerCase(description) : texts_.Store(description);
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
