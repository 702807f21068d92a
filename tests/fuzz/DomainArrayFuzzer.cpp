// The domain-array loader, then the sort and the duplicate pass as the sort command runs them,
// over any bytes: no crash, clean lower-case names, and a sorted array without neighbours that
// share a name key.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Text.h"
#include "core/TextFile.h"
#include "core/WorkingData.h"
#include "os/FileError.h"
#include "processing/Deduplicate.h"
#include "processing/QuickSortDomains.h"
#include "readers/DomainArrayLoader.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/ListDump.h"

namespace {

using Strings = std::vector<std::string>;

// An array loaded from index 0 holds what was stored, or its one empty starting text.
Strings AsLoaded(Strings stored) { return stored.empty() ? Strings{""} : stored; }

bool HasBlankAtAnEnd(std::string_view text) {
    return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

bool HasCapital(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The fields one by one through the loader's own classification: the load loop and its index
// bookkeeping must come to the same arrays. A field the short way takes is one the classification
// stores, as the short way's name in lower case. A field of several names is words without a
// blank, none of them several names again, each giving what it gives as a field of its own.
void ClassifyEachField(const std::string& path, Strings& names, Strings& errors) {
    InputTextFile file = OpenForInput(path);
    std::string field;
    DomainFieldTexts texts;
    while (!file.AtEndOfFile() && file.ReadField(field)) {
        const std::string_view usual = UsualHostsName(TrimBlanks(field));
        bool first = true;
        bool several = false;
        ClassifyEachName(field, texts, [&](const DomainField& classified, std::string_view kept) {
            const FieldOutcome outcome = classified.outcome;
            if (first) {
                Require(usual.empty() || (outcome == FieldOutcome::Stored && kept == LowerAscii(usual)),
                        "the usual hosts line's short way stores what the classification stores");
                several = outcome == FieldOutcome::Several;
                Require(!several || (!kept.empty() && kept.find('#') == std::string_view::npos),
                        "a field of several names holds words and no \"#\"");
            } else {
                Require(outcome != FieldOutcome::Several, "a word is never several names");
            }
            first = false;
            if (outcome == FieldOutcome::Stored) {
                names.emplace_back(kept);
            } else if (outcome == FieldOutcome::Rejected) {
                errors.emplace_back(kept);
                Require(!several || kept.find(' ') == std::string_view::npos,
                        "a rejected word of a field of several names holds no blank");
            }
        });
    }
}

std::string_view KeyOf(std::string_view text) { return text.substr(0, text.find(" #[")); }

// The sort command's pass over a sorted array: an element goes aside when its key equals that of
// the element kept last; the key before the first is the empty text.
void SplitDuplicates(const Strings& sorted, Strings& kept, Strings& duplicates) {
    std::string_view previous;
    for (const std::string& text : sorted) {
        if (KeyOf(text) != previous) {
            kept.push_back(text);
            previous = KeyOf(text);
        } else {
            duplicates.push_back(text);
        }
    }
}

void CheckSortAndDeduplicate(WorkingData& data) {
    Strings sorted = Texts(data.DomainArray);
    std::sort(sorted.begin(), sorted.end());  // std::string orders bytes as unsigned, as the program does
    QuickSortDomains(data, 0, data.DomainArray.UBound());
    Require(Texts(data.DomainArray) == sorted, "the sort puts the array in ordinal byte order");

    Strings kept;
    Strings duplicates{""};
    SplitDuplicates(sorted, kept, duplicates);
    const int32_t count = RemoveDuplicateDomains(data);
    Require(count == static_cast<int32_t>(kept.size()), "the pass counts the names it keeps");
    Require(Texts(data.DomainArray) == AsLoaded(kept), "the pass keeps the first of each name key");
    Require(Texts(data.DuplicateArray) == duplicates, "the others go to the duplicates, in sorted order");
    const Strings after = Texts(data.DomainArray);
    for (size_t i = 1; i < after.size(); ++i) {
        Require(after[i - 1] < after[i] && KeyOf(after[i - 1]) != KeyOf(after[i]),
                "the kept names are in order and no two neighbours share a name key");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = AsText(data, size);
    const std::string path = ScratchFolder::Instance().Write("domains.txt", bytes);
    WorkingData run;
    // A byte order mark alone (UTF-8, or UTF-16 in either order) leaves nothing to read.
    const bool nothingToRead =
        bytes.empty() || bytes == "\xEF\xBB\xBF" || bytes == "\xFF\xFE" || bytes == "\xFE\xFF";
    try {
        LoadDomainArray(path, run.DomainArray, run.ErrorArray, 0, 0);
    } catch (const FileError&) {
        Require(nothingToRead, "only a file with nothing to read fails the load");
        Require(Texts(run.DomainArray) == Strings{""} && Texts(run.ErrorArray) == Strings{""},
                "a load that fails at its first read stores nothing");
        return 0;
    }
    Require(!nothingToRead, "a file with nothing to read fails the load");
    WorkingData batched;
    LoadDomainArray(path, batched.DomainArray, batched.ErrorArray, 0, 0, BatchingFor(size));
    Require(Texts(batched.DomainArray) == Texts(run.DomainArray) &&
                Texts(batched.ErrorArray) == Texts(run.ErrorArray),
            "batches of a few fields on worker threads give the arrays of one field at a time");

    Strings names;
    Strings errors;
    ClassifyEachField(path, names, errors);
    Require(Texts(run.DomainArray) == AsLoaded(names), "the names are those of the stored fields, in order");
    Require(Texts(run.ErrorArray) == AsLoaded(errors), "the errors are the rejected fields, in order");
    for (const std::string& name : names) {
        Require(!HasCapital(name) && !HasBlankAtAnEnd(name),
                "a stored name is lower case without blanks at its ends");
    }
    for (const std::string& error : errors) {
        Require(!HasBlankAtAnEnd(error), "a rejected field is recorded without blanks at its ends");
    }
    CheckSortAndDeduplicate(run);
    return 0;
}
