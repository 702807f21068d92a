// A list of Form1 as a list control: its rows drawn from the entry list, and the user's typing,
// Delete, F2 and label edits forwarded to the commands.

#include "ui/win32/ListControl.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Utf16ToUtf8.h"
#include "ui/MainCommands.h"
#include "ui/TypeAhead.h"

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr UINT_PTR kEditSubclassId = 2;
// Up to this many selected rows are deselected one by one when a search selects its row; a larger
// selection is dropped at once (see ClearSelection).
constexpr int64_t kFewRows = 64;
// LVFI_SUBSTRING, which MinGW's headers lack: since Windows Vista the same as LVFI_PARTIAL.
constexpr UINT kFindSubstring = 0x0004;

std::string Utf8Of(const wchar_t* text) {
    if (text == nullptr) {
        return {};
    }
    const size_t bytes = std::char_traits<wchar_t>::length(text) * sizeof(wchar_t);
    std::string utf8(Utf16ToUtf8::MaxOutput(bytes), '\0');
    Utf16ToUtf8 converter(Utf16ToUtf8::ByteOrder::Little);
    size_t size = converter.Convert(reinterpret_cast<const char*>(text), bytes, utf8.data());
    size += converter.Finish(utf8.data() + size);
    utf8.resize(size);
    return utf8;
}

}  // namespace

void ListControl::Attach(HWND list) {
    list_ = list;
    SetWindowSubclass(list_, Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

// The list control searches by itself as letters are typed, but a virtual list's owner must
// answer for it, and the control's timing is its own (Wine's differs from Windows'): the typed
// letters go to the commands instead, which keep the text and find the row; the control's own
// search (LVM_FINDITEM) still comes as LVN_ODFINDITEM, answered by the same search.
LRESULT CALLBACK ListControl::Subclass(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self) {
    if (message == WM_CHAR && wParam >= 0x20 && wParam != 0x7F) {
        try {
            reinterpret_cast<ListControl*>(self)->OnChar(static_cast<char16_t>(wParam));
        } catch (...) {
            // Memory, in practice: the letter is dropped and the program goes on.
        }
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(list, Subclass, kSubclassId);
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

void ListControl::ShowCount() {
    SendMessageA(list_, LVM_SETITEMCOUNT, static_cast<WPARAM>(entries_.Count()), 0);
    selection_.Set(entries_.Count(), INT32_MAX, false);
    InvalidateRect(list_, nullptr, TRUE);
}

std::optional<LRESULT> ListControl::OnNotify(const NMHDR& header) {
    auto& any = const_cast<NMHDR&>(header);
    switch (header.code) {
        case LVN_GETDISPINFOA:
            FillRow(reinterpret_cast<NMLVDISPINFOA&>(any));
            return 0;
        case LVN_ODFINDITEMA: {
            const auto& find = reinterpret_cast<const NMLVFINDITEMA&>(header);
            return OnFindItem(find.iStart, find.lvfi.flags, find.lvfi.psz != nullptr ? find.lvfi.psz : "");
        }
        case LVN_ODFINDITEMW: {  // Wine sends it so even to an owner that asked for ANSI
            const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
            return OnFindItem(find.iStart, find.lvfi.flags, Utf8Of(find.lvfi.psz));
        }
        case LVN_ITEMCHANGED:
            OnItemChanged(reinterpret_cast<const NMLISTVIEW&>(header));
            return 0;
        case LVN_ODSTATECHANGED: {
            const auto& change = reinterpret_cast<const NMLVODSTATECHANGE&>(header);
            if (((change.uNewState ^ change.uOldState) & LVIS_SELECTED) != 0) {
                selection_.Set(change.iFrom, change.iTo, (change.uNewState & LVIS_SELECTED) != 0);
            }
            return 0;
        }
        case LVN_KEYDOWN:
            OnKeyDown(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
            return 0;
        case LVN_BEGINLABELEDITA:
            return OnBeginLabelEdit();
        case LVN_ENDLABELEDITA:
            return OnEndLabelEdit(reinterpret_cast<const NMLVDISPINFOA&>(header));
        default:
            return std::nullopt;
    }
}

void ListControl::OnChar(char16_t unit) {
    if (commands_ == nullptr) {
        return;
    }
    const int32_t row = commands_->TypeInList(view_, unit, GetTickCount(),
                                              TypeAheadInterval(GetDoubleClickTime()), FocusedRow() + 1);
    if (row != 0) {
        SelectOnly(row - 1);
    }
}

// The search starts at iStart; the rows have no lParam and no place of their own to search by.
LRESULT ListControl::OnFindItem(int start, UINT flags, std::string_view text) {
    if (commands_ == nullptr || (flags & (LVFI_STRING | LVFI_PARTIAL | kFindSubstring)) == 0) {
        return -1;
    }
    const EntryList::Match match =
        (flags & (LVFI_PARTIAL | kFindSubstring)) != 0 ? EntryList::Match::Prefix : EntryList::Match::Whole;
    return commands_->FindInList(view_, text, start + 1, (flags & LVFI_WRAP) != 0, match) - 1;
}

// A list control under Wine starts no edit on F2 by itself. An edit selects its row alone, which
// the control under Wine does in a time that grows with the rows (5 s for ten million) unless no
// row is selected: the selection goes first, at once.
void ListControl::OnKeyDown(WORD key) {
    if (key == VK_DELETE) {
        RemoveSelectedRows();
    } else if (key == VK_F2 && commands_ != nullptr && commands_->CanEditRows()) {
        const int focused = FocusedRow();
        if (focused >= 0) {
            ClearSelection();
            SendMessageA(list_, LVM_EDITLABELA, static_cast<WPARAM>(focused), 0);
        }
    }
}

void ListControl::OnItemChanged(const NMLISTVIEW& change) {
    if ((change.uChanged & LVIF_STATE) == 0 || ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) == 0) {
        return;
    }
    const bool selected = (change.uNewState & LVIS_SELECTED) != 0;
    if (change.iItem == -1) {
        selection_.SetAll(entries_.Count(), selected);
    } else {
        selection_.Set(change.iItem, change.iItem, selected);
    }
}

// An edit starts only when the commands take edits; its edit control is watched for Escape.
BOOL ListControl::OnBeginLabelEdit() {
    if (commands_ == nullptr || !commands_->CanEditRows()) {
        return TRUE;
    }
    editCancelled_ = false;
    if (const auto edit = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETEDITCONTROL, 0, 0))) {
        SetWindowSubclass(edit, EditSubclass, kEditSubclassId, reinterpret_cast<DWORD_PTR>(this));
    }
    return FALSE;
}

LRESULT CALLBACK ListControl::EditSubclass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
    if ((message == WM_KEYDOWN || message == WM_CHAR) && wParam == VK_ESCAPE) {
        reinterpret_cast<ListControl*>(self)->editCancelled_ = true;
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, EditSubclass, kEditSubclassId);
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

// The text an edit ended with; none when it was cancelled. Windows gives a cancelled edit (Escape)
// no text and a cleared one the empty text; a list control under Wine gives a cleared one no text
// either. The edit control, still there at this notification, tells the two apart: it saw the
// Escape, or it holds nothing.
std::optional<std::string> ListControl::EditedText(const NMLVDISPINFOA& info) const {
    if (info.item.pszText != nullptr) {
        return std::string(info.item.pszText);
    }
    const auto edit = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETEDITCONTROL, 0, 0));
    if (editCancelled_ || edit == nullptr || GetWindowTextLengthA(edit) != 0) {
        return std::nullopt;
    }
    return std::string();
}

// A text the row did not take leaves its name as it was.
BOOL ListControl::OnEndLabelEdit(const NMLVDISPINFOA& info) {
    const std::optional<std::string> text = EditedText(info);
    if (!text || commands_ == nullptr) {
        return FALSE;
    }
    return commands_->RenameRow(view_, info.item.iItem + 1, *text) ? TRUE : FALSE;
}

void ListControl::FillRow(NMLVDISPINFOA& info) const {
    if ((info.item.mask & LVIF_TEXT) == 0 || info.item.pszText == nullptr || info.item.cchTextMax <= 0) {
        return;
    }
    const int32_t position = info.item.iItem + 1;
    std::string_view text;
    if (position >= 1 && position <= entries_.Count()) {
        const HostEntry entry = entries_.Item(position);
        text = info.item.iSubItem == 0   ? entry.Domaine
               : info.item.iSubItem == 1 ? entry.Description
                                         : entry.Redirection;
    }
    size_t length = std::min(text.size(), static_cast<size_t>(info.item.cchTextMax - 1));
    // A text cut to the list's room is cut in front of a UTF-8 character, never inside one (at most
    // three continuation bytes; other bytes are not UTF-8 and are cut where they stand).
    for (int back = 0; back < 3 && length > 0 && length < text.size() && (text[length] & 0xC0) == 0x80;
         ++back) {
        --length;
    }
    if (length > 0) {
        std::memcpy(info.item.pszText, text.data(), length);
    }
    info.item.pszText[length] = '\0';
}

int ListControl::FocusedRow() const {
    return static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

// The selection as followed from the control's reports, checked against the control: its count,
// and each range's ends. Should they disagree, the control is asked row by row.
std::vector<RowRange> ListControl::SelectedRows() {
    const auto selected = [&](int32_t row) {
        return SendMessageA(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) != 0;
    };
    bool agrees = SendMessageA(list_, LVM_GETSELECTEDCOUNT, 0, 0) == selection_.Count();
    for (const RowSelection::Range& range : selection_.Ranges()) {
        agrees = agrees && selected(range.first) && selected(range.last) &&
                 (range.first == 0 || !selected(range.first - 1)) &&
                 (range.last + 1 >= entries_.Count() || !selected(range.last + 1));
    }
    if (!agrees) {
        selection_.Clear();
        for (int row = -1; (row = static_cast<int>(SendMessageA(
                                list_, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) != -1;) {
            selection_.Set(row, row, true);
        }
    }
    return selection_.Positions();
}

void ListControl::RemoveSelectedRows() {
    if (commands_ == nullptr) {
        return;
    }
    const std::vector<RowRange> rows = SelectedRows();
    if (rows.empty() || !commands_->RemoveRows(view_, rows)) {
        return;
    }
    ClearSelection();
    if (entries_.Count() > 0) {
        Focus(std::min(rows.front().first, entries_.Count()) - 1, false);
    }
}

void ListControl::SelectOnly(int row) {
    if (selection_.Count() <= kFewRows) {
        const std::vector<RowSelection::Range> ranges = selection_.Ranges();
        LVITEMA none{};
        none.stateMask = LVIS_SELECTED;
        for (const RowSelection::Range& range : ranges) {
            for (int32_t other = range.first; other <= range.last; ++other) {
                SendMessageA(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(other),
                             reinterpret_cast<LPARAM>(&none));
            }
        }
    }
    if (selection_.Count() != 0 || SendMessageA(list_, LVM_GETSELECTEDCOUNT, 0, 0) != 0) {
        ClearSelection();  // a large selection, or one the reports missed
    }
    Focus(row, true);
}

// The control forgets every selected row at once when its count goes to 0 and back. A deselection
// of all rows would take a list control under Wine seconds on a list of millions of rows, and
// minutes for a million selected rows, which it deselects one by one. The count going to 0
// scrolls the list to its first row: the rows shown before are shown again.
void ListControl::ClearSelection() {
    const auto top = static_cast<int32_t>(SendMessageA(list_, LVM_GETTOPINDEX, 0, 0));
    const auto page = static_cast<int32_t>(SendMessageA(list_, LVM_GETCOUNTPERPAGE, 0, 0));
    SendMessageA(list_, LVM_SETITEMCOUNT, 0, LVSICF_NOSCROLL);
    SendMessageA(list_, LVM_SETITEMCOUNT, static_cast<WPARAM>(entries_.Count()), LVSICF_NOSCROLL);
    selection_.Clear();
    const int32_t last = std::min(top + std::max(page, 1), entries_.Count()) - 1;
    if (last >= 0) {
        SendMessageA(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(last), FALSE);
    }
}

void ListControl::Focus(int row, bool selected) {
    LVITEMA item{};
    item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    item.state = LVIS_FOCUSED | (selected ? LVIS_SELECTED : 0);
    SendMessageA(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessageA(list_, LVM_SETSELECTIONMARK, 0, row);
    SendMessageA(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}
