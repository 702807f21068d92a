#pragma once
// Append-only storage for the texts of the lists and arrays.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/MemoryLimit.h"

// Append-only storage for many short texts: they are packed into large chunks, so a million names
// cost a few allocations instead of a million, and a stored text never moves (views of it stay
// valid until the pool is cleared). A text is found again by a 32-bit reference and its length.
class StringPool {
public:
    using Ref = uint32_t;

    static constexpr unsigned kOffsetBits = 22;  // 4 MiB chunks, up to 1024 of them

    StringPool() = default;
    // A pool that takes at most so many of the chunks a reference can address.
    explicit StringPool(size_t maxChunks) : maxChunks_(maxChunks) {}
    StringPool(StringPool&&) noexcept = default;
    StringPool& operator=(StringPool&&) noexcept = default;
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    // Copies the text into the pool. The empty text needs no storage and gets reference 0.
    Ref Store(std::string_view text);
    // The same with the text's ASCII letters in lower case: a reader lower-cases as it stores.
    Ref StoreLowerCase(std::string_view text);

    // A text stored with its length in front of it, so that a reference alone finds it again. The
    // length takes one byte below 255 (every host name), else a 255 and four bytes.
    Ref StoreCounted(std::string_view text);
    Ref StoreCountedLowerCase(std::string_view text);
    std::string_view GetCounted(Ref ref) const {
        const char* place = Data(ref);
        uint32_t length = static_cast<unsigned char>(place[0]);
        if (length != kLongCount) {
            return std::string_view(place + 1, length);
        }
        std::memcpy(&length, place + 1, sizeof length);
        return std::string_view(place + 1 + sizeof length, length);
    }

    const char* Data(Ref ref) const { return chunks_[ref >> kOffsetBits].get() + (ref & kOffsetMask); }
    std::string_view Get(Ref ref, uint32_t length) const {
        return length == 0 ? std::string_view() : std::string_view(Data(ref), length);
    }

    void Clear();

    // What RollBack returns to: the texts stored at the time.
    struct Mark {
        size_t chunks;
        uint32_t capacity;
        uint32_t used;
    };
    Mark GetMark() const { return Mark{chunks_.size(), capacity_, used_}; }
    void RollBack(const Mark& mark);  // frees every text stored since the mark
    // References grow in the order texts are stored: every text stored after the mark has a
    // reference at least this, every one stored before it a smaller one. Below 2^32.
    static uint64_t FirstRefAfter(const Mark& mark);
    // The reference the next text stored will have at least.
    Ref NextRef() const { return static_cast<Ref>(FirstRefAfter(GetMark())); }

private:
    static constexpr uint32_t kChunkSize = 1u << kOffsetBits;
    static constexpr uint32_t kOffsetMask = kChunkSize - 1;
    // One chunk short of what a 32-bit reference can address, so that the reference after the last
    // text (FirstRefAfter) takes 32 bits too.
    static constexpr size_t kMaxChunks = (size_t{1} << (32 - kOffsetBits)) - 1;
    static constexpr size_t kFirstChunkSize = 4096;
    static constexpr uint32_t kLongCount = 255;

    char* Reserve(size_t size, Ref& ref);
    char* ReserveCounted(uint32_t length, Ref& ref);  // the length stored, room for the text after it
    void StartChunk(size_t size);
    size_t NextChunkSize(size_t needed) const;

    size_t maxChunks_ = kMaxChunks;
    // Room for every chunk is taken with the first, so that the table never moves: one thread
    // can read the texts stored so far while another stores more.
    memory::Vector<memory::Block<char>> chunks_;
    uint32_t capacity_ = 0;  // size of the last chunk; 0 before the first
    uint32_t used_ = 0;      // bytes used in the last chunk
};
