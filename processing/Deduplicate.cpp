// The pass after the sort that moves every repeated name aside.

#include "processing/Deduplicate.h"

#include "core/MemoryLimit.h"
#include "core/ShortText.h"
#include "core/Text.h"
#include "core/Yield.h"

std::string_view NameKey(std::string_view element) {
    const size_t annotation = element.find(" #[");
    return annotation == std::string_view::npos ? element : element.substr(0, annotation);
}

namespace {

// Whether any of the eight bytes of a prefix is a blank.
bool HasBlank(uint64_t prefix) { return short_text::ZeroBytes(prefix ^ short_text::Copies(' ')) != 0; }

// Whether two elements' names may be equal, from their cached prefixes alone. Names equal but
// texts different means one text has an annotation after the name; a name of eight bytes or more
// fills both prefixes alike, and a shorter one puts the annotation's blank in its prefix. So
// different prefixes without a blank in either mean different names.
bool NamesMayBeEqual(const TextArray::Element& a, const TextArray::Element& b) {
    return a.prefix == b.prefix || HasBlank(a.prefix) || HasBlank(b.prefix);
}

// Whether two elements hold the same text, reading as little of it as may be: the prefix holds
// all of a text of up to eight bytes, and up to sixteen the last eight settle it.
bool SameTexts(const TextArray& domains, const TextArray::Element& a, const TextArray::Element& b) {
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

// Marks every element whose name equals that of the element kept just before it, and appends it
// to the duplicates, which refer to the domain array's text instead of copying it (the texts stay
// in the domain array's pool after the pass). Nothing in the domain array moves yet, so a failure
// here (out of memory in the duplicates) leaves it whole. The texts are read only where the
// prefixes leave the question open: mostly the repeats.
void FindDuplicates(const TextArray& domains, TextArray& duplicates, memory::Vector<uint64_t>& dropped) {
    const TextArray::Element empty{0, 0, 0};
    const TextArray::Element* kept = &empty;  // the name before the first is the empty text
    // The texts lie in the order they were loaded, so in sorted order every one is a trip to memory:
    // those that will be read, a few steps ahead, are fetched while this one is compared.
    constexpr size_t kLookAhead = 16;
    const size_t size = domains.Size();
    for (size_t index = 0; index < size; ++index) {
        if (index + kLookAhead < size &&
            NamesMayBeEqual(domains.At(index + kLookAhead), domains.At(index + kLookAhead - 1))) {
            domains.PrefetchText(domains.At(index + kLookAhead));
            domains.PrefetchText(domains.At(index + kLookAhead - 1));
        }
        const TextArray::Element& element = domains.At(index);
        if (!NamesMayBeEqual(element, *kept)) {
            kept = &element;
            continue;
        }
        const std::string_view text = domains.Text(element);
        if (!SameTexts(domains, element, *kept) && NameKey(text) != NameKey(domains.Text(*kept))) {
            kept = &element;
        } else {
            duplicates.AppendElementOf(domains, element);
            dropped[index / 64] |= uint64_t{1} << (index % 64);
        }
    }
}

// Moves the elements that stay down over the marked ones, in order; returns how many stay.
size_t KeepUnmarked(TextArray& domains, const memory::Vector<uint64_t>& dropped) {
    size_t kept = 0;
    domains.ForEachRun(0, domains.Size(), [&](std::span<TextArray::Element> run, size_t first) {
        for (size_t offset = 0; offset < run.size(); ++offset) {
            const size_t index = first + offset;
            if ((dropped[index / 64] >> (index % 64) & 1) == 0) {
                domains.At(kept++) = run[offset];
            }
        }
    });
    return kept;
}

}  // namespace

int32_t RemoveDuplicateDomains(WorkingData& data) {
    TextArray& domains = data.DomainArray;
    memory::Vector<uint64_t> dropped((domains.Size() + 63) / 64, 0);
    const TextArray::Mark duplicatesBefore = data.DuplicateArray.GetMark();
    size_t kept = 0;
    try {
        FindDuplicates(domains, data.DuplicateArray, dropped);
        YieldToUi();
        kept = KeepUnmarked(domains, dropped);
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

std::string SortedCaption(int32_t kept) { return Decimal(kept) + " Adresses triees"; }
