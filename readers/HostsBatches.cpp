// The batches of a large hosts file.

#include "readers/HostsBatches.h"

#include <array>
#include <cstdint>
#include <optional>

#include "core/MemoryLimit.h"
#include "core/Yield.h"
#include "readers/HostsLineRules.h"

namespace {

// An add decided on a worker, its hash worked out: its texts as read, where they lie in the batch.
struct BatchAdd {
    EntryList* list;
    uint32_t hash;
    uint32_t nameLength;
    uint32_t descriptionLength;
    uint32_t addressLength;
    size_t name;
    size_t description;
    size_t address;
};

// Per part of the index: the places of its adds among the batch's adds, in file order, and what
// filing each one's name gave. A line of its own, as one thread fills it while another fills the
// next.
struct alignas(kCacheLine) PartAdds {
    memory::Vector<uint32_t> adds;
    memory::Vector<std::optional<IndexedName>> names;
};

// What the workers made of a batch: its adds, and their names indexed part by part.
struct alignas(kCacheLine) HostsResults {
    memory::Vector<BatchAdd> adds;
    std::array<PartAdds, EntryList::kIndexParts> parts;
};

// The lines of a batch become adds on the workers; their names are indexed part by part, each
// part's in file order, on threads of their own where the processors allow, asking for each
// name's home bucket, then for the name that bucket holds, a few names ahead. The window's thread
// then makes the entries in file order.
class HostsBatches final : public BatchWork<HostsResults> {
public:
    explicit HostsBatches(WorkingData& data) : data_(data) {}

    void Classify(FieldBatch& batch, HostsResults& results) override {
        memory::Vector<BatchAdd>& adds = results.adds;
        adds.clear();
        for (size_t index = 0; index < batch.Count(); ++index) {
            const HostsLine line = ReadHostsLine(batch.Field(index));
            const std::optional<HostsLineEntry>& entry = line.entry;
            if (!entry) {
                continue;
            }
            ForEachHostsEntry(
                data_, *entry,
                [&](EntryList& list, std::string_view name, std::string_view comment,
                    std::string_view address) {
                    adds.push_back(
                        BatchAdd{&list, EntryList::KeyHash(name), static_cast<uint32_t>(name.size()),
                                 static_cast<uint32_t>(comment.size()), static_cast<uint32_t>(address.size()),
                                 batch.OffsetOf(name), batch.OffsetOf(comment), batch.OffsetOf(address)});
                });
        }
    }

    void IndexParts(const FieldBatch& batch, HostsResults& results, unsigned first, unsigned step) override {
        const memory::Vector<BatchAdd>& adds = results.adds;
        for (unsigned part = first; part < EntryList::kIndexParts; part += step) {
            results.parts[part].adds.clear();
        }
        for (size_t index = 0; index < adds.size(); ++index) {
            const unsigned part = EntryList::PartOf(adds[index].hash);
            if (part % step == first) {
                results.parts[part].adds.push_back(static_cast<uint32_t>(index));
            }
        }
        for (unsigned part = first; part < EntryList::kIndexParts; part += step) {
            const memory::Vector<uint32_t>& partAdds = results.parts[part].adds;
            memory::Vector<std::optional<IndexedName>>& names = results.parts[part].names;
            names.resize(partAdds.size());
            for (size_t index = 0; index < partAdds.size(); ++index) {
                if (index + kBucketLead < partAdds.size()) {
                    const BatchAdd& later = adds[partAdds[index + kBucketLead]];
                    later.list->Prefetch(later.hash);
                }
                if (index + kKeyLead < partAdds.size()) {
                    const BatchAdd& later = adds[partAdds[index + kKeyLead]];
                    later.list->PrefetchKey(later.hash);
                }
                const BatchAdd& add = adds[partAdds[index]];
                names[index] =
                    add.list->IndexName(add.hash, batch.Piece(add.name, add.nameLength), kHostsEntriesStored);
            }
        }
    }

    void Commit(const FieldBatch& batch, const HostsResults& results) override {
        std::array<size_t, EntryList::kIndexParts> taken{};
        for (const BatchAdd& add : results.adds) {
            const unsigned part = EntryList::PartOf(add.hash);
            if (const std::optional<IndexedName>& name = results.parts[part].names[taken[part]++]) {
                add.list->AddIndexed(*name, batch.Piece(add.description, add.descriptionLength),
                                     batch.Piece(add.address, add.addressLength), kHostsEntriesStored);
            }
            YieldToUi();
            ++data_.ProgressCount;
        }
    }

private:
    static constexpr size_t kBucketLead = 16;
    static constexpr size_t kKeyLead = 8;

    WorkingData& data_;
};

}  // namespace

void ReadHostsBatches(WorkingData& data, InputTextFile& file, const LoadBatching& batching,
                      unsigned threads) {
    HostsBatches batches(data);
    ReadInBatches(file, batching, threads, PartThreads(batching, threads, EntryList::kIndexParts), batches);
}
