#pragma once

// Form2, the options dialog, as the Win32 layer draws it: its client area and its child controls
// in the order of creation (the Tab order): Check1, Check4, Check2, Check3, the label, OK,
// Annuler. Neither button is the default button: Enter and Escape press nothing. At any DPI the
// dialog is laid out from its measured texts (ui/MeasuredLayout.h): these places are the least
// each control gets.
//
// Check4, "Ecrire jusqu'a 9 noms par ligne", stands one row below Check1; the two buttons and the
// bottom of the dialog are lower by that row, and every other control keeps its place.

#include <span>

#include "ui/ControlLayout.h"

// The room Check4 takes: the distance between the rows of the boxes.
inline constexpr int OptionsCheck4Row = 480;

inline constexpr int OptionsClientWidth = 5430;
inline constexpr int OptionsClientHeight = 1845 + OptionsCheck4Row;

std::span<const ChildControl> OptionsDialogControls();
