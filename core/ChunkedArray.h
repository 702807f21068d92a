#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

#include "core/MemoryLimit.h"

// A growable array of trivially copyable records kept in fixed blocks: growing never copies or
// moves what is already stored, so a list of millions of records needs no doubling reallocation
// (which would briefly hold the old and the new copy at once), and no allocation is larger than
// one block, which a fragmented 32-bit address space can still give.
template <typename T, unsigned kBlockShift = 16>
class ChunkedArray {
public:
    static constexpr size_t kBlockSize = size_t{1} << kBlockShift;

    size_t size() const { return size_; }

    T& operator[](size_t i) { return blocks_[i >> kBlockShift][i & kBlockMask]; }
    const T& operator[](size_t i) const { return blocks_[i >> kBlockShift][i & kBlockMask]; }

    void push_back(const T& value) {
        if ((size_ & kBlockMask) == 0 && (size_ >> kBlockShift) == blocks_.size()) {
            AddBlock();
        }
        (*this)[size_] = value;
        ++size_;
    }

    // Grows to count records, the new ones set to fill, or drops those from count on (freeing the
    // blocks they leave empty). Growing that fails for memory leaves the array as it was.
    void resize(size_t count, const T& fill) {
        const size_t blocksNeeded = (count + kBlockMask) >> kBlockShift;
        if (count > size_) {
            const size_t blocksBefore = blocks_.size();
            try {
                while (blocks_.size() < blocksNeeded) {
                    AddBlock();
                }
            } catch (...) {
                blocks_.resize(blocksBefore);
                throw;
            }
            for (size_t first = size_; first < count;) {
                const std::span<T> run = Run(first, count);
                std::fill(run.begin(), run.end(), fill);
                first += run.size();
            }
        } else {
            blocks_.resize(blocksNeeded);
        }
        size_ = count;
    }

    void clear() {
        blocks_.clear();
        blocks_.shrink_to_fit();
        size_ = 0;
    }

    // The records from first up to last (exclusive) that lie in first's block: a pass over a range
    // takes it as a few such runs, each a plain span. Needs first < last <= size().
    std::span<T> Run(size_t first, size_t last) {
        const size_t end = std::min(last, (first | kBlockMask) + 1);
        return std::span<T>(&(*this)[first], end - first);
    }
    std::span<const T> Run(size_t first, size_t last) const {
        const size_t end = std::min(last, (first | kBlockMask) + 1);
        return std::span<const T>(&(*this)[first], end - first);
    }

private:
    static constexpr size_t kBlockMask = kBlockSize - 1;

    void AddBlock() {
        memory::Block<T> block(kBlockSize);
        blocks_.push_back(std::move(block));
    }

    memory::Vector<memory::Block<T>> blocks_;
    size_t size_ = 0;
};
