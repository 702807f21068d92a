// The text arrays: element handles in blocks, texts in a pool the array holds or shares.

#include "core/TextArray.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "core/Prefetch.h"
#include "core/ShortText.h"

namespace {

// The first eight bytes, most significant first, so that comparing prefixes as integers orders
// them as the texts are ordered.
uint64_t PrefixOf(std::string_view text) {
#if defined(__GNUC__) || defined(__clang__)
    if (std::endian::native == std::endian::little && text.size() >= 8) {
        uint64_t word;
        std::memcpy(&word, text.data(), 8);
        return __builtin_bswap64(word);
    }
#endif
    const size_t n = std::min<size_t>(text.size(), 8);
    uint64_t word = 0;
    for (size_t i = 0; i < n; ++i) {
        word = (word << 8) | static_cast<unsigned char>(text[i]);
    }
    return n == 0 ? 0 : word << (8 * (8 - n));
}

}  // namespace

int32_t TextArray::UBound() const {
    if (!allocated_) {
        throw SubscriptError("subscript out of range: the array is cleared");
    }
    return static_cast<int32_t>(elements_.size()) - 1;
}

size_t TextArray::CheckedIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= elements_.size()) {
        throw SubscriptError("subscript out of range");
    }
    return static_cast<size_t>(index);
}

TextArray::Element TextArray::Make(std::string_view text) {
    if (text.empty()) {
        // No text to store, but the reference the next text will have at least: so the references
        // keep the order in which elements were stored, empty ones included.
        return Element{0, pool_ ? pool_->NextRef() : 0, 0};
    }
    return Element{PrefixOf(text), Pool().Store(text), static_cast<uint32_t>(text.size())};
}

StringPool& TextArray::Pool() {
    if (!pool_) {
        pool_ = std::make_shared<StringPool>();
    }
    return *pool_;
}

void TextArray::RedimPreserve(int32_t upper) {
    if (upper < 0) {
        throw SubscriptError("subscript out of range: negative upper bound");
    }
    elements_.resize(static_cast<size_t>(upper) + 1, Element{0, 0, 0});
    allocated_ = true;
}

void TextArray::RollBack(const Mark& mark) {
    elements_.resize(mark.count, Element{0, 0, 0});
    if (pool_.get() != mark.pool) {
        // The array took this pool since the mark, when it held no texts: the elements left have none.
        pool_.reset();
    } else if (pool_ && pool_.use_count() == 1) {
        pool_->RollBack(mark.texts);
    }
    allocated_ = mark.allocated;
}

void TextArray::Redim(int32_t upper) {
    if (upper < 0) {
        throw SubscriptError("subscript out of range: negative upper bound");
    }
    // Made aside first, so that running out of memory leaves the array as it was.
    ChunkedArray<Element, kBlockShift> fresh;
    fresh.resize(static_cast<size_t>(upper) + 1, Element{0, 0, 0});
    pool_.reset();
    elements_ = std::move(fresh);
    allocated_ = true;
}

void TextArray::Erase() {
    pool_.reset();
    elements_.clear();
    allocated_ = false;
}

void TextArray::Append(std::string_view text) {
    elements_.push_back(Make(text));
    allocated_ = true;
}

void TextArray::AppendLowerCase(std::string_view text) {
    if (text.empty()) {
        Append(text);
        return;
    }
    StringPool& pool = Pool();
    const StringPool::Ref ref = pool.StoreLowerCase(text);
    const auto length = static_cast<uint32_t>(text.size());
    elements_.push_back(Element{PrefixOf(pool.Get(ref, length)), ref, length});
    allocated_ = true;
}

void TextArray::AppendElementOf(const TextArray& source, const Element& element) {
    if (element.length != 0 && pool_ != source.pool_) {
        if (pool_) {
            Append(source.Text(element));
            return;
        }
        pool_ = source.pool_;
    }
    elements_.push_back(element);
    allocated_ = true;
}

bool TextArray::ShareTextsOf(const TextArray& source) {
    if (!pool_) {
        pool_ = source.pool_;
    }
    return pool_ == source.pool_;
}

void TextArray::PrefetchText(const Element& element) const {
    if (element.length > 8) {
        PrefetchForRead(pool_->Data(element.ref));
    }
}

void TextArray::Truncate(int32_t count) {
    if (count < 1 || static_cast<size_t>(count) > elements_.size()) {
        throw SubscriptError("subscript out of range");
    }
    elements_.resize(static_cast<size_t>(count), Element{0, 0, 0});
}

// Ordinal comparison, byte by byte, a text that is a prefix of another first. Equal prefixes
// settle nothing only when both texts are longer than eight bytes.
bool TextArray::Less(const Element& a, const Element& b, const TextArray& owner) {
    if (a.prefix != b.prefix) {
        return a.prefix < b.prefix;
    }
    if (a.length <= 8 || b.length <= 8) {
        return a.length < b.length;
    }
    const uint32_t common = std::min(a.length, b.length) - 8;
    const StringPool& pool = *owner.pool_;
    const int order = CompareBytes(pool.Data(a.ref) + 8, pool.Data(b.ref) + 8, common);
    return order != 0 ? order < 0 : a.length < b.length;
}
