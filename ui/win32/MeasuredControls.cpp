// The controls' texts measured, and the controls made where their layout puts them.

#include "ui/win32/MeasuredControls.h"

#include <algorithm>

#include "ui/win32/GdiFont.h"
#include "ui/win32/Geometry.h"

namespace {

// A DC of the screen with a font selected, for the time of a measure.
class MeasuringDc {
public:
    explicit MeasuringDc(HFONT font) : dc_(GetDC(nullptr)), old_(SelectObject(dc_, font)) {}
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    ~MeasuringDc() {
        SelectObject(dc_, old_);
        ReleaseDC(nullptr, dc_);
    }
    HDC Get() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace

// The check box: the system's box (13 pixels at 96 DPI where it says less), then a character's
// room before the text (Wine leaves half a digit, Windows' theme 3 pixels at 96 DPI), and the
// focus rectangle drawn round the text. A push button: its edges and a character's room on each
// side of the text, and room above and below it.
ControlParts ControlPartsAt(HDC dc, int dpi) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int boxWidth = std::max(MetricAt(SM_CXMENUCHECK, dpi), MulDiv(13, dpi, 96));
    const int boxHeight = std::max(MetricAt(SM_CYMENUCHECK, dpi), MulDiv(13, dpi, 96));
    const int edge = MetricAt(SM_CXEDGE, dpi);
    return ControlParts{{boxWidth + metrics.tmAveCharWidth + MulDiv(2, dpi, 96), boxHeight},
                        {2 * (edge + metrics.tmAveCharWidth), MulDiv(8, dpi, 96)}};
}

std::vector<PixelSize> MeasureControls(std::span<const ChildControl> controls, HFONT font, int dpi) {
    const MeasuringDc dc(font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.Get(), &metrics);
    const ControlParts parts = ControlPartsAt(dc.Get(), dpi);
    std::vector<PixelSize> needs;
    for (const ChildControl& control : controls) {
        SIZE extent{};
        GetTextExtentPoint32A(dc.Get(), control.text, lstrlenA(control.text), &extent);
        const PixelSize text{extent.cx, std::max<int>(extent.cy, metrics.tmHeight)};
        needs.push_back(NeededSize(control.kind, text, parts));
    }
    return needs;
}

MeasuredLayout LayOutFromTexts(std::span<const ChildControl> controls, int clientWidthTwips,
                               int clientHeightTwips, HFONT font, int dpi) {
    return LayOutMeasured(controls, clientWidthTwips, clientHeightTwips, dpi,
                          MeasureControls(controls, font, dpi));
}

HWND CreateLaidOutControls(HWND window, std::span<const ChildControl> controls, const MeasuredLayout& layout,
                           HFONT font) {
    HWND first = nullptr;
    for (size_t i = 0; i < controls.size() && i < layout.boxes.size(); ++i) {
        const PixelBox& box = layout.boxes[i];
        HWND child = CreateChild(window, controls[i], RECT{box.left, box.top, box.Right(), box.Bottom()});
        first = first != nullptr ? first : child;
    }
    ApplyFont(window, font);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
    RECT outer{0, 0, layout.client.width, layout.client.height};
    AdjustWindowRectEx(&outer, style, GetMenu(window) != nullptr ? TRUE : FALSE, exStyle);
    const RECT placed = CentredOnScreen(RECT{0, 0, outer.right - outer.left, outer.bottom - outer.top});
    SetWindowPos(window, nullptr, placed.left, placed.top, placed.right - placed.left,
                 placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return first;
}
