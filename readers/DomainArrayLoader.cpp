// The domain-array loader: names into DomainArray, rejected lines into ErrorArray.

#include "readers/DomainArrayLoader.h"

#include <algorithm>
#include <new>

#include "core/FileError.h"
#include "core/MemoryLimit.h"
#include "core/ShortText.h"
#include "core/Text.h"
#include "core/TextFile.h"
#include "core/WorkingData.h"
#include "core/Yield.h"
#include "readers/CommentSplit.h"
#include "readers/HostsReader.h"

namespace {

bool StandsAlone(std::string_view text, size_t at) {
    return at == 0 || text[at - 1] == ' ' || text[at - 1] == '\t';
}

// One left-to-right pass removing every occurrence of pattern that starts the text or follows a
// blank or TAB: a whole address, never the tail of a longer one ("10.0.0.0 x" keeps its address).
void RemoveWholeAddress(std::string& text, std::string_view pattern, std::string& scratch) {
    size_t at = text.find(pattern);
    if (at == std::string::npos) {
        return;
    }
    scratch.clear();
    size_t copied = 0;
    while (at != std::string::npos) {
        if (StandsAlone(text, at)) {
            scratch.append(text, copied, at - copied);
            copied = at + pattern.size();
            at = text.find(pattern, copied);
        } else {
            at = text.find(pattern, at + 1);
        }
    }
    scratch.append(text, copied, std::string::npos);
    text.swap(scratch);
}

// The four addresses, in the order of their passes.
constexpr std::string_view kAddresses[] = {"127.0.0.1\t", "127.0.0.1 ", "0.0.0.0\t", "0.0.0.0 "};

// Whether text holds "0.0.", which every one of the four addresses holds.
bool HasZeroDotZeroDot(std::string_view text) {
    for (size_t at = FindByte(text, '0'); at != std::string_view::npos; at = FindByte(text, '0', at + 1)) {
        if (at + 4 <= text.size() && text[at + 1] == '.' && text[at + 2] == '0' && text[at + 3] == '.') {
            return true;
        }
    }
    return false;
}

void RemoveAddresses(std::string& text, std::string& scratch) {
    if (!HasZeroDotZeroDot(text)) {
        return;  // none of the four can occur
    }
    // The usual hosts line: one address at the start and none further on. No pass can then find
    // anything else: an occurrence cannot reach across the address's blank or TAB.
    for (const std::string_view address : kAddresses) {
        if (text.starts_with(address) && text.find("0.0.", address.size()) == std::string::npos) {
            text.erase(0, address.size());
            return;
        }
    }
    for (const std::string_view address : kAddresses) {
        RemoveWholeAddress(text, address, scratch);
    }
}

void StoreAt(TextArray& array, int32_t index, std::string_view text) {
    if (array.IsAllocated() && index == array.Count()) {
        array.Append(text);  // nearly always: one above the last element
        return;
    }
    array.RedimPreserve(index);
    array.Set(index, text);
}

template <bool kYields>
FieldOutcome Classify(std::string_view field, std::string& kept, std::string& scratch);

// Most fields are the usual hosts line: one of the two addresses, a blank or TAB, a plain name.
// For those the classification comes down to this, done on the field as read, without a copy:
// the name, still in the case it was read, that the classification would store. Empty for any
// other field (a "#", a second address, a name that is not stored as it stands), which then
// takes the full classification.
std::string_view UsualHostsName(std::string_view trimmed) {
    size_t addressLength = 0;
    if (trimmed.starts_with("127.0.0.1")) {
        addressLength = 9;
    } else if (trimmed.starts_with("0.0.0.0")) {
        addressLength = 7;
    } else {
        return {};
    }
    if (trimmed.size() <= addressLength ||
        (trimmed[addressLength] != ' ' && trimmed[addressLength] != '\t')) {
        return {};
    }
    std::string_view name = trimmed.substr(addressLength + 1);
    bool hasLetter = false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '#' || (c == '0' && name.substr(i, 4) == "0.0.")) {
            return {};
        }
        hasLetter = hasLetter || IsAsciiLetterAnyCase(c);
    }
    if (!hasLetter) {
        return {};
    }
    while (name.starts_with(' ')) {
        name.remove_prefix(1);
    }
    while (StartsWithWwwAnyCase(name)) {
        name.remove_prefix(4);
    }
    if (name.empty() || name[0] == '.' || name[0] == ' ' || EqualsIgnoreAsciiCase(name, "localhost") ||
        EqualsIgnoreAsciiCase(name, MarkerHost)) {
        return {};
    }
    return name;
}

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

void ReadFields(InputTextFile& file, const std::string& path, TextArray& names, TextArray& errors,
                int32_t nameIndex, int32_t errorIndex, const LoadBatching& batching);

}  // namespace

FieldOutcome ClassifyDomainField(std::string_view field, std::string& kept) {
    std::string scratch;
    return Classify<true>(field, kept, scratch);
}

namespace {

// Only the window's thread yields.
template <bool kYields>
FieldOutcome Classify(std::string_view field, std::string& kept, std::string& scratch) {
    const std::string_view trimmed = TrimBlanks(field);
    std::string& name = kept;
    name.assign(trimmed);
    LowerAsciiInPlace(name);
    const auto reject = [&] {
        kept.assign(trimmed);
        return FieldOutcome::Rejected;
    };
    if (!HasLetter(name) || name.size() < 4 || name[0] == '.') {
        return reject();
    }
    if (FindByte(name, '#') != std::string_view::npos && name.find(" #[") == std::string::npos) {
        return FieldOutcome::Skipped;
    }
    RemoveAddresses(name, scratch);
    TrimBlanksInPlace(name);
    if constexpr (kYields) {
        YieldToUi();
    }
    size_t www = 0;
    while (name.compare(www, 4, "www.") == 0) {
        www += 4;
    }
    name.erase(0, www);
    if constexpr (kYields) {
        YieldToUi();
    }
    if (name.starts_with('.')) {
        return reject();
    }
    if (EqualsIgnoreAsciiCase(name, "localhost") || EqualsIgnoreAsciiCase(name, MarkerHost)) {
        return FieldOutcome::Skipped;
    }
    if (name.starts_with('#')) {
        return reject();
    }
    TrimBlanksInPlace(name);
    return FieldOutcome::Stored;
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
        ReadFields(file, path, names, errors, firstNameIndex, firstErrorIndex, batching);
    } catch (const std::bad_alloc&) {
        namesBefore.Restore();
        errorsBefore.Restore();
        throw;
    }
    YieldToUi();
    file.CloseFile();
}

namespace {

// Where the next stored name and the next rejected field go.
struct NextIndexes {
    int32_t name;
    int32_t error;
};

void LoadField(std::string_view field, TextArray& names, TextArray& errors, NextIndexes& next,
               std::string& kept, std::string& scratch) {
    const std::string_view usual = UsualHostsName(TrimBlanks(field));
    if (!usual.empty() && names.IsAllocated() && next.name == names.Count()) {
        YieldToUi();  // where the classification yields, after the address and after the "www."
        YieldToUi();
        names.AppendLowerCase(usual);
        ++next.name;
        YieldToUi();
        return;
    }
    switch (Classify<true>(field, kept, scratch)) {
        case FieldOutcome::Stored:
            StoreAt(names, next.name++, kept);
            YieldToUi();
            break;
        case FieldOutcome::Rejected:
            StoreAt(errors, next.error++, kept);
            break;
        case FieldOutcome::Skipped:
            break;
    }
}

// A field that a worker stored or rejected: its text, in the batch (a usual hosts line's name,
// lower-cased in place) or in the batch's results (what the classification made of any other).
struct KeptField {
    size_t offset;
    size_t length;
    bool inBatch;
    bool stored;
};

struct alignas(kCacheLine) DomainResults {
    memory::Vector<KeptField> fields;
    memory::String texts;
};

// The fields of a batch classified on the workers; the window's thread stores them in file order,
// each at the index the loop one field at a time would give it.
class DomainBatches final : public BatchWork<DomainResults> {
public:
    DomainBatches(TextArray& names, TextArray& errors, NextIndexes& next)
        : names_(names), errors_(errors), next_(next) {}

    void Classify(FieldBatch& batch, DomainResults& results) override {
        results.fields.clear();
        results.texts.clear();
        Scratch scratch;
        for (size_t index = 0; index < batch.Count(); ++index) {
            const std::string_view field = batch.Field(index);
            const std::string_view usual = UsualHostsName(TrimBlanks(field));
            if (!usual.empty()) {
                const size_t offset = batch.OffsetOf(usual);
                LowerAsciiInPlace(batch.MutableText() + offset, usual.size());
                results.fields.push_back(KeptField{offset, usual.size(), true, true});
                continue;
            }
            const FieldOutcome outcome = ::Classify<false>(field, scratch.kept, scratch.other);
            if (outcome != FieldOutcome::Skipped) {
                results.fields.push_back(KeptField{results.texts.size(), scratch.kept.size(), false,
                                                   outcome == FieldOutcome::Stored});
                results.texts.append(scratch.kept);
            }
        }
    }

    void Commit(const FieldBatch& batch, const DomainResults& results) override {
        for (const KeptField& field : results.fields) {
            const std::string_view text =
                field.inBatch ? batch.Piece(field.offset, field.length)
                              : std::string_view(results.texts).substr(field.offset, field.length);
            if (field.stored) {
                StoreAt(names_, next_.name++, text);
                YieldToUi();
            } else {
                StoreAt(errors_, next_.error++, text);
            }
        }
    }

private:
    struct Scratch {
        std::string kept;
        std::string other;
    };

    TextArray& names_;
    TextArray& errors_;
    NextIndexes& next_;
};

void ReadFields(InputTextFile& file, const std::string& path, TextArray& names, TextArray& errors,
                int32_t nameIndex, int32_t errorIndex, const LoadBatching& batching) {
    std::string_view field;
    std::string kept;
    std::string scratch;
    NextIndexes next{nameIndex, errorIndex};
    size_t read = 0;
    do {
        if (!file.ReadField(field)) {
            file.CloseFile();
            throw FileError("input past end of file: " + path);
        }
        LoadField(field, names, errors, next, kept, scratch);
    } while (++read < batching.plainFields && !file.AtEndOfFile());
    if (file.AtEndOfFile()) {
        return;
    }
    // Classifying a field takes longer than storing it: three classifiers keep up.
    if (const std::optional<unsigned> threads = BatchThreads(batching, 3)) {
        DomainBatches batches(names, errors, next);
        ReadInBatches(file, batching, *threads, 0, batches);
        return;
    }
    do {
        file.ReadField(field);
        LoadField(field, names, errors, next, kept, scratch);
    } while (!file.AtEndOfFile());
}

}  // namespace

int32_t FirstFreeIndex(const TextArray& array) {
    if (!array.IsAllocated() || (array.UBound() == 0 && array.Get(0).empty())) {
        return 0;
    }
    return array.UBound() + 1;
}
