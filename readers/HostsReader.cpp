// The hosts reader: hosts-format lines into the block and redirect lists.

#include "readers/HostsReader.h"

#include <array>
#include <optional>

#include "core/ShortText.h"
#include "core/Text.h"
#include "core/TextFile.h"
#include "core/Yield.h"
#include "readers/CommentSplit.h"
#include "readers/FieldBatches.h"
#include "readers/HostsLineName.h"
#include "readers/PendingAdds.h"

bool HasLetter(std::string_view text) {
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            return true;
        }
    }
    return false;
}

bool HasLetterAnyCase(std::string_view text) {
    for (const char c : text) {
        if (IsAsciiLetterAnyCase(c)) {
            return true;
        }
    }
    return false;
}

namespace {

// What a usable line adds, as views into the line, not yet lower-cased.
struct LineAdd {
    EntryList* list;
    std::string_view name;
    std::string_view description;
    std::string_view address;
};

// The line as read, blanks trimmed but not yet lower-cased: the tests below give what they would
// give on its lower-case form, and the adds lower-case the name and the comment they keep. Only
// the window's thread yields.
template <bool kYields>
std::optional<LineAdd> DecideLine(WorkingData& data, std::string_view line) {
    if (!line.empty() && line[0] == '#') {
        return std::nullopt;
    }
    size_t separator = FindByte(line, '\t');
    if (separator == std::string_view::npos) {
        separator = FindByte(line, ' ');
        if (separator == std::string_view::npos) {
            return std::nullopt;
        }
    }
    const std::string_view address = TrimBlanks(line.substr(0, separator));
    if constexpr (kYields) {
        YieldToUi();
    }
    if (HasLetterAnyCase(address) || address.size() < 7 || address.size() > 15) {
        return std::nullopt;
    }
    const std::optional<NameAndComment> name = HostsLineName(line.substr(address.size() + 1));
    if (!name) {
        return std::nullopt;
    }
    EntryList& target = (address == "127.0.0.1" || address == "0.0.0.0") ? data.BlockList : data.RedirectList;
    return LineAdd{&target, name->name, KeptComment(name->description), address};
}

void HandleLine(WorkingData& data, PendingAdds& adds, std::string_view line) {
    if (const std::optional<LineAdd> add = DecideLine<true>(data, line)) {
        adds.Push(*add->list, add->name, add->description, add->address);
    }
}

// An add decided on a worker: its texts lower-cased in place in the batch, its hash worked out.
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

// Per part of the index: the adds of that part in file order (as their places among the
// batch's adds), each replaced by what indexing it gave, the name to add or kNotIndexed. A line
// of its own, as one thread fills it while another fills the next.
struct alignas(kCacheLine) PartNames {
    memory::Vector<uint32_t> names;
};

struct alignas(kCacheLine) SlotAdds {
    memory::Vector<BatchAdd> adds;
    std::array<PartNames, EntryList::kIndexParts> parts;
};

// The lines of a batch become adds on the workers; their names are indexed part by part, each
// part's in file order, on threads of their own where the machine has them, asking for each
// name's index slot, then for the name that slot holds, a few names ahead. The window's thread
// then makes the entries in file order.
class HostsBatches final : public BatchWork {
public:
    HostsBatches(WorkingData& data, unsigned threads) : data_(data), adds_(BatchSlots(threads)) {}

    void Classify(size_t slot, FieldBatch& batch) override {
        memory::Vector<BatchAdd>& adds = adds_[slot].adds;
        adds.clear();
        for (size_t index = 0; index < batch.Count(); ++index) {
            const std::optional<LineAdd> add = DecideLine<false>(data_, TrimBlanks(batch.Field(index)));
            if (!add) {
                continue;
            }
            const size_t name = batch.OffsetOf(add->name);
            const size_t description = batch.OffsetOf(add->description);
            LowerAsciiInPlace(batch.MutableText() + name, add->name.size());
            LowerAsciiInPlace(batch.MutableText() + description, add->description.size());
            adds.push_back(BatchAdd{
                add->list, EntryList::KeyHash(add->name), static_cast<uint32_t>(add->name.size()),
                static_cast<uint32_t>(add->description.size()), static_cast<uint32_t>(add->address.size()),
                name, description, batch.OffsetOf(add->address)});
        }
    }

    void IndexParts(size_t slot, const FieldBatch& batch, unsigned first, unsigned step) override {
        SlotAdds& results = adds_[slot];
        const memory::Vector<BatchAdd>& adds = results.adds;
        for (unsigned part = first; part < EntryList::kIndexParts; part += step) {
            results.parts[part].names.clear();
        }
        for (size_t index = 0; index < adds.size(); ++index) {
            const unsigned part = EntryList::PartOf(adds[index].hash);
            if (part % step == first) {
                results.parts[part].names.push_back(static_cast<uint32_t>(index));
            }
        }
        for (unsigned part = first; part < EntryList::kIndexParts; part += step) {
            memory::Vector<uint32_t>& names = results.parts[part].names;
            for (size_t index = 0; index < names.size(); ++index) {
                if (index + kSlotLead < names.size()) {
                    const BatchAdd& later = adds[names[index + kSlotLead]];
                    later.list->Prefetch(later.hash);
                }
                if (index + kKeyLead < names.size()) {
                    const BatchAdd& later = adds[names[index + kKeyLead]];
                    later.list->PrefetchKey(later.hash);
                }
                const BatchAdd& add = adds[names[index]];
                names[index] = add.list->IndexName(add.hash, batch.Piece(add.name, add.nameLength));
            }
        }
    }

    void Commit(size_t slot, const FieldBatch& batch) override {
        const SlotAdds& results = adds_[slot];
        std::array<size_t, EntryList::kIndexParts> taken{};
        for (const BatchAdd& add : results.adds) {
            const unsigned part = EntryList::PartOf(add.hash);
            const uint32_t name = results.parts[part].names[taken[part]++];
            if (name != EntryList::kNotIndexed) {
                add.list->AddIndexed(name, batch.Piece(add.description, add.descriptionLength),
                                     batch.Piece(add.address, add.addressLength));
            }
            YieldToUi();
            ++data_.ProgressCount;
        }
    }

private:
    static constexpr size_t kSlotLead = 16;
    static constexpr size_t kKeyLead = 8;

    WorkingData& data_;
    std::vector<SlotAdds> adds_;
};

}  // namespace

void ReadHostsFile(WorkingData& data, const std::string& path) { ReadHostsFile(data, path, LoadBatching{}); }

void ReadHostsFile(WorkingData& data, const std::string& path, const LoadBatching& batching) {
    data.ProgressCount = 0;
    InputTextFile file = OpenForInput(path);
    ReadIntoLists(data, PendingAdds::Case::Lower, [&](PendingAdds& adds) {
        const auto handle = [&](std::string_view field) { HandleLine(data, adds, TrimBlanks(field)); };
        if (file.AtEndOfFile()) {
            return;  // an empty file: its one empty line adds nothing
        }
        ReadFieldsIntoAdds(file, adds, batching.plainFields, handle);
        if (file.AtEndOfFile()) {
            return;
        }
        // Deciding a line takes less than adding it: two classifiers keep up.
        if (const unsigned threads = BatchThreads(batching, 2); threads != 0) {
            HostsBatches batches(data, threads);
            ReadInBatches(file, batching, threads, PartThreads(batching, threads, EntryList::kIndexParts),
                          batches);
            return;
        }
        ReadFieldsIntoAdds(file, adds, SIZE_MAX, handle);
    });
    file.CloseFile();
}
