#pragma once
// Reading the rest of a large file in batches of fields, classified on worker threads and
// committed in file order on the window's thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/MemoryLimit.h"
#include "core/ShortCopy.h"
#include "core/TextFile.h"

// How a reader spreads a file over threads. A reader takes the first fields one at a time, as it
// always did; only a file that goes on past them is read in batches, so a small file never starts
// a thread. The tests make every number tiny, to cross batch boundaries on a few lines.
// Left unset, the thread counts are those the processors allow (BatchThreads, PartThreads).
struct LoadBatching {
    size_t plainFields = size_t{1} << 15;     // fields read one at a time first (at least one)
    size_t fieldsPerBatch = size_t{1} << 12;  // at most; fewer, and less text, in a file under 32 MiB
    std::optional<unsigned> threads{};        // that read in batches, the window's among them
    std::optional<unsigned> partThreads{};    // for the ordered parts; 0: the window's thread does them
};

// The size of a cache line: what threads write side by side (a batch, a batch's results) is aligned
// to it, so that a worker filling one does not keep taking the line from one filling the next.
inline constexpr size_t kCacheLine = 64;

// Fields as the reader delivered them, copied one after the other into one buffer. The worker that
// classifies a batch may rewrite its texts in place (lower-casing them) and keep views into them.
class alignas(kCacheLine) FieldBatch {
public:
    size_t Count() const { return ends_.size(); }
    size_t Bytes() const { return used_; }
    std::string_view Field(size_t index) const {
        const size_t start = index == 0 ? 0 : ends_[index - 1];
        return Piece(start, ends_[index] - start);
    }
    // Where a view into this batch's text starts, and the view back; an empty view is at 0.
    size_t OffsetOf(std::string_view piece) const {
        return piece.empty() ? 0 : static_cast<size_t>(piece.data() - text_.get());
    }
    std::string_view Piece(size_t offset, size_t length) const {
        return length == 0 ? std::string_view() : std::string_view(text_.get() + offset, length);
    }
    char* MutableText() { return text_.get(); }

    // The reader's inner loop: a field is a few dozen bytes, copied inline.
    void Add(std::string_view field) {
        if (field.size() > capacity_ - used_) {
            Grow(field.size());
        }
        CopyShort(text_.get() + used_, field.data(), field.size());
        used_ += field.size();
        ends_.push_back(used_);
    }
    void Clear() {
        used_ = 0;
        ends_.clear();
    }
    // The size the text buffer first takes: the batch's budget and a little more.
    void SetFirstCapacity(size_t bytes) { firstCapacity_ = bytes; }

private:
    void Grow(size_t more);

    memory::Block<char> text_;
    size_t firstCapacity_ = 0;
    size_t capacity_ = 0;
    size_t used_ = 0;
    memory::Vector<size_t> ends_;
};

// What a reader does with its batches. Each batch comes with results of the reader's own kind,
// which the pipeline keeps beside the batch from its classification to its commit. Classify runs
// on any thread, one batch at a time, and writes the batch's results. Then, where a reader has work
// that must see the batches in file order but splits into independent parts, IndexParts does the
// parts first, first + step, ... of a batch: each thread that takes parts has its own, batch after
// batch in file order, and the window's thread does them all (first 0, step 1) where no such
// thread runs. Commit runs on the window's thread, batch after batch in file order, once the parts
// are done, and is where the lists and arrays change, the count advances and the window yields.
template <typename Results>
class BatchWork {
public:
    virtual void Classify(FieldBatch& batch, Results& results) = 0;
    virtual void IndexParts(const FieldBatch& /*batch*/, Results& /*results*/, unsigned /*first*/,
                            unsigned /*step*/) {}
    virtual void Commit(const FieldBatch& batch, const Results& results) = 0;

protected:
    ~BatchWork() = default;
};

// The threads that read the rest of a file once its plain fields are read: the window's, the
// reader and the classifiers that keep up with the commits, fewer where the process may run on
// fewer processors; none when it goes on one field at a time, as on one processor. More
// classifiers than needed would only cost their memory (under Wine, up to half a MiB each).
std::optional<unsigned> BatchThreads(const LoadBatching& batching, unsigned classifiers);

// The threads that take the ordered parts of a work with `parts` parts, beside the pipeline's
// `threads`: two where processors are left over, one where one is; 0 (the window's thread does
// the parts) where none is.
unsigned PartThreads(const LoadBatching& batching, unsigned threads, unsigned parts);

namespace batch_pipeline {

// The batches in flight at once for so many threads. A batch goes round the slots: the batch
// numbered n, with its results, is in slot n % slots.
size_t SlotsFor(unsigned threads);

// The reader's work as the pipeline calls it, by the slot that holds the batch.
class SlotWork {
public:
    virtual void Classify(size_t slot, FieldBatch& batch) = 0;
    virtual void IndexParts(size_t slot, const FieldBatch& batch, unsigned first, unsigned step) = 0;
    virtual void Commit(size_t slot, const FieldBatch& batch) = 0;

protected:
    ~SlotWork() = default;
};

void Run(InputTextFile& file, const LoadBatching& batching, unsigned threads, unsigned partThreads,
         SlotWork& work);

// Each slot's results, beside its batch.
template <typename Results>
class ResultsBySlot final : public SlotWork {
public:
    ResultsBySlot(BatchWork<Results>& work, unsigned threads) : work_(work), results_(SlotsFor(threads)) {}

    void Classify(size_t slot, FieldBatch& batch) override { work_.Classify(batch, results_[slot]); }
    void IndexParts(size_t slot, const FieldBatch& batch, unsigned first, unsigned step) override {
        work_.IndexParts(batch, results_[slot], first, step);
    }
    void Commit(size_t slot, const FieldBatch& batch) override { work_.Commit(batch, results_[slot]); }

private:
    BatchWork<Results>& work_;
    std::vector<Results> results_;
};

}  // namespace batch_pipeline

// Reads the rest of file, which must not be at its end, in batches: one worker reads them, the
// others classify them, `partThreads` more do the ordered parts, and the window's thread commits
// them in order, classifying (and, when no reader thread could start, reading) whenever the next
// batch is not ready yet, and otherwise waiting with a yield about every 5 ms (see WaitThenYield).
// With one thread and no part threads the window's thread does it all. Every thread has ended
// when the call returns. Running out of memory anywhere throws std::bad_alloc once the threads
// have stopped, what was committed (and what parts were done ahead) staying for the caller to
// undo; a read that fails ends the input there, and its failure is thrown once every field read
// before it has been committed.
template <typename Results>
void ReadInBatches(InputTextFile& file, const LoadBatching& batching, unsigned threads, unsigned partThreads,
                   BatchWork<Results>& work) {
    batch_pipeline::ResultsBySlot<Results> bySlot(work, threads);
    batch_pipeline::Run(file, batching, threads, partThreads, bySlot);
}
