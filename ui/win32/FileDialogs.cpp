// The open and save dialogs through GetOpenFileNameA and GetSaveFileNameA.

#include "ui/win32/FileDialogs.h"

#include <commdlg.h>

#include <cstring>
#include <optional>
#include <string_view>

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

// A path longer than the buffer can come back cut from a dialog that reports success: Wine, with
// UTF-8 as the ANSI code page, cuts it at the last whole character that fits, with or without the
// ending NUL. A cut path names another file, so it counts as no choice. The dialog also writes the
// file's own name into the title buffer: a whole path holds its NUL and ends with "\" and that name.
bool IsWholePath(const FileDialogTexts& texts) {
    const auto text = [](const char* buffer) -> std::optional<std::string_view> {
        const void* end = std::memchr(buffer, '\0', FileDialogTexts::BufferSize);
        if (end == nullptr) {
            return std::nullopt;
        }
        return std::string_view(buffer, static_cast<size_t>(static_cast<const char*>(end) - buffer));
    };
    const std::optional<std::string_view> path = text(texts.file);
    const std::optional<std::string_view> name = text(texts.fileTitle);
    return path && name && !name->empty() && path->size() > name->size() && path->ends_with(*name) &&
           (*path)[path->size() - name->size() - 1] == '\\';
}

std::string Show(bool save, HWND owner, std::string_view description, std::string_view pattern) {
    DialogState& state = State();
    PrepareDialogTexts(state.texts, description, pattern, ExecutablePath());
    PrepareDialogRecord(state.record, state.texts, owner, GetModuleHandleA(nullptr));
    const BOOL chosen = save ? GetSaveFileNameA(&state.record) : GetOpenFileNameA(&state.record);
    return ChosenPath(state.texts, chosen != FALSE && IsWholePath(state.texts));
}

}  // namespace

std::string ShowOpenDialog(HWND owner, std::string_view description, std::string_view pattern) {
    return Show(false, owner, description, pattern);
}

std::string ShowSaveDialog(HWND owner, std::string_view description, std::string_view pattern) {
    return Show(true, owner, description, pattern);
}

}  // namespace file_dialogs
