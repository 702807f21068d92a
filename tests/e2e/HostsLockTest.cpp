#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/Fixture.h"

namespace {

// The lock button with the recording double of the access tool.
class HostsLock : public WithToolDouble {
protected:
    bool WaitForCaption(const std::string& caption) const {
        return e2e::WaitUntil([&] { return e2e::Text(Button(5)) == caption; }, kStepTimeoutMs);
    }
};

TEST_F(HostsLock, LockThenUnlockFollowTheProbe) {
    const std::string hosts = e2e::SystemFolder() + "\\drivers\\etc\\HOSTS";
    const std::string user = e2e::UserName();
    ASSERT_EQ(e2e::Text(Button(5)), "Verouiller le fichier hosts");

    ASSERT_TRUE(e2e::PressButton(Button(5)));
    ASSERT_TRUE(WaitForCaption("Deverouiller le fichier hosts"));
    EXPECT_EQ(ReadAll(Path("double.log")), "/file\n" + hosts + "\n/Deny=" + user + "=F\n\n");

    Write("release", "");
    ASSERT_TRUE(e2e::PressButton(Button(5)));
    ASSERT_TRUE(WaitForCaption("Verouiller le fichier hosts"));
    EXPECT_EQ(ReadAll(Path("double.log")), "/file\n" + hosts + "\n/Deny=" + user + "=F\n\n/file\n" + hosts +
                                               "\n/Grant=" + user + "=F\n\n");
}

// Without the access tool anywhere on the search, the lock button says so and the program goes on.
class HostsLockWithoutTool : public VornakTest {};

TEST_F(HostsLockWithoutTool, SaysTheToolIsMissing) {
    ASSERT_TRUE(e2e::PressButton(Button(5)));
    AnswerMessage("Vornak", "Echec! subinacl est introuvable.");
    EXPECT_TRUE(program_->Running());
    EXPECT_EQ(e2e::Text(Button(5)), "Verouiller le fichier hosts");
}

}  // namespace
