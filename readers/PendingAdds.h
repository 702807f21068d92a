#pragma once
// A short queue of decided adds, so that their memory is fetched while the reader reads on.

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

#include "core/TextFile.h"
#include "core/WorkingData.h"

// Adds that a reader has decided on but not yet made. Each waits while the next few lines are
// read, and meanwhile the memory its add will look at (the name's home bucket in the list's index,
// then the name that bucket holds) is fetched: on lists of millions of names the add otherwise waits for
// memory. The adds are made in the order they came, each followed by a yield and a count in ProgressCount, so
// nothing the reader does changes but when. A waiting add holds views of the texts it was given, so they must
// stay as they are until it is made: ReadFieldsIntoAdds below keeps to that with the file's buffer.
class PendingAdds {
public:
    // stored: whether the lists keep the names and comments as the reader gives them or in lower
    // case (the hosts reader's, which it decides on without lower-casing them first).
    PendingAdds(WorkingData& data, EntryList::Stored stored) : data_(data), stored_(stored) {}

    void Push(EntryList& list, std::string_view name, std::string_view description, std::string_view address);
    void Flush();  // makes every add still waiting

private:
    static constexpr size_t kDepth = 16;
    static constexpr size_t kKeyLead = 8;  // the name in the bucket is fetched this many adds ahead

    struct Pending {
        EntryList* list = nullptr;
        uint32_t hash = 0;
        std::string_view name;
        std::string_view description;
        std::string_view address;
    };

    void AddOldest();
    Pending& At(size_t offset) { return ring_[(first_ + offset) % kDepth]; }

    WorkingData& data_;
    EntryList::Stored stored_;
    std::array<Pending, kDepth> ring_;
    size_t first_ = 0;
    size_t count_ = 0;
};

// Reads fields of the file, up to `most` of them or to its end, and hands each to handle, which
// may push adds that view it: every waiting add is made before the file's buffer can change.
template <typename Handle>
void ReadFieldsIntoAdds(InputTextFile& file, PendingAdds& adds, size_t most, Handle handle) {
    size_t count = 0;
    ReadFieldsWhile(
        file, [&] { return count < most; },
        [&](std::string_view field) {
            handle(field);
            ++count;
        },
        [&] { adds.Flush(); });
}

// A reader's pass over its file, with the adds it decides on. On every way out the adds still
// waiting are made, so that a read error in the middle of a file keeps every line read before it;
// only when memory runs out do both lists instead return to what they held before the pass, as
// if the load had not run.
template <typename Pass>
void ReadIntoLists(WorkingData& data, EntryList::Stored stored, Pass pass) {
    const EntryList::Mark blockBefore = data.BlockList.GetMark();
    const EntryList::Mark redirectBefore = data.RedirectList.GetMark();
    try {
        PendingAdds adds(data, stored);
        try {
            pass(adds);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            adds.Flush();
            throw;
        }
        adds.Flush();
    } catch (const std::bad_alloc&) {
        data.BlockList.RollBack(blockBefore);
        data.RedirectList.RollBack(redirectBefore);
        throw;
    }
}
