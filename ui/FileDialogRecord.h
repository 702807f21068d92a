#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the open and save dialogs set in their record, and what they keep between dialogs. Both
// use one record for the whole run, all zero at the start and never cleared: each dialog sets the
// fields below and leaves every other one as the last dialog left it, so the filter the user had
// selected when confirming one dialog is preselected in the next dialog of either kind.

// The texts and buffers the record points to; they live as long as the record.
struct FileDialogTexts {
    static constexpr uint32_t BufferSize = 255;  // 254 bytes of path and the ending NUL

    char file[BufferSize] = {};
    char fileTitle[BufferSize] = {};  // filled by the dialog, never read
    std::string filter;
    std::string initialFolder;
    std::string title;
};

// The record without its last three fields (pvReserved, dwReserved, FlagsEx).
inline constexpr uint32_t FileDialogRecordSize = 76;

// Sets the texts for one dialog: the two filters (the caller's first, then "Tous les fichiers
// (*.*)"), each NUL-terminated, the string's own NUL ending the list; both buffers 254 blanks and a
// NUL; the executable's folder without its last backslash (a drive root keeps it) and its name
// without extension.
void PrepareDialogTexts(FileDialogTexts& texts, std::string_view description, std::string_view pattern,
                        const std::string& exePath);

// Sets the fields of the record that every dialog sets; Record is the system's record, or a
// lookalike in the tests.
template <typename Record, typename Owner, typename Instance>
void PrepareDialogRecord(Record& record, FileDialogTexts& texts, Owner owner, Instance instance) {
    record.lStructSize = FileDialogRecordSize;
    record.hwndOwner = owner;
    record.hInstance = instance;
    record.lpstrFilter = texts.filter.c_str();
    record.lpstrFile = texts.file;
    record.nMaxFile = FileDialogTexts::BufferSize;
    record.lpstrFileTitle = texts.fileTitle;
    record.nMaxFileTitle = FileDialogTexts::BufferSize;
    record.lpstrInitialDir = texts.initialFolder.c_str();
    record.lpstrTitle = texts.title.c_str();
    record.Flags = 0;  // no overwrite question, no need for the file to exist, no extension added
}

// The dialog's result: the file buffer's text before its first NUL, without blanks at either end;
// "" when the dialog was cancelled, closed or failed.
std::string ChosenPath(const FileDialogTexts& texts, bool chosen);
