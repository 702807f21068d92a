#pragma once
// A growable array of small records in fixed blocks, for lists of millions of rows.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <utility>

#include "core/Assert.h"
#include "core/MemoryLimit.h"

// A growable array of trivially copyable records kept in fixed blocks: growing never copies or
// moves what is already stored, so a list of millions of records needs no doubling reallocation
// (which would briefly hold the old and the new copy at once), and no allocation is larger than
// one block, which a fragmented 32-bit address space can still give. Only the first block starts
// small and doubles up to the block size, so that a small array stays small.
template <typename T, unsigned kBlockShift = 16>
class ChunkedArray {
public:
    static constexpr size_t kBlockSize = size_t{1} << kBlockShift;

    size_t size() const { return size_; }

    T& operator[](size_t i) {
        VORNAK_ASSERT(i < size_);
        return blocks_[i >> kBlockShift][i & kBlockMask];
    }
    const T& operator[](size_t i) const {
        VORNAK_ASSERT(i < size_);
        return blocks_[i >> kBlockShift][i & kBlockMask];
    }

    void push_back(const T& value) {
        if (size_ == capacity_) {
            Grow();
        }
        blocks_[size_ >> kBlockShift][size_ & kBlockMask] = value;
        ++size_;
    }

    // Grows to count records, the new ones set to fill, or drops those from count on. Growing that
    // fails for memory leaves the array as it was.
    void resize(size_t count, const T& fill) {
        if (count <= size_) {
            truncate(count);
            return;
        }
        try {
            while (capacity_ < count) {
                Grow();
            }
        } catch (...) {
            DropBlocksAbove(size_);
            throw;
        }
        const size_t first = size_;
        size_ = count;
        for (size_t at = first; at < count;) {
            const std::span<T> run = Run(at, count);
            std::fill(run.begin(), run.end(), fill);
            at += run.size();
        }
    }

    // Drops the records from count on (count <= size()), freeing the blocks they leave empty.
    void truncate(size_t count) {
        VORNAK_ASSERT(count <= size_);
        DropBlocksAbove(count);
        size_ = count;
    }

    void clear() {
        blocks_.clear();
        blocks_.shrink_to_fit();
        size_ = 0;
        capacity_ = 0;
    }

    // The records from first up to last (exclusive) that lie in first's block: a pass over a range
    // takes it as a few such runs, each a plain span. Needs first < last <= size().
    std::span<T> Run(size_t first, size_t last) {
        VORNAK_ASSERT(first < last && last <= size_);
        return std::span<T>(&(*this)[first], std::min(last, (first | kBlockMask) + 1) - first);
    }
    std::span<const T> Run(size_t first, size_t last) const {
        VORNAK_ASSERT(first < last && last <= size_);
        return std::span<const T>(&(*this)[first], std::min(last, (first | kBlockMask) + 1) - first);
    }

private:
    static constexpr size_t kBlockMask = kBlockSize - 1;
    static constexpr size_t kFirstCapacity = std::min<size_t>(16, kBlockSize);

    void Grow() {
        if (capacity_ >= kBlockSize) {
            memory::Block<T> block(kBlockSize);
            blocks_.push_back(std::move(block));
            capacity_ += kBlockSize;
            return;
        }
        const size_t grown = capacity_ == 0 ? kFirstCapacity : std::min(capacity_ * 2, kBlockSize);
        memory::Block<T> block(grown);
        if (blocks_.empty()) {
            blocks_.push_back(std::move(block));
        } else {
            std::memcpy(static_cast<void*>(block.get()), blocks_[0].get(), size_ * sizeof(T));
            blocks_[0] = std::move(block);
        }
        capacity_ = grown;
    }

    // Frees the blocks past the one that holds record count - 1 (all of them for 0).
    void DropBlocksAbove(size_t count) {
        const size_t needed = (count + kBlockMask) >> kBlockShift;
        if (needed < blocks_.size()) {
            blocks_.resize(needed);
            capacity_ = needed * kBlockSize;
        }
    }

    memory::Vector<memory::Block<T>> blocks_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
