#include "processing/QuickSortDomains.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "core/Yield.h"

namespace {

using Element = TextArray::Element;

// (lo + hi) / 2 rounded to the nearest integer, a half going to the even one: (0, 1) gives 0,
// (0, 3) gives 2, (2, 3) gives 2.
int32_t PivotIndex(int32_t lo, int32_t hi) {
    const int64_t sum = int64_t{lo} + hi;
    const int64_t half = sum / 2;
    return static_cast<int32_t>((sum % 2 == 0 || half % 2 == 0) ? half : half + 1);
}

class Sorter {
public:
    Sorter(TextArray& array) : array_(array), elements_(array.Elements().data()) {}

    void Sort(int32_t lo, int32_t hi) {
        const uint32_t size = static_cast<uint32_t>(hi - lo) + 1;
        SortRange(lo, hi, 2 * std::bit_width(size) + 8);
    }

private:
    bool Less(const Element& a, const Element& b) const { return TextArray::Less(a, b, array_); }

    void SortRange(int32_t lo, int32_t hi, int depthBudget) {
        while (lo < hi) {
            if (depthBudget-- == 0) {
                HeapSort(lo, hi);
                return;
            }
            const Element pivot = elements_[PivotIndex(lo, hi)];
            int32_t i = lo;
            int32_t j = hi;
            do {
                while (Less(elements_[i], pivot)) {
                    ++i;
                }
                while (Less(pivot, elements_[j])) {
                    --j;
                }
                if (i <= j) {
                    std::swap(elements_[i], elements_[j]);
                    ++i;
                    --j;
                }
                YieldToUi();
            } while (i <= j);
            // The ranges (lo, j) and (i, hi) remain: recurse into the smaller, loop on the larger.
            if (j - lo < hi - i) {
                SortRange(lo, j, depthBudget);
                lo = i;
            } else {
                SortRange(i, hi, depthBudget);
                hi = j;
            }
        }
    }

    // The fallback for a range that partitioning keeps splitting badly: O(n log n) on any input.
    void HeapSort(int32_t lo, int32_t hi) {
        const auto less = [this](const Element& a, const Element& b) {
            YieldToUi();
            return Less(a, b);
        };
        std::make_heap(elements_ + lo, elements_ + hi + 1, less);
        std::sort_heap(elements_ + lo, elements_ + hi + 1, less);
    }

    const TextArray& array_;
    Element* elements_;
};

}  // namespace

void QuickSortDomains(WorkingData& data, int32_t lo, int32_t hi) {
    TextArray& domains = data.DomainArray;
    if (lo < 0 || hi > domains.UBound() || lo > hi) {
        throw SubscriptError("subscript out of range");
    }
    Sorter(domains).Sort(lo, hi);
}
