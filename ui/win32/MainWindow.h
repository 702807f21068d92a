#pragma once

// Form1: the two lists, the status line, the "Fichier" and "Fichier hosts" menus and the column
// of command buttons.
// It draws what the commands set and forwards every click to them; it decides nothing itself.
// The lists are virtual: they ask for the rows they show, so a million rows cost nothing.

#include <windows.h>
// Needs the types of windows.h first.
#include <commctrl.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/WorkingData.h"
#include "ui/ControlStates.h"
#include "ui/Desktop.h"
#include "ui/win32/FocusKeeper.h"
#include "ui/win32/GdiFont.h"
#include "ui/win32/Geometry.h"
#include "ui/win32/ListControl.h"
#include "ui/win32/Window.h"

class MainCommands;

class MainWindow : public Window {
public:
    explicit MainWindow(const WorkingData& data)
        : data_(data),
          blockList_(ListView::ListView1, data.BlockList),
          redirectList_(ListView::ListView2, data.RedirectList) {}

    // Makes the window and its controls, hidden; the start-up steps run before it first shows.
    bool Create();
    void AttachCommands(MainCommands& commands);
    void ShowFirstTime(int showCommand);

    void SetStatus(std::string_view text);
    std::string Status() const;
    void Enable(Control control);
    void SetInput(bool enabled);
    void SetVisible(bool visible);
    // The lock button's caption, and the check mark of the menu's lock item, which shows the
    // lock the same caption records.
    void SetLockCaption(std::string_view caption);
    std::string LockCaption() const;
    void RefreshLists();

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam);
    LRESULT OnNotify(const NMHDR& header);
    void OnActivate(WPARAM wParam);
    LRESULT DefaultButtonId() const;
    void OnDpiChanged(int dpi, const RECT& suggested);

    void CreateControls();
    void LayOut();
    void SetUpList(HWND list);
    HMENU CreateMenus();
    void FitStatusLabel();

    const WorkingData& data_;
    MainCommands* commands_ = nullptr;
    int dpi_ = 96;
    GdiFont font_;
    HMENU hostsMenu_ = nullptr;
    ControlStates states_;
    std::array<HWND, static_cast<size_t>(Control::VerrouillerHosts) + 1>
        buttons_{};  // the menu items have none
    std::vector<std::pair<HWND, Twips>>
        places_;  // the buttons and lists with their places, for a change of DPI
    HWND label_ = nullptr;
    Twips labelBox_{};
    ListControl blockList_;     // ListView1
    ListControl redirectList_;  // ListView2
    FocusKeeper focus_;         // the control that had the focus when the window was last left
};
