// The string pool: many short texts packed into large chunks.

#include "core/StringPool.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/ShortCopy.h"
#include "core/Text.h"

StringPool::Ref StringPool::Store(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    Ref ref = 0;
    CopyShort(Reserve(text.size(), ref), text.data(), text.size());
    return ref;
}

StringPool::Ref StringPool::StoreLowerCase(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    Ref ref = 0;
    CopyLowerAscii(Reserve(text.size(), ref), text);
    return ref;
}

StringPool::Ref StringPool::StoreCounted(std::string_view text) {
    Ref ref = 0;
    char* place = ReserveCounted(static_cast<uint32_t>(text.size()), ref);
    CopyShort(place, text.data(), text.size());
    return ref;
}

StringPool::Ref StringPool::StoreCountedLowerCase(std::string_view text) {
    Ref ref = 0;
    CopyLowerAscii(ReserveCounted(static_cast<uint32_t>(text.size()), ref), text);
    return ref;
}

char* StringPool::ReserveCounted(uint32_t length, Ref& ref) {
    if (length < kLongCount) {
        char* place = Reserve(1 + size_t{length}, ref);
        place[0] = static_cast<char>(length);
        return place + 1;
    }
    char* place = Reserve(1 + sizeof length + length, ref);
    place[0] = static_cast<char>(kLongCount);
    std::memcpy(place + 1, &length, sizeof length);
    return place + 1 + sizeof length;
}

// Room for size bytes in one piece. A long text (a line of many megabytes) gets a chunk of its own
// size; that chunk is then full, so the next short text starts a fresh chunk.
char* StringPool::Reserve(size_t size, Ref& ref) {
    if (size > kChunkSize / 4) {
        StartChunk(size);
        used_ = capacity_;
        ref = static_cast<Ref>((chunks_.size() - 1) << kOffsetBits);
        return chunks_.back().get();
    }
    if (size > capacity_ - used_) {
        StartChunk(NextChunkSize(size));
    }
    ref = static_cast<Ref>(((chunks_.size() - 1) << kOffsetBits) | used_);
    char* place = chunks_.back().get() + used_;
    used_ += static_cast<uint32_t>(size);
    return place;
}

void StringPool::StartChunk(size_t size) {
    if (chunks_.size() >= std::min(maxChunks_, kMaxChunks)) {
        throw std::bad_alloc();
    }
    if (chunks_.empty()) {
        chunks_.reserve(std::min(maxChunks_, kMaxChunks));
    }
    // Not zero-filled: pages are touched only as texts are copied in.
    memory::Block<char> chunk(size);
    chunks_.push_back(std::move(chunk));
    capacity_ = static_cast<uint32_t>(size);
    used_ = 0;
}

// Chunks start small, so that a pool holding a handful of texts stays small, and double up to
// the largest size a reference can address.
size_t StringPool::NextChunkSize(size_t needed) const {
    size_t size = capacity_ == 0 ? kFirstChunkSize : size_t{capacity_} * 2;
    while (size < needed) {
        size *= 2;
    }
    return size < kChunkSize ? size : kChunkSize;
}

void StringPool::Clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    capacity_ = 0;
    used_ = 0;
}

uint64_t StringPool::FirstRefAfter(const Mark& mark) {
    if (mark.chunks == 0) {
        return 0;
    }
    if (mark.used >= kChunkSize) {  // a long text's own chunk, full: the next text starts another
        return uint64_t{mark.chunks} << kOffsetBits;
    }
    return (uint64_t{mark.chunks - 1} << kOffsetBits) | mark.used;
}

void StringPool::RollBack(const Mark& mark) {
    chunks_.resize(mark.chunks);
    capacity_ = mark.capacity;
    used_ = mark.used;
}
