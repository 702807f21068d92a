// The in-place radix sort of the domain array, most significant byte first.

#include "processing/RadixSorter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <utility>

#include "core/ShortText.h"
#include "core/Yield.h"

namespace {

using Element = TextArray::Element;

// Buckets of up to this many elements are put in order by comparison rather than by a pass.
constexpr size_t kSmallRange = 32;
// A pass remembers each element's byte for ranges up to this long, so it reads each text once.
constexpr size_t kRememberedBytes = size_t{1} << 16;
// How far ahead a pass over texts starts fetching them.
constexpr size_t kLookAhead = 16;
constexpr uint32_t kBuckets = 257;  // the texts that end, then the bytes 0 to 255

// A range's elements, by their place in the range: a plain pointer when the range lies in one
// block of the array (nearly every range but the first few), the array's own lookup otherwise.
struct BlockSlots {
    Element* base;
    Element& operator[](size_t index) const { return base[index]; }
    BlockSlots From(size_t offset) const { return BlockSlots{base + offset}; }
};

struct SpanningSlots {
    TextArray* array;
    size_t first;
    Element& operator[](size_t index) const { return array->At(first + index); }
    SpanningSlots From(size_t offset) const { return SpanningSlots{array, first + offset}; }
};

}  // namespace

RadixSorter::RadixSorter(TextArray& array, RangeSink* sink, bool yields)
    : array_(array), sink_(sink), yields_(yields) {}

namespace {

// BucketOf for a depth below eight, from the cached prefix alone. The byte is taken from the
// prefix's upper or lower half, which the 32-bit build holds in one register each.
inline uint32_t PrefixBucketOf(const Element& element, uint32_t depth) {
    if (element.length <= depth) {
        return 0;
    }
    const auto half = static_cast<uint32_t>(depth < 4 ? element.prefix >> 32 : element.prefix);
    return 1 + ((half >> (24 - 8 * (depth % 4))) & 0xFF);
}

}  // namespace

// 0 for a text that ends before depth, otherwise 1 + its byte at depth.
uint32_t RadixSorter::BucketOf(const Element& element, uint32_t depth) const {
    if (depth < 8) {
        return PrefixBucketOf(element, depth);
    }
    if (element.length <= depth) {
        return 0;
    }
    return 1 + static_cast<unsigned char>(array_.Text(element)[depth]);
}

// Ordinal order of two texts known to agree in their first depth bytes.
bool RadixSorter::LessFrom(const Element& a, const Element& b, uint32_t depth) const {
    if (a.prefix != b.prefix) {
        return a.prefix < b.prefix;
    }
    if (a.length <= 8 || b.length <= 8) {
        return a.length < b.length;
    }
    const uint32_t from = std::max<uint32_t>(depth, 8);
    const uint32_t common = std::min(a.length, b.length) - from;
    const int order = CompareBytes(array_.Text(a).data() + from, array_.Text(b).data() + from, common);
    return order != 0 ? order < 0 : a.length < b.length;
}

namespace {

// Ordinal order as far as the cached prefix and length tell it: the whole order but among texts
// longer than eight bytes with the same prefix, which it leaves in order of length.
bool CachedLess(const Element& a, const Element& b) {
    return a.prefix != b.prefix ? a.prefix < b.prefix : a.length < b.length;
}

template <typename Slots, typename Less>
void InsertionSortBy(Slots slots, size_t count, Less less) {
    for (size_t i = 1; i < count; ++i) {
        const Element moving = slots[i];
        size_t j = i;
        for (; j > 0 && less(moving, slots[j - 1]); --j) {
            slots[j] = slots[j - 1];
        }
        slots[j] = moving;
    }
}

}  // namespace

// First by what the elements cache, which reads no text; then each run of texts longer than eight
// bytes with the same prefix by its texts. The texts of every such run are fetched before any is
// compared, so that the trips to memory (the texts lie in load order) overlap instead of
// following one another: the repeats of a name mostly end up in buckets of this size.
template <typename Slots>
void RadixSorter::InsertionSort(Slots slots, size_t count, uint32_t depth) const {
    InsertionSortBy(slots, count, CachedLess);
    struct TextRun {
        size_t first;
        size_t count;
    };
    std::array<TextRun, kSmallRange / 2> runs;
    size_t runCount = 0;
    for (size_t first = 0; first < count;) {
        size_t last = first + 1;
        while (last < count && slots[last].prefix == slots[first].prefix) {
            ++last;
        }
        size_t longFirst = first;  // the texts of up to eight bytes come first, in order already
        while (longFirst < last && slots[longFirst].length <= 8) {
            ++longFirst;
        }
        if (last - longFirst > 1) {
            runs[runCount++] = TextRun{longFirst, last - longFirst};
            for (size_t i = longFirst; i < last; ++i) {
                array_.PrefetchText(slots[i]);
            }
        }
        first = last;
    }
    for (size_t r = 0; r < runCount; ++r) {
        InsertionSortBy(slots.From(runs[r].first), runs[r].count,
                        [&](const Element& a, const Element& b) { return LessFrom(a, b, depth); });
    }
}

// The depth the range's elements agree up to, for a range whose elements all share their byte at
// its depth: the first bytes from the cached prefixes, deeper ones from the texts.
template <typename Slots>
uint32_t RadixSorter::CommonDepth(Slots slots, const SortRange& range) const {
    const Element& first = slots[0];
    if (range.depth < 8) {
        uint64_t differ = 0;
        uint32_t shortest = first.length;
        for (size_t i = 1; i < range.count; ++i) {
            differ |= slots[i].prefix ^ first.prefix;
            shortest = std::min(shortest, slots[i].length);
        }
        const auto alike = static_cast<uint32_t>(std::countl_zero(differ)) / 8;
        return std::min({alike, shortest, uint32_t{8}});
    }
    const char* firstText = array_.Text(first).data();
    uint32_t end = first.length;
    for (size_t i = 1; i < range.count && end > range.depth + 1; ++i) {
        if (i + kLookAhead < range.count) {
            array_.PrefetchText(slots[i + kLookAhead]);
        }
        const Element& element = slots[i];
        end = std::min(end, element.length);
        end = range.depth +
              static_cast<uint32_t>(MatchingBytes(
                  firstText + range.depth, array_.Text(element).data() + range.depth, end - range.depth));
    }
    return end;
}

template <typename Slots>
void RadixSorter::Pass(Slots slots, const SortRange& range) {
    const size_t count = range.count;
    const uint32_t depth = range.depth;
    const bool remembered = count <= kRememberedBytes;
    if (remembered && bytes_.size() < count) {
        bytes_.resize(std::max(count, std::min(2 * bytes_.size(), kRememberedBytes)));
    }
    const bool fromTexts = depth >= 8;
    std::array<size_t, kBuckets> sizes{};
    // The buckets in use lie between these: names use a few dozen byte values, and most ranges are
    // short, so the loops over the buckets below skip the rest.
    uint32_t lowest = kBuckets - 1;
    uint32_t highest = 0;
    const auto count1 = [&](size_t i, uint32_t bucket) {
        if (remembered) {
            bytes_[i] = static_cast<uint8_t>(bucket - 1);  // an ended text's bucket is told by its length
        }
        ++sizes[bucket];
        lowest = std::min(lowest, bucket);
        highest = std::max(highest, bucket);
    };
    if (fromTexts) {
        for (size_t i = 0; i < count; ++i) {
            if (i + kLookAhead < count) {
                array_.PrefetchText(slots[i + kLookAhead]);
            }
            count1(i, BucketOf(slots[i], depth));
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            count1(i, PrefixBucketOf(slots[i], depth));
        }
    }
    const auto bucketAt = [&](size_t index, const Element& element) -> uint32_t {
        if (remembered) {
            return element.length <= depth ? 0 : 1 + uint32_t{bytes_[index]};
        }
        return fromTexts ? BucketOf(element, depth) : PrefixBucketOf(element, depth);
    };

    const uint32_t firstBucket = bucketAt(0, slots[0]);
    if (sizes[firstBucket] == count) {
        // One bucket holds them all: texts that all end here are equal, others go deeper at once.
        if (firstBucket != 0) {
            Keep(SortRange{range.first, count, CommonDepth(slots, range)});
        }
        return;
    }

    std::array<size_t, kBuckets> next;
    std::array<size_t, kBuckets> ends;
    size_t sum = 0;
    for (uint32_t b = lowest; b <= highest; ++b) {
        next[b] = sum;
        sum += sizes[b];
        ends[b] = sum;
    }
    // Each element out of place is taken out and exchanged along a cycle, every exchange putting
    // one element at the next free place of its bucket, until one belongs where the cycle began.
    for (uint32_t b = lowest; b <= highest; ++b) {
        while (next[b] < ends[b]) {
            const size_t start = next[b];
            uint32_t bucket = bucketAt(start, slots[start]);
            if (bucket != b) {
                Element moving = slots[start];
                do {
                    const size_t place = next[bucket]++;
                    std::swap(moving, slots[place]);
                    bucket = bucketAt(place, moving);
                } while (bucket != b);
                slots[start] = moving;
            }
            ++next[b];
        }
    }

    // The texts that end at this depth are all equal; each other bucket agrees one byte further.
    for (uint32_t b = std::max(lowest, 1u); b <= highest; ++b) {
        const size_t size = sizes[b];
        const size_t offset = ends[b] - size;
        if (size > 1 && size <= kSmallRange) {
            InsertionSort(slots.From(offset), size, depth + 1);
        } else if (size > kSmallRange) {
            Keep(SortRange{range.first + offset, size, depth + 1});
        }
    }
}

void RadixSorter::Keep(const SortRange& range) {
    if (range.count >= kShareFrom && sink_ != nullptr && sink_->Offer(range)) {
        return;
    }
    pending_.push_back(range);
}

void RadixSorter::Sort(const SortRange& whole) {
    pending_.push_back(whole);
    while (!pending_.empty()) {
        const SortRange range = pending_.back();
        pending_.pop_back();
        const std::span<Element> run = array_.Run(range.first, range.first + range.count);
        const bool inOneBlock = run.size() == range.count;
        if (range.count <= kSmallRange) {
            if (inOneBlock) {
                InsertionSort(BlockSlots{run.data()}, range.count, range.depth);
            } else {
                InsertionSort(SpanningSlots{&array_, range.first}, range.count, range.depth);
            }
            continue;
        }
        if (inOneBlock) {
            Pass(BlockSlots{run.data()}, range);
        } else {
            Pass(SpanningSlots{&array_, range.first}, range);
        }
        if (yields_) {
            YieldToUi();
        }
    }
}
