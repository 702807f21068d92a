// Tests of which controls take clicks.

#include "ui/ControlStates.h"

#include <gtest/gtest.h>

#include "ui/ControlIds.h"

namespace {

// A default-constructed object is the starting state, before any Enable call. An empty result
// means the command is to be dropped, and a disabled control gives the same empty result as an id
// that belongs to no control.
TEST(ControlStates, CommandsForDisabledButtonsAndGreyedItemsAreDropped) {
    const ControlStates states;
    EXPECT_EQ(states.ClickFor(ids::SaveAs, true), std::nullopt);
    EXPECT_EQ(states.ClickFor(ids::ExportDom, true), std::nullopt);
    for (const int number : {2, 3, 4, 7, 8}) {
        EXPECT_EQ(states.ClickFor(ids::CommandId(number), true), std::nullopt) << "Command" << number;
    }
    // These take clicks with no Enable call first. Comparing with the exact Control also catches
    // an id mapped to the wrong one.
    EXPECT_EQ(states.ClickFor(ids::Ouvrir, true), Control::Ouvrir);
    EXPECT_EQ(states.ClickFor(ids::ChargerDom, true), Control::ChargerDom);
    EXPECT_EQ(states.ClickFor(ids::CommandId(5), true), Control::Command5);
    EXPECT_EQ(states.ClickFor(ids::CommandId(6), true), Control::Command6);
    // "Fichier hosts": the replace from the lists waits for the save items, the others take clicks.
    EXPECT_EQ(states.ClickFor(ids::RemplacerHosts, true), std::nullopt);
    EXPECT_EQ(states.ClickFor(ids::OuvrirHosts, true), Control::OuvrirHosts);
    EXPECT_EQ(states.ClickFor(ids::RestaurerHosts, true), Control::RestaurerHosts);
    EXPECT_EQ(states.ClickFor(ids::VerrouillerHosts, true), Control::VerrouillerHosts);
}

TEST(ControlStates, AnEnabledControlTakesClicksForGood) {
    ControlStates states;
    states.Enable(Control::SaveAs);
    states.Enable(Control::Command8);
    states.Enable(Control::RemplacerHosts);
    // The same id gave nothing in the starting state above, so the change comes from Enable alone.
    EXPECT_EQ(states.ClickFor(ids::RemplacerHosts, true), Control::RemplacerHosts);
    EXPECT_TRUE(states.Enabled(Control::SaveAs));
    EXPECT_EQ(states.ClickFor(ids::SaveAs, true), Control::SaveAs);
    EXPECT_EQ(states.ClickFor(ids::CommandId(8), true), Control::Command8);
    // Enabling is per control: ExportDom was not among the three, so it stays disabled.
    EXPECT_FALSE(states.Enabled(Control::ExportDom));
}

// The second argument tells whether the notification is a click. It decides for a button and is
// ignored for a menu item.
TEST(ControlStates, OnlyAClickPressesAButtonWhileAMenuCommandNeedsNone) {
    const ControlStates states;
    EXPECT_EQ(states.ClickFor(ids::CommandId(1), false), std::nullopt);  // focus or another notification
    EXPECT_EQ(states.ClickFor(ids::Ouvrir, false), Control::Ouvrir);     // from the keyboard's accelerator
}

TEST(ControlStates, IdsThatNoButtonOrItemHasAreDropped) {
    const ControlStates states;
    // Passing true rules out the click flag as the reason for the empty result.
    for (const int id : {0, 1, 2, ids::Label1, ids::ListView1, ids::ListView2}) {
        EXPECT_EQ(states.ClickFor(id, true), std::nullopt) << id;
    }
}

}  // namespace
