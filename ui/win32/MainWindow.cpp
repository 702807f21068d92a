#include "ui/win32/MainWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "ui/ControlIds.h"
#include "ui/MainCommands.h"
#include "ui/Texts.h"
#include "ui/win32/Geometry.h"
#include "ui/win32/MessagePump.h"

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;
constexpr int kClientWidth = 8175;
constexpr int kClientHeight = 6450;

struct ButtonSpec {
    int number;
    const char* caption;
    Twips box;
    bool enabled;
};

// In the order of the keyboard focus (Tab) order, which is the order of creation. All stand at
// left 8280, beyond the right edge of the client area: never seen, reached from the keyboard.
constexpr ButtonSpec kButtonsBeforeLabel[] = {
    {1, "Charger un fichier ", {8280, 360, 1815, 375}, true},
    {2, "Trier", {8280, 960, 1815, 495}, false},
};
constexpr ButtonSpec kButtonsAfterLabel[] = {
    {3, "Enregistrer sous...", {8280, 2760, 1815, 495}, false},
    {4, "Remplacer le fichier hosts", {8280, 3360, 1815, 495}, false},
    {5, texts::Lock, {8280, 3960, 1815, 495}, true},
    {7, "Enregistrer uniquement les noms de domaines", {8280, 2160, 1815, 495}, false},
    {8, "Voir les doublons et les erreurs", {8280, 1560, 1815, 495}, false},
    {6, "Charger un fichier(nom de domaines seulement)", {8280, 4560, 1815, 495}, true},
};
constexpr ButtonSpec kLastButton = {9, "Command9", {8280, 5520, 1215, 495}, true};

constexpr Twips kList1 = {120, 120, 7935, 3615};
constexpr Twips kList2 = {120, 3960, 7935, 2055};
constexpr Twips kLabel = {3600, 6120, 0, 315};

struct ColumnSpec {
    const char* heading;
    int width;
};
constexpr ColumnSpec kColumns[] = {{"Domaine", 3000}, {"Description", 3040}, {"Redirection", 1840}};

Control ButtonControl(int number) {
    return static_cast<Control>(static_cast<int>(Control::Command1) + number - 1);
}

}  // namespace

bool MainWindow::Create() {
    RegisterClassOnce(window_classes::Form1, LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)));
    dpi_ = DpiOf(nullptr);
    const RECT size = OuterBounds(kClientWidth, kClientHeight, kStyle, kExStyle, true, dpi_);
    // The system's default position for a new window.
    if (!Window::Create(window_classes::Form1, kExStyle, texts::AppTitle, kStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, size.right, size.bottom, nullptr, CreateFileMenu())) {
        return false;
    }
    // The window's own DPI may differ from the screen's; the size follows it.
    const int dpi = DpiOf(Handle());
    if (dpi != dpi_) {
        dpi_ = dpi;
        const RECT outer = OuterBounds(kClientWidth, kClientHeight, kStyle, kExStyle, true, dpi_);
        SetWindowPos(Handle(), nullptr, 0, 0, outer.right, outer.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CreateControls();
    message_pump::AddDialogWindow(Handle());
    return true;
}

HMENU MainWindow::CreateFileMenu() {
    fileMenu_ = CreatePopupMenu();
    AppendMenuA(fileMenu_, MF_STRING, ids::Ouvrir, "Ouvrir fichier (format Hosts)");
    AppendMenuA(fileMenu_, MF_STRING | MF_GRAYED, ids::SaveAs, "Enregister sous...(format hosts)");
    AppendMenuA(fileMenu_, MF_STRING, ids::ChargerDom, "Charger des noms de domaines");
    AppendMenuA(fileMenu_, MF_STRING | MF_GRAYED, ids::ExportDom, "Exporter noms de domaines");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(fileMenu_), "Fichier");
    return bar;
}

void MainWindow::CreateControls() {
    font_ = DialogFont(dpi_);
    const auto makeButton = [&](const ButtonSpec& spec) {
        HWND button = CreateChild(Handle(), "BUTTON", spec.caption,
                                  WS_TABSTOP | BS_PUSHBUTTON | (spec.enabled ? 0 : WS_DISABLED), spec.box,
                                  dpi_, ids::CommandId(spec.number));
        buttons_[static_cast<size_t>(spec.number - 1)] = button;
        places_.emplace_back(button, spec.box);
    };
    for (const ButtonSpec& spec : kButtonsBeforeLabel) {
        makeButton(spec);
    }
    label_ = CreateChild(Handle(), "STATIC", "Label1", SS_CENTER | SS_NOPREFIX, kLabel, dpi_, ids::Label1);
    for (const ButtonSpec& spec : kButtonsAfterLabel) {
        makeButton(spec);
    }
    list1_ = CreateList(ids::ListView1, kList1);
    list2_ = CreateList(ids::ListView2, kList2);
    places_.emplace_back(list1_, kList1);
    places_.emplace_back(list2_, kList2);
    makeButton(kLastButton);
    ApplyFont(Handle(), font_.Get());
    FitStatusLabel();
}

HWND MainWindow::CreateList(int id, const Twips& box) {
    HWND list =
        CreateChild(Handle(), WC_LISTVIEWA, "", WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                    box, dpi_, id, WS_EX_CLIENTEDGE);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    int index = 0;
    for (const ColumnSpec& spec : kColumns) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = LVCFMT_LEFT;
        column.cx = ToPixels(spec.width, dpi_);
        column.pszText = const_cast<char*>(spec.heading);
        SendMessageA(list, LVM_INSERTCOLUMNA, index++, reinterpret_cast<LPARAM>(&column));
    }
    return list;
}

// Places, sizes, fonts and column widths at the current DPI.
void MainWindow::LayOut() {
    font_ = DialogFont(dpi_);
    for (const auto& [control, box] : places_) {
        const RECT r = ToPixels(box, dpi_);
        SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (HWND list : {list1_, list2_}) {
        for (int column = 0; column < 3; ++column) {
            SendMessageA(list, LVM_SETCOLUMNWIDTH, column, ToPixels(kColumns[column].width, dpi_));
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
    SetFocus(buttons_[0]);
}

void MainWindow::SetStatus(std::string_view text) {
    SetWindowTextA(label_, std::string(text).c_str());
    FitStatusLabel();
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
    const RECT box = ToPixels(kLabel, dpi_);
    SetWindowPos(label_, nullptr, box.left, box.top, extent.cx + 2, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label_, nullptr, TRUE);
}

HWND MainWindow::ControlWindow(Control control) const {
    const int index = static_cast<int>(control) - static_cast<int>(Control::Command1);
    return (index >= 0 && index < 9) ? buttons_[static_cast<size_t>(index)] : nullptr;
}

void MainWindow::Enable(Control control) {
    if (HWND button = ControlWindow(control)) {
        EnableWindow(button, TRUE);
        return;
    }
    const int id = control == Control::SaveAs      ? ids::SaveAs
                   : control == Control::ExportDom ? ids::ExportDom
                   : control == Control::Ouvrir    ? ids::Ouvrir
                                                   : ids::ChargerDom;
    EnableMenuItem(fileMenu_, static_cast<UINT>(id), MF_BYCOMMAND | MF_ENABLED);
    DrawMenuBar(Handle());
}

void MainWindow::SetInput(bool enabled) { EnableWindow(Handle(), enabled ? TRUE : FALSE); }

void MainWindow::SetVisible(bool visible) { ShowWindow(Handle(), visible ? SW_SHOW : SW_HIDE); }

void MainWindow::SetLockCaption(std::string_view caption) {
    SetWindowTextA(buttons_[4], std::string(caption).c_str());
}

std::string MainWindow::LockCaption() const {
    char text[256] = {};
    GetWindowTextA(buttons_[4], text, sizeof text);
    return text;
}

void MainWindow::RefreshLists() {
    SendMessageA(list1_, LVM_SETITEMCOUNT, static_cast<WPARAM>(data_.BlockList.Count()), 0);
    SendMessageA(list2_, LVM_SETITEMCOUNT, static_cast<WPARAM>(data_.RedirectList.Count()), 0);
    InvalidateRect(list1_, nullptr, TRUE);
    InvalidateRect(list2_, nullptr, TRUE);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(wParam);
            return 0;
        case WM_NOTIFY:
            return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_ACTIVATE:
            OnActivate(wParam);
            return 0;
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
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (commands_ == nullptr) {
        return;
    }
    // A command for a greyed menu item (a message sent directly) is not a choice the user could make.
    const bool menuItem = id >= ids::Ouvrir && id <= ids::ExportDom;
    if (menuItem &&
        (GetMenuState(fileMenu_, static_cast<UINT>(id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) != 0) {
        return;
    }
    switch (id) {
        case ids::Ouvrir:
            return commands_->Click(Control::Ouvrir);
        case ids::SaveAs:
            return commands_->Click(Control::SaveAs);
        case ids::ChargerDom:
            return commands_->Click(Control::ChargerDom);
        case ids::ExportDom:
            return commands_->Click(Control::ExportDom);
        default:
            break;
    }
    if (id >= ids::Command1 && id <= ids::Command9 && code == BN_CLICKED) {
        // A click that reaches a disabled button (a message sent to it directly) is not a press.
        if (IsWindowEnabled(buttons_[static_cast<size_t>(id - ids::Command1)])) {
            commands_->Click(ButtonControl(id - ids::Command1 + 1));
        }
    }
}

LRESULT MainWindow::OnNotify(const NMHDR& header) {
    if (header.code == LVN_GETDISPINFOA) {
        FillRow(*reinterpret_cast<NMLVDISPINFOA*>(const_cast<NMHDR*>(&header)));
    }
    // A click on a column header does nothing: the rows keep their order.
    return 0;
}

void MainWindow::FillRow(NMLVDISPINFOA& info) const {
    if ((info.item.mask & LVIF_TEXT) == 0 || info.item.pszText == nullptr || info.item.cchTextMax <= 0) {
        return;
    }
    const EntryList& list =
        info.hdr.idFrom == static_cast<UINT_PTR>(ids::ListView1) ? data_.BlockList : data_.RedirectList;
    const int32_t position = info.item.iItem + 1;
    std::string_view text;
    if (position >= 1 && position <= list.Count()) {
        const HostEntry entry = list.Item(position);
        text = info.item.iSubItem == 0   ? entry.Domaine
               : info.item.iSubItem == 1 ? entry.Description
                                         : entry.Redirection;
    }
    size_t length = std::min(text.size(), static_cast<size_t>(info.item.cchTextMax - 1));
    // A text cut to the list's room is cut in front of a UTF-8 character, never inside one (at most
    // three continuation bytes; other bytes are not UTF-8 and are cut where they stand).
    for (int back = 0; back < 3 && length > 0 && length < text.size() && (text[length] & 0xC0) == 0x80;
         ++back) {
        --length;
    }
    if (length > 0) {
        std::memcpy(info.item.pszText, text.data(), length);
    }
    info.item.pszText[length] = '\0';
}

// Keyboard navigation needs the focus back on the control that had it when the window was left.
void MainWindow::OnActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Handle(), focus)) {
            focus_ = focus;
        }
    } else if (focus_ != nullptr && IsWindow(focus_)) {
        SetFocus(focus_);
    }
}
