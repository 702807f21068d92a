// Tests of the message boxes' styles and results.

#include "ui/MessageBoxForm.h"

#include <gtest/gtest.h>

namespace {

// Checks how a message box's buttons, icon and owner are chosen from the request, and how the
// number the box returns becomes an answer. Buttons and icon are separate style bits joined by OR.
TEST(MessageBoxForm, ButtonsAndTheCriticalIcon) {
    EXPECT_EQ(FormOf(Buttons::Ok, Icon::None, true).style, box_style::Ok);
    EXPECT_EQ(FormOf(Buttons::OkCancel, Icon::None, true).style, box_style::OkCancel);
    EXPECT_EQ(FormOf(Buttons::Ok, Icon::Critical, true).style, box_style::Ok | box_style::CriticalIcon);
    EXPECT_EQ(FormOf(Buttons::OkCancel, Icon::Critical, true).style,
              box_style::OkCancel | box_style::CriticalIcon);
    EXPECT_EQ(FormOf(Buttons::Ok, Icon::Information, true).style, box_style::Ok | box_style::InformationIcon);
}

TEST(MessageBoxForm, OwnedByTheMainWindowOnlyWhileItShows) {
    EXPECT_TRUE(FormOf(Buttons::Ok, Icon::None, true).ownedByMain);
    EXPECT_FALSE(FormOf(Buttons::Ok, Icon::Critical, false).ownedByMain);
}

TEST(MessageBoxForm, OnlyOkAnswersOk) {
    EXPECT_EQ(AnswerOf(BoxResultOk), Answer::Ok);
    // Everything except BoxResultOk must read as Cancel, so 0, from a box that failed to show, is
    // never taken for consent.
    for (const int result : {0, 2, 3, 7, -1}) {  // failed, Cancel or closed, others
        EXPECT_EQ(AnswerOf(result), Answer::Cancel) << result;
    }
}

}  // namespace
