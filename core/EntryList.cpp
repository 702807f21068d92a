// The entry lists: insertion-ordered rows with a hashed index of their names.

#include "core/EntryList.h"

#include <stdexcept>

#include "core/ShortText.h"
#include "core/Text.h"

bool EntryList::Add(uint32_t hash, std::string_view domaine, std::string_view description,
                    std::string_view redirection, Stored stored) {
    const std::optional<NameIndex::Tentative> filed = index_.InsertTentatively(hash, domaine, stored);
    if (!filed) {
        return false;
    }
    try {
        AddIndexed(filed->name, description, redirection, stored);
    } catch (...) {
        index_.Withdraw(hash, *filed);
        throw;
    }
    return true;
}

void EntryList::AddIndexed(IndexedName name, std::string_view description, std::string_view redirection,
                           Stored stored) {
    const StringPool::Ref kept =
        stored == Stored::LowerCase ? texts_.StoreLowerCase(description) : texts_.Store(description);
    records_.push_back(Record{name, kept, static_cast<uint32_t>(description.size()), AddressId(redirection)});
}

bool EntryList::Contains(std::string_view key) const { return index_.Contains(key); }

HostEntry EntryList::Item(int32_t position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("list position out of range");
    }
    const Record& record = records_[static_cast<size_t>(position - 1)];
    return HostEntry{index_.Text(record.name), texts_.Get(record.description, record.descriptionLength),
                     addresses_[record.address]};
}

void EntryList::Clear() {
    records_.clear();
    texts_.Clear();
    index_.Clear();
    addresses_.clear();
    addresses_.shrink_to_fit();
    addressIds_.clear();
    lastAddress_ = 0;
}

void EntryList::RollBack(const Mark& mark) {
    index_.RollBack(mark.names);
    records_.truncate(mark.count);
    while (addresses_.size() > mark.addresses) {
        addressIds_.erase(addresses_.back());
        addresses_.pop_back();
    }
    lastAddress_ = 0;
    texts_.RollBack(mark.texts);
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
