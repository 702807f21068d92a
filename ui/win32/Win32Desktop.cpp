// The Desktop interface over the real windows and message boxes.

#include "ui/win32/Win32Desktop.h"

#include <string>

#include "ui/MessageBoxForm.h"
#include "ui/win32/FileDialogs.h"
#include "ui/win32/OptionsWindow.h"
#include "ui/win32/RestoreWindow.h"

// Carries out what the commands ask by opening dialogs and message boxes over the main window. The
// modal ones return only once answered; the loading window stays up between calls, held in
// loading_. The check below lets styles and answers pass to and from MessageBoxA as plain numbers:
// a differing value stops the build.
static_assert(box_style::Ok == MB_OK && box_style::OkCancel == MB_OKCANCEL &&
              box_style::CriticalIcon == MB_ICONERROR && box_style::InformationIcon == MB_ICONINFORMATION &&
              BoxResultOk == IDOK);

Answer Win32Desktop::ShowMessage(std::string_view text, std::string_view title, Buttons buttons, Icon icon) {
    const MessageBoxForm form = FormOf(buttons, icon, IsWindowVisible(main_.Handle()) != FALSE);
    HWND owner = form.ownedByMain ? main_.Handle() : nullptr;
    // A string_view need not end in a null, so both texts are copied; the copies live until the
    // box closes.
    return AnswerOf(MessageBoxA(owner, std::string(text).c_str(), std::string(title).c_str(), form.style));
}

std::string Win32Desktop::ShowOpenDialog(std::string_view description, std::string_view pattern) {
    return file_dialogs::ShowOpenDialog(main_.Handle(), description, pattern);
}

std::string Win32Desktop::ShowSaveDialog(std::string_view description, std::string_view pattern) {
    return file_dialogs::ShowSaveDialog(main_.Handle(), description, pattern);
}

void Win32Desktop::ShowOptionsDialog(WorkingData& data) { OptionsWindow::ShowModal(main_.Handle(), data); }

std::optional<size_t> Win32Desktop::ShowRestoreDialog(const std::vector<RestoreRow>& rows) {
    return RestoreWindow::ShowModal(main_.Handle(), rows);
}

void Win32Desktop::ShowLoadingWindow() {
    loading_ = std::make_unique<LoadingWindow>(data_);
    loading_->Show();
}

void Win32Desktop::CloseLoadingWindow() { loading_.reset(); }

void Win32Desktop::EndProgram() {
    // The loading window goes before the main one. The quit request only takes effect once control
    // is back in a message loop.
    loading_.reset();
    DestroyWindow(main_.Handle());
    PostQuitMessage(0);
}
