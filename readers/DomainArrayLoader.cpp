// The domain-array loader: names into DomainArray, rejected lines into ErrorArray, one field at a
// time and, past the first fields of a large file, in batches.

#include "readers/DomainArrayLoader.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>

#include "core/MemoryLimit.h"
#include "core/Text.h"
#include "core/TextFile.h"
#include "core/Yield.h"
#include "os/FileError.h"
#include "readers/DomainArrayBatches.h"
#include "readers/DomainArrayStore.h"

namespace {

// What an array held before a load, so that a load that runs out of memory can be undone: the
// mark, and the elements from the load's first index on, which the load writes over.
class ArrayBeforeLoad {
public:
    ArrayBeforeLoad(TextArray& array, int32_t firstIndex)
        : array_(array), mark_(array.GetMark()), first_(static_cast<size_t>(std::max(firstIndex, 0))) {
        for (size_t index = first_; index < array.Size(); ++index) {
            overwritten_.push_back(array.At(index));
        }
    }

    void Restore() {
        array_.RollBack(mark_);
        for (size_t offset = 0; offset < overwritten_.size(); ++offset) {
            array_.At(first_ + offset) = overwritten_[offset];
        }
    }

private:
    TextArray& array_;
    TextArray::Mark mark_;
    size_t first_;
    memory::Vector<TextArray::Element> overwritten_;
};

// One field, as the rules give it: the window's thread yields where the classification reaches the
// addresses, twice, and after every name it stores; a field of several names does so for itself,
// then for each of its names.
class FieldLoader {
public:
    explicit FieldLoader(DomainArrayStore& store) : store_(store) {}

    void Load(std::string_view field) {
        const std::string_view usual = UsualHostsName(TrimBlanks(field));
        if (!usual.empty()) {
            YieldToUi();
            YieldToUi();
            store_.UsualName(usual);
            return;
        }
        ClassifyEachName(field, texts_, [&](const DomainField& classified, std::string_view kept) {
            if (classified.reachedTheAddresses) {
                YieldToUi();
                YieldToUi();
            }
            if (classified.outcome == FieldOutcome::Stored) {
                store_.Name(kept);
            } else if (classified.outcome == FieldOutcome::Rejected) {
                store_.Error(kept);
            }
        });
    }

private:
    DomainArrayStore& store_;
    DomainFieldTexts texts_;
};

void ReadFields(InputTextFile& file, const std::string& path, DomainArrayStore& store,
                const LoadBatching& batching) {
    FieldLoader loader(store);
    std::string_view field;
    size_t read = 0;
    do {
        if (!file.ReadField(field)) {
            file.CloseFile();
            throw FileError("input past end of file: " + path);
        }
        loader.Load(field);
    } while (++read < batching.plainFields && !file.AtEndOfFile());
    if (file.AtEndOfFile()) {
        return;
    }
    // Classifying a field takes longer than storing it: three classifiers keep up.
    if (const std::optional<unsigned> threads = BatchThreads(batching, 3)) {
        LoadDomainBatches(file, batching, *threads, store);
        return;
    }
    do {
        file.ReadField(field);
        loader.Load(field);
    } while (!file.AtEndOfFile());
}

}  // namespace

void LoadDomainArray(const std::string& path, TextArray& names, TextArray& errors, int32_t firstNameIndex,
                     int32_t firstErrorIndex) {
    LoadDomainArray(path, names, errors, firstNameIndex, firstErrorIndex, LoadBatching{});
}

void LoadDomainArray(const std::string& path, TextArray& names, TextArray& errors, int32_t firstNameIndex,
                     int32_t firstErrorIndex, const LoadBatching& batching) {
    InputTextFile file = OpenForInput(path);
    ArrayBeforeLoad namesBefore(names, firstNameIndex);
    ArrayBeforeLoad errorsBefore(errors, firstErrorIndex);
    try {
        DomainArrayStore store(names, errors, firstNameIndex, firstErrorIndex);
        ReadFields(file, path, store, batching);
    } catch (const std::bad_alloc&) {
        namesBefore.Restore();
        errorsBefore.Restore();
        throw;
    }
    YieldToUi();
    file.CloseFile();
}

int32_t FirstFreeIndex(const TextArray& array) {
    if (!array.IsAllocated() || (array.UBound() == 0 && array.Get(0).empty())) {
        return 0;
    }
    return array.UBound() + 1;
}
