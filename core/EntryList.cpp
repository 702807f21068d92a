// The entry lists: insertion-ordered rows with a hashed index of their names.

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
                    std::string_view redirection) {
    if (domaine.empty()) {
        return false;
    }
    // Keep the table at most half full, so that probes stay short.
    if ((records_.size() + 1) * 2 > slots_.size()) {
        GrowIndex();
    }
    const size_t slot = FindSlot(domaine, hash);
    if (slots_[slot].tag != 0) {
        return false;
    }
    Record record{};
    record.name = texts_.StoreCounted(domaine);
    record.description = texts_.Store(description);
    record.descriptionLength = static_cast<uint32_t>(description.size());
    record.address = AddressId(redirection);
    records_.push_back(record);
    slots_[slot] = Slot{record.name, TagOf(hash)};
    return true;
}

void EntryList::Prefetch(uint32_t hash) const {
    if (slots_.size() != 0) {
        PrefetchForRead(&slots_[Home(hash)]);
    }
}

void EntryList::PrefetchKey(uint32_t hash) const {
    if (slots_.size() != 0) {
        const Slot& slot = slots_[Home(hash)];
        if (slot.tag == TagOf(hash)) {
            PrefetchForRead(texts_.Data(slot.name));
        }
    }
}

bool EntryList::Contains(std::string_view key) const {
    if (key.empty() || slots_.size() == 0) {
        return false;
    }
    return slots_[FindSlot(key, KeyHash(key))].tag != 0;
}

HostEntry EntryList::Item(int32_t position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("list position out of range");
    }
    const Record& record = records_[static_cast<size_t>(position - 1)];
    return HostEntry{texts_.GetCounted(record.name), texts_.Get(record.description, record.descriptionLength),
                     addresses_[record.address]};
}

void EntryList::Clear() {
    records_.clear();
    texts_.Clear();
    slots_.clear();
    slotMask_ = 0;
    addresses_.clear();
    addresses_.shrink_to_fit();
    addressIds_.clear();
    lastAddress_ = 0;
}

size_t EntryList::FindSlot(std::string_view key, uint32_t hash) const {
    const uint32_t tag = TagOf(hash);
    for (size_t slot = Home(hash);; slot = (slot + 1) & slotMask_) {
        const Slot& candidate = slots_[slot];
        if (candidate.tag == 0) {
            return slot;
        }
        if (candidate.tag == tag && EqualsIgnoreAsciiCase(texts_.GetCounted(candidate.name), key)) {
            return slot;
        }
    }
}

// The slots move to a table twice the size, in the order they stand: no key is read again. The
// old table stays until the new one is complete, so running out of memory here changes nothing.
void EntryList::GrowIndex() {
    SlotTable grown;
    grown.resize(slots_.size() == 0 ? kFirstIndexSize : slots_.size() * 2, Slot{0, 0});
    const size_t mask = grown.size() - 1;
    for (size_t first = 0; first < slots_.size(); first += SlotTable::kBlockSize) {
        for (const Slot& slot : slots_.Run(first, slots_.size())) {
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
    slots_ = std::move(grown);
    slotMask_ = mask;
}

void EntryList::RollBack(const Mark& mark) {
    for (size_t index = records_.size(); index > mark.count; --index) {
        RemoveFromIndex(records_[index - 1].name);
    }
    records_.resize(mark.count, Record{});
    while (addresses_.size() > mark.addresses) {
        addressIds_.erase(addresses_.back());
        addresses_.pop_back();
    }
    lastAddress_ = 0;
    texts_.RollBack(mark.texts);
}

// Empties the slot that leads to the name, and moves later slots of its run back into the gap
// where their home allows, so that every remaining key is still found from its home.
void EntryList::RemoveFromIndex(StringPool::Ref name) {
    size_t hole = Home(KeyHash(texts_.GetCounted(name)));
    while (slots_[hole].tag == 0 || slots_[hole].name != name) {
        hole = (hole + 1) & slotMask_;
    }
    for (size_t next = (hole + 1) & slotMask_; slots_[next].tag != 0; next = (next + 1) & slotMask_) {
        const size_t home = (slots_[next].tag >> 1) & slotMask_;
        if (((next - home) & slotMask_) >= ((next - hole) & slotMask_)) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = Slot{0, 0};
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
