#pragma once

// The restore dialog's places, in pixels, worked out from the sizes of its texts as the window
// measures them with its font at its DPI: every text fits, whatever the font and the DPI. The
// label stands above the list, OK and Annuler side by side below it; the list shows up to
// RestoreVisibleRows rows without scrolling, and at least three.

#include <array>

#include "ui/MeasuredLayout.h"  // PixelBox

inline constexpr int RestoreVisibleRows = 8;

// What the window measures, in pixels.
struct RestoreMeasures {
    int dpi;
    int textHeight;                  // a line of the dialog's font
    int labelWidth;                  // the label's text
    std::array<int, 3> columnTexts;  // the widest text of each column, its heading included
    int headerHeight;                // the list's column headings
    int rowHeight;                   // one row of the list
    int rows;
    int buttonTextWidth;  // the wider of "OK" and "Annuler"
    int scrollBarWidth;   // a vertical scroll bar
    int edge;             // the list's border, on each side
};

struct RestoreLayout {
    int clientWidth;
    int clientHeight;
    PixelBox label;
    PixelBox list;
    std::array<int, 3> columns;  // their widths fill the list's inside
    PixelBox ok;
    PixelBox annuler;
};

RestoreLayout LayOutRestoreDialog(const RestoreMeasures& measures);
