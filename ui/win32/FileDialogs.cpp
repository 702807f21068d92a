#include "ui/win32/FileDialogs.h"

#include <commdlg.h>

#include <cstring>

#include "core/Text.h"
#include "system/win32/ExecutablePath.h"
#include "ui/Texts.h"

namespace file_dialogs {
namespace {

constexpr DWORD kBufferSize = 255;

// The record and everything it points to, for the whole run.
struct DialogState {
    OPENFILENAMEA record{};
    char file[kBufferSize] = {};
    char fileTitle[kBufferSize] = {};
    std::string filter;
    std::string initialFolder;
    std::string title;
};

DialogState& State() {
    static DialogState state;
    return state;
}

// The folder and the name (without extension) of the program's executable.
void ReadProgramPlace(DialogState& state) {
    const std::string exe = ExecutablePath();
    const size_t slash = exe.find_last_of('\\');
    std::string folder = slash == std::string::npos ? std::string() : exe.substr(0, slash);
    if (folder.size() == 2 && folder[1] == ':') {
        folder.push_back('\\');  // a drive root keeps its backslash
    }
    std::string name = slash == std::string::npos ? exe : exe.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    state.initialFolder = folder;
    state.title = dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Show(bool save, HWND owner, std::string_view description, std::string_view pattern) {
    DialogState& state = State();
    if (state.title.empty()) {
        ReadProgramPlace(state);
    }
    // The two filters, each NUL-terminated; the string's own NUL ends the list.
    state.filter.assign(description).append(1, '\0').append(pattern).append(1, '\0');
    state.filter.append(texts::AllFiles).append(1, '\0').append(texts::AllPattern).append(1, '\0');
    std::memset(state.file, ' ', kBufferSize - 1);
    state.file[kBufferSize - 1] = '\0';
    std::memset(state.fileTitle, ' ', kBufferSize - 1);
    state.fileTitle[kBufferSize - 1] = '\0';

    OPENFILENAMEA& record = state.record;
    record.lStructSize = 76;  // the record without its last three fields
    record.hwndOwner = owner;
    record.hInstance = GetModuleHandleA(nullptr);
    record.lpstrFilter = state.filter.c_str();
    record.lpstrFile = state.file;
    record.nMaxFile = kBufferSize;
    record.lpstrFileTitle = state.fileTitle;
    record.nMaxFileTitle = kBufferSize;
    record.lpstrInitialDir = state.initialFolder.c_str();
    record.lpstrTitle = state.title.c_str();
    record.Flags = 0;

    const BOOL chosen = save ? GetSaveFileNameA(&record) : GetOpenFileNameA(&record);
    if (!chosen) {
        return {};
    }
    return std::string(TrimBlanks(std::string_view(state.file, strnlen(state.file, kBufferSize))));
}

}  // namespace

std::string ShowOpenDialog(HWND owner, std::string_view description, std::string_view pattern) {
    return Show(false, owner, description, pattern);
}

std::string ShowSaveDialog(HWND owner, std::string_view description, std::string_view pattern) {
    return Show(true, owner, description, pattern);
}

}  // namespace file_dialogs
