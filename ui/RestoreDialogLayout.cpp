// The restore dialog's places from the sizes of its texts.

#include "ui/RestoreDialogLayout.h"

#include <algorithm>
#include <numeric>

RestoreLayout LayOutRestoreDialog(const RestoreMeasures& m) {
    const int margin = TwipsToPixels(240, m.dpi);
    const int cellPadding =
        TwipsToPixels(270, m.dpi);  // a list cell's text and the room the control keeps around it
    RestoreLayout layout{};
    layout.label = {margin, margin, m.labelWidth + TwipsToPixels(30, m.dpi),
                    std::max(m.textHeight, TwipsToPixels(255, m.dpi))};

    const int visible = std::clamp(m.rows, 3, RestoreVisibleRows);
    for (size_t i = 0; i < layout.columns.size(); ++i) {
        layout.columns[i] = m.columnTexts[i] + cellPadding;
    }
    const int columnsWidth = std::accumulate(layout.columns.begin(), layout.columns.end(), 0);
    const int scrollBar = m.rows > visible ? m.scrollBarWidth : 0;
    layout.list = {margin, layout.label.Bottom() + TwipsToPixels(90, m.dpi),
                   columnsWidth + scrollBar + 2 * m.edge,
                   m.headerHeight + visible * m.rowHeight + 2 * m.edge + TwipsToPixels(30, m.dpi)};

    const int buttonWidth =
        std::max(TwipsToPixels(1095, m.dpi), m.buttonTextWidth + TwipsToPixels(480, m.dpi));
    const int buttonHeight = std::max(TwipsToPixels(375, m.dpi), m.textHeight + TwipsToPixels(150, m.dpi));
    const int buttonGap = TwipsToPixels(345, m.dpi);
    const int buttonsWidth = 2 * buttonWidth + buttonGap;

    const int content = std::max({layout.label.width, layout.list.width, buttonsWidth});
    // A list narrower than the dialog takes its width; the last column takes the room.
    layout.columns.back() += content - layout.list.width;
    layout.list.width = content;

    const int buttonsLeft = margin + (content - buttonsWidth) / 2;
    const int buttonsTop = layout.list.Bottom() + TwipsToPixels(240, m.dpi);
    layout.ok = {buttonsLeft, buttonsTop, buttonWidth, buttonHeight};
    layout.annuler = {buttonsLeft + buttonWidth + buttonGap, buttonsTop, buttonWidth, buttonHeight};
    layout.clientWidth = content + 2 * margin;
    layout.clientHeight = layout.ok.Bottom() + margin;
    return layout;
}
