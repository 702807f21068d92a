// Batches of fields: read by one worker, classified by the others, committed in order.

#include "readers/FieldBatches.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "core/ThreadCount.h"
#include "core/WorkerThreads.h"

namespace {

// A batch ends at this much text, or less in a smaller file: the batches in flight then take
// about a tenth of the file at most, and from 32 MiB on they are full size. A batch's buffer
// holds a little more than its budget, so that the usual last field fits without growing it.
constexpr size_t kBatchBytes = size_t{1} << 18;
constexpr size_t kSmallestBatchBytes = size_t{1} << 15;
constexpr uint64_t kFileBytesPerBatchByte = 128;
constexpr size_t kBatchSlack = size_t{1} << 12;
// The fields of a full batch take 64 bytes each on average; a smaller batch takes fewer fields.
constexpr size_t kBytesPerField = 64;

size_t BatchBytesFor(uint64_t fileBytes) {
    if (fileBytes == 0) {
        return kBatchBytes;  // the system gave no size
    }
    return static_cast<size_t>(
        std::clamp<uint64_t>(fileBytes / kFileBytesPerBatchByte, kSmallestBatchBytes, kBatchBytes));
}

// Reads fields into the batch until it is full; false when the file has ended.
bool FillBatch(InputTextFile& file, FieldBatch& batch, size_t fieldsPerBatch, size_t batchBytes) {
    batch.Clear();
    return ReadFieldsWhile(
        file, [&] { return batch.Count() < fieldsPerBatch && batch.Bytes() < batchBytes; },
        [&](std::string_view field) { batch.Add(field); }, [] {});
}

}  // namespace

// A buffer for at least `more` bytes beyond those used, the fields so far copied over.
void FieldBatch::Grow(size_t more) {
    const size_t capacity = std::max(std::max(firstCapacity_, 2 * capacity_), used_ + more);
    memory::Block<char> grown(capacity);
    if (used_ > 0) {
        std::memcpy(grown.get(), text_.get(), used_);
    }
    text_ = std::move(grown);
    capacity_ = capacity;
}

namespace batch_pipeline {
namespace {

// A slot goes round: free, read, being classified, classified, committed and free again.
enum class SlotState { Free, Read, Classifying, Classified };

struct Slot {
    FieldBatch batch;
    SlotState state = SlotState::Free;
    size_t number = 0;       // the batch's place in the file, from 0
    unsigned partsDone = 0;  // threads done with its ordered parts
};

// The stages of the pipeline run on a group of workers: worker 0 reads, the next ones classify and
// the last ones do the ordered parts; the window's thread commits, and takes over the stages of
// the workers that could not start.
class Pipeline {
public:
    Pipeline(InputTextFile& file, const LoadBatching& batching, unsigned threads, SlotWork& work)
        : file_(file),
          batchBytes_(BatchBytesFor(file.SizeHint())),
          fieldsPerBatch_(std::clamp<size_t>(batchBytes_ / kBytesPerField, 1,
                                             std::max<size_t>(batching.fieldsPerBatch, 1))),
          work_(work),
          slots_(SlotsFor(threads)),
          stageWorkers_(threads - 1),
          workers_([this](unsigned worker) { Work(worker); }, [this] { Stop(); }) {
        for (Slot& slot : slots_) {
            slot.batch.SetFirstCapacity(batchBytes_ + kBatchSlack);
        }
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    void Run(unsigned partThreads) {
        Start(partThreads);
        CommitAll();
        workers_.Stop();
        workers_.ThrowFailure();
        if (readFailure_) {
            std::rethrow_exception(readFailure_);
        }
    }

private:
    // The workers that start take their stages in order, the others are left to the window's
    // thread. The part threads learn how many they are once all have started, as they wait for the
    // lock until then.
    void Start(unsigned partThreads) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const unsigned started = workers_.Start(stageWorkers_ + partThreads);
        readerRunning_ = stageWorkers_ > 0 && started > 0;
        classifiers_ = std::min(started, stageWorkers_) - (readerRunning_ ? 1 : 0);
        partThreads_ = started > stageWorkers_ ? started - stageWorkers_ : 0;
    }

    void Work(unsigned worker) {
        if (worker >= stageWorkers_) {
            PartLoop(worker - stageWorkers_);
        } else if (worker == 0) {
            ReaderLoop();
        } else {
            ClassifierLoop();
        }
    }

    // Every stage ends at its next step: the workers' failure, or the end of the commits.
    void Stop() {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        slotFreed_.notify_all();
        batchRead_.notify_all();
        batchClassified_.notify_all();
        partsReady_.notify_all();
    }

    // Fills the next slot and publishes it. A failed read ends the input with the fields read
    // before it; running out of memory is thrown.
    void ReadNext(std::unique_lock<std::mutex>& lock) {
        Slot& slot = slots_[read_ % slots_.size()];
        lock.unlock();
        bool more = false;
        std::exception_ptr readFailure;
        try {
            more = FillBatch(file_, slot.batch, fieldsPerBatch_, batchBytes_);
        } catch (const std::bad_alloc&) {
            lock.lock();
            throw;
        } catch (...) {
            readFailure = std::current_exception();
        }
        lock.lock();
        slot.state = SlotState::Read;
        slot.number = read_;
        slot.partsDone = 0;
        ++read_;
        inputEnded_ = !more;
        readFailure_ = readFailure;
        if (inputEnded_) {
            batchRead_.notify_all();  // the classifiers with nothing left to take end
            partsReady_.notify_all();
        } else {
            batchRead_.notify_one();
        }
        batchClassified_.notify_one();  // the window's thread may classify it, or see the end
    }

    bool CanRead() const { return !inputEnded_ && slots_[read_ % slots_.size()].state == SlotState::Free; }

    void ReaderLoop() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            slotFreed_.wait(lock, [&] { return stop_ || CanRead(); });
            if (stop_) {
                return;
            }
            ReadNext(lock);
            if (inputEnded_) {
                return;
            }
        }
    }

    bool CanClassify() const { return classified_ < read_; }

    void ClassifyNext(std::unique_lock<std::mutex>& lock) {
        const size_t index = classified_++ % slots_.size();
        Slot& slot = slots_[index];
        slot.state = SlotState::Classifying;
        lock.unlock();
        work_.Classify(index, slot.batch);
        lock.lock();
        slot.state = SlotState::Classified;
        if (partThreads_ == 0) {
            batchClassified_.notify_one();
        } else {
            partsReady_.notify_all();
        }
    }

    // Whether the batch numbered `number` is classified, so that its parts can be done.
    bool PartsCanRun(size_t number) const {
        const Slot& slot = slots_[number % slots_.size()];
        return number < read_ && slot.number == number && slot.state == SlotState::Classified;
    }

    // A part thread: its parts of every batch, in file order.
    void PartLoop(unsigned first) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (size_t number = 0;; ++number) {
            partsReady_.wait(
                lock, [&] { return stop_ || PartsCanRun(number) || (inputEnded_ && number == read_); });
            if (stop_ || !PartsCanRun(number)) {
                return;  // stopped, or past the last batch
            }
            const size_t index = number % slots_.size();
            Slot& slot = slots_[index];
            lock.unlock();
            work_.IndexParts(index, slot.batch, first, partThreads_);
            lock.lock();
            if (++slot.partsDone == partThreads_) {
                batchClassified_.notify_one();
            }
        }
    }

    void ClassifierLoop() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            batchRead_.wait(lock, [&] { return stop_ || CanClassify() || inputEnded_; });
            if (stop_ || !CanClassify()) {
                return;  // stopped, or every batch the input gave is taken
            }
            ClassifyNext(lock);
        }
    }

    // The window's thread: the next batch in order as soon as it is classified; meanwhile any
    // other stage that has work, or a wait that yields. A worker's failure stops it.
    void CommitAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (stop_) {
                return;
            }
            const size_t index = committed_ % slots_.size();
            Slot& next = slots_[index];
            if (committed_ < read_ && next.state == SlotState::Classified && next.partsDone == partThreads_) {
                lock.unlock();
                if (partThreads_ == 0) {
                    work_.IndexParts(index, next.batch, 0, 1);
                }
                work_.Commit(index, next.batch);
                lock.lock();
                next.state = SlotState::Free;
                ++committed_;
                slotFreed_.notify_one();
            } else if (inputEnded_ && committed_ == read_) {
                return;
            } else if (classifiers_ == 0 && CanClassify()) {
                ClassifyNext(lock);
            } else if (!readerRunning_ && CanRead()) {
                ReadNext(lock);
            } else {
                WaitThenYield(lock, batchClassified_);
            }
        }
    }

    InputTextFile& file_;
    const size_t batchBytes_;
    const size_t fieldsPerBatch_;
    SlotWork& work_;
    std::vector<Slot> slots_;
    const unsigned stageWorkers_;  // the reader and the classifiers
    bool readerRunning_ = false;
    unsigned classifiers_ = 0;  // the window's thread classifies only when no worker does
    unsigned partThreads_ = 0;  // the window's thread does the parts only when no worker does

    std::mutex mutex_;
    std::condition_variable slotFreed_;        // the reader waits for it
    std::condition_variable batchRead_;        // the classifiers wait for it
    std::condition_variable batchClassified_;  // the window's thread waits for it
    std::condition_variable partsReady_;       // the part threads wait for it
    size_t read_ = 0;                          // batches read
    size_t classified_ = 0;                    // batches taken for classification
    size_t committed_ = 0;
    bool inputEnded_ = false;
    bool stop_ = false;
    std::exception_ptr readFailure_;
    WorkerGroup workers_;  // last: stopped and joined before the state they share goes
};

}  // namespace

size_t SlotsFor(unsigned threads) { return 2 * size_t{std::max(threads, 1u)} + 2; }

void Run(InputTextFile& file, const LoadBatching& batching, unsigned threads, unsigned partThreads,
         SlotWork& work) {
    Pipeline(file, batching, threads, work).Run(partThreads);
}

}  // namespace batch_pipeline

std::optional<unsigned> BatchThreads(const LoadBatching& batching, unsigned classifiers) {
    if (batching.threads) {
        return std::max(*batching.threads, 1u);
    }
    // A file that goes on past its plain fields is long enough for every thread it can use.
    const unsigned threads = ThreadsFor(ThreadJob{.most = 2 + classifiers});
    return threads > 1 ? std::optional<unsigned>(threads) : std::nullopt;
}

// Two threads on the ordered parts keep up with the reader: more, or more classifiers, made no
// load faster on an eight-thread machine, where the memory is then the bound.
constexpr unsigned kMostPartThreads = 2;

unsigned PartThreads(const LoadBatching& batching, unsigned threads, unsigned parts) {
    if (batching.partThreads) {
        return std::min(*batching.partThreads, parts);
    }
    return ThreadsBeside(threads, std::min(parts, kMostPartThreads));
}
