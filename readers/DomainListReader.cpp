// The domain-list reader: a plain list of names into the block list.

#include "readers/DomainListReader.h"

#include <optional>

#include "core/TextFile.h"
#include "core/Yield.h"
#include "readers/DomainListRules.h"
#include "readers/PendingAdds.h"

void ReadDomainList(WorkingData& data, const std::string& path) {
    data.ProgressCount = 0;
    InputTextFile file = OpenForInput(path);
    YieldToUi();
    ReadIntoLists(data, EntryList::Stored::AsGiven, [&](PendingAdds& adds) {
        const auto handle = [&](std::string_view field) {
            if (const std::optional<DomainListEntry> entry = ReadDomainListField(field)) {
                adds.Push(data.BlockList, entry->name, entry->comment, "127.0.0.1");
            }
        };
        if (file.AtEndOfFile()) {
            handle(std::string_view());  // an empty file reads as one empty line, counted
            return;
        }
        ReadFieldsIntoAdds(file, adds, SIZE_MAX, handle);
    });
    file.CloseFile();
}
