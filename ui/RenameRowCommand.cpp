// F2, or a click on the focused row's name: the name corrected in place.

#include "ui/RenameRowCommand.h"

#include <new>
#include <optional>
#include <string>

#include "core/Text.h"
#include "readers/HostsLineRules.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"

// The text must give one name that reads back as itself (ReadOneHostsName). A name equal to the
// row's own in all but the case of its letters is the row's own key: the row takes the new
// spelling.
bool RenameRow(EntryList& list, int32_t position, std::string_view text, Desktop& desktop) {
    if (position < 1 || position > list.Count()) {
        return false;
    }
    try {
        const std::optional<std::string_view> read = ReadOneHostsName(text);
        if (!read) {
            desktop.ShowMessage(texts::NameNotValid, texts::AppTitle, Buttons::Ok, Icon::Critical);
            return false;
        }
        const std::string name = LowerAscii(*read);
        switch (list.Rename(position, name)) {
            case EntryList::Renamed::Taken:
                desktop.ShowMessage(texts::NameTaken, texts::AppTitle, Buttons::Ok, Icon::Critical);
                return false;
            case EntryList::Renamed::Same:
                return false;
            case EntryList::Renamed::Done:
                desktop.ListsChanged();
                return true;
        }
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(desktop);
    }
    return false;
}
