// The adds a list reader has decided on, made a few lines later.

#include "readers/PendingAdds.h"

#include "core/Yield.h"

void PendingAdds::Push(EntryList& list, std::string_view name, std::string_view description,
                       std::string_view address) {
    if (count_ == kDepth) {
        AddOldest();
    }
    Pending& pending = At(count_);
    pending.list = &list;
    pending.hash = EntryList::KeyHash(name);
    pending.name = name;
    pending.description = description;
    pending.address = address;
    list.Prefetch(pending.hash);
    ++count_;
    if (count_ > kKeyLead) {
        // The home bucket of this one was asked for kKeyLead adds ago, and has arrived by now.
        const Pending& earlier = At(count_ - 1 - kKeyLead);
        earlier.list->PrefetchKey(earlier.hash);
    }
}

void PendingAdds::Flush() {
    while (count_ > 0) {
        AddOldest();
    }
}

void PendingAdds::AddOldest() {
    Pending& pending = At(0);
    pending.list->Add(pending.hash, pending.name, pending.description, pending.address, stored_);
    YieldToUi();
    ++data_.ProgressCount;
    first_ = (first_ + 1) % kDepth;
    --count_;
}
