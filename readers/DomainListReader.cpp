// The domain-list reader: a plain list of names into the block list.

#include "readers/DomainListReader.h"

#include "core/Text.h"
#include "core/TextFile.h"
#include "core/Yield.h"
#include "readers/CommentSplit.h"
#include "readers/PendingAdds.h"

void ReadDomainList(WorkingData& data, const std::string& path) {
    data.ProgressCount = 0;
    InputTextFile file = OpenForInput(path);
    YieldToUi();
    std::string_view field;  // keeps its text when a read delivers nothing
    ReadIntoLists(data, PendingAdds::Case::AsRead, [&](PendingAdds& adds) {
        do {
            file.ReadField(field);
            std::string_view name = TrimBlanks(field);
            if (field.empty() || field[0] != '#') {
                StripLeadingWww(name);
                const NameAndComment split = SplitComment(name);
                adds.Push(data.BlockList, TrimBlanks(split.name), KeptComment(split.description),
                          "127.0.0.1");
            }
        } while (!file.AtEndOfFile());
    });
    file.CloseFile();
}
