// Tests of the windows' layouts.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "ui/ControlIds.h"
#include "ui/MainWindowLayout.h"
#include "ui/OptionsDialogLayout.h"
#include "ui/RestoreDialogLayout.h"

namespace {

using Names = std::vector<std::string>;

// Turns a control id back into a readable name, so that a failed comparison prints names and not
// numbers. The command buttons are worked out from their distance to Command1: ids::Command1 + 6
// gives "Command7". This needs the nine ids to be consecutive.
std::string NameOf(int id) {
    if (id >= ids::Command1 && id <= ids::Command9) {
        return "Command" + std::to_string(id - ids::Command1 + 1);
    }
    switch (id) {
        case ids::Label1:
            return "Label1";
        case ids::ListView1:
            return "ListView1";
        case ids::ListView2:
            return "ListView2";
        case ids::Check1:
            return "Check1";
        case ids::Check2:
            return "Check2";
        case ids::Check3:
            return "Check3";
        case ids::Check4:
            return "Check4";
        // Shares the name "Label1" with the main window's label, so a name identifies a control
        // only within one window's list.
        case ids::OptionsLabel1:
            return "Label1";
        case ids::OptionsOk:
            return "OK";
        case ids::OptionsAnnuler:
            return "Annuler";
        // An id without a name still yields an entry, so an unexpected control makes a list
        // comparison fail and does not drop out unseen.
        default:
            return "?";
    }
}

// The controls the Tab key stops at, in the order of creation.
Names TabOrder(std::span<const ChildControl> controls) {
    Names names;
    for (const ChildControl& control : controls) {
        // Labels are left out here, which is why Label1 is looked up by its position in the tests
        // below.
        if (TakesFocus(control.kind)) {
            names.push_back(NameOf(control.id));
        }
    }
    return names;
}

TEST(MainWindowLayout, TabOrderRunsDownTheButtonsAsPlacedThenTheListsThenCommand9) {
    // Comparing whole vectors checks the order and also that no further control takes the focus.
    // The parentheses around Names{...} are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas between the braces.
    EXPECT_EQ(TabOrder(MainWindowControls()),
              (Names{"Command1", "Command2", "Command3", "Command4", "Command5", "Command7", "Command8",
                     "Command6", "ListView1", "ListView2", "Command9"}));
    EXPECT_EQ(NameOf(MainWindowControls()[2].id), "Label1");  // third in creation, never focused
}

TEST(MainWindowLayout, EveryButtonStandsBeyondTheClientArea) {
    int buttons = 0;
    for (const ChildControl& control : MainWindowControls()) {
        if (control.kind == ControlKind::PushButton) {
            ++buttons;
            // Equality passes: a button whose left edge is exactly the client width already begins
            // past the last visible column.
            EXPECT_GE(control.box.left, MainClientWidth) << NameOf(control.id);
        }
    }
    // Without this count the test would also pass if the loop met no push button at all.
    EXPECT_EQ(buttons, 9);
}

TEST(MainWindowLayout, OnlyTheFourArrayCommandsAndTrierStartDisabled) {
    Names disabled;
    for (const ChildControl& control : MainWindowControls()) {
        if (!control.enabledAtStart) {
            disabled.push_back(NameOf(control.id));
        }
    }
    EXPECT_EQ(disabled, (Names{"Command2", "Command3", "Command4", "Command7", "Command8"}));
}

TEST(MainWindowLayout, FileMenuCaptionsAndStates) {
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(FileMenuCaption, "Fichier");
    Names items;
    for (const MenuItem& item : FileMenuItems()) {
        items.push_back(std::string(item.caption) + (item.enabledAtStart ? "" : " (greyed)"));
        // Checked in both directions, so a change to one of the two mappings alone is noticed. An
        // id without a control gives an empty optional, which equals no control and fails here.
        EXPECT_EQ(ControlOfId(item.id), item.control);
        EXPECT_EQ(IdOf(item.control), item.id);
    }
    EXPECT_EQ(items, (Names{"Ouvrir fichier (format Hosts)", "Enregister sous...(format hosts) (greyed)",
                            "Charger des noms de domaines", "Exporter noms de domaines (greyed)"}));
}

// Beside "Fichier", "Fichier hosts": no shortcut letters in either; the replace from the lists is
// greyed until the save items of "Fichier" are enabled, the other three take clicks from the start.
TEST(MainWindowLayout, HostsMenuCaptionsAndStates) {
    EXPECT_STREQ(HostsMenuCaption, "Fichier hosts");
    Names items;
    for (const MenuItem& item : HostsMenuItems()) {
        items.push_back(std::string(item.caption) + (item.enabledAtStart ? "" : " (greyed)"));
        EXPECT_EQ(ControlOfId(item.id), item.control);
        EXPECT_EQ(IdOf(item.control), item.id);
        // In a Windows menu caption "&" marks the next character as the shortcut letter, so
        // finding none means no shortcut.
        EXPECT_EQ(std::string(item.caption).find('&'), std::string::npos);
    }
    EXPECT_EQ(items, (Names{"Remplacer le fichier hosts par les listes... (greyed)",
                            "Ouvrir le fichier hosts du systeme", "Restaurer une sauvegarde...",
                            "Verrouiller le fichier hosts"}));
}

TEST(MainWindowLayout, ListColumns) {
    Names columns;
    for (const ListColumn& column : ListColumns()) {
        columns.push_back(std::string(column.heading) + " " + std::to_string(column.width));
    }
    EXPECT_EQ(columns, (Names{"Domaine 3000", "Description 3040", "Redirection 1840"}));
}

TEST(MainWindowLayout, IdsAndControlsMatch) {
    for (int number = 1; number <= 9; ++number) {
        // Relies on Command1 to Command9 being consecutive enumerators of Control: number 7 gives
        // Command1 + 6.
        const Control control = static_cast<Control>(static_cast<int>(Control::Command1) + number - 1);
        EXPECT_EQ(ControlOfId(ids::CommandId(number)), control);
        EXPECT_EQ(IdOf(control), ids::CommandId(number));
    }
    // Ids that must map to no command, among them the one just past the end of the range, which
    // would catch an upper bound off by one.
    for (const int other : {0, 1, 2, ids::Label1, ids::ListView1, ids::Command9 + 1}) {
        EXPECT_FALSE(ControlOfId(other).has_value()) << other;
    }
}

TEST(OptionsDialogLayout, TabOrderIsTheBoxesThenTheButtons) {
    EXPECT_EQ(TabOrder(OptionsDialogControls()),
              (Names{"Check1", "Check4", "Check2", "Check3", "OK", "Annuler"}));
    // The label is created fifth, after the four boxes, and is absent from the tab order above.
    EXPECT_EQ(NameOf(OptionsDialogControls()[4].id), "Label1");
}

// Check4 one row below Check1; the buttons and the bottom of the dialog lower by that row; the
// other controls where they always were.
TEST(OptionsDialogLayout, Check4PushesTheButtonsAndTheBottomDownByOneRow) {
    std::vector<std::string> places;
    for (const ChildControl& control : OptionsDialogControls()) {
        // One string holds the name, text, left, top, width and height, so "OK OK 1440 ..." is the
        // name followed by the caption.
        places.push_back(NameOf(control.id) + " " + control.text + " " + std::to_string(control.box.left) +
                         " " + std::to_string(control.box.top) + " " + std::to_string(control.box.width) +
                         " " + std::to_string(control.box.height));
    }
    EXPECT_EQ(places, (Names{"Check1 Ajouter une ligne avec www. pour chaque entree 240 840 3855 255",
                             "Check4 Ecrire jusqu'a 9 noms par ligne 240 1320 3855 255",
                             "Check2 127.0.0.1 3120 360 975 255", "Check3 0.0.0.0 4440 360 855 255",
                             "Label1 Choisissez l'adresse de redirection: 240 360 2820 255",
                             "OK OK 1440 1800 1095 375", "Annuler Annuler 2880 1800 1095 375"}));
    EXPECT_EQ(OptionsClientWidth, 5430);
    // The buttons end at 1800 + 375 = 2175, which leaves 150 below them.
    EXPECT_EQ(OptionsClientHeight, 2325);
}

// The restore dialog at 96, 144 and 192 DPI, with texts that grow with the DPI, as the window
// measures them: every text fits its control, nothing overlaps, everything stands inside the
// client area, and the list shows its rows without scrolling up to eight of them.
TEST(RestoreDialogLayout, EveryTextFitsAndNothingOverlapsAtEachDpi) {
    // Shared edges count as inside.
    const auto inside = [](const PixelBox& inner, const PixelBox& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.Right() <= outer.Right() &&
               inner.Bottom() <= outer.Bottom();
    };
    // Boxes that merely touch count as apart; one clear direction is enough.
    const auto apart = [](const PixelBox& a, const PixelBox& b) {
        return a.Right() <= b.left || b.Right() <= a.left || a.Bottom() <= b.top || b.Bottom() <= a.top;
    };
    for (const int dpi : {96, 144, 192}) {
        // One row is below the list's minimum of three, six lies between the limits, eight is the
        // most shown without scrolling and nine is the first count that needs the scroll bar.
        for (const int rows : {1, 6, 8, 9}) {
            SCOPED_TRACE(std::to_string(dpi) + " DPI, " + std::to_string(rows) + " rows");
            // Multiplies before dividing, since 144 / 96 alone would be cut to 1. The result is
            // rounded down: 13 at 144 DPI gives 19.
            const auto px = [&](int at96) { return at96 * dpi / 96; };
            RestoreMeasures m{};
            m.dpi = dpi;
            m.textHeight = px(13);
            m.labelWidth = px(232);
            m.columnTexts = {px(204), px(58), px(40)};  // the empty row's text is the widest of all
            m.headerHeight = px(20);
            m.rowHeight = px(17);
            m.rows = rows;
            m.buttonTextWidth = px(38);
            m.scrollBarWidth = px(17);
            // Not scaled: the edge stays 2 pixels at all three DPI values.
            m.edge = 2;
            const RestoreLayout layout = LayOutRestoreDialog(m);
            const PixelBox client{0, 0, layout.clientWidth, layout.clientHeight};
            const PixelBox boxes[] = {layout.label, layout.list, layout.ok, layout.annuler};
            for (size_t i = 0; i < std::size(boxes); ++i) {
                EXPECT_TRUE(inside(boxes[i], client)) << i;
                // Starting at i + 1 compares each pair once and never a box with itself.
                for (size_t j = i + 1; j < std::size(boxes); ++j) {
                    EXPECT_TRUE(apart(boxes[i], boxes[j])) << i << " " << j;
                }
            }
            EXPECT_GE(layout.label.width, m.labelWidth);
            EXPECT_GE(layout.label.height, m.textHeight);
            for (const PixelBox& button : {layout.ok, layout.annuler}) {
                // Strictly greater, unlike the label: a button needs room around its text.
                EXPECT_GT(button.width, m.buttonTextWidth);
                EXPECT_GT(button.height, m.textHeight);
            }
            int columns = 0;
            for (size_t c = 0; c < layout.columns.size(); ++c) {
                EXPECT_GT(layout.columns[c], m.columnTexts[c]) << c;
                columns += layout.columns[c];
            }
            // The bar takes width from the columns only when there are more rows than the list
            // shows.
            const int scrollBar = rows > RestoreVisibleRows ? m.scrollBarWidth : 0;
            // An exact match: the columns, the bar and both side edges fill the list, with no gap
            // and nothing to scroll sideways.
            EXPECT_EQ(columns + scrollBar + 2 * m.edge, layout.list.width);
            const int shown = (layout.list.height - 2 * m.edge - m.headerHeight) / m.rowHeight;
            // The division counts whole rows only. One row still gets space for 3, six and eight
            // get their own number, and nine gets 8.
            EXPECT_EQ(shown, std::clamp(rows, 3, RestoreVisibleRows));
        }
    }
}

}  // namespace
