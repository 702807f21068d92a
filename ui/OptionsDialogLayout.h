#pragma once

#include <span>

#include "ui/ControlLayout.h"

// Form2, the options dialog, as the Win32 layer draws it: its client area and its child controls
// in the order of creation (the Tab order): Check1, Check2, Check3, the label, OK, Annuler.
// Neither button is the default button: Enter and Escape press nothing.

inline constexpr int OptionsClientWidth = 5430;
inline constexpr int OptionsClientHeight = 1845;

std::span<const ChildControl> OptionsDialogControls();
