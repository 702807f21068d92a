// The open and save dialogs through GetOpenFileNameA and GetSaveFileNameA.

#include "ui/win32/FileDialogs.h"

#include <commdlg.h>

#include "ui/FileDialogRecord.h"

namespace file_dialogs {
namespace {

// The record and everything it points to, for the whole run.
struct DialogState {
    OPENFILENAMEA record{};
    FileDialogTexts texts;
};

DialogState& State() {
    static DialogState state;
    return state;
}

std::string ExePath() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

std::string Show(bool save, HWND owner, std::string_view description, std::string_view pattern) {
    DialogState& state = State();
    PrepareDialogTexts(state.texts, description, pattern, ExePath());
    PrepareDialogRecord(state.record, state.texts, owner, GetModuleHandleA(nullptr));
    const BOOL chosen = save ? GetSaveFileNameA(&state.record) : GetOpenFileNameA(&state.record);
    return ChosenPath(state.texts, chosen != FALSE);
}

}  // namespace

std::string ShowOpenDialog(HWND owner, std::string_view description, std::string_view pattern) {
    return Show(false, owner, description, pattern);
}

std::string ShowSaveDialog(HWND owner, std::string_view description, std::string_view pattern) {
    return Show(true, owner, description, pattern);
}

}  // namespace file_dialogs
