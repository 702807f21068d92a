#pragma once
// The de-duplication pass over the sorted domain array, and the status text after it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/WorkingData.h"

// The name of an element: its text before the first " #[" (an annotation the loader keeps), or
// all of it.
std::string_view NameKey(std::string_view element);

// One pass over the sorted DomainArray: an element whose name equals that of the element kept
// just before it is appended to DuplicateArray; the others stay, in order. The first kept name
// must differ from the empty text, so empty elements always go. When nothing is kept the array
// returns to its starting state, one empty text. Returns the number of names kept.
// Large arrays are worked through in blocks on worker threads while the calling thread yields to
// the user interface (see RunOnWorkers); the second form says how many threads (1: the calling
// thread alone, without yielding between blocks). Every number of threads leaves the same arrays.
// Out of memory, the domain array is left whole and the duplicates as they were.
int32_t RemoveDuplicateDomains(WorkingData& data);
int32_t RemoveDuplicateDomains(WorkingData& data, unsigned threads);

// The status line after a sort: the count of names kept, then " Adresses triees". It holds its
// text itself, so that making it takes no memory: "Trier" shows it once the pass has changed the
// arrays, where nothing may fail any more.
class SortedCaption {
public:
    explicit SortedCaption(int32_t kept);
    std::string_view Text() const { return std::string_view(text_.data(), size_); }

private:
    std::array<char, 32> text_{};
    size_t size_ = 0;
};
