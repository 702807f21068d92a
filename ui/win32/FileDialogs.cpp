#include "ui/win32/FileDialogs.h"

#include <commdlg.h>

#include <cstring>

#include "system/win32/ExecutablePath.h"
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

std::string Show(bool save, HWND owner, std::string_view description, std::string_view pattern) {
    DialogState& state = State();
    PrepareDialogTexts(state.texts, description, pattern, ExecutablePath());
    PrepareDialogRecord(state.record, state.texts, owner, GetModuleHandleA(nullptr));
    const BOOL chosen = save ? GetSaveFileNameA(&state.record) : GetOpenFileNameA(&state.record);
    // A path longer than the buffer can come back cut to the buffer's length, without its ending
    // NUL, from a dialog that reports success (Wine does so with UTF-8 as the ANSI code page, where
    // a character takes several bytes). The cut path names another file: no choice, as when the
    // dialog fails.
    const bool whole = std::memchr(state.texts.file, '\0', FileDialogTexts::BufferSize) != nullptr;
    return ChosenPath(state.texts, chosen != FALSE && whole);
}

}  // namespace

std::string ShowOpenDialog(HWND owner, std::string_view description, std::string_view pattern) {
    return Show(false, owner, description, pattern);
}

std::string ShowSaveDialog(HWND owner, std::string_view description, std::string_view pattern) {
    return Show(true, owner, description, pattern);
}

}  // namespace file_dialogs
