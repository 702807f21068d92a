#pragma once

// One of Form1's two lists: a virtual list control over an entry list, whose messages it
// translates into the commands' list actions, showing what they decide.

#include <windows.h>
// Needs the types of windows.h first.
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "core/EntryList.h"
#include "ui/Desktop.h"
#include "ui/RowSelection.h"

class MainCommands;

class ListControl {
public:
    ListControl(ListView view, const EntryList& entries) : view_(view), entries_(entries) {}
    ListControl(const ListControl&) = delete;
    ListControl& operator=(const ListControl&) = delete;

    // Takes the list control, made by the main window, and the commands it forwards to.
    void Attach(HWND list);
    void AttachCommands(MainCommands& commands) { commands_ = &commands; }
    HWND Handle() const { return list_; }

    // The entry list's count, shown; rows past it are no longer selected.
    void ShowCount();

    // A notification of the list to its owner: the answer, or nothing for one it leaves alone.
    std::optional<LRESULT> OnNotify(const NMHDR& header);

private:
    static LRESULT CALLBACK Subclass(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    void OnChar(char16_t unit);
    void OnKeyDown(WORD key);
    LRESULT OnFindItem(int start, UINT flags, std::string_view text);
    void OnItemChanged(const NMLISTVIEW& change);
    BOOL OnBeginLabelEdit();
    static LRESULT CALLBACK EditSubclass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    std::optional<std::string> EditedText(const NMLVDISPINFOA& info) const;
    BOOL OnEndLabelEdit(const NMLVDISPINFOA& info);
    void FillRow(NMLVDISPINFOA& info) const;

    int FocusedRow() const;
    std::vector<RowRange> SelectedRows();
    void RemoveSelectedRows();
    void SelectOnly(int row);
    void ClearSelection();
    void Focus(int row, bool selected);

    ListView view_;
    const EntryList& entries_;
    HWND list_ = nullptr;
    MainCommands* commands_ = nullptr;
    RowSelection selection_;
    bool editCancelled_ = false;  // the label edit under way saw Escape
};
