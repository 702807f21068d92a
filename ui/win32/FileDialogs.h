#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The system's open and save dialogs, over the one record that ui/FileDialogRecord fills and keeps
// for the whole run. Both return the chosen path, or "" when nothing was chosen.
namespace file_dialogs {

std::string ShowOpenDialog(HWND owner, std::string_view description, std::string_view pattern);
std::string ShowSaveDialog(HWND owner, std::string_view description, std::string_view pattern);

}  // namespace file_dialogs
