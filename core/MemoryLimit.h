#pragma once

// Every allocation that grows with the input (text pool chunks, element and record blocks, index
// tables, growing vectors) is counted here before it is made. Tests set a limit on the bytes in use,
// and an allocation past it fails with std::bad_alloc as the real one does when a 32-bit address
// space runs out, so every command's way out of memory can be exercised.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace memory {

// Throws std::bad_alloc when bytes more would pass the limit; otherwise counts them in use.
void Charge(size_t bytes);
void Release(size_t bytes) noexcept;

// An allocator for the standard containers that charges what it takes.
template <typename T>
struct CountedAllocator {
    using value_type = T;

    CountedAllocator() = default;
    template <typename U>
    CountedAllocator(const CountedAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        Charge(count * sizeof(T));
        try {
            return std::allocator<T>().allocate(count);
        } catch (...) {
            Release(count * sizeof(T));
            throw;
        }
    }
    void deallocate(T* place, size_t count) noexcept {
        std::allocator<T>().deallocate(place, count);
        Release(count * sizeof(T));
    }

    template <typename U>
    bool operator==(const CountedAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T>
using Vector = std::vector<T, CountedAllocator<T>>;
using String = std::basic_string<char, std::char_traits<char>, CountedAllocator<char>>;

// A fixed number of trivially copyable records in one charged allocation, left uninitialised:
// pages are touched only as records are written.
template <typename T>
class Block {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    Block() = default;
    explicit Block(size_t count) : data_(CountedAllocator<T>().allocate(count)), count_(count) {}
    Block(Block&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), count_(std::exchange(other.count_, 0)) {}
    Block& operator=(Block&& other) noexcept {
        Block(std::move(other)).Swap(*this);
        return *this;
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() {
        if (data_ != nullptr) {
            CountedAllocator<T>().deallocate(data_, count_);
        }
    }

    T* get() const { return data_; }
    T& operator[](size_t index) const { return data_[index]; }
    void Swap(Block& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(count_, other.count_);
    }

private:
    T* data_ = nullptr;
    size_t count_ = 0;
};

namespace faults {
// From now on, allocations fail once more than `bytes` beyond those in use now would be in use.
void FailAllocationsBeyond(uint64_t bytes);
// Only the allocation after `count` more fails, as when memory runs out in one step and is free
// again once that step has given up what it held.
void FailOneAllocationAfter(uint64_t count);
// Whether that allocation has come and failed (also true when none is set): a run that makes fewer
// allocations has not reached it.
bool OneAllocationFailed();
void Reset();  // no limit
}  // namespace faults

}  // namespace memory
