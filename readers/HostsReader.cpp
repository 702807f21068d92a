// The hosts reader: hosts-format lines into the block and redirect lists.

#include "readers/HostsReader.h"

#include "core/Text.h"
#include "core/TextFile.h"
#include "core/Yield.h"
#include "readers/CommentSplit.h"
#include "readers/PendingAdds.h"

bool HasLetter(std::string_view text) {
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            return true;
        }
    }
    return false;
}

bool HasLetterAnyCase(std::string_view text) {
    for (const char c : text) {
        if (IsAsciiLetterAnyCase(c)) {
            return true;
        }
    }
    return false;
}

namespace {

// The line as read, blanks trimmed but not yet lower-cased: the tests below give what they would
// give on its lower-case form, and the adds lower-case the name and the comment they keep.
void HandleLine(WorkingData& data, PendingAdds& adds, std::string_view line) {
    if (!line.empty() && line[0] == '#') {
        return;
    }
    size_t separator = line.find('\t');
    if (separator == std::string_view::npos) {
        separator = line.find(' ');
        if (separator == std::string_view::npos) {
            return;
        }
    }
    const std::string_view address = TrimBlanks(line.substr(0, separator));
    YieldToUi();
    if (HasLetterAnyCase(address) || address.size() < 7 || address.size() > 15) {
        return;
    }
    std::string_view name = TrimBlanks(line.substr(address.size() + 1));
    if (!HasLetterAnyCase(name)) {
        return;
    }
    StripLeadingWwwAnyCase(name);
    EntryList& target = (address == "127.0.0.1" || address == "0.0.0.0") ? data.BlockList : data.RedirectList;
    const NameAndComment split = SplitComment(name);
    adds.Push(target, TrimBlanks(split.name), KeptComment(split.description), address);
}

}  // namespace

void ReadHostsFile(WorkingData& data, const std::string& path) {
    data.ProgressCount = 0;
    InputTextFile file = OpenForInput(path);
    // Only the first read of an empty file can fail; the line is then empty.
    std::string_view field;
    ReadIntoLists(data, PendingAdds::Case::Lower, [&](PendingAdds& adds) {
        do {
            if (!file.ReadField(field)) {
                field = {};
            }
            HandleLine(data, adds, TrimBlanks(field));
        } while (!file.AtEndOfFile());
    });
    file.CloseFile();
}
