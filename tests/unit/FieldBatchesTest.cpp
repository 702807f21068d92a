// Tests of the pipeline that reads a large file in batches: its stages on worker threads, the
// window's thread committing in file order and yielding while it waits.

#include "readers/FieldBatches.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/YieldCount.h"

namespace {

struct FieldCount {
    size_t fields = 0;
};

// Batches that take as long to classify as the window's thread needs for ten more yields each,
// their fields counted as they are committed.
class SlowlyClassified final : public BatchWork<FieldCount> {
public:
    explicit SlowlyClassified(const YieldCount& yields) : yields_(yields) {}

    void Classify(FieldBatch& batch, FieldCount& results) override {
        results.fields = batch.Count();
        if (yields_.WaitForYields(10 * ++classified)) {
            ++slowBatchesEnded;
        }
    }
    void Commit(const FieldBatch&, const FieldCount& results) override { committedFields += results.fields; }

    std::atomic<int> classified{0};
    std::atomic<int> slowBatchesEnded{0};
    size_t committedFields = 0;

private:
    const YieldCount& yields_;
};

// The reader, one classifier and the window's thread, which waits for each batch in turn: it must
// go on yielding until the last batch is classified.
TEST(FieldBatches, TheWindowsThreadKeepsYieldingWhileItWaitsForItsCommits) {
    TempDir dir;
    std::string lines;
    for (int i = 0; i < 40; ++i) {
        lines.append("0.0.0.0 n").append(std::to_string(i)).append(".example\r\n");
    }
    InputTextFile file = OpenForInput(dir.Write("hosts.txt", lines));
    const YieldCount yields;
    SlowlyClassified work(yields);
    ReadInBatches(file, LoadBatching{.plainFields = 1, .fieldsPerBatch = 10}, 3, 0, work);
    EXPECT_EQ(work.committedFields, 40u);
    EXPECT_GE(work.classified.load(), 4);
    EXPECT_EQ(work.slowBatchesEnded.load(), work.classified.load());
    EXPECT_GE(yields.Yields(), 10 * work.classified.load());
}

}  // namespace
