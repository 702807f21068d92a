// The way back from a failed "Trier" to the order the domain array was loaded in.

#include "processing/LoadedOrder.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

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

// The sorted part is put in text order by std::sort, which yields after this many comparisons:
// a few milliseconds of sorting.
constexpr unsigned kComparisonsPerYield = 1u << 14;

// Text order, for the part the last successful "Trier" left; it yields now and then from the
// calling thread. std::sort copies it, so the count lives outside.
class TextLess {
public:
    TextLess(const TextArray& domains, unsigned& compared) : domains_(&domains), compared_(&compared) {}

    bool operator()(const Element& a, const Element& b) const {
        if (++*compared_ % kComparisonsPerYield == 0) {
            YieldToUi();
        }
        return TextArray::Less(a, b, *domains_);
    }

private:
    const TextArray* domains_;
    unsigned* compared_;
};

// Stored order, for the elements loaded since: by reference, an empty element before a text of
// the same reference.
bool StoredBefore(const Element& a, const Element& b) {
    return a.ref != b.ref ? a.ref < b.ref : a.length == 0 && b.length != 0;
}

constexpr size_t kBuckets = 257;
using Counts = std::array<size_t, kBuckets>;
// Ranges up to this long are put in order by comparison rather than by a pass.
constexpr size_t kSmallRange = 32;

// A pass over a range yields after each this many elements: a pass over the first may take
// seconds under Wine at the end of the address space.
constexpr size_t kElementsPerYield = TextArray::kBlockSize;

// Moves each element of [first, first + count) to its bucket (bucketOf gives 0 to 256), in place,
// by exchanges along cycles (as RadixSorter's passes do); ends[b] is where bucket b ends after.
template <typename BucketOf>
void Distribute(TextArray& domains, size_t first, size_t count, BucketOf bucketOf, Counts& ends) {
    Counts sizes{};
    domains.ForEachRun(first, first + count, [&](std::span<Element> run, size_t) {
        for (const Element& element : run) {
            ++sizes[bucketOf(element)];
        }
        YieldToUi();
    });
    Counts next;
    size_t sum = first;
    for (size_t b = 0; b < kBuckets; ++b) {
        next[b] = sum;
        sum += sizes[b];
        ends[b] = sum;
    }
    for (size_t b = 0; b < kBuckets; ++b) {
        while (next[b] < ends[b]) {
            const size_t start = next[b];
            size_t bucket = bucketOf(domains.At(start));
            if (bucket != b) {
                Element moving = domains.At(start);
                do {
                    std::swap(moving, domains.At(next[bucket]++));
                    bucket = bucketOf(moving);
                } while (bucket != b);
                domains.At(start) = moving;
            }
            if (++next[b] % kElementsPerYield == 0) {
                YieldToUi();
            }
        }
    }
}

// Puts elements loaded since the last successful "Trier", all alike in their references above
// the byte at `shift`, in stored order: a pass per byte of the reference, most significant first.
void SortByReference(TextArray& domains, size_t first, size_t count, unsigned shift) {
    const ElementIterator begin(domains, first);
    if (count <= kSmallRange) {
        std::sort(begin, begin + static_cast<std::ptrdiff_t>(count), StoredBefore);
        return;
    }
    Counts ends;
    Distribute(
        domains, first, count, [shift](const Element& element) { return (element.ref >> shift) & 0xFF; },
        ends);
    YieldToUi();
    for (size_t b = 0, from = first; b < kBuckets; from = ends[b++]) {
        const size_t size = ends[b] - from;
        if (size < 2) {
            continue;
        }
        if (shift > 0) {
            SortByReference(domains, from, size, shift - 8);
        } else {  // one reference: at most one text, after the empty elements
            const ElementIterator bucket(domains, from);
            std::partition(bucket, bucket + static_cast<std::ptrdiff_t>(size),
                           [](const Element& element) { return element.length == 0; });
        }
    }
}

}  // namespace

StringPool::Ref EndOfSortedTexts(const TextArray& domains) {
    return static_cast<StringPool::Ref>(StringPool::FirstRefAfter(domains.GetMark().texts));
}

// The sorted part first (bucket 0), in text order; then the rest by the first byte of their
// references (buckets 1 to 256), and by the others within.
void PutBackLoadedOrder(TextArray& domains, StringPool::Ref sortedTextsEnd) {
    if (domains.Size() < 2) {
        return;
    }
    Counts ends;
    Distribute(
        domains, 0, domains.Size(),
        [sortedTextsEnd](const Element& element) -> size_t {
            const bool sorted = element.length != 0 && element.ref < sortedTextsEnd;
            return sorted ? 0 : 1 + (element.ref >> 24);
        },
        ends);
    YieldToUi();
    unsigned compared = 0;
    std::sort(ElementIterator(domains, 0), ElementIterator(domains, ends[0]), TextLess(domains, compared));
    for (size_t b = 1; b < kBuckets; ++b) {
        if (ends[b] - ends[b - 1] > 1) {
            SortByReference(domains, ends[b - 1], ends[b] - ends[b - 1], 16);
        }
    }
}
