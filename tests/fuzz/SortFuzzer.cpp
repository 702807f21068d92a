// The radix sort over any texts: on one thread and (for the large inputs) on several it must give the order
// of std::stable_sort on the same texts, and sorting a sorted array must change nothing. The
// de-duplication pass over the sorted texts (and, for the large inputs, over copies of them end to
// end, which span several of the blocks its threads mark apart) must keep and move aside what its
// rule says, on one thread and on several.
//
// The first byte of the input splits the rest into texts (any byte may be the separator, so texts
// can hold NULs, line ends and bytes above 127); the second says how many times the texts repeat,
// so that ranges grow past the sizes where the sort changes its ways (small buckets, remembered
// buckets, ranges handed to other threads, blocks of the array).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextArray.h"
#include "core/WorkingData.h"
#include "processing/Deduplicate.h"
#include "processing/ParallelSort.h"
#include "processing/RadixSorter.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/ListDump.h"
#include "tests/support/SortInputs.h"

namespace {

using Strings = std::vector<std::string>;

Strings Split(std::string_view bytes, char separator) {
    Strings texts;
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == separator) {
            texts.emplace_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    return texts;
}

// The pass's rule: an element goes when its name (its text before any " #[") equals that of the
// element kept before it, the empty text before the first; nothing kept leaves one empty text.
void RequireDeduplicated(const Strings& texts, unsigned threads) {
    Strings kept;
    Strings duplicates{""};
    std::string keptName;
    for (const std::string& text : texts) {
        const std::string name = text.substr(0, text.find(" #["));
        if (name == keptName) {
            duplicates.push_back(text);
        } else {
            kept.push_back(text);
            keptName = name;
        }
    }
    const auto count = static_cast<int32_t>(kept.size());
    if (kept.empty()) {
        kept.push_back("");
    }
    WorkingData data;
    Fill(data.DomainArray, texts);
    data.DuplicateArray.Redim(0);
    Require(RemoveDuplicateDomains(data, threads) == count, "the pass counts the names kept");
    Require(Texts(data.DomainArray) == kept, "the pass keeps each name once, in order");
    Require(Texts(data.DuplicateArray) == duplicates, "the pass moves the repeats aside, in order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string_view bytes = AsText(data, size);
    const Strings once = Split(bytes.substr(2), bytes[0]);
    // Mostly a few repeats; from 0xC0 on, as many as make 30,000 elements, in a mixed order that
    // still depends on the input only.
    constexpr size_t kMostElements = 30000;
    const auto control = static_cast<unsigned char>(bytes[1]);
    const size_t repeats =
        control < 0xC0 ? 1 + control % 8 : std::max<size_t>(1, kMostElements / once.size());
    Strings texts;
    for (size_t r = 0; r < repeats; ++r) {
        for (size_t i = 0; i < once.size(); ++i) {
            texts.push_back(once[(i * 7 + r) % once.size()]);
        }
    }
    Strings expected = texts;
    std::stable_sort(expected.begin(), expected.end());
    const SortRange whole{0, texts.size(), 0};

    TextArray single;
    Fill(single, texts);
    RadixSorter(single, nullptr, false).Sort(whole);
    Require(Texts(single) == expected, "one thread gives ordinal byte order");
    RadixSorter(single, nullptr, false).Sort(whole);
    Require(Texts(single) == expected, "sorting a sorted array changes nothing");

    RequireDeduplicated(expected, 1);

    if (control < 0xC0) {
        return 0;  // threads for the large inputs only: starting them costs more than a small sort
    }
    TextArray threaded;
    Fill(threaded, texts);
    SortOnThreads(threaded, whole, 3);
    Require(Texts(threaded) == expected, "several threads give the same order");
    Strings spanning;
    while (spanning.size() <= 2 * TextArray::kBlockSize) {
        spanning.insert(spanning.end(), expected.begin(), expected.end());
    }
    RequireDeduplicated(spanning, 3);
    return 0;
}
