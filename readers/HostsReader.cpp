// The hosts reader: hosts-format lines into the block and redirect lists, one line at a time and,
// past the first lines of a large file, in batches.

#include "readers/HostsReader.h"

#include <optional>

#include "core/TextFile.h"
#include "core/Yield.h"
#include "readers/HostsBatches.h"
#include "readers/HostsLineRules.h"
#include "readers/PendingAdds.h"

namespace {

void HandleLine(WorkingData& data, PendingAdds& adds, std::string_view field) {
    const HostsLine line = ReadHostsLine(field);
    if (line.addressCut) {
        YieldToUi();
    }
    if (const std::optional<HostsLineEntry>& entry = line.entry) {
        ForEachHostsEntry(data, *entry,
                          [&](EntryList& list, std::string_view name, std::string_view comment,
                              std::string_view address) { adds.Push(list, name, comment, address); });
    }
}

}  // namespace

void ReadHostsFile(WorkingData& data, const std::string& path) { ReadHostsFile(data, path, LoadBatching{}); }

void ReadHostsFile(WorkingData& data, const std::string& path, const LoadBatching& batching) {
    data.ProgressCount = 0;
    InputTextFile file = OpenForInput(path);
    ReadIntoLists(data, kHostsEntriesStored, [&](PendingAdds& adds) {
        const auto handle = [&](std::string_view field) { HandleLine(data, adds, field); };
        if (file.AtEndOfFile()) {
            return;  // an empty file: its one empty line adds nothing
        }
        ReadFieldsIntoAdds(file, adds, batching.plainFields, handle);
        if (file.AtEndOfFile()) {
            return;
        }
        // Deciding a line takes less than adding it: two classifiers keep up.
        if (const std::optional<unsigned> threads = BatchThreads(batching, 2)) {
            ReadHostsBatches(data, file, batching, *threads);
            return;
        }
        ReadFieldsIntoAdds(file, adds, SIZE_MAX, handle);
    });
    file.CloseFile();
}
