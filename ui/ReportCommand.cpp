// Command8, "Voir les doublons et les erreurs": the report in Notepad, or the failure message.

#include "ui/ReportCommand.h"

#include <exception>
#include <new>

#include "system/ReportViewer.h"
#include "ui/OutOfMemory.h"
#include "ui/SaveFailure.h"
#include "ui/Texts.h"

void ShowDuplicatesAndErrors(const WorkingData& data, System& system, Desktop& desktop) {
    try {
        ShowReport(data, system);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(desktop);
    } catch (const NotepadNotStarted&) {
        desktop.ShowMessage(texts::NotepadMissing, texts::AppTitle, Buttons::Ok, Icon::Critical);
    } catch (const std::exception& error) {
        ShowSaveFailure(desktop, error);
    }
}
