#include "ui/win32/Win32Desktop.h"

#include <string>

#include "ui/win32/FileDialogs.h"
#include "ui/win32/OptionsWindow.h"

Answer Win32Desktop::ShowMessage(std::string_view text, std::string_view title, Buttons buttons, Icon icon) {
    UINT flags = buttons == Buttons::OkCancel ? MB_OKCANCEL : MB_OK;
    if (icon == Icon::Critical) {
        flags |= MB_ICONERROR;
    }
    // The owner only while it shows: a box owned by the hidden main window would hide with it.
    HWND owner = IsWindowVisible(main_.Handle()) ? main_.Handle() : nullptr;
    const int answer = MessageBoxA(owner, std::string(text).c_str(), std::string(title).c_str(), flags);
    return answer == IDOK ? Answer::Ok : Answer::Cancel;
}

std::string Win32Desktop::ShowOpenDialog(std::string_view description, std::string_view pattern) {
    return file_dialogs::ShowOpenDialog(main_.Handle(), description, pattern);
}

std::string Win32Desktop::ShowSaveDialog(std::string_view description, std::string_view pattern) {
    return file_dialogs::ShowSaveDialog(main_.Handle(), description, pattern);
}

void Win32Desktop::ShowOptionsDialog(WorkingData& data) { OptionsWindow::ShowModal(main_.Handle(), data); }

void Win32Desktop::ShowLoadingWindow() {
    loading_ = std::make_unique<LoadingWindow>(data_);
    loading_->Show();
}

void Win32Desktop::CloseLoadingWindow() { loading_.reset(); }

void Win32Desktop::EndProgram() {
    loading_.reset();
    DestroyWindow(main_.Handle());
    PostQuitMessage(0);
}
