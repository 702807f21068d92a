// The duplicates and errors report, "Rapport.txt".

#include "processing/Report.h"

#include "core/TextFile.h"
#include "core/Yield.h"

namespace {

const char* const kHyphens = "---------------------------------";

// An array that is not allocated is left before its upper bound is asked for, so its section of
// the report keeps its heading with no entries.
void WriteNonEmpty(OutputTextFile& file, const TextArray& array) {
    if (!array.IsAllocated()) {
        return;
    }
    const int32_t upper = array.UBound();
    for (int32_t index = 0; index <= upper; ++index) {
        const std::string_view element = array.Get(index);
        if (!element.empty()) {
            file.WriteLine(element);
        }
        // Outside the test, so that a long run of empty elements still yields.
        YieldToUi();
    }
}

}  // namespace

void WriteReport(const std::string& path, const TextArray& errors, const TextArray& duplicates) {
    OutputTextFile file = OpenForOutput(path);
    file.WriteLine("Liste des erreurs: \r\n\r\n");
    YieldToUi();
    WriteNonEmpty(file, errors);
    YieldToUi();
    file.WriteLine(kHyphens);
    // The std::string makes the + possible: a character pointer and a literal cannot be added.
    file.WriteLine(std::string(kHyphens) + "\r\n\r\n");
    file.WriteLine("Liste des doublons: \r\n");
    WriteNonEmpty(file, duplicates);
    YieldToUi();
    file.CloseFile();
}
