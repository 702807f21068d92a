// The restore dialog, drawn with Win32 and shown modally.

#include "ui/win32/RestoreWindow.h"

// Needs the types of windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>

#include "ui/ControlIds.h"
#include "ui/RestoreDialogLayout.h"
#include "ui/Texts.h"
#include "ui/win32/Geometry.h"
#include "ui/win32/MessagePump.h"

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

constexpr std::array<const char*, 3> kHeadings = {texts::RestoreDateHeading, texts::RestoreSizeHeading,
                                                  texts::RestoreEntriesHeading};

const std::string& Cell(const RestoreRow& row, size_t column) {
    return column == 0 ? row.when : column == 1 ? row.size : row.entries;
}

// What a text takes in the font selected into the device context.
SIZE Extent(HDC dc, const char* text) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
    return extent;
}

void Place(HWND control, const PixelBox& box) {
    SetWindowPos(control, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

std::optional<size_t> RestoreWindow::ShowModal(HWND owner, const std::vector<RestoreRow>& rows) {
    // The owner refuses input before the dialog shows, so that no click can slip in between.
    EnableWindow(owner, FALSE);
    RestoreWindow window(rows);
    if (window.Create(owner)) {
        message_pump::RunUntil(window.done_);
    }
    // The owner takes input again before the dialog goes, so that it becomes the active window.
    EnableWindow(owner, TRUE);
    if (window.Handle() != nullptr) {
        DestroyWindow(window.Handle());
    }
    SetActiveWindow(owner);
    return window.chosen_;
}

// Made hidden, so that the DPI it gets decides its font and its places before it shows.
bool RestoreWindow::Create(HWND owner) {
    RegisterClassOnce(window_classes::Restore, nullptr);
    if (!Window::Create(window_classes::Restore, kExStyle, texts::RestoreTitle, kStyle, 0, 0, 0, 0, owner,
                        nullptr)) {
        return false;
    }
    dpi_ = DpiOf(Handle());
    CreateControls();
    const SIZE size = LayOut();
    const RECT centred = CentredOnScreen(RECT{0, 0, size.cx, size.cy});
    SetWindowPos(Handle(), nullptr, centred.left, centred.top, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    message_pump::AddDialogWindow(Handle());
    focus_.Keep(list_);
    ShowWindow(Handle(), SW_SHOW);
    SetFocus(list_);
    return true;
}

// In the Tab order: the list, OK, Annuler.
void RestoreWindow::CreateControls() {
    const Twips none{0, 0, 0, 0};
    label_ = CreateChild(Handle(), "STATIC", texts::RestoreLabel, SS_LEFTNOWORDWRAP | SS_NOPREFIX, none, dpi_,
                         ids::RestoreLabel);
    list_ = CreateChild(Handle(), WC_LISTVIEWA, "",
                        WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, none,
                        dpi_, ids::RestoreList, WS_EX_CLIENTEDGE);
    ok_ =
        CreateChild(Handle(), "BUTTON", texts::Ok, BS_DEFPUSHBUTTON | WS_TABSTOP, none, dpi_, ids::RestoreOk);
    annuler_ = CreateChild(Handle(), "BUTTON", texts::Annuler, BS_PUSHBUTTON | WS_TABSTOP, none, dpi_,
                           ids::RestoreAnnuler);
    SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    AddRows();
}

// The columns, the rows, and the first row chosen; the sizes and the numbers stand to the right.
void RestoreWindow::AddRows() {
    for (size_t column = 0; column < kHeadings.size(); ++column) {
        LVCOLUMNA heading{};
        heading.mask = LVCF_TEXT | LVCF_FMT;
        heading.fmt = column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
        heading.pszText = const_cast<char*>(kHeadings[column]);
        SendMessageA(list_, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&heading));
    }
    for (size_t row = 0; row < rows_.size(); ++row) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(row);
        item.pszText = const_cast<char*>(rows_[row].when.c_str());
        SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 1; column < 3; ++column) {
            item.iSubItem = column;
            item.pszText = const_cast<char*>(Cell(rows_[row], static_cast<size_t>(column)).c_str());
            SendMessageA(list_, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        }
    }
    LVITEMA chosen{};
    chosen.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    chosen.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list_, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&chosen));
}

SIZE RestoreWindow::LayOut() {
    font_ = DialogFont(dpi_);
    ApplyFont(Handle(), font_.Get());

    RestoreMeasures measures{};
    measures.dpi = dpi_;
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, font_.Get());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    measures.textHeight = metrics.tmHeight;
    measures.labelWidth = Extent(dc, texts::RestoreLabel).cx;
    for (size_t column = 0; column < kHeadings.size(); ++column) {
        int widest = Extent(dc, kHeadings[column]).cx;
        for (const RestoreRow& row : rows_) {
            widest = std::max(widest, static_cast<int>(Extent(dc, Cell(row, column).c_str()).cx));
        }
        measures.columnTexts[column] = widest;
    }
    measures.buttonTextWidth = std::max(Extent(dc, texts::Ok).cx, Extent(dc, texts::Annuler).cx);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);

    // The list's own sizes in its font: its headings (as the header lays itself out) and a row.
    RECT bounds{0, 0, 1000, 1000};
    WINDOWPOS header{};
    HDLAYOUT headerLayout{&bounds, &header};
    SendMessageA(reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0)), HDM_LAYOUT, 0,
                 reinterpret_cast<LPARAM>(&headerLayout));
    measures.headerHeight = header.cy;
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageA(list_, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    measures.rowHeight = row.bottom - row.top;
    measures.rows = static_cast<int>(rows_.size());
    measures.scrollBarWidth = MetricAt(SM_CXVSCROLL, dpi_);
    measures.edge = MetricAt(SM_CXEDGE, dpi_);

    const RestoreLayout layout = LayOutRestoreDialog(measures);
    Place(label_, layout.label);
    Place(list_, layout.list);
    Place(ok_, layout.ok);
    Place(annuler_, layout.annuler);
    for (size_t column = 0; column < layout.columns.size(); ++column) {
        SendMessageA(list_, LVM_SETCOLUMNWIDTH, column, layout.columns[column]);
    }
    RECT outer{0, 0, layout.clientWidth, layout.clientHeight};
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    return SIZE{outer.right - outer.left, outer.bottom - outer.top};
}

// The dialog moved to a monitor of another DPI: laid out again, where the system suggests.
void RestoreWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    const SIZE size = LayOut();
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT RestoreWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(wParam);
            return 0;
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (header.hwndFrom == list_ && header.code == NM_DBLCLK &&
                reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem >= 0) {
                Choose();
            }
            return 0;
        }
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_ACTIVATE:
            if (focus_.OnActivate(Handle(), wParam)) {
                return 0;
            }
            return Default(message, wParam, lParam);
        case WM_CLOSE:  // the close box, the system menu, Alt+F4
            Finish(std::nullopt);
            return 0;
        case WM_DESTROY:
            message_pump::RemoveDialogWindow(Handle());
            done_ = true;
            return 0;
        default:
            return Default(message, wParam, lParam);
    }
}

// Return and Escape come from the dialog manager as IDOK and IDCANCEL. Return on Annuler is
// Annuler: the dialog manager presses a focused button only when it is the default one.
void RestoreWindow::OnCommand(WPARAM wParam) {
    if (done_) {
        return;
    }
    switch (LOWORD(wParam)) {
        case IDOK:
            return GetFocus() == annuler_ ? Finish(std::nullopt) : Choose();
        case ids::RestoreOk:
            return HIWORD(wParam) == BN_CLICKED ? Choose() : void();
        case IDCANCEL:
            return Finish(std::nullopt);
        case ids::RestoreAnnuler:
            return HIWORD(wParam) == BN_CLICKED ? Finish(std::nullopt) : void();
        default:
            return;
    }
}

// OK: the chosen row; with none chosen (a click beside the rows), the dialog stays.
void RestoreWindow::Choose() {
    const auto row =
        static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row < 0) {
        MessageBeep(MB_OK);
        return;
    }
    Finish(static_cast<size_t>(row));
}

void RestoreWindow::Finish(std::optional<size_t> chosen) {
    chosen_ = chosen;
    done_ = true;
}
