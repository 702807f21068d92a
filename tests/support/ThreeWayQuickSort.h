#pragma once

// The three-way quicksort the program sorted with before its radix sort: partitions around the
// middle element on eight bytes at a time, with a heap sort for lopsided ranges. The tests keep it
// as a second, independent judge of the radix sort's order.

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "core/TextArray.h"
#include "core/Yield.h"

namespace reference_sort {

using Element = TextArray::Element;

// (lo + hi) / 2 rounded to the nearest integer, a half going to the even one: (0, 1) gives 0,
// (0, 3) gives 2, (2, 3) gives 2.
inline int32_t PivotIndex(int32_t lo, int32_t hi) {
    const int64_t sum = int64_t{lo} + hi;
    const int64_t half = sum / 2;
    return static_cast<int32_t>((sum % 2 == 0 || half % 2 == 0) ? half : half + 1);
}

// What a text holds from byte `depth` on, for ordering: the next eight bytes (most significant
// first, zeros after the end) and how many bytes are left, counted up to 9 ("more than eight").
// Two texts equal in their first `depth` bytes are ordered as these keys are; equal keys with
// fewer than nine bytes left mean equal texts.
struct Key {
    uint64_t word;
    uint32_t left;

    bool operator<(const Key& other) const {
        return word != other.word ? word < other.word : left < other.left;
    }
    bool operator==(const Key& other) const = default;
};

constexpr uint32_t kMoreThanEight = 9;
constexpr int32_t kSmallRange = 12;
constexpr int32_t kLookAhead = 8;

class Sorter {
public:
    explicit Sorter(TextArray& array) : array_(array) {}

    void Sort(int32_t lo, int32_t hi);

private:
    struct Task {
        int32_t lo;
        int32_t hi;
        uint32_t depth;
        int budget;  // lopsided partitions still allowed before the heap sort takes over
    };

    static int BudgetFor(int32_t count) { return 2 * std::bit_width(static_cast<uint32_t>(count)) + 8; }

    Key KeyAt(const Element& element, uint32_t depth) const;
    bool Less(const Element& a, const Element& b) const { return TextArray::Less(a, b, array_); }
    Element& At(int32_t index) { return array_.At(static_cast<size_t>(index)); }
    void Partition(const Task& task, int32_t& lt, int32_t& gt, Key& pivot);
    void InsertionSort(int32_t lo, int32_t hi);
    void SiftDown(int32_t lo, int32_t root, int32_t end);
    void HeapSort(int32_t lo, int32_t hi);

    TextArray& array_;
};

inline Key Sorter::KeyAt(const Element& element, uint32_t depth) const {
    const uint32_t left = std::min(element.length - depth, kMoreThanEight);
    if (depth == 0) {
        return Key{element.prefix, left};  // cached beside the element: no trip to the text
    }
    const char* bytes = array_.Text(element).data() + depth;
    const uint32_t count = std::min<uint32_t>(left, 8);
    uint64_t word = 0;
    for (uint32_t i = 0; i < count; ++i) {
        word = (word << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return Key{count == 8 ? word : word << (8 * (8 - count)), left};
}

// Three ways around the middle element's key: [lo, lt) less, [lt, gt] equal, (gt, hi] greater.
inline void Sorter::Partition(const Task& task, int32_t& lt, int32_t& gt, Key& pivot) {
    pivot = KeyAt(At(PivotIndex(task.lo, task.hi)), task.depth);
    lt = task.lo;
    gt = task.hi;
    int32_t i = task.lo;
    // Past the first eight bytes the keys come from the texts, scattered in memory: the texts a
    // few steps ahead on both sides are fetched while this one is looked at.
    const bool fromTexts = task.depth > 0;
    while (i <= gt) {
        if (fromTexts) {
            array_.PrefetchText(At(std::min(i + kLookAhead, gt)));
            array_.PrefetchText(At(std::max(gt - kLookAhead, i)));
        }
        const Key key = KeyAt(At(i), task.depth);
        if (key < pivot) {
            std::swap(At(lt++), At(i++));
        } else if (pivot < key) {
            std::swap(At(i), At(gt--));
        } else {
            ++i;
        }
    }
}

inline void Sorter::InsertionSort(int32_t lo, int32_t hi) {
    for (int32_t i = lo + 1; i <= hi; ++i) {
        const Element moving = At(i);
        int32_t j = i;
        for (; j > lo && Less(moving, At(j - 1)); --j) {
            At(j) = At(j - 1);
        }
        At(j) = moving;
    }
}

// Moves the element at root down the heap of [lo, end) until neither child is greater.
inline void Sorter::SiftDown(int32_t lo, int32_t root, int32_t end) {
    const Element moving = At(root);
    for (;;) {
        int32_t child = lo + 2 * (root - lo) + 1;
        if (child >= end) {
            break;
        }
        if (child + 1 < end && Less(At(child), At(child + 1))) {
            ++child;
        }
        if (!Less(moving, At(child))) {
            break;
        }
        At(root) = At(child);
        root = child;
    }
    At(root) = moving;
}

// The fallback for a range that partitioning keeps splitting badly: O(n log n) on any input.
inline void Sorter::HeapSort(int32_t lo, int32_t hi) {
    const int32_t end = hi + 1;
    for (int32_t root = lo + (end - lo) / 2 - 1; root >= lo; --root) {
        SiftDown(lo, root, end);
        YieldToUi();
    }
    for (int32_t last = hi; last > lo; --last) {
        std::swap(At(lo), At(last));
        SiftDown(lo, lo, last);
        YieldToUi();
    }
}

inline void Sorter::Sort(int32_t lo, int32_t hi) {
    std::vector<Task> pending{{lo, hi, 0, BudgetFor(hi - lo + 1)}};
    while (!pending.empty()) {
        Task task = pending.back();
        pending.pop_back();
        for (;;) {
            const int32_t count = task.hi - task.lo + 1;
            if (count <= kSmallRange) {
                InsertionSort(task.lo, task.hi);
                break;
            }
            if (task.budget-- <= 0) {
                HeapSort(task.lo, task.hi);
                break;
            }
            int32_t lt = 0;
            int32_t gt = 0;
            Key pivot{};
            Partition(task, lt, gt, pivot);
            YieldToUi();
            // Up to three parts remain; the largest is sorted next, the others wait.
            Task parts[3];
            int partCount = 0;
            if (lt - task.lo > 1) {
                parts[partCount++] = Task{task.lo, lt - 1, task.depth, task.budget};
            }
            if (task.hi - gt > 1) {
                parts[partCount++] = Task{gt + 1, task.hi, task.depth, task.budget};
            }
            if (pivot.left == kMoreThanEight && gt > lt) {
                parts[partCount++] = Task{lt, gt, task.depth + 8, BudgetFor(gt - lt + 1)};
            }
            if (partCount == 0) {
                break;
            }
            int largest = 0;
            for (int i = 1; i < partCount; ++i) {
                largest = parts[i].hi - parts[i].lo > parts[largest].hi - parts[largest].lo ? i : largest;
            }
            for (int i = 0; i < partCount; ++i) {
                if (i != largest) {
                    pending.push_back(parts[i]);
                }
            }
            task = parts[largest];
        }
    }
}

}  // namespace reference_sort

// Sorts array[lo..hi] (inclusive) with the three-way quicksort.
inline void ThreeWayQuickSort(TextArray& array, int32_t lo, int32_t hi) {
    reference_sort::Sorter(array).Sort(lo, hi);
}
