// Tests of the windows' layout from their measured texts.

#include "ui/MeasuredLayout.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ui/MainWindowLayout.h"
#include "ui/OptionsDialogLayout.h"

namespace {

using Needs = std::vector<PixelSize>;

constexpr ChildControl kRow[] = {
    {ControlKind::Label, 1, "label", {240, 360, 2820, 255}},
    {ControlKind::CheckBox, 2, "first", {3120, 360, 975, 255}},
    {ControlKind::CheckBox, 3, "second", {4440, 360, 855, 255}},
    {ControlKind::CheckBox, 4, "below", {240, 840, 3855, 255}},
    {ControlKind::PushButton, 5, "button", {1440, 1320, 1095, 375}},
};

std::vector<PixelBox> Designed(std::span<const ChildControl> controls, int dpi) {
    std::vector<PixelBox> boxes;
    for (const ChildControl& control : controls) {
        boxes.push_back(TwipsToPixels(control.box, dpi));
    }
    return boxes;
}

TEST(MeasuredLayout, TwipsBecomePixelsRoundedToTheNearest) {
    EXPECT_EQ(TwipsToPixels(1440, 96), 96);
    EXPECT_EQ(TwipsToPixels(7, 96), 0);    // 0.47
    EXPECT_EQ(TwipsToPixels(8, 96), 1);    // 0.53
    EXPECT_EQ(TwipsToPixels(15, 144), 2);  // 1.5 goes up
    EXPECT_EQ(TwipsToPixels(-15, 144), -2);
    EXPECT_EQ(TwipsToPixels(5430, 192), 724);
    EXPECT_EQ(TwipsToPixels(Twips{240, 360, 2820, 255}, 144), (PixelBox{24, 36, 282, 26}));
}

TEST(MeasuredLayout, WhatEachKindNeeds) {
    const ControlParts parts{{20, 13}, {16, 8}};
    EXPECT_EQ(NeededSize(ControlKind::CheckBox, {100, 10}, parts), (PixelSize{120, 13}));
    EXPECT_EQ(NeededSize(ControlKind::CheckBox, {100, 16}, parts), (PixelSize{120, 16}));
    EXPECT_EQ(NeededSize(ControlKind::PushButton, {30, 13}, parts), (PixelSize{46, 21}));
    EXPECT_EQ(NeededSize(ControlKind::Label, {100, 13}, parts), (PixelSize{100, 13}));
    EXPECT_EQ(NeededSize(ControlKind::List, {100, 13}, parts), (PixelSize{}));
}

TEST(MeasuredLayout, TextsThatFitKeepTheTable) {
    for (const int dpi : {96, 144, 192}) {
        const MeasuredLayout layout = LayOutMeasured(kRow, 5430, 1845, dpi, Needs(std::size(kRow), {10, 10}));
        EXPECT_EQ(layout.boxes, Designed(kRow, dpi)) << dpi;
        EXPECT_EQ(layout.client, (PixelSize{TwipsToPixels(5430, dpi), TwipsToPixels(1845, dpi)})) << dpi;
    }
}

// At 96 DPI: the label 282 pixels wide where the table gives it 188; the two boxes after it move
// on by the 94 pixels, with the gaps they had; the control below and the button stay; the client
// area keeps its margin of 9 pixels to the right of the last box.
TEST(MeasuredLayout, AWiderTextMovesTheRestOfItsRowAndWidensTheWindow) {
    Needs needs(std::size(kRow), {10, 10});
    needs[0] = {282, 13};
    const MeasuredLayout layout = LayOutMeasured(kRow, 5430, 1845, 96, needs);
    std::vector<PixelBox> expected = Designed(kRow, 96);
    expected[0].width = 282;
    expected[1].left += 94;
    expected[2].left += 94;
    EXPECT_EQ(layout.boxes, expected);
    EXPECT_EQ(layout.client, (PixelSize{expected[2].Right() + 9, TwipsToPixels(1845, 96)}));
}

// A taller control moves those below it by as much, with their gaps; the window grows as much.
TEST(MeasuredLayout, ATallerTextMovesTheRowsBelow) {
    Needs needs(std::size(kRow), {10, 10});
    needs[3] = {10, 27};  // "below": 17 pixels in the table
    const MeasuredLayout layout = LayOutMeasured(kRow, 5430, 1845, 96, needs);
    std::vector<PixelBox> expected = Designed(kRow, 96);
    expected[3].height = 27;
    expected[4].top += 10;
    EXPECT_EQ(layout.boxes, expected);
    EXPECT_EQ(layout.client.height, TwipsToPixels(1845, 96) + 10);
}

// Whatever the texts need: each control as large as the table and its text, none overlapping
// another, each inside the client area with at least the table's margins.
TEST(MeasuredLayout, TheOptionsDialogHoldsAnyTextsWithoutOverlaps) {
    std::mt19937 random(32);
    const std::span<const ChildControl> controls = OptionsDialogControls();
    for (int round = 0; round < 2000; ++round) {
        const int dpi = 96 + static_cast<int>(random() % 200);
        Needs needs;
        for (size_t i = 0; i < controls.size(); ++i) {
            needs.push_back({static_cast<int>(random() % (dpi * 5)), static_cast<int>(random() % (dpi / 2))});
        }
        const MeasuredLayout layout =
            LayOutMeasured(controls, OptionsClientWidth, OptionsClientHeight, dpi, needs);
        const std::vector<PixelBox> designed = Designed(controls, dpi);
        for (size_t i = 0; i < controls.size(); ++i) {
            const PixelBox& box = layout.boxes[i];
            ASSERT_GE(box.left, designed[i].left);
            ASSERT_GE(box.top, designed[i].top);
            ASSERT_GE(box.width, std::max(designed[i].width, needs[i].width));
            ASSERT_GE(box.height, std::max(designed[i].height, needs[i].height));
            ASSERT_LE(box.Right() + TwipsToPixels(135, dpi) - 1, layout.client.width) << controls[i].text;
            ASSERT_LE(box.Bottom() + TwipsToPixels(150, dpi) - 1, layout.client.height) << controls[i].text;
            for (size_t j = 0; j < i; ++j) {
                const PixelBox& other = layout.boxes[j];
                ASSERT_FALSE(box.left < other.Right() && other.left < box.Right() &&
                             box.top < other.Bottom() && other.top < box.Bottom())
                    << controls[i].text << " / " << controls[j].text;
            }
        }
    }
}

// The main window's buttons stand beyond its client area: they never widen it.
TEST(MeasuredLayout, ControlsBeyondTheClientAreaLeaveItAsItIs) {
    const std::span<const ChildControl> controls = MainWindowControls();
    Needs needs;
    for (const ChildControl& control : controls) {
        needs.push_back(control.kind == ControlKind::PushButton ? PixelSize{500, 10} : PixelSize{10, 10});
    }
    const MeasuredLayout layout = LayOutMeasured(controls, MainClientWidth, MainClientHeight, 96, needs);
    EXPECT_EQ(layout.client,
              (PixelSize{TwipsToPixels(MainClientWidth, 96), TwipsToPixels(MainClientHeight, 96)}));
    EXPECT_EQ(layout.boxes[0].width, 500);
}

}  // namespace
