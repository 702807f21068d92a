#pragma once
// A writer's pass over the texts of a text array, in index order.

#include <cstddef>
#include <string_view>

#include "core/TextArray.h"

// After a sort the texts are read in an order that has nothing to do with where they lie in
// memory: the ones a few elements ahead are fetched while this one is written.
// The elements from first up to last (exclusive).
template <typename Visit>
void ForEachElementText(const TextArray& array, size_t first, size_t last, Visit visit) {
    const size_t size = array.Size();
    constexpr size_t kLookAhead = 16;
    for (size_t index = first; index < last; ++index) {
        if (index + kLookAhead < size) {
            array.PrefetchText(array.At(index + kLookAhead));
        }
        visit(array.Text(array.At(index)));
    }
}

template <typename Visit>
void ForEachElementText(const TextArray& array, Visit visit) {
    ForEachElementText(array, 0, array.Size(), visit);
}
