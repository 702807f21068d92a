// The entry lists: insertion-ordered rows with a hashed index of their names.

#include "core/EntryList.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <string>

#include "core/Prefetch.h"
#include "core/ShortText.h"
#include "core/Text.h"
#include "core/ThreadCount.h"
#include "core/WorkerThreads.h"
#include "core/Yield.h"

namespace {
constexpr size_t kNameLead = 16;                     // rows ahead whose names are fetched while one is read
constexpr size_t kMostCandidates = 16;               // names a search fetches together
constexpr size_t kBucketLead = 8;                    // rows ahead whose index buckets a removal fetches
constexpr size_t kRowsPerKeyJob = size_t{1} << 18;   // rows a worker keys at a time
constexpr size_t kKeyThreadsFrom = size_t{1} << 20;  // new rows from which keying pays for threads
constexpr size_t kRowsPerYield = 1024;               // a removal yields once this many rows have gone by
}  // namespace

bool EntryList::Add(uint32_t hash, std::string_view domaine, std::string_view description,
                    std::string_view redirection, Stored stored) {
    const std::optional<NameIndex::Tentative> filed = index_.InsertTentatively(hash, domaine, stored);
    if (!filed) {
        return false;
    }
    try {
        AddIndexed(filed->name, description, redirection, stored);
    } catch (...) {
        index_.Withdraw(hash, *filed);
        throw;
    }
    return true;
}

void EntryList::AddIndexed(IndexedName name, std::string_view description, std::string_view redirection,
                           Stored stored) {
    const StringPool::Ref kept =
        stored == Stored::LowerCase ? texts_.StoreLowerCase(description) : texts_.Store(description);
    records_.push_back(Record{name, kept, static_cast<uint32_t>(description.size()), AddressId(redirection)});
}

bool EntryList::Contains(std::string_view key) const { return index_.Contains(key); }

HostEntry EntryList::Item(int32_t position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("list position out of range");
    }
    const Record& record = records_[static_cast<size_t>(position - 1)];
    return HostEntry{index_.Text(record.name), texts_.Get(record.description, record.descriptionLength),
                     addresses_[record.address]};
}

void EntryList::Clear() {
    records_.clear();
    nameKeys_.Clear();
    texts_.Clear();
    index_.Clear();
    addresses_.clear();
    addresses_.shrink_to_fit();
    addressIds_.clear();
    lastAddress_ = 0;
}

void EntryList::RollBack(const Mark& mark) {
    index_.RollBack(mark.names);
    records_.truncate(mark.count);
    nameKeys_.Truncate(mark.count);
    while (addresses_.size() > mark.addresses) {
        addressIds_.erase(addresses_.back());
        addresses_.pop_back();
    }
    lastAddress_ = 0;
    texts_.RollBack(mark.texts);
}

// Addresses repeat on nearly every line ("0.0.0.0", "127.0.0.1"), so each distinct one is kept once;
// the one of the last line is compared inline, without a call into the C runtime.
uint32_t EntryList::AddressId(std::string_view address) {
    if (lastAddress_ < addresses_.size() && addresses_[lastAddress_].size() == address.size() &&
        SameBytes(addresses_[lastAddress_].data(), address.data(), address.size())) {
        return lastAddress_;
    }
    const auto found = addressIds_.find(address);
    if (found != addressIds_.end()) {
        lastAddress_ = found->second;
        return lastAddress_;
    }
    const std::string_view stored = texts_.Get(texts_.Store(address), static_cast<uint32_t>(address.size()));
    lastAddress_ = static_cast<uint32_t>(addresses_.size());
    addresses_.push_back(stored);
    addressIds_.emplace(stored, lastAddress_);
    return lastAddress_;
}

int32_t EntryList::FindName(std::string_view text, int32_t from, bool wrap, Match match) {
    const size_t count = records_.size();
    if (text.empty() || count == 0) {
        return 0;
    }
    const std::string lower = LowerAscii(text);
    KeyNewRows();
    const size_t start = from >= 1 && from <= Count() ? static_cast<size_t>(from - 1) : 0;
    size_t row = FindNameIn(lower, start, count, match);
    if (row == count && wrap) {
        row = FindNameIn(lower, 0, start, match);
        if (row == start) {
            return 0;
        }
    }
    return row == count ? 0 : static_cast<int32_t>(row + 1);
}

// The keys of the rows added since the last search, on worker threads for a large list, each
// thread fetching the names a few rows ahead of the one it reads. The window's thread waits
// without yielding: it takes a few tens of milliseconds for ten million rows, and a key typed
// meanwhile must not start a second search. Without memory for the keys, the rows past them are
// searched name by name.
void EntryList::KeyNewRows() {
    const size_t first = nameKeys_.Size();
    const size_t count = records_.size();
    if (first == count) {
        return;
    }
    try {
        nameKeys_.Grow(count);
    } catch (const std::bad_alloc&) {
        return;
    }
    const size_t jobs = (count - first + kRowsPerKeyJob - 1) / kRowsPerKeyJob;
    const unsigned threads = ThreadsFor(ThreadJob{.items = count - first, .threadsFrom = kKeyThreadsFrom});
    RunOnWorkers(jobs, threads,
                 [&](size_t job) {
                     const size_t from = first + job * kRowsPerKeyJob;
                     const size_t to = std::min(count, from + kRowsPerKeyJob);
                     nameKeys_.Fill(from, to, [&](size_t row) {
                         if (row + kNameLead < to) {
                             index_.PrefetchText(records_[row + kNameLead].name);
                         }
                         return index_.Text(records_[row].name);
                     });
                 },
                 {.yields = false});
}

// The rows whose keys agree are taken in batches, their records and then their names fetched
// together before any is compared: a text whose first two letters many names share reads
// thousands of names, and each read that waits alone for memory would cost a cache miss. Batches
// start at one row, so that a match among the first rows costs no look further on, and double up
// to kMostCandidates.
size_t EntryList::FindNameIn(std::string_view lowerText, size_t first, size_t last, Match match) const {
    const size_t keyed = std::min(last, nameKeys_.Size());
    std::array<size_t, kMostCandidates> candidates;
    size_t batch = 1;
    for (size_t row = first; row < keyed; batch = std::min(batch * 2, kMostCandidates)) {
        size_t taken = 0;
        for (; taken < batch; ++taken, ++row) {
            row = nameKeys_.NextCandidate(lowerText, row, keyed);
            if (row == keyed) {
                break;
            }
            candidates[taken] = row;
            PrefetchForRead(&records_[row]);
        }
        for (size_t i = 0; i < taken; ++i) {
            index_.PrefetchText(records_[candidates[i]].name);
        }
        for (size_t i = 0; i < taken; ++i) {
            if (NameMatches(candidates[i], lowerText, match)) {
                return candidates[i];
            }
        }
    }
    for (size_t row = std::max(first, keyed); row < last; ++row) {
        if (NameMatches(row, lowerText, match)) {
            return row;
        }
    }
    return last;
}

bool EntryList::NameMatches(size_t row, std::string_view lowerText, Match match) const {
    const std::string_view name = index_.Text(records_[row].name);
    if (name.size() < lowerText.size() || (match == Match::Whole && name.size() != lowerText.size())) {
        return false;
    }
    return EqualsIgnoreAsciiCase(name.substr(0, lowerText.size()), lowerText);
}

// The removed rows' names leave the index, then one pass from the first removed row on moves
// each kept row up to the next free place, its key with it.
void EntryList::RemoveRows(std::span<const RowRange> ranges) {
    int32_t previous = 0;
    for (const RowRange& range : ranges) {
        if (range.first <= previous || range.last < range.first || range.last > Count()) {
            throw std::invalid_argument("rows to remove out of order or out of range");
        }
        previous = range.last;
    }
    if (ranges.empty()) {
        return;
    }
    size_t steps = 0;
    const auto pace = [&steps] {
        if (++steps % kRowsPerYield == 0) {
            YieldToUi();
        }
    };
    UnindexRows(ranges, pace);
    const size_t keyed = nameKeys_.Size();
    size_t write = static_cast<size_t>(ranges.front().first - 1);
    size_t keysKept = std::min(keyed, write);
    for (size_t i = 0; i < ranges.size(); ++i) {
        const size_t keptEnd =
            i + 1 < ranges.size() ? static_cast<size_t>(ranges[i + 1].first - 1) : records_.size();
        for (size_t row = static_cast<size_t>(ranges[i].last); row < keptEnd; ++row, ++write) {
            records_[write] = records_[row];
            if (row < keyed) {
                nameKeys_.Move(row, write);
                keysKept = write + 1;
            }
            pace();
        }
    }
    records_.truncate(write);
    nameKeys_.Truncate(keysKept);
}

namespace {

// The rows of sorted ranges (positions from 1), walked as row numbers from 0.
class RangeRows {
public:
    explicit RangeRows(std::span<const RowRange> ranges)
        : ranges_(ranges), row_(static_cast<size_t>(ranges.front().first - 1)) {}
    bool Done() const { return range_ == ranges_.size(); }
    size_t Row() const { return row_; }
    void Next() {
        if (++row_ == static_cast<size_t>(ranges_[range_].last) && ++range_ < ranges_.size()) {
            row_ = static_cast<size_t>(ranges_[range_].first - 1);
        }
    }

private:
    std::span<const RowRange> ranges_;
    size_t range_ = 0;
    size_t row_;
};

}  // namespace

// A name leaving a large index waits for memory twice, for its text (to hash it) and for its
// bucket, so each removed row's name is asked for kNameLead rows ahead and its bucket, once the
// name's hash is worked out, kBucketLead rows ahead.
template <typename Pace>
void EntryList::UnindexRows(std::span<const RowRange> ranges, Pace pace) {
    std::array<uint32_t, kBucketLead> hashes{};
    RangeRows nameLead(ranges), bucketLead(ranges), row(ranges);
    size_t named = 0;
    size_t hashed = 0;
    for (size_t done = 0; !row.Done(); ++done, row.Next()) {
        for (; !nameLead.Done() && named < done + kNameLead; ++named, nameLead.Next()) {
            index_.PrefetchText(records_[nameLead.Row()].name);
        }
        for (; !bucketLead.Done() && hashed < done + kBucketLead; ++hashed, bucketLead.Next()) {
            const uint32_t hash = KeyHash(index_.Text(records_[bucketLead.Row()].name));
            hashes[hashed % kBucketLead] = hash;
            index_.Prefetch(hash);
        }
        index_.RemoveAt(PlaceOf(records_[row.Row()], hashes[done % kBucketLead]));
        pace();
    }
}

// A row's name is filed as long as the row stands; its bucket is found by where its text lies.
NameIndex::Place EntryList::PlaceOf(const Record& record, uint32_t hash) const {
    return *index_.Find(hash, record.name);
}

// Whatever can fail comes first: a new name is filed (the table grown, the text stored) before
// the old one goes, and a new spelling of the row's own name is stored before its bucket takes it.
// The old name's text stays where it is, unused.
EntryList::Renamed EntryList::Rename(int32_t position, std::string_view name) {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("list position out of range");
    }
    if (name.empty()) {
        throw std::invalid_argument("an entry's name is never empty");
    }
    Record& record = records_[static_cast<size_t>(position - 1)];
    const std::string_view old = index_.Text(record.name);
    if (old == name) {
        return Renamed::Same;
    }
    if (EqualsIgnoreAsciiCase(old, name)) {
        record.name = index_.Respell(PlaceOf(record, KeyHash(old)), name);
    } else {
        const std::optional<IndexedName> filed = index_.Insert(KeyHash(name), name);
        if (!filed) {
            return Renamed::Taken;
        }
        index_.RemoveAt(PlaceOf(record, KeyHash(old)));
        record.name = *filed;
    }
    if (static_cast<size_t>(position - 1) < nameKeys_.Size()) {
        nameKeys_.Set(static_cast<size_t>(position - 1), name);
    }
    return Renamed::Done;
}
