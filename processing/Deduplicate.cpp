// The pass after the sort that moves every repeated name aside.

#include "processing/Deduplicate.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <span>
#include <utility>

#include "core/MemoryLimit.h"
#include "core/ShortText.h"
#include "core/WorkerThreads.h"
#include "core/Yield.h"

namespace {

using Element = TextArray::Element;

// Where the annotation of a text begins, or its length when it has none.
size_t AnnotationAt(std::string_view text) {
    for (size_t blank = FindByte(text, ' '); blank != std::string_view::npos;
         blank = FindByte(text, ' ', blank + 1)) {
        if (text.substr(blank + 1, 2) == "#[") {
            return blank;
        }
    }
    return text.size();
}

}  // namespace

std::string_view NameKey(std::string_view element) { return element.substr(0, AnnotationAt(element)); }

namespace {

// The elements one job marks: one block of the array, so that a job reads one span and owns whole
// words of the marks.
constexpr size_t kRangeSize = TextArray::kBlockSize;
// Below this many elements the pass takes a few milliseconds: starting threads would not pay.
constexpr size_t kThreadsFrom = size_t{1} << 17;
// The texts lie in the order they were loaded, so in sorted order every one is a trip to memory:
// those that will be read, this many steps ahead, are fetched while the current one is compared.
constexpr size_t kLookAhead = 16;

// One bit per element of the domain array, set for the elements that go.
using Marks = memory::Vector<uint32_t>;
constexpr size_t kMarkBits = 32;
static_assert(kRangeSize % kMarkBits == 0);

// Whether any of the eight bytes of a prefix is a blank.
bool HasBlank(uint64_t prefix) { return short_text::ZeroBytes(prefix ^ short_text::Copies(' ')) != 0; }

// Whether two elements' names may be equal, from their cached prefixes alone. Names equal but
// texts different means one text has an annotation after the name; a name of eight bytes or more
// fills both prefixes alike, and a shorter one puts the annotation's blank in its prefix. So
// different prefixes without a blank in either mean different names.
bool NamesMayBeEqual(const Element& a, const Element& b) {
    return a.prefix == b.prefix || HasBlank(a.prefix) || HasBlank(b.prefix);
}

// Whether two elements hold the same text, reading as little of it as may be: the prefix holds
// all of a text of up to eight bytes, and up to sixteen the last eight settle it.
bool SameTexts(const TextArray& domains, const Element& a, const Element& b) {
    if (a.length != b.length || a.prefix != b.prefix) {
        return false;
    }
    if (a.length <= 8) {
        return true;
    }
    const char* x = domains.Text(a).data();
    const char* y = domains.Text(b).data();
    if (a.length <= 16) {
        return short_text::Load8(x + a.length - 8) == short_text::Load8(y + a.length - 8);
    }
    return SameBytes(x + 8, y + 8, a.length - 8);
}

// Whether two elements' names are equal: the same texts, or the same texts before any annotation.
bool SameNames(const TextArray& domains, const Element& a, const Element& b) {
    if (SameTexts(domains, a, b)) {
        return true;
    }
    const std::string_view x = NameKey(domains.Text(a));
    const std::string_view y = NameKey(domains.Text(b));
    return x.size() == y.size() && SameBytes(x.data(), y.data(), x.size());
}

// Marks the elements of [first, last) whose name equals that of the element before them (the
// empty text before the first element); returns how many. Every element between a kept one and
// a repeat of it is a repeat of it too, so this marks exactly the elements whose name equals that
// of the element kept before them, and ranges can be marked apart. The texts are read only where
// the prefixes leave the question open: mostly the repeats.
size_t MarkRepeats(const TextArray& domains, size_t first, size_t last, Marks& marks) {
    static constexpr Element empty{0, 0, 0};
    const std::span<const Element> run = domains.Run(first, last);  // one block: a job's range
    const Element* previous = first == 0 ? &empty : &domains.At(first - 1);
    // Bit k: the element k places ahead may have its predecessor's name (its texts are being fetched).
    uint32_t open = 0;
    const auto lookAhead = [&](size_t offset) {
        const Element& ahead = run[offset];
        const Element& before = offset == 0 ? *previous : run[offset - 1];
        if (NamesMayBeEqual(ahead, before)) {
            domains.PrefetchText(ahead);
            domains.PrefetchText(before);
            return uint32_t{1};
        }
        return uint32_t{0};
    };
    for (size_t offset = 0; offset < std::min(kLookAhead, run.size()); ++offset) {
        open |= lookAhead(offset) << offset;
    }
    size_t repeats = 0;
    for (size_t offset = 0; offset < run.size(); ++offset) {
        const bool mayRepeat = (open & 1) != 0;
        open >>= 1;
        if (offset + kLookAhead < run.size()) {
            open |= lookAhead(offset + kLookAhead) << (kLookAhead - 1);
        }
        const Element& element = run[offset];
        if (mayRepeat && SameNames(domains, element, *previous)) {
            const size_t index = first + offset;
            marks[index / kMarkBits] |= uint32_t{1} << (index % kMarkBits);
            ++repeats;
        }
        previous = &element;
    }
    return repeats;
}

// Calls visit(index) for every marked element, in order.
template <typename Visit>
void ForEachMarked(const Marks& marks, size_t first, size_t last, Visit visit) {
    for (size_t word = first / kMarkBits; word < (last + kMarkBits - 1) / kMarkBits; ++word) {
        for (uint32_t bits = marks[word]; bits != 0; bits &= bits - 1) {
            visit(word * kMarkBits + static_cast<size_t>(std::countr_zero(bits)));
        }
    }
}

// The jobs' ranges of the domain array, and what each found: its repeats, then where its first
// repeat goes in the duplicates, then how many of its elements stay.
struct Ranges {
    size_t size;
    memory::Vector<size_t> counts;

    explicit Ranges(size_t elements) : size(elements), counts((elements + kRangeSize - 1) / kRangeSize, 0) {}
    size_t Count() const { return counts.size(); }
    size_t First(size_t range) const { return range * kRangeSize; }
    size_t Last(size_t range) const { return std::min(size, First(range) + kRangeSize); }
};

// Appends the marked elements to the duplicates, in order. They refer to the domain array's texts
// instead of copying them (the texts stay in its pool after the pass): the duplicates grow once,
// and each range fills its own part of them. Duplicates that hold texts of their own take copies,
// one by one.
void AppendRepeats(const TextArray& domains, TextArray& duplicates, const Marks& marks, Ranges& ranges,
                   unsigned threads) {
    size_t total = 0;
    for (size_t& count : ranges.counts) {
        total += std::exchange(count, total);
    }
    if (total == 0) {
        return;
    }
    if (!duplicates.ShareTextsOf(domains)) {
        ForEachMarked(marks, 0, ranges.size,
                      [&](size_t index) { duplicates.AppendElementOf(domains, domains.At(index)); });
        return;
    }
    const size_t base = duplicates.Size();
    duplicates.RedimPreserve(static_cast<int32_t>(base + total - 1));
    RunOnWorkers(ranges.Count(), threads, [&](size_t range) {
        size_t to = base + ranges.counts[range];
        ForEachMarked(marks, ranges.First(range), ranges.Last(range),
                      [&](size_t index) { duplicates.At(to++) = domains.At(index); });
    });
}

// Moves the elements of a range that stay to its front, in order; returns how many stay.
size_t KeepUnmarkedIn(TextArray& domains, size_t first, size_t last, const Marks& marks) {
    const std::span<Element> run = domains.Run(first, last);
    size_t kept = 0;
    for (size_t offset = 0; offset < run.size(); ++offset) {
        const size_t index = first + offset;
        if ((marks[index / kMarkBits] >> (index % kMarkBits) & 1) == 0) {
            run[kept++] = run[offset];
        }
    }
    return kept;
}

// Moves each range's elements that stay, at its front, down after those of the ranges before it;
// returns how many stay. Each lands below where it lies and above every range not yet moved.
size_t JoinKept(TextArray& domains, const Ranges& ranges) {
    size_t kept = 0;
    for (size_t range = 0; range < ranges.Count(); ++range) {
        const size_t from = ranges.First(range);
        const size_t count = ranges.counts[range];
        if (kept == from) {
            kept += count;
            continue;
        }
        for (size_t moved = 0; moved < count;) {  // the place they go to may span two blocks
            const std::span<Element> to = domains.Run(kept, kept + count - moved);
            const std::span<const Element> source = std::as_const(domains).Run(from + moved, from + count);
            std::copy(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(to.size()), to.begin());
            moved += to.size();
            kept += to.size();
        }
    }
    return kept;
}

}  // namespace

int32_t RemoveDuplicateDomains(WorkingData& data) {
    return RemoveDuplicateDomains(data, WorkerThreadsFor(data.DomainArray.Size(), kThreadsFrom));
}

int32_t RemoveDuplicateDomains(WorkingData& data, unsigned threads) {
    TextArray& domains = data.DomainArray;
    const TextArray::Mark duplicatesBefore = data.DuplicateArray.GetMark();
    size_t kept = 0;
    try {
        Ranges ranges(domains.Size());
        Marks marks((ranges.size + kMarkBits - 1) / kMarkBits, 0);
        // Nothing in the domain array moves until every repeat is in the duplicates, so a failure
        // before (out of memory in the duplicates) leaves it whole.
        RunOnWorkers(ranges.Count(), threads, [&](size_t range) {
            ranges.counts[range] = MarkRepeats(domains, ranges.First(range), ranges.Last(range), marks);
        });
        AppendRepeats(domains, data.DuplicateArray, marks, ranges, threads);
        YieldToUi();
        RunOnWorkers(ranges.Count(), threads, [&](size_t range) {
            ranges.counts[range] = KeepUnmarkedIn(domains, ranges.First(range), ranges.Last(range), marks);
        });
        kept = JoinKept(domains, ranges);
        if (kept == 0) {
            domains.Redim(0);  // nothing was moved; the one step here that needs memory
        } else {
            domains.Truncate(static_cast<int32_t>(kept));
        }
    } catch (...) {
        data.DuplicateArray.RollBack(duplicatesBefore);
        throw;
    }
    YieldToUi();
    YieldToUi();
    return static_cast<int32_t>(kept);
}

SortedCaption::SortedCaption(int32_t kept) {
    constexpr std::string_view kSuffix = " Adresses triees";
    static_assert(11 + kSuffix.size() <= std::tuple_size_v<decltype(text_)>);  // "-2147483648" and the suffix
    char* end = std::to_chars(text_.data(), text_.data() + text_.size(), kept).ptr;
    end = std::copy(kSuffix.begin(), kSuffix.end(), end);
    size_ = static_cast<size_t>(end - text_.data());
}
