#pragma once

// Which of Form1's buttons and menu items take clicks: their states at start, then every Enable
// since; nothing is ever disabled again. The main window draws these states and asks here whether
// a command it receives is a click to forward.

#include <array>
#include <optional>

#include "ui/Desktop.h"

class ControlStates {
public:
    ControlStates();

    bool Enabled(Control control) const { return enabled_[Index(control)]; }
    void Enable(Control control) { enabled_[Index(control)] = true; }

    // The click a command for this id stands for, or nothing: an id that no button or menu item
    // has, a button notification that is not a click, and a command for a disabled button or a
    // greyed menu item (a message sent to it directly) are no choice the user could make.
    std::optional<Control> ClickFor(int id, bool buttonClicked) const;

private:
    static size_t Index(Control control) { return static_cast<size_t>(control); }

    std::array<bool, static_cast<size_t>(Control::VerrouillerHosts) + 1> enabled_{};
};
