// Command7: writes the names of the domain array, one a line.

#include "ui/SaveArrayNamesCommand.h"

#include <string>

#include "core/TextFile.h"
#include "ui/SaveFlow.h"
#include "writers/NameWriters.h"

// A line that cannot be written fails the whole save, which then leaves the file as it was.
void SaveArrayNames(WorkingData& data, System& system, Desktop& desktop) {
    RunSave(data, system, desktop, {.guard = true}, [&](const std::string& target) {
        OutputTextFile file = OpenForOutput(target);
        WriteDomainNameLines(file, data.DomainArray);
    });
}
