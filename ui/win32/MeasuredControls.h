#pragma once

// The measuring behind ui/MeasuredLayout.h: each control's text in the window's font and the
// system's own parts of the controls, at the window's DPI; then the controls made where the layout
// puts them, and the window given the client area that holds them. Any dialog lays itself out this
// way: its table, its font, its DPI.

#include <windows.h>

#include <span>
#include <vector>

#include "ui/MeasuredLayout.h"

// What the system draws of a check box and a push button besides the text, at the DPI, for a
// text in the font selected into dc.
ControlParts ControlPartsAt(HDC dc, int dpi);

// What each control of the table needs for its text in the font, at the DPI.
std::vector<PixelSize> MeasureControls(std::span<const ChildControl> controls, HFONT font, int dpi);

// The table laid out from its texts measured in the font, at the DPI.
MeasuredLayout LayOutFromTexts(std::span<const ChildControl> controls, int clientWidthTwips,
                               int clientHeightTwips, HFONT font, int dpi);

// Makes the controls of the table in window where the layout puts them, in the table's order
// (which is the Tab order), gives them the font, and gives the window the layout's client area,
// centred on the screen's work area. Returns the first control made.
HWND CreateLaidOutControls(HWND window, std::span<const ChildControl> controls, const MeasuredLayout& layout,
                           HFONT font);
