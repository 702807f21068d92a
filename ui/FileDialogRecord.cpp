// The texts of the file dialogs' record and the path a dialog returns.

#include "ui/FileDialogRecord.h"

#include <cstring>

#include "core/Text.h"
#include "ui/Texts.h"

void PrepareDialogTexts(FileDialogTexts& texts, std::string_view description, std::string_view pattern,
                        const std::string& exePath) {
    // Each NUL is appended as a counted character, since a C string literal would end before it.
    // These assignments can move the string's storage, so PrepareDialogRecord must take its
    // pointers afterwards.
    texts.filter.assign(description).append(1, '\0').append(pattern).append(1, '\0');
    texts.filter.append(texts::AllFiles).append(1, '\0').append(texts::AllPattern).append(1, '\0');
    // A buffer the dialog leaves untouched is all blanks, which ChosenPath trims to "".
    std::memset(texts.file, ' ', FileDialogTexts::BufferSize - 1);
    texts.file[FileDialogTexts::BufferSize - 1] = '\0';
    std::memset(texts.fileTitle, ' ', FileDialogTexts::BufferSize - 1);
    texts.fileTitle[FileDialogTexts::BufferSize - 1] = '\0';

    const size_t slash = exePath.find_last_of('\\');
    std::string folder = slash == std::string::npos ? std::string() : exePath.substr(0, slash);
    // For "C:\app.exe" the cut leaves "C:", which Windows reads as the current folder on that
    // drive, not its root.
    if (folder.size() == 2 && folder[1] == ':') {
        folder.push_back('\\');  // a drive root keeps its backslash
    }
    const std::string name = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
    // Only the last extension goes: "a.b.exe" gives "a.b".
    const size_t dot = name.find_last_of('.');
    texts.initialFolder = folder;
    texts.title = dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ChosenPath(const FileDialogTexts& texts, bool chosen) {
    if (!chosen) {
        return {};
    }
    // The bounded length keeps the read inside the buffer even without a NUL.
    const std::string_view buffer(texts.file, strnlen(texts.file, FileDialogTexts::BufferSize));
    return std::string(TrimBlanks(buffer));
}
