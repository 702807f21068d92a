#include "core/StringPool.h"

#include <cstring>
#include <new>

StringPool::Ref StringPool::Store(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    if (text.size() > kChunkSize / 4) {
        return StoreInOwnChunk(text);
    }
    if (text.size() > capacity_ - used_) {
        StartChunk(NextChunkSize(text.size()));
    }
    const Ref ref = static_cast<Ref>(((chunks_.size() - 1) << kOffsetBits) | used_);
    std::memcpy(chunks_.back().get() + used_, text.data(), text.size());
    used_ += static_cast<uint32_t>(text.size());
    return ref;
}

// A long text (a line of many megabytes) gets a chunk of its own size; the chunk is then full, so
// the next short text starts a fresh chunk.
StringPool::Ref StringPool::StoreInOwnChunk(std::string_view text) {
    StartChunk(text.size());
    std::memcpy(chunks_.back().get(), text.data(), text.size());
    used_ = capacity_;
    return static_cast<Ref>((chunks_.size() - 1) << kOffsetBits);
}

void StringPool::StartChunk(size_t size) {
    if (chunks_.size() >= kMaxChunks) {
        throw std::bad_alloc();
    }
    // Not zero-filled: pages are touched only as texts are copied in.
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    reserved_ += size;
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
    reserved_ = 0;
}
