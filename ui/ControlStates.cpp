// The enabled states of the main window's buttons and menu items.

#include "ui/ControlStates.h"

#include "ui/ControlIds.h"
#include "ui/MainWindowLayout.h"

ControlStates::ControlStates() {
    for (const ChildControl& control : MainWindowControls()) {
        if (const std::optional<Control> button = ControlOfId(control.id)) {
            enabled_[Index(*button)] = control.enabledAtStart;
        }
    }
    for (const auto& menu : {FileMenuItems(), HostsMenuItems()}) {
        for (const MenuItem& item : menu) {
            enabled_[Index(item.control)] = item.enabledAtStart;
        }
    }
}

std::optional<Control> ControlStates::ClickFor(int id, bool buttonClicked) const {
    const std::optional<Control> control = ControlOfId(id);
    if (!control || !Enabled(*control)) {
        return std::nullopt;
    }
    // Only ids 1001 to 1009 need a click notification: 1003 without one gives nothing, while menu
    // id 101 passes regardless once enabled.
    const bool button = id >= ids::Command1 && id <= ids::Command9;
    if (button && !buttonClicked) {
        return std::nullopt;
    }
    return control;
}
