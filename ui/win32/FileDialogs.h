#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The system's open and save dialogs, over one record that lives for the whole run and is never
// cleared: the filter the user had selected when confirming one dialog is preselected in the next
// dialog of either kind. Both return the chosen path, or "" when nothing was chosen.
namespace file_dialogs {

std::string ShowOpenDialog(HWND owner, std::string_view description, std::string_view pattern);
std::string ShowSaveDialog(HWND owner, std::string_view description, std::string_view pattern);

}  // namespace file_dialogs
