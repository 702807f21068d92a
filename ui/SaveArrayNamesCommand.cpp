// Command7: writes the names of the domain array, one a line.

#include <string>

#include "core/TextFile.h"
#include "ui/SaveFlow.h"
#include "writers/NameWriters.h"

// A line that cannot be written fails the whole save, which then leaves the file as it was.
void MainCommands::SaveArrayNames() {
    Save({.guard = true}, [this](const std::string& target) {
        OutputTextFile file = OpenForOutput(target);
        WriteDomainNameLines(file, data_.DomainArray);
    });
}
