// The batches of a large domain list.

#include "readers/DomainArrayBatches.h"

#include "core/MemoryLimit.h"
#include "core/Text.h"
#include "readers/DomainArrayRules.h"

namespace {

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
    explicit DomainBatches(DomainArrayStore& store) : store_(store) {}

    void Classify(FieldBatch& batch, DomainResults& results) override {
        results.fields.clear();
        results.texts.clear();
        DomainFieldTexts texts;
        for (size_t index = 0; index < batch.Count(); ++index) {
            const std::string_view field = batch.Field(index);
            const std::string_view usual = UsualHostsName(TrimBlanks(field));
            if (!usual.empty()) {
                const size_t offset = batch.OffsetOf(usual);
                LowerAsciiInPlace(batch.MutableText() + offset, usual.size());
                results.fields.push_back(KeptField{offset, usual.size(), true, true});
                continue;
            }
            ClassifyEachName(field, texts, [&](const DomainField& classified, std::string_view kept) {
                if (classified.outcome == FieldOutcome::Stored ||
                    classified.outcome == FieldOutcome::Rejected) {
                    results.fields.push_back(KeptField{results.texts.size(), kept.size(), false,
                                                       classified.outcome == FieldOutcome::Stored});
                    results.texts.append(kept);
                }
            });
        }
    }

    void Commit(const FieldBatch& batch, const DomainResults& results) override {
        for (const KeptField& field : results.fields) {
            const std::string_view text =
                field.inBatch ? batch.Piece(field.offset, field.length)
                              : std::string_view(results.texts).substr(field.offset, field.length);
            if (field.stored) {
                store_.Name(text);
            } else {
                store_.Error(text);
            }
        }
    }

private:
    DomainArrayStore& store_;
};

}  // namespace

void LoadDomainBatches(InputTextFile& file, const LoadBatching& batching, unsigned threads,
                       DomainArrayStore& store) {
    DomainBatches batches(store);
    ReadInBatches(file, batching, threads, 0, batches);
}
