#include "writers/NameWriters.h"

#include "core/Yield.h"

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
    const int32_t upper = domains.UBound();
    for (int32_t index = 0; index <= upper; ++index) {
        file.WriteLine(domains.Get(index));
    }
    YieldToUi();
    file.CloseFile();
}
