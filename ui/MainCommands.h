#pragma once

// The command logic of the main window: what each click does, in which order, with which
// messages and enabled states. The windows only forward clicks here and draw what it sets.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

class MainCommands {
public:
    MainCommands(WorkingData& data, System& system, Desktop& desktop)
        : data_(data), system_(system), desktop_(desktop) {}

    // The window's load step, before it first shows; it also settles an interrupted replace of the
    // hosts file (InterruptedReplace).
    void Startup();

    // A click on a button or menu item. A click that arrives while another command runs (from one
    // of its yields) is ignored: no command ever starts in the middle of another.
    void Click(Control control);

    // The close request. It is never refused; while a command runs it waits for that command to
    // end, so that no file is left half-written.
    void RequestClose();

    bool Busy() const { return busy_; }

private:
    void Run(Control control);
    void Shutdown();

    // Load commands.
    void OpenHostsFile();        // Ouvrir
    void LoadDomainNames();      // ChargerDom
    void LoadDomainArrayFile();  // Command6
    using MenuReader = void (*)(WorkingData& data, const std::string& path);
    void LoadFromMenu(MenuReader reader, bool pauseBeforeClosing);
    void MenuLoadEndSteps();

    void Sort();        // Command2
    void ShowReport();  // Command8

    // Save commands.
    void SaveListsAsHosts();  // SaveAs
    void ExportListNames();   // ExportDom
    void SaveArrayAsHosts();  // Command3
    void SaveArrayNames();    // Command7
    struct SaveSteps {
        bool guard = false;       // "nothing loaded" stops the command
        bool options = false;     // the options dialog comes first
        bool yieldFirst = false;  // one yield before the save dialog
    };
    template <typename Write>
    void Save(SaveSteps steps, Write write);
    bool GuardLoaded(const char* message);
    bool AskOptions();
    std::string ChooseTarget();

    void Pause();

    WorkingData& data_;
    System& system_;
    Desktop& desktop_;
    bool busy_ = false;
    bool closeRequested_ = false;
};
