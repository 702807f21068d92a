// The main window's commands: the dispatch and the guard.

#include "ui/MainCommands.h"

#include "ui/CloseCommand.h"
#include "ui/DeleteRowsCommand.h"
#include "ui/DomainArrayLoadCommand.h"
#include "ui/ExportListNamesCommand.h"
#include "ui/LoadDomainNamesCommand.h"
#include "ui/LockCommand.h"
#include "ui/LockMenuCommand.h"
#include "ui/OpenHostsFileCommand.h"
#include "ui/OpenSystemHostsCommand.h"
#include "ui/RenameRowCommand.h"
#include "ui/ReplaceHostsCommand.h"
#include "ui/ReplaceHostsFromListsCommand.h"
#include "ui/ReportCommand.h"
#include "ui/RestoreBackupCommand.h"
#include "ui/SaveArrayAsHostsCommand.h"
#include "ui/SaveArrayNamesCommand.h"
#include "ui/SaveListsAsHostsCommand.h"
#include "ui/SortCommand.h"
#include "ui/StartupCommand.h"
#include "ui/TypeInListCommand.h"

void MainCommands::Startup() { RunStartup(data_, system_, desktop_); }

void MainCommands::Click(Control control) {
    RunAlone([&] { Run(control); });
}

void MainCommands::Run(Control control) {
    switch (control) {
        case Control::Ouvrir:
            return OpenHostsFile(data_, system_, desktop_);
        case Control::ChargerDom:
            return LoadDomainNames(data_, system_, desktop_);
        case Control::Command6:
            return LoadDomainArrayFile(data_, system_, desktop_);
        case Control::Command2:
            return SortDomainArray(data_, desktop_);
        case Control::Command8:
            return ShowDuplicatesAndErrors(data_, system_, desktop_);
        case Control::Command5:
            return RunLockCommand(data_, system_, desktop_);
        case Control::Command4:
            return ReplaceHostsFile(data_, system_, desktop_);
        case Control::SaveAs:
            return SaveListsAsHosts(data_, system_, desktop_);
        case Control::ExportDom:
            return ExportListNames(data_, system_, desktop_);
        case Control::Command3:
            return SaveArrayAsHosts(data_, system_, desktop_);
        case Control::Command7:
            return SaveArrayNames(data_, system_, desktop_);
        case Control::RemplacerHosts:
            return ReplaceHostsFromLists(data_, system_, desktop_);
        case Control::OuvrirHosts:
            return OpenSystemHostsFile(data_, system_, desktop_);
        case Control::RestaurerHosts:
            return RestoreHostsBackup(data_, system_, desktop_);
        case Control::VerrouillerHosts:
            return RunLockMenuCommand(data_, system_, desktop_);
        case Control::Command1:
        case Control::Command9:
            return;  // these buttons have no action
    }
}

void MainCommands::HostsMenuOpens() {
    RunAlone([&] { RefreshLockCaption(system_, desktop_, data_.HostsPath); });
}

void MainCommands::RequestClose() {
    if (busy_) {
        closeRequested_ = true;
        return;
    }
    Close();
}

void MainCommands::Close() {
    closeRequested_ = false;
    CloseProgram(data_, desktop_);
}

int32_t MainCommands::TypeInList(ListView list, char16_t unit, uint32_t now, uint32_t interval,
                                 int32_t focused) {
    if (busy_) {
        return 0;
    }
    return ::TypeInList(ListOf(list), typeAhead_[static_cast<size_t>(list)], unit, now, interval, focused);
}

int32_t MainCommands::FindInList(ListView list, std::string_view text, int32_t from, bool wrap,
                                 EntryList::Match match) {
    return busy_ ? 0 : ListOf(list).FindName(text, from, wrap, match);
}

bool MainCommands::RemoveRows(ListView list, std::span<const RowRange> selected) {
    bool removed = false;
    RunAlone([&] { removed = DeleteRows(data_, ListOf(list), selected, desktop_); });
    return removed;
}

bool MainCommands::RenameRow(ListView list, int32_t position, std::string_view text) {
    bool renamed = false;
    RunAlone([&] { renamed = ::RenameRow(ListOf(list), position, text, desktop_); });
    return renamed;
}
