// Tests of the domain-array loader.

#include "readers/DomainArrayLoader.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "core/TextFile.h"
#include "core/WorkingData.h"
#include "os/FileError.h"
#include "tests/support/HostsLines.h"
#include "tests/support/ListDump.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/TempDir.h"

namespace {

// Loads small temporary lists into a names array and an errors array and checks which text ends up
// at which index. A new TextArray already holds one empty element at index 0, so a load told to
// start at 0 writes over it, while FirstFreeIndex gives the start index that makes a later load
// append. The failure cases compare array contents from before and after a load that throws.
TEST(LoadDomainArray, FirstLoadReplacesTheStartingElements) {
    TempDir dir;
    TextArray names;
    TextArray errors;
    LoadDomainArray(dir.Write("list.txt", "a.example\r\nb.example\r\n  bad  \r\n# skipped\r\nc.example"),
                    names, errors, 0, 0);
    // Five lines give three names, so the upper bound is 2. "bad" loses its blanks and goes to the
    // errors, the "#" line goes to neither array, and the last line counts although no line end
    // follows it.
    ASSERT_EQ(names.UBound(), 2);
    EXPECT_EQ(names.Get(0), "a.example");
    EXPECT_EQ(names.Get(2), "c.example");
    ASSERT_EQ(errors.UBound(), 0);
    EXPECT_EQ(errors.Get(0), "bad");
}

TEST(LoadDomainArray, LaterLoadsAppend) {
    TempDir dir;
    TextArray names;
    TextArray errors;
    const std::string first = dir.Write("1.txt", "a.example\r\nx\r\n");
    const std::string second = dir.Write("2.txt", "b.example\r\ny\r\n");
    // On new arrays both start indexes are 0. Before the second load they must be worked out
    // again: both are then 1, so "b.example" and "y" follow "a.example" and "x".
    LoadDomainArray(first, names, errors, FirstFreeIndex(names), FirstFreeIndex(errors));
    LoadDomainArray(second, names, errors, FirstFreeIndex(names), FirstFreeIndex(errors));
    ASSERT_EQ(names.UBound(), 1);
    EXPECT_EQ(names.Get(0), "a.example");
    EXPECT_EQ(names.Get(1), "b.example");
    ASSERT_EQ(errors.UBound(), 1);
    EXPECT_EQ(errors.Get(1), "y");
}

TEST(LoadDomainArray, ArraysThatGetNothingAreUntouched) {
    TempDir dir;
    TextArray names;
    TextArray errors;
    // Gives the two arrays different empty states, one empty element in names and no allocation in
    // errors, to show that a load with nothing to store keeps either.
    errors.Erase();
    LoadDomainArray(dir.Write("list.txt", "# only a comment\r\n"), names, errors, 0, 0);
    EXPECT_EQ(names.UBound(), 0);
    EXPECT_FALSE(errors.IsAllocated());
}

TEST(LoadDomainArray, EmptyOrMissingFileFailsAndChangesNothing) {
    TempDir dir;
    TextArray names;
    TextArray errors;
    EXPECT_THROW(LoadDomainArray(dir.Write("empty.txt", ""), names, errors, 0, 0), FileError);
    EXPECT_THROW(LoadDomainArray(dir.File("missing.txt"), names, errors, 0, 0), FileError);
    EXPECT_EQ(names.UBound(), 0);
    EXPECT_EQ(names.Get(0), "");
    // The file was released: it can be replaced at once.
    OutputTextFile out = OpenForOutput(dir.File("empty.txt"));
    out.CloseFile();
}

// The first load writes over the starting empty element; undone, the array is again that one
// element, and a later load starts at index 0 as before.
TEST(LoadDomainArray, RunningOutOfMemoryLeavesBothArraysAsTheyWere) {
    TempDir dir;
    for (const bool loadedBefore : {false, true}) {
        WorkingData data;
        if (loadedBefore) {
            LoadDomainArray(dir.Write("first.txt", "a.example\r\nbad\r\n"), data.DomainArray, data.ErrorArray,
                            0, 0);
        }
        const auto namesBefore = Texts(data.DomainArray);
        const auto errorsBefore = Texts(data.ErrorArray);
        const std::string path = dir.Write("big.txt", HostsLines(100000) + "bad\r\n");
        {
            // The limit ends with this block, so the file is written before it applies and the
            // texts are compared after it is gone.
            ScopedMemoryLimit limit(3 << 20);
            EXPECT_THROW(LoadDomainArray(path, data.DomainArray, data.ErrorArray,
                                         FirstFreeIndex(data.DomainArray), FirstFreeIndex(data.ErrorArray)),
                         std::bad_alloc);
        }
        EXPECT_EQ(Texts(data.DomainArray), namesBefore) << loadedBefore;
        EXPECT_EQ(Texts(data.ErrorArray), errorsBefore) << loadedBefore;
        EXPECT_EQ(FirstFreeIndex(data.DomainArray), loadedBefore ? 1 : 0);
    }
}

TEST(FirstFreeIndex, StartsAtZeroOnlyOnTheStartingElement) {
    TextArray array;
    EXPECT_EQ(FirstFreeIndex(array), 0);
    // The upper bound is 0 before and after this call; the text at index 0 is what turns the
    // answer from 0 to 1.
    array.Set(0, "a");
    EXPECT_EQ(FirstFreeIndex(array), 1);
    array.Erase();
    EXPECT_EQ(FirstFreeIndex(array), 0);
}

}  // namespace
