// The report in the program's folder, opened in Notepad.

#include "system/ReportViewer.h"

#include "core/Yield.h"
#include "processing/Report.h"

void ShowReport(const WorkingData& data, System& system) {
    const std::string path = system.GetAppFolder() + "Rapport.txt";
    WriteReport(path, data.ErrorArray, data.DuplicateArray);
    // The path is one quoted argument, so a program folder with blanks opens the right file.
    if (!system.StartProgram({"notepad.exe", path}, WindowStyle::Normal)) {
        throw NotepadNotStarted();
    }
    YieldToUi();
}
