// The report in the program's folder, or in the account's own, opened in Notepad.

#include "system/ReportViewer.h"

#include "core/ReplacingFile.h"
#include "core/Yield.h"
#include "os/FileError.h"
#include "processing/Report.h"

namespace {

constexpr const char* kReportName = "Rapport.txt";

// The account may make no file in the folder, or may not replace the report there.
bool RefusedToTheAccount(const FileError& failure) {
    return dynamic_cast<const FolderRefusesFiles*>(&failure) != nullptr ||
           failure.Failure() == FileFailure::AccessDenied;
}

// Writes the report and returns where: the program's folder, or, where the account may not write
// there (a program installed in Program Files), its own folder.
std::string WriteReportWhereAllowed(const WorkingData& data, System& system) {
    const std::string path = system.GetAppFolder() + kReportName;
    try {
        WriteReport(path, data.ErrorArray, data.DuplicateArray);
        return path;
    } catch (const FileError& failure) {
        const std::string folder = RefusedToTheAccount(failure) ? system.GetUserDataFolder() : std::string();
        if (folder.empty()) {
            throw;
        }
        const std::string own = folder + kReportName;
        WriteReport(own, data.ErrorArray, data.DuplicateArray);
        return own;
    }
}

}  // namespace

void ShowReport(const WorkingData& data, System& system) {
    const std::string path = WriteReportWhereAllowed(data, system);
    // The path is one quoted argument, so a program folder with blanks opens the right file.
    if (!system.StartProgram({"notepad.exe", path}, WindowStyle::Normal)) {
        throw NotepadNotStarted();
    }
    YieldToUi();
}
