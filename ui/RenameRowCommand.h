#pragma once

// F2, or a click on the focused row's name: the name corrected in place.

#include <cstdint>
#include <string_view>

#include "core/EntryList.h"
#include "ui/Desktop.h"

// The end of an edit of the name at the position: the text goes through the hosts reader's steps
// for one name (ReadOneHostsName), and the row takes the name that comes out, lower-cased, unless
// it is no such name ("Ce nom n'est pas valide.") or another row's ("Ce nom est deja dans la
// liste."). True when the row took it.
bool RenameRow(EntryList& list, int32_t position, std::string_view text, Desktop& desktop);
