// Command8, "Voir les doublons et les erreurs": the report in Notepad, or the failure message.

#include <exception>
#include <new>

#include "system/ReportViewer.h"
#include "ui/MainCommands.h"
#include "ui/OutOfMemory.h"
#include "ui/SaveFailure.h"
#include "ui/Texts.h"

void MainCommands::ShowReport() {
    try {
        ::ShowReport(data_, system_);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(desktop_);
    } catch (const NotepadNotStarted&) {
        desktop_.ShowMessage(texts::NotepadMissing, texts::AppTitle, Buttons::Ok, Icon::Critical);
    } catch (const std::exception& error) {
        ShowSaveFailure(desktop_, error);
    }
}
