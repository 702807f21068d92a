#include "core/EntryList.h"

#include <stdexcept>

#include "core/HashIgnoreCase.h"
#include "core/Text.h"

namespace {
constexpr size_t kFirstIndexSize = 64;
}

bool EntryList::Add(std::string_view domaine, std::string_view description, std::string_view redirection) {
    if (domaine.empty()) {
        return false;
    }
    // Keep the table at most half full, so that probes stay short.
    if ((records_.size() + 1) * 2 > slots_.size()) {
        GrowIndex();
    }
    const uint32_t hash = HashIgnoreCase(domaine);
    const size_t slot = FindSlot(domaine, hash);
    if (slots_[slot] != 0) {
        return false;
    }
    Record record{};
    record.name = texts_.Store(domaine);
    record.nameLength = static_cast<uint32_t>(domaine.size());
    record.description = texts_.Store(description);
    record.descriptionLength = static_cast<uint32_t>(description.size());
    record.address = AddressId(redirection);
    record.hash = hash;
    records_.push_back(record);
    slots_[slot] = static_cast<uint32_t>(records_.size());
    return true;
}

bool EntryList::Contains(std::string_view key) const {
    if (key.empty() || slots_.empty()) {
        return false;
    }
    return slots_[FindSlot(key, HashIgnoreCase(key))] != 0;
}

HostEntry EntryList::Item(int32_t position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("list position out of range");
    }
    const Record& record = records_[static_cast<size_t>(position - 1)];
    return HostEntry{texts_.Get(record.name, record.nameLength),
                     texts_.Get(record.description, record.descriptionLength), addresses_[record.address]};
}

void EntryList::Clear() {
    records_.clear();
    texts_.Clear();
    slots_.clear();
    slots_.shrink_to_fit();
    addresses_.clear();
    addressIds_.clear();
    lastAddress_ = 0;
}

size_t EntryList::FindSlot(std::string_view key, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint32_t index = slots_[slot];
        if (index == 0) {
            return slot;
        }
        const Record& record = records_[index - 1];
        if (record.hash == hash && EqualsIgnoreAsciiCase(texts_.Get(record.name, record.nameLength), key)) {
            return slot;
        }
    }
}

void EntryList::GrowIndex() {
    std::vector<uint32_t> grown(slots_.empty() ? kFirstIndexSize : slots_.size() * 2, 0);
    const size_t mask = grown.size() - 1;
    for (size_t i = 0; i < records_.size(); ++i) {
        size_t slot = records_[i].hash & mask;
        while (grown[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        grown[slot] = static_cast<uint32_t>(i + 1);
    }
    slots_.swap(grown);
}

// Addresses repeat on nearly every line ("0.0.0.0", "127.0.0.1"), so each distinct one is kept once.
uint32_t EntryList::AddressId(std::string_view address) {
    if (lastAddress_ < addresses_.size() && addresses_[lastAddress_] == address) {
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
