#pragma once
// The first two bytes of every row's name, lower-cased: where a search by a name's first letters
// looks before it reads any name.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ChunkedArray.h"

// One 16-bit key per row, in row order: the name's first byte in the low half, its second in the
// high half, each lower-cased, 0 where the name is shorter. A search for a text scans the keys
// four at a time for those that agree with the text's first one or two bytes, and reads only the
// names of those rows: a search of ten million rows for a text no name starts with reads 20 MB
// of keys and not one name. The keys cover the rows from the first up to Size(); the list they
// belong to keeps them in step as its rows change.
class NameStartKeys {
public:
    static uint16_t KeyOf(std::string_view name);

    size_t Size() const { return keys_.size(); }
    // Room for keys up to `rows`, each 0 until filled. Running out of memory leaves the keys as
    // they were.
    void Grow(size_t rows) { keys_.resize(rows, 0); }
    // The keys of the rows from first up to last (exclusive), each the key of nameOf(row). Passes
    // over different rows may run at once, on different threads.
    template <typename NameOfRow>
    void Fill(size_t first, size_t last, NameOfRow nameOf) {
        for (size_t row = first; row < last;) {
            for (uint16_t& key : keys_.Run(row, last)) {
                key = KeyOf(nameOf(row++));
            }
        }
    }
    void Set(size_t row, std::string_view name) { keys_[row] = KeyOf(name); }
    void Move(size_t from, size_t to) { keys_[to] = keys_[from]; }
    void Truncate(size_t rows);
    void Clear() { keys_.clear(); }

    // The first row from `first` up to `last` (exclusive, at most Size()) whose key agrees with
    // the first bytes of the lower-cased text (not empty): the only rows whose names can start
    // with the text. `last` when there is none.
    size_t NextCandidate(std::string_view lowerText, size_t first, size_t last) const;

private:
    ChunkedArray<uint16_t, 19> keys_;  // 1 MiB blocks
};
