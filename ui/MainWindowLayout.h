#pragma once

// Form1, the main window, as the Win32 layer draws it: its client area, its child controls in the
// order of creation (the Tab order), the columns of its two lists and its two menus.

#include <optional>
#include <span>

#include "ui/ControlLayout.h"
#include "ui/Desktop.h"

inline constexpr int MainClientWidth = 8175;
inline constexpr int MainClientHeight = 6450;

// Command1, Command2, Label1, Command3, Command4, Command5, Command7, Command8, Command6, ListView1,
// ListView2, Command9. Every button stands at left 8280, beyond the right edge of the client area:
// never seen, reached from the keyboard.
std::span<const ChildControl> MainWindowControls();

// The three columns of both lists, left-aligned, in this order.
struct ListColumn {
    const char* heading;
    int width;
};
std::span<const ListColumn> ListColumns();

inline constexpr const char* FileMenuCaption = "Fichier";

struct MenuItem {
    Control control;
    int id;
    const char* caption;
    bool enabledAtStart;
};
// The four items of "Fichier", in order, without separators or shortcut keys.
std::span<const MenuItem> FileMenuItems();

// The second menu, beside "Fichier": the system hosts file from the lists. Four items, in order,
// without separators or shortcut keys, as "Fichier".
inline constexpr const char* HostsMenuCaption = "Fichier hosts";
std::span<const MenuItem> HostsMenuItems();

// The button or menu item that an id names; nothing for any other id.
std::optional<Control> ControlOfId(int id);
int IdOf(Control control);
