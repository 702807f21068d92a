#pragma once
// The in-place radix sort that orders the domain array's elements.

#include <cstddef>
#include <cstdint>

#include "core/MemoryLimit.h"
#include "core/TextArray.h"

// Elements first to first + count - 1 of a text array, all alike in their first `depth` bytes
// (and all at least that long), still to be put in order.
struct SortRange {
    size_t first;
    size_t count;
    uint32_t depth;
};

// Where a sorter may hand a large range still to sort, so that another thread sorts it. Offer
// returns false when the range stays with the sorter.
class RangeSink {
public:
    virtual bool Offer(const SortRange& range) = 0;

protected:
    ~RangeSink() = default;
};

// An in-place radix sort of a text array's elements, most significant byte first, in ascending
// ordinal order (byte by byte, a text that is a prefix of another first).
//
// Each pass over a range counts the elements by their byte at the range's depth (the texts that
// end there first, then bytes 0 to 255), then moves every element straight to its bucket by
// exchanges (the "American flag" form), so it needs 257 counters per pass and no second array.
// The first eight bytes come from the prefix cached in each element; deeper bytes from the texts.
// A range whose elements all share their next bytes skips them at once. Small buckets are put
// in order by comparing texts from the depth on. The ranges still to sort wait on a list of the
// sorter's own, never on the stack: each is larger than a small bucket and none overlap, so the
// list stays short.
class RadixSorter {
public:
    // sink: where large ranges may go (nullptr: nowhere); yields: whether the sorter yields to
    // the user interface after each pass (only on the thread that runs it).
    RadixSorter(TextArray& array, RangeSink* sink, bool yields);

    // Sorts the range, apart from the ranges the sink takes.
    void Sort(const SortRange& range);

    // Ranges at least this long are offered to the sink.
    static constexpr size_t kShareFrom = size_t{1} << 13;

private:
    using Element = TextArray::Element;

    template <typename Slots>
    void Pass(Slots slots, const SortRange& range);
    template <typename Slots>
    uint32_t CommonDepth(Slots slots, const SortRange& range) const;
    template <typename Slots>
    void InsertionSort(Slots slots, size_t count, uint32_t depth) const;
    void Keep(const SortRange& range);

    uint32_t BucketOf(const Element& element, uint32_t depth) const;
    bool LessFrom(const Element& a, const Element& b, uint32_t depth) const;

    TextArray& array_;
    RangeSink* sink_;
    bool yields_;
    memory::Vector<SortRange> pending_;
    memory::Vector<uint8_t> bytes_;  // each element's byte at the depth, for ranges up to kRememberedBytes
};
