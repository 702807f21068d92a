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

namespace {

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
    if (HasLetter(address) || address.size() < 7 || address.size() > 15) {
        return;
    }
    std::string_view name = TrimBlanks(line.substr(address.size() + 1));
    if (!HasLetter(name)) {
        return;
    }
    StripLeadingWww(name);
    EntryList& target = (address == "127.0.0.1" || address == "0.0.0.0") ? data.BlockList : data.RedirectList;
    const NameAndComment split = SplitComment(name);
    adds.Push(target, TrimBlanks(split.name), KeptComment(split.description), address);
}

}  // namespace

void ReadHostsFile(WorkingData& data, const std::string& path) {
    data.ProgressCount = 0;
    InputTextFile file = OpenForInput(path);
    // The line keeps its text when a read delivers nothing (only the first read of an empty file
    // can fail, and the line is then still empty).
    std::string line;
    std::string_view field;
    ReadIntoLists(data, [&](PendingAdds& adds) {
        do {
            if (file.ReadField(field)) {
                line.assign(TrimBlanks(field));
                LowerAsciiInPlace(line);
            }
            HandleLine(data, adds, line);
        } while (!file.AtEndOfFile());
    });
    file.CloseFile();
}
