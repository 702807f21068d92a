// The main window: start-up, the dispatch of clicks, the close request and the pause.

#include "ui/MainCommands.h"

#include "core/Yield.h"
#include "ui/InterruptedReplace.h"
#include "ui/LockCommand.h"
#include "ui/LockMenuCommand.h"
#include "ui/ReplaceHostsCommand.h"
#include "ui/ReplaceHostsFromListsCommand.h"
#include "ui/RestoreBackupCommand.h"
#include "ui/Texts.h"

// An interrupted replace is settled before the probe, which would read a torn or empty hosts file
// as locked.
void MainCommands::Startup() {
    data_.HostsPath = HostsPathFor(system_.GetSystemDir());
    SettleInterruptedReplace(system_, desktop_);
    RefreshLockCaption(system_, desktop_, data_.HostsPath);
    YieldToUi();
    data_.DuplicateArray.Redim(0);
    data_.DomainArray.Redim(0);
    data_.ErrorArray.Redim(0);
    desktop_.SetStatusText(texts::NothingLoaded);
}

void MainCommands::Click(Control control) {
    RunAlone([&] { Run(control); });
}

void MainCommands::Run(Control control) {
    switch (control) {
        case Control::Ouvrir:
            return OpenHostsFile();
        case Control::ChargerDom:
            return LoadDomainNames();
        case Control::Command6:
            return LoadDomainArrayFile();
        case Control::Command2:
            return Sort();
        case Control::Command8:
            return ShowReport();
        case Control::Command5:
            return RunLockCommand(data_, system_, desktop_);
        case Control::Command4:
            return ReplaceHostsFile(data_, system_, desktop_);
        case Control::SaveAs:
            return SaveListsAsHosts();
        case Control::ExportDom:
            return ExportListNames();
        case Control::Command3:
            return SaveArrayAsHosts();
        case Control::Command7:
            return SaveArrayNames();
        case Control::RemplacerHosts:
            return ReplaceHostsFromLists(data_, system_, desktop_);
        case Control::OuvrirHosts:
            return OpenSystemHostsFile();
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
    Shutdown();
}

void MainCommands::Shutdown() {
    closeRequested_ = false;
    desktop_.SetMainVisible(false);
    YieldToUi();
    data_.BlockList.Clear();
    desktop_.ListsChanged();
    YieldToUi();
    data_.RedirectList.Clear();
    desktop_.ListsChanged();
    YieldToUi();
    desktop_.EndProgram();
}

// 100 times: yield, sleep 10 ms, yield. At least a second, during which windows keep painting.
void MainCommands::Pause() {
    for (int i = 0; i < 100; ++i) {
        YieldToUi();
        system_.Sleep(10);
        YieldToUi();
    }
}
