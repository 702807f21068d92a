// The selected rows of a list as ranges.

#include "ui/RowSelection.h"

#include <algorithm>

#include "core/Assert.h"

void RowSelection::Set(int32_t first, int32_t last, bool selected) {
    if (first > last) {
        return;
    }
    // The ranges that overlap the rows, or touch them when they are being selected.
    const int32_t reach = selected ? 1 : 0;
    const auto begin = std::partition_point(ranges_.begin(), ranges_.end(), [&](const Range& range) {
        return int64_t{range.last} + reach < first;
    });
    auto end = begin;
    while (end != ranges_.end() && end->first <= int64_t{last} + reach) {
        ++end;
    }
    std::vector<Range> replacing;
    if (selected) {
        const int32_t from = begin == end ? first : std::min(first, begin->first);
        const int32_t to = begin == end ? last : std::max(last, (end - 1)->last);
        replacing.push_back({from, to});
    } else if (begin != end) {
        if (begin->first < first) {
            replacing.push_back({begin->first, first - 1});
        }
        if ((end - 1)->last > last) {
            replacing.push_back({last + 1, (end - 1)->last});
        }
    }
    const auto at = ranges_.erase(begin, end);
    const size_t put =
        static_cast<size_t>(ranges_.insert(at, replacing.begin(), replacing.end()) - ranges_.begin());
    // The ranges stay in order and apart (a row at least between two, so that they cannot be one):
    // those put in, and each with its neighbours.
    const size_t to = std::min(ranges_.size(), put + replacing.size() + 1);
    for (size_t i = put == 0 ? 0 : put - 1; i + 1 < to; ++i) {
        VORNAK_ASSERT(ranges_[i].first <= ranges_[i].last &&
                      int64_t{ranges_[i].last} + 1 < ranges_[i + 1].first &&
                      ranges_[i + 1].first <= ranges_[i + 1].last);
    }
}

void RowSelection::SetAll(int32_t rows, bool selected) {
    ranges_.clear();
    if (selected && rows > 0) {
        ranges_.push_back({0, rows - 1});
    }
}

int64_t RowSelection::Count() const {
    int64_t count = 0;
    for (const Range& range : ranges_) {
        count += int64_t{range.last} - range.first + 1;
    }
    return count;
}

bool RowSelection::Contains(int32_t row) const {
    return std::any_of(ranges_.begin(), ranges_.end(),
                       [&](const Range& range) { return range.first <= row && row <= range.last; });
}

std::vector<RowRange> RowSelection::Positions() const {
    std::vector<RowRange> positions;
    positions.reserve(ranges_.size());
    for (const Range& range : ranges_) {
        // Rows 0 to 4 become positions 1 to 5.
        positions.push_back({range.first + 1, range.last + 1});
    }
    return positions;
}
