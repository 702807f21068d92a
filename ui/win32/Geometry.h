#pragma once

// Twips to pixels for the windows: places and sizes are given in twips (1/1440 inch) and drawn
// at the window's DPI.

#include <windows.h>

#include "ui/ControlLayout.h"

// The window's DPI where the system tells it per window, otherwise the screen's.
int DpiOf(HWND window);

inline int ToPixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

// A system metric (SM_CXEDGE, SM_CXVSCROLL, ...) at the DPI: as the system gives it for that DPI
// where it can, otherwise scaled from the screen's.
int MetricAt(int index, int dpi);

inline RECT ToPixels(const Twips& box, int dpi) {
    const int left = ToPixels(box.left, dpi);
    const int top = ToPixels(box.top, dpi);
    return RECT{left, top, left + ToPixels(box.width, dpi), top + ToPixels(box.height, dpi)};
}

// A child control of the window, with its id, at its place in twips drawn at the DPI; visible.
HWND CreateChild(HWND parent, const char* className, const char* text, DWORD style, const Twips& box, int dpi,
                 int id, DWORD exStyle = 0);

// A control of a layout table, with the window class and styles its kind has; a control that is
// off at start is created disabled. A list is a virtual report view; its window adds the columns.
HWND CreateChild(HWND parent, const ChildControl& control, int dpi);
// The same at a place in pixels (a layout from the measured texts, ui/MeasuredLayout.h).
HWND CreateChild(HWND parent, const ChildControl& control, const RECT& place);

// The outer bounds of a top-level window whose client area has the given size in twips.
RECT OuterBounds(int clientWidthTwips, int clientHeightTwips, DWORD style, DWORD exStyle, bool menu, int dpi);

// Bounds of that size centred on the screen's work area.
RECT CentredOnScreen(RECT bounds);
