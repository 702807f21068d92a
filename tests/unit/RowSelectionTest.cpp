// Tests of the selected rows of a list, followed as ranges from what the list control reports.

#include "ui/RowSelection.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Gives the ranges in their stored order as first-last, with a blank between them. A single row
// shows as 20-20 and an empty selection as an empty string.
std::string Shown(const RowSelection& selection) {
    std::string text;
    for (const RowSelection::Range& range : selection.Ranges()) {
        if (!text.empty()) {
            text += ' ';
        }
        text.append(std::to_string(range.first)).append("-").append(std::to_string(range.last));
    }
    return text;
}

TEST(RowSelection, JoinsAndSplitsRanges) {
    RowSelection selection;
    selection.Set(5, 9, true);
    selection.Set(20, 20, true);
    EXPECT_EQ(Shown(selection), "5-9 20-20");
    selection.Set(10, 12, true);  // touching: one range
    EXPECT_EQ(Shown(selection), "5-12 20-20");
    // Taking one row out of the middle of 5-12 leaves two ranges, 5-7 and 9-12.
    selection.Set(8, 8, false);
    EXPECT_EQ(Shown(selection), "5-7 9-12 20-20");
    selection.Set(0, 30, true);
    EXPECT_EQ(Shown(selection), "0-30");
    selection.Set(0, 0, false);
    // Clearing may reach past the selected rows: 30 goes, and 31 to 40 were not selected anyway.
    selection.Set(30, 40, false);
    EXPECT_EQ(Shown(selection), "1-29");
    EXPECT_EQ(selection.Count(), 29);
    EXPECT_TRUE(selection.Contains(29));
    EXPECT_FALSE(selection.Contains(30));
    selection.SetAll(10000000, true);
    EXPECT_EQ(selection.Count(), 10000000);
    // Positions count from 1 where Ranges count from 0, so the first row of the list is position
    // 1.
    EXPECT_EQ(selection.Positions().front().first, 1);
    EXPECT_EQ(selection.Positions().front().last, 10000000);
    selection.SetAll(10000000, false);
    EXPECT_EQ(Shown(selection), "");
}

// Random changes against a set of rows.
TEST(RowSelection, AgreesWithASetOfRows) {
    // The fixed seed makes a failing step come back on the next run.
    std::mt19937 random(7);
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    RowSelection selection;
    std::set<int32_t> rows;
    for (int step = 0; step < 3000; ++step) {
        // Rows stay within 0 to 66 and a change covers at most eight, so overlaps, touching ends
        // and splits come up often.
        const int32_t first = below(60);
        const int32_t last = first + below(8);
        const bool selected = below(2) == 0;
        selection.Set(first, last, selected);
        for (int32_t row = first; row <= last; ++row) {
            // The casts give both branches the type void; insert and erase return different types.
            selected ? (void)rows.insert(row) : (void)rows.erase(row);
        }
        std::set<int32_t> held;
        // With -2 the first range may start at row 0, since 0 > -1. After a range ending at 9 the
        // next must start at 11 or later, because 10 would touch and should have been joined.
        int32_t previousLast = -2;
        for (const RowSelection::Range& range : selection.Ranges()) {
            ASSERT_GT(range.first, previousLast + 1) << "ranges must be in order and apart";
            ASSERT_LE(range.first, range.last);
            for (int32_t row = range.first; row <= range.last; ++row) {
                held.insert(row);
            }
            previousLast = range.last;
        }
        // ASSERT stops at the first step that differs, as later steps would build on a wrong
        // selection.
        ASSERT_EQ(held, rows) << "step " << step;
        ASSERT_EQ(selection.Count(), static_cast<int64_t>(rows.size()));
    }
}

}  // namespace
