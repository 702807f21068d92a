#pragma once

// The rows selected in a list, as ranges, followed from what the list control reports.

#include <cstdint>
#include <vector>

#include "core/EntryList.h"

// The selected rows of a list, numbered from 0 as the list control numbers them, kept as ranges
// from the control's reports of single rows, of ranges and of all rows. A million rows selected
// with Shift are one range, so a removal reads them without asking the control row by row.
class RowSelection {
public:
    void Set(int32_t first, int32_t last, bool selected);  // the rows first to last, both included
    void SetAll(int32_t rows, bool selected);              // every row of a list of that many
    void Clear() { ranges_.clear(); }

    int64_t Count() const;
    bool Contains(int32_t row) const;
    // The selected rows as the entry list counts them, from 1, in order.
    std::vector<RowRange> Positions() const;

    struct Range {
        int32_t first;
        int32_t last;
    };
    const std::vector<Range>& Ranges() const { return ranges_; }

private:
    std::vector<Range> ranges_;  // in order, apart: no two touch
};
