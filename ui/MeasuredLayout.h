#pragma once

// A window's controls laid out from their measured texts, at any DPI. The layout table gives each
// control its place in twips, as designed; at the window's DPI a text can take more room than the
// design gave it (the system's font does not grow in step with the DPI), so each control grows to
// what its text needs, the controls after it in its row and below it in its column move on by as
// much, and the client area grows to hold them. A table whose texts fit stays as designed. The
// platform measures the texts and its own parts of the controls (ui/win32/MeasuredControls.h).

#include <span>
#include <vector>

#include "ui/ControlLayout.h"

// Twips to pixels at the DPI, rounded to the nearest pixel as the system rounds them.
inline int TwipsToPixels(int twips, int dpi) {
    const long long product = static_cast<long long>(twips) * dpi;
    return static_cast<int>(product >= 0 ? (product + 720) / 1440 : -((-product + 720) / 1440));
}

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PixelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const PixelBox&) const = default;
};

PixelBox TwipsToPixels(const Twips& box, int dpi);

// What the platform draws of a control besides its text, in pixels at the DPI.
struct ControlParts {
    PixelSize checkBox;     // the box and the room between it and the text
    PixelSize buttonEdges;  // a push button's room around its text, both sides together
};

// The room a control of this kind needs for a text of this size (a list needs none of its own).
PixelSize NeededSize(ControlKind kind, PixelSize text, const ControlParts& parts);

struct MeasuredLayout {
    std::vector<PixelBox> boxes;  // in the order of the table
    PixelSize client;
};

// The controls of the table at the DPI, each as large as its place in the table and as it needs
// (needs in the table's order). A control keeps at least the table's gap to each control before it
// in its row (their places overlap from top to bottom) and above it in its column (they overlap
// from left to right); the client area is as large as the table says and keeps at least the
// table's narrowest margins to the right and below, of the controls it holds in the table.
MeasuredLayout LayOutMeasured(std::span<const ChildControl> controls, int clientWidthTwips,
                              int clientHeightTwips, int dpi, std::span<const PixelSize> needs);
