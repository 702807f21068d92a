// The windows' layout from their measured texts.

#include "ui/MeasuredLayout.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

PixelBox TwipsToPixels(const Twips& box, int dpi) {
    return PixelBox{TwipsToPixels(box.left, dpi), TwipsToPixels(box.top, dpi), TwipsToPixels(box.width, dpi),
                    TwipsToPixels(box.height, dpi)};
}

PixelSize NeededSize(ControlKind kind, PixelSize text, const ControlParts& parts) {
    switch (kind) {
        case ControlKind::PushButton:
            return {text.width + parts.buttonEdges.width, text.height + parts.buttonEdges.height};
        case ControlKind::CheckBox:
            return {parts.checkBox.width + text.width, std::max(parts.checkBox.height, text.height)};
        case ControlKind::CentredLabel:
        case ControlKind::Label:
            return text;
        case ControlKind::List:
            break;
    }
    return {};
}

namespace {

// One direction of the window: where a box starts along it, and how far it reaches.
struct Axis {
    int PixelBox::*start;
    int PixelBox::*length;
};
constexpr Axis kAcross{&PixelBox::left, &PixelBox::width};
constexpr Axis kDown{&PixelBox::top, &PixelBox::height};

int StartOf(const PixelBox& box, Axis axis) { return box.*axis.start; }
int EndOf(const PixelBox& box, Axis axis) { return box.*axis.start + box.*axis.length; }
bool Overlap(const PixelBox& a, const PixelBox& b, Axis axis) {
    return StartOf(a, axis) < EndOf(b, axis) && StartOf(b, axis) < EndOf(a, axis);
}

// Along the axis, in the order of the table's places: each control keeps at least the table's gap
// to each control before it that shares its line (their places in `lines` overlap on the other
// axis).
void KeepGaps(std::vector<PixelBox>& boxes, const std::vector<PixelBox>& designed, Axis along, Axis other,
              const std::vector<PixelBox>& lines) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return StartOf(designed[a], along) < StartOf(designed[b], along);
    });
    for (const size_t i : order) {
        for (size_t j = 0; j < boxes.size(); ++j) {
            if (j == i || !Overlap(lines[i], lines[j], other) ||
                EndOf(designed[j], along) > StartOf(designed[i], along)) {
                continue;
            }
            const int gap = StartOf(designed[i], along) - EndOf(designed[j], along);
            boxes[i].*along.start = std::max(StartOf(boxes[i], along), EndOf(boxes[j], along) + gap);
        }
    }
}

}  // namespace

MeasuredLayout LayOutMeasured(std::span<const ChildControl> controls, int clientWidthTwips,
                              int clientHeightTwips, int dpi, std::span<const PixelSize> needs) {
    std::vector<PixelBox> designed;
    for (const ChildControl& control : controls) {
        designed.push_back(TwipsToPixels(control.box, dpi));
    }
    MeasuredLayout layout{designed,
                          {TwipsToPixels(clientWidthTwips, dpi), TwipsToPixels(clientHeightTwips, dpi)}};
    std::vector<PixelBox>& boxes = layout.boxes;
    for (size_t i = 0; i < boxes.size() && i < needs.size(); ++i) {
        boxes[i].width = std::max(boxes[i].width, needs[i].width);
        boxes[i].height = std::max(boxes[i].height, needs[i].height);
    }
    // Along the rows, left to right; then down the columns, as the controls now stand across.
    KeepGaps(boxes, designed, kAcross, kDown, designed);
    const std::vector<PixelBox> across = boxes;
    KeepGaps(boxes, designed, kDown, kAcross, across);
    // Only the controls designed inside the client area hold it open (the main window's buttons
    // stand beyond it on purpose).
    const PixelSize client = layout.client;
    const auto inside = [&](const PixelBox& box) {
        return box.Right() <= client.width && box.Bottom() <= client.height;
    };
    int rightMargin = client.width;
    int bottomMargin = client.height;
    for (const PixelBox& box : designed) {
        if (inside(box)) {
            rightMargin = std::min(rightMargin, client.width - box.Right());
            bottomMargin = std::min(bottomMargin, client.height - box.Bottom());
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (inside(designed[i])) {
            layout.client.width = std::max(layout.client.width, boxes[i].Right() + rightMargin);
            layout.client.height = std::max(layout.client.height, boxes[i].Bottom() + bottomMargin);
        }
    }
    return layout;
}
