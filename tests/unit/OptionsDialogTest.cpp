// Tests of the options dialog's rules.

#include "ui/OptionsDialog.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Box = OptionsDialog::Box;

struct PairCase {
    bool check2Before;
    Box clicked;
    bool check2After;
    bool check3After;
};

void PrintTo(const PairCase& c, std::ostream* out) {
    *out << (c.check2Before ? "127 ticked" : "0.0.0.0 ticked") << ", click "
         << (c.clicked == Box::Check2 ? 2 : 3);
}

class PairRuleTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairRuleTest, ExactlyOneAddressBoxStaysTicked) {
    const PairCase& c = GetParam();
    OptionsDialog dialog;
    // A new dialog has Check2 ticked, so only the opposite start needs a click.
    if (!c.check2Before) {
        dialog.Click(Box::Check3);
    }
    ASSERT_EQ(dialog.Ticked(Box::Check2), c.check2Before);
    ASSERT_NE(dialog.Ticked(Box::Check2), dialog.Ticked(Box::Check3));
    dialog.Click(c.clicked);
    EXPECT_EQ(dialog.Ticked(Box::Check2), c.check2After);
    EXPECT_EQ(dialog.Ticked(Box::Check3), c.check3After);
}

// The two boxes behave differently when clicked while ticked: Check2 hands its tick to Check3
// (first row), but Check3 keeps its own (last row).
INSTANTIATE_TEST_SUITE_P(Table, PairRuleTest,
                         ::testing::Values(PairCase{true, Box::Check2, false, true},
                                           PairCase{true, Box::Check3, false, true},
                                           PairCase{false, Box::Check2, true, false},
                                           PairCase{false, Box::Check3, false, true}));

TEST(OptionsDialog, EachShowingStartsWithLoopbackAndWwwTickedAndNineNamesNot) {
    const OptionsDialog dialog;
    EXPECT_TRUE(dialog.Ticked(Box::Check1));
    EXPECT_TRUE(dialog.Ticked(Box::Check2));
    EXPECT_FALSE(dialog.Ticked(Box::Check3));
    EXPECT_FALSE(dialog.Ticked(Box::Check4));
}

// Check4 has no rule of its own: a click toggles it and nothing else; OK writes it.
TEST(OptionsDialog, NineNamesALineIsWrittenByOkAlone) {
    WorkingData data;
    OptionsDialog dialog;
    dialog.Click(Box::Check4);
    EXPECT_TRUE(dialog.Ticked(Box::Check4));
    EXPECT_TRUE(dialog.Ticked(Box::Check1));
    EXPECT_TRUE(dialog.Ticked(Box::Check2));
    EXPECT_FALSE(dialog.Ticked(Box::Check3));
    dialog.Ok(data);
    EXPECT_TRUE(data.CompactLines);

    OptionsDialog::Annuler(data);
    EXPECT_TRUE(data.CompactLines);
    OptionsDialog::Close(data);
    EXPECT_TRUE(data.CompactLines);

    // A new dialog does not take over the stored choice: Check4 starts unticked, so Ok turns the
    // true left above back to false.
    OptionsDialog().Ok(data);
    EXPECT_FALSE(data.CompactLines);
}

TEST(OptionsDialog, OkSetsTheChoices) {
    WorkingData data;
    OptionsDialog untouched;
    untouched.Ok(data);
    EXPECT_EQ(data.RedirectAddress, "127.0.0.1");
    EXPECT_TRUE(data.AddWwwLines);
    EXPECT_FALSE(data.CompactLines);
    EXPECT_TRUE(data.OptionsAccepted);

    OptionsDialog changed;
    changed.Click(Box::Check3);
    changed.Click(Box::Check1);
    changed.Ok(data);
    EXPECT_EQ(data.RedirectAddress, "0.0.0.0");
    EXPECT_FALSE(data.AddWwwLines);
}

TEST(OptionsDialog, AnnulerAndCloseRefuseButKeepTheEarlierChoices) {
    WorkingData data;
    OptionsDialog first;
    // Clicking the ticked Check2 moves the tick to Check3, which is why the address kept below is
    // 0.0.0.0.
    first.Click(Box::Check2);
    first.Ok(data);
    OptionsDialog::Annuler(data);
    EXPECT_FALSE(data.OptionsAccepted);
    EXPECT_EQ(data.RedirectAddress, "0.0.0.0");
    EXPECT_TRUE(data.AddWwwLines);

    OptionsDialog().Ok(data);
    OptionsDialog::Close(data);
    EXPECT_FALSE(data.OptionsAccepted);
    EXPECT_EQ(data.RedirectAddress, "127.0.0.1");
}

}  // namespace
