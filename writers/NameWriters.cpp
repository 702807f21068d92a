// The name-list writers: one name per line.

#include "writers/NameWriters.h"

#include "core/Yield.h"
#include "writers/ElementTexts.h"

// Writes names one per line, from the block list, whose positions run from 1 to Count, or from the
// domain array, read from index 0; both writers yield once more before they close the file.
void ExportDomainsFromList(const WorkingData& data, const std::string& path) {
    OutputTextFile file = OpenForOutput(path);
    YieldToUi();
    const int32_t count = data.BlockList.Count();
    for (int32_t position = 1; position <= count; ++position) {
        file.WriteLine(data.BlockList.Item(position).Domaine);
    }
    YieldToUi();
    file.CloseFile();
}

void WriteDomainNameLines(OutputTextFile& file, const TextArray& domains) {
    domains.UBound();  // a cleared array fails here
    ForEachElementText(domains, [&](std::string_view name) { file.WriteLine(name); });
    YieldToUi();
    file.CloseFile();
}
