// Form1, the main window, drawn with Win32; every click goes to MainCommands.

#include "ui/win32/MainWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <span>

#include "ui/ControlIds.h"
#include "ui/MainCommands.h"
#include "ui/MainWindowLayout.h"
#include "ui/Texts.h"
#include "ui/win32/Geometry.h"
#include "ui/win32/MessagePump.h"

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

}  // namespace

bool MainWindow::Create() {
    RegisterClassOnce(window_classes::Form1, LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)));
    dpi_ = DpiOf(nullptr);
    const RECT size = OuterBounds(MainClientWidth, MainClientHeight, kStyle, kExStyle, true, dpi_);
    // The system's default position for a new window.
    if (!Window::Create(window_classes::Form1, kExStyle, texts::AppTitle, kStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, size.right, size.bottom, nullptr, CreateMenus())) {
        return false;
    }
    // The window's own DPI may differ from the screen's; the size follows it.
    const int dpi = DpiOf(Handle());
    if (dpi != dpi_) {
        dpi_ = dpi;
        const RECT outer = OuterBounds(MainClientWidth, MainClientHeight, kStyle, kExStyle, true, dpi_);
        SetWindowPos(Handle(), nullptr, 0, 0, outer.right, outer.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CreateControls();
    message_pump::AddDialogWindow(Handle());
    return true;
}

// "Fichier", then "Fichier hosts"; neither has shortcut letters: F10 and the arrows reach them.
HMENU MainWindow::CreateMenus() {
    HMENU bar = CreateMenu();
    const auto add = [&](const char* caption, std::span<const MenuItem> items) {
        HMENU menu = CreatePopupMenu();
        for (const MenuItem& item : items) {
            AppendMenuA(menu, MF_STRING | (states_.Enabled(item.control) ? 0 : MF_GRAYED),
                        static_cast<UINT_PTR>(item.id), item.caption);
        }
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), caption);
        return menu;
    };
    add(FileMenuCaption, FileMenuItems());
    hostsMenu_ = add(HostsMenuCaption, HostsMenuItems());
    return bar;
}

// In the order of the table, which is the keyboard focus (Tab) order.
void MainWindow::CreateControls() {
    font_ = DialogFont(dpi_);
    for (const ChildControl& control : MainWindowControls()) {
        HWND child = CreateChild(Handle(), control, dpi_);
        if (control.id == ids::Label1) {
            label_ = child;  // placed by its text, not by its box
            labelBox_ = control.box;
            continue;
        }
        places_.emplace_back(child, control.box);
        if (const std::optional<Control> button = ControlOfId(control.id)) {
            buttons_[static_cast<size_t>(*button)] = child;
        } else {
            SetUpList(child);
            (control.id == ids::ListView1 ? blockList_ : redirectList_).Attach(child);
        }
    }
    ApplyFont(Handle(), font_.Get());
    FitStatusLabel();
}

void MainWindow::SetUpList(HWND list) {
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    int index = 0;
    for (const ListColumn& heading : ListColumns()) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = LVCFMT_LEFT;
        column.cx = ToPixels(heading.width, dpi_);
        column.pszText = const_cast<char*>(heading.heading);
        SendMessageA(list, LVM_INSERTCOLUMNA, index++, reinterpret_cast<LPARAM>(&column));
    }
}

// Places, sizes, fonts and column widths at the current DPI.
void MainWindow::LayOut() {
    font_ = DialogFont(dpi_);
    for (const auto& [control, box] : places_) {
        const RECT r = ToPixels(box, dpi_);
        SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (HWND list : {blockList_.Handle(), redirectList_.Handle()}) {
        int column = 0;
        for (const ListColumn& heading : ListColumns()) {
            SendMessageA(list, LVM_SETCOLUMNWIDTH, column++, ToPixels(heading.width, dpi_));
        }
    }
    ApplyFont(Handle(), font_.Get());
    FitStatusLabel();
}

// The window moved to a monitor of another DPI (or the user changed the scale): everything is
// drawn again at the new DPI, in the place the system suggests.
void MainWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut();
}

void MainWindow::ShowFirstTime(int showCommand) {
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
    SetFocus(buttons_[static_cast<size_t>(Control::Command1)]);
}

// A status text is copied on the stack, as every one fits: "Trier" shows its count once the arrays
// have changed, where nothing may take memory.
void MainWindow::SetStatus(std::string_view text) {
    std::array<char, 512> copy{};
    if (text.size() < copy.size()) {
        std::copy(text.begin(), text.end(), copy.begin());
        SetWindowTextA(label_, copy.data());
    } else {
        SetWindowTextA(label_, std::string(text).c_str());
    }
    FitStatusLabel();
}

std::string MainWindow::Status() const {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(label_)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(label_, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The status label sizes itself to its text; its left edge stays where it is.
void MainWindow::FitStatusLabel() {
    char text[512] = {};
    GetWindowTextA(label_, text, sizeof text);
    HDC dc = GetDC(label_);
    HGDIOBJ old = SelectObject(dc, font_.Get());
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
    SelectObject(dc, old);
    ReleaseDC(label_, dc);
    const RECT box = ToPixels(labelBox_, dpi_);
    SetWindowPos(label_, nullptr, box.left, box.top, extent.cx + 2, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label_, nullptr, TRUE);
}

// The states are kept in ControlStates, which decides which commands are clicks, and drawn here.
void MainWindow::Enable(Control control) {
    states_.Enable(control);
    if (HWND button = buttons_[static_cast<size_t>(control)]) {
        EnableWindow(button, TRUE);
        return;
    }
    // By command, the bar finds the item in whichever menu holds it.
    EnableMenuItem(GetMenu(Handle()), static_cast<UINT>(IdOf(control)), MF_BYCOMMAND | MF_ENABLED);
    DrawMenuBar(Handle());
}

void MainWindow::SetInput(bool enabled) { EnableWindow(Handle(), enabled ? TRUE : FALSE); }

void MainWindow::SetVisible(bool visible) { ShowWindow(Handle(), visible ? SW_SHOW : SW_HIDE); }

void MainWindow::SetLockCaption(std::string_view caption) {
    SetWindowTextA(buttons_[static_cast<size_t>(Control::Command5)], std::string(caption).c_str());
    CheckMenuItem(hostsMenu_, static_cast<UINT>(ids::VerrouillerHosts),
                  MF_BYCOMMAND | (caption == texts::Unlock ? MF_CHECKED : MF_UNCHECKED));
}

std::string MainWindow::LockCaption() const {
    char text[256] = {};
    GetWindowTextA(buttons_[static_cast<size_t>(Control::Command5)], text, sizeof text);
    return text;
}

void MainWindow::RefreshLists() {
    blockList_.ShowCount();
    redirectList_.ShowCount();
}

void MainWindow::AttachCommands(MainCommands& commands) {
    commands_ = &commands;
    blockList_.AttachCommands(commands);
    redirectList_.AttachCommands(commands);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(wParam);
            return 0;
        case WM_NOTIFY:
            return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_INITMENUPOPUP:
            if (reinterpret_cast<HMENU>(wParam) == hostsMenu_ && commands_ != nullptr) {
                commands_->HostsMenuOpens();
            }
            return 0;
        case WM_ACTIVATE:
            OnActivate(wParam);
            return 0;
        case DM_GETDEFID:
            return DefaultButtonId();
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            if (commands_ != nullptr) {
                commands_->RequestClose();
            }
            return 0;
        case WM_DESTROY:
            message_pump::RemoveDialogWindow(Handle());
            return 0;
        default:
            return Default(message, wParam, lParam);
    }
}

void MainWindow::OnCommand(WPARAM wParam) {
    if (commands_ == nullptr) {
        return;
    }
    if (const std::optional<Control> click = states_.ClickFor(LOWORD(wParam), HIWORD(wParam) == BN_CLICKED)) {
        commands_->Click(*click);
    }
}

// A click on a column header does nothing: the rows keep their order.
LRESULT MainWindow::OnNotify(const NMHDR& header) {
    ListControl& list = header.idFrom == static_cast<UINT_PTR>(ids::ListView1) ? blockList_ : redirectList_;
    if (header.hwndFrom == list.Handle()) {
        return list.OnNotify(header).value_or(0);
    }
    return 0;
}

// Return presses the window's default button, which the dialog manager asks the window for: here
// the focused button, however the focus came to it. Tab alone makes the button it reaches the
// default one; a click, or the focus coming back after a dialog or a message box, does not, and
// Return would press nothing.
LRESULT MainWindow::DefaultButtonId() const {
    HWND focus = GetFocus();
    if (focus == nullptr || std::find(buttons_.begin(), buttons_.end(), focus) == buttons_.end()) {
        return 0;
    }
    return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
}

// Keyboard navigation needs the focus back on the control that had it when the window was left.
void MainWindow::OnActivate(WPARAM wParam) { focus_.OnActivate(Handle(), wParam); }
