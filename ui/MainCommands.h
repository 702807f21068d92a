#pragma once

// The main window's commands as the windows reach them: each click, key and edit goes to the
// command that handles it (one file each, named after it: ui/SortCommand.h, ui/DeleteRowsCommand.h,
// ...). This class only dispatches, and guards: no command starts while another runs, and a close
// waits for the command that runs.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"
#include "ui/TypeAhead.h"

class MainCommands {
public:
    MainCommands(WorkingData& data, System& system, Desktop& desktop)
        : data_(data), system_(system), desktop_(desktop) {}

    // The window's load step, before it first shows (RunStartup).
    void Startup();

    // A click on a button or menu item. A click that arrives while another command runs (from one
    // of its yields) is ignored: no command ever starts in the middle of another.
    void Click(Control control);

    // The close request. It is never refused; while a command runs it waits for that command to
    // end, so that no file is left half-written (CloseProgram).
    void RequestClose();

    bool Busy() const { return busy_; }

    // The "Fichier hosts" menu opens: the hosts file is probed, so that the lock item's check mark
    // (and the lock button) shows the state it has now. Not while a command runs, which may be
    // writing the file.
    void HostsMenuOpens();

    // What a user does in ListView1 or ListView2. Like clicks, these are refused while a command
    // runs: a save reads the lists between its yields, and a removal changes them between its own.

    // A character typed in the list (TypeInList): the row to select, focus and show, or 0.
    int32_t TypeInList(ListView list, char16_t unit, uint32_t now, uint32_t interval, int32_t focused);
    // A search the list control asks its owner for: the first row from `from` on whose name
    // starts with the text (or is the text), going on from the first row when wrap is set; 0 when
    // none.
    int32_t FindInList(ListView list, std::string_view text, int32_t from, bool wrap, EntryList::Match match);
    // Delete (DeleteRows): true when the selected rows went.
    bool RemoveRows(ListView list, std::span<const RowRange> selected);
    // Whether a row's name may be edited now.
    bool CanEditRows() const { return !busy_; }
    // The end of an edit of the name at the position (RenameRow): true when the row took it.
    bool RenameRow(ListView list, int32_t position, std::string_view text);

private:
    // Runs the action unless another runs; a close requested meanwhile follows it. False when it
    // was refused.
    template <typename Action>
    bool RunAlone(Action action) {
        if (busy_) {
            return false;
        }
        busy_ = true;
        try {
            action();
        } catch (...) {
            busy_ = false;
            throw;
        }
        busy_ = false;
        if (closeRequested_) {
            Close();
        }
        return true;
    }
    void Run(Control control);
    void Close();
    EntryList& ListOf(ListView list) {
        return list == ListView::ListView1 ? data_.BlockList : data_.RedirectList;
    }

    WorkingData& data_;
    System& system_;
    Desktop& desktop_;
    bool busy_ = false;
    bool closeRequested_ = false;
    std::array<TypeAhead, 2> typeAhead_;  // one for each list
};
