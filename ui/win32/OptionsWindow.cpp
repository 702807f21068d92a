// Form2, the options dialog, drawn with Win32 and shown modally.

#include "ui/win32/OptionsWindow.h"

#include "ui/ControlIds.h"
#include "ui/OptionsDialogLayout.h"
#include "ui/win32/Geometry.h"
#include "ui/win32/MeasuredControls.h"
#include "ui/win32/MessagePump.h"

namespace {

// Runs the options dialog in a nested message loop inside ShowModal, with the window object on the
// stack. Clicks go from OnCommand to dialog_, whose state ShowBoxes draws back; OK, Annuler and
// closing pass the working data to the dialog's rules and call Finish. That sets done_, which ends
// the loop, and ShowModal then enables the owner before destroying the window.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = WS_EX_APPWINDOW;

}  // namespace

void OptionsWindow::ShowModal(HWND owner, WorkingData& data) {
    // The owner refuses input before the dialog shows, so that no click can slip in between.
    EnableWindow(owner, FALSE);
    OptionsWindow window(data);
    if (!window.CreateCentred()) {
        OptionsDialog::Close(data);
        EnableWindow(owner, TRUE);
        return;
    }
    message_pump::RunUntil(window.done_);
    // The owner takes input again before the dialog goes, so that it becomes the active window.
    EnableWindow(owner, TRUE);
    if (window.Handle() != nullptr) {
        DestroyWindow(window.Handle());
    }
    SetActiveWindow(owner);
}

bool OptionsWindow::CreateCentred() {
    const int dpi = DpiOf(nullptr);
    if (!CreateCentredOnScreen(window_classes::Form2, kExStyle, "Options", kStyle, OptionsClientWidth,
                               OptionsClientHeight, dpi)) {
        return false;
    }
    font_ = DialogFont(dpi);
    // Laid out from the texts as this font draws them at this DPI, so that none is cut.
    const MeasuredLayout layout =
        LayOutFromTexts(OptionsDialogControls(), OptionsClientWidth, OptionsClientHeight, font_.Get(), dpi);
    HWND first = CreateLaidOutControls(Handle(), OptionsDialogControls(), layout, font_.Get());
    ShowBoxes();
    message_pump::AddDialogWindow(Handle());
    focus_.Keep(first);
    ShowWindow(Handle(), SW_SHOW);
    SetFocus(first);
    return true;
}

void OptionsWindow::ShowBoxes() {
    // Draws from dialog_, not from the button's own state, so all four boxes follow whatever a
    // click changed.
    const auto show = [&](int id, OptionsDialog::Box box) {
        SendDlgItemMessageA(Handle(), id, BM_SETCHECK, dialog_.Ticked(box) ? BST_CHECKED : BST_UNCHECKED, 0);
    };
    show(ids::Check1, OptionsDialog::Box::Check1);
    show(ids::Check2, OptionsDialog::Box::Check2);
    show(ids::Check3, OptionsDialog::Box::Check3);
    show(ids::Check4, OptionsDialog::Box::Check4);
}

LRESULT OptionsWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(wParam);
            return 0;
        case WM_ACTIVATE:
            if (focus_.OnActivate(Handle(), wParam)) {
                return 0;
            }
            return Default(message, wParam, lParam);
        case WM_CLOSE:  // the close box, the system menu, Alt+F4
            OptionsDialog::Close(data_);
            Finish();
            return 0;
        case WM_DESTROY:
            message_pump::RemoveDialogWindow(Handle());
            done_ = true;
            return 0;
        default:
            return Default(message, wParam, lParam);
    }
}

void OptionsWindow::OnCommand(WPARAM wParam) {
    // BN_CLICKED is 0, so Enter and Escape pass this test too and end in the default case. Once
    // done_ is set, no further click reaches dialog_.
    if (HIWORD(wParam) != BN_CLICKED || done_) {
        return;
    }
    switch (LOWORD(wParam)) {
        case ids::Check1:
            dialog_.Click(OptionsDialog::Box::Check1);
            return ShowBoxes();
        case ids::Check2:
            dialog_.Click(OptionsDialog::Box::Check2);
            return ShowBoxes();
        case ids::Check3:
            dialog_.Click(OptionsDialog::Box::Check3);
            return ShowBoxes();
        case ids::Check4:
            dialog_.Click(OptionsDialog::Box::Check4);
            return ShowBoxes();
        case ids::OptionsOk:
            dialog_.Ok(data_);
            return Finish();
        case ids::OptionsAnnuler:
            OptionsDialog::Annuler(data_);
            return Finish();
        default:
            return;  // Enter and Escape arrive as ids 1 and 2, which no control has
    }
}

void OptionsWindow::Finish() { done_ = true; }
