// The way back from a failed "Trier" to the order the domain array was loaded in.

#include "processing/LoadedOrder.h"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <iterator>

#include "core/Yield.h"

namespace {

using Element = TextArray::Element;

// The elements of a text array as one random-access range over its blocks, so that std::sort,
// which sorts in place without taking memory, can order them.
class ElementIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Element;
    using difference_type = std::ptrdiff_t;
    using pointer = Element*;
    using reference = Element&;

    ElementIterator() = default;
    ElementIterator(TextArray& array, size_t index)
        : array_(&array), index_(static_cast<difference_type>(index)) {}

    reference operator*() const { return array_->At(static_cast<size_t>(index_)); }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type offset) const { return *(*this + offset); }

    ElementIterator& operator++() {
        ++index_;
        return *this;
    }
    ElementIterator operator++(int) {
        ElementIterator before = *this;
        ++index_;
        return before;
    }
    ElementIterator& operator--() {
        --index_;
        return *this;
    }
    ElementIterator operator--(int) {
        ElementIterator before = *this;
        --index_;
        return before;
    }
    ElementIterator& operator+=(difference_type offset) {
        index_ += offset;
        return *this;
    }
    ElementIterator& operator-=(difference_type offset) {
        index_ -= offset;
        return *this;
    }
    friend ElementIterator operator+(ElementIterator it, difference_type offset) { return it += offset; }
    friend ElementIterator operator+(difference_type offset, ElementIterator it) { return it += offset; }
    friend ElementIterator operator-(ElementIterator it, difference_type offset) { return it -= offset; }
    friend difference_type operator-(const ElementIterator& a, const ElementIterator& b) {
        return a.index_ - b.index_;
    }
    friend bool operator==(const ElementIterator& a, const ElementIterator& b) {
        return a.index_ == b.index_;
    }
    friend std::strong_ordering operator<=>(const ElementIterator& a, const ElementIterator& b) {
        return a.index_ <=> b.index_;
    }

private:
    TextArray* array_ = nullptr;
    difference_type index_ = 0;
};

// Comparisons between two yields: a few milliseconds of sorting.
constexpr unsigned kComparisonsPerYield = 1u << 14;

// The order the elements had before the failed "Trier". It yields now and then, from the calling
// thread; std::sort copies it, so the count lives outside.
class LoadedOrderLess {
public:
    LoadedOrderLess(const TextArray& domains, StringPool::Ref sortedTextsEnd, unsigned& compared)
        : domains_(&domains), sortedTextsEnd_(sortedTextsEnd), compared_(&compared) {}

    bool operator()(const Element& a, const Element& b) const {
        if (++*compared_ % kComparisonsPerYield == 0) {
            YieldToUi();
        }
        const bool aSorted = Sorted(a);
        if (aSorted != Sorted(b)) {
            return aSorted;
        }
        if (aSorted) {
            return TextArray::Less(a, b, *domains_);
        }
        if (a.ref != b.ref) {
            return a.ref < b.ref;
        }
        return a.length == 0 && b.length != 0;
    }

private:
    bool Sorted(const Element& element) const { return element.length != 0 && element.ref < sortedTextsEnd_; }

    const TextArray* domains_;
    StringPool::Ref sortedTextsEnd_;
    unsigned* compared_;
};

}  // namespace

StringPool::Ref EndOfSortedTexts(const TextArray& domains) {
    return static_cast<StringPool::Ref>(StringPool::FirstRefAfter(domains.GetMark().texts));
}

void PutBackLoadedOrder(TextArray& domains, StringPool::Ref sortedTextsEnd) {
    unsigned compared = 0;
    std::sort(ElementIterator(domains, 0), ElementIterator(domains, domains.Size()),
              LoadedOrderLess(domains, sortedTextsEnd, compared));
}
