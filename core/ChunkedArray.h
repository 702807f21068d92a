#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// A growable array of trivially copyable records kept in fixed blocks: growing never copies or
// moves what is already stored, so a list of millions of records needs no doubling reallocation
// (which would briefly hold the old and the new copy at once).
template <typename T, unsigned kBlockShift = 16>
class ChunkedArray {
public:
    size_t size() const { return size_; }

    T& operator[](size_t i) { return blocks_[i >> kBlockShift][i & kBlockMask]; }
    const T& operator[](size_t i) const { return blocks_[i >> kBlockShift][i & kBlockMask]; }

    void push_back(const T& value) {
        if ((size_ & kBlockMask) == 0 && (size_ >> kBlockShift) == blocks_.size()) {
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlockSize));
        }
        (*this)[size_] = value;
        ++size_;
    }

    void clear() {
        blocks_.clear();
        blocks_.shrink_to_fit();
        size_ = 0;
    }

private:
    static constexpr size_t kBlockSize = size_t{1} << kBlockShift;
    static constexpr size_t kBlockMask = kBlockSize - 1;

    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t size_ = 0;
};
