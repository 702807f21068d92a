#pragma once

// What every end-to-end test shares: the program's path, the time limits, and a fixture that
// starts a private copy of the program in a fresh folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "tools/e2e-driver/Driver.h"
#include "ui/ControlIds.h"

// Generous limits: a cold Wine start on a loaded machine can take several seconds.
inline constexpr int kStartTimeoutMs = 30000;
inline constexpr int kStepTimeoutMs = 20000;
inline constexpr int kExitTimeoutMs = 10000;

// The program under test and the folder for screenshots, as the run script hands them over.
inline std::string VornakExe() { return e2e::Environment("VORNAK_EXE"); }
inline std::string ArtifactsFolder() { return e2e::Environment("VORNAK_ARTIFACTS_WIN"); }

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A private copy of the program in a fresh folder (its report and its tools live beside it),
// started and shown; closed and removed again after the test.
class VornakTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("vornak-e2e-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(VornakExe(), folder_ / "Vornak.exe");
        BeforeStart();
        StartProgram(folder_);
    }

    // The copy of the program in folder, started there and shown.
    void StartProgram(const std::filesystem::path& folder) {
        program_.emplace(e2e::Program::Start((folder / "Vornak.exe").string(), "", folder.string()));
        ASSERT_TRUE(program_->Running()) << "Vornak.exe did not start in " << folder.string();
        main_ = e2e::WaitForTopWindow(program_->Id(), "Vornak", kStartTimeoutMs, window_classes::Form1);
        ASSERT_NE(main_, 0u) << "no main window";
    }

    // The program closed and started again from the copy in folder, with nothing loaded.
    void Restart(const std::filesystem::path& folder) {
        e2e::PostClose(main_);
        ASSERT_TRUE(program_->WaitForExit(kExitTimeoutMs));
        StartProgram(folder);
    }

    void TearDown() override {
        if (program_ && program_->Running() && main_ != 0) {
            e2e::PostClose(main_);
            program_->WaitForExit(kExitTimeoutMs);
        }
        for (const e2e::Window notepad : e2e::TopWindowsOfClass("Notepad")) {
            e2e::PostClose(notepad);
        }
        program_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Runs before the program starts: put files beside it.
    virtual void BeforeStart() {}

    std::filesystem::path Path(const std::string& name) const { return folder_ / name; }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name).string();
    }

    e2e::Window Control(int id) const { return e2e::Child(main_, id); }
    e2e::Window Button(int number) const { return Control(ids::CommandId(number)); }
    std::string Status() const { return e2e::Text(Control(ids::Label1)); }
    bool WaitForStatus(const std::string& text) const {
        return e2e::WaitUntil([&] { return Status() == text; }, kStepTimeoutMs);
    }

    // Tab from control to control until this one has the keyboard focus.
    void TabTo(e2e::Window control) const {
        ASSERT_TRUE(e2e::BringToFront(main_));
        ASSERT_TRUE(e2e::WaitUntil(
            [&] {
                if (e2e::FocusedControl(main_) == control) {
                    return true;
                }
                e2e::PressTab(1);
                return false;
            },
            kStepTimeoutMs));
    }

    // The open or save dialog that the last command opened, answered with this path, or
    // cancelled when the path is empty.
    void AnswerFileDialog(const std::string& path) {
        const e2e::Window dialog = e2e::WaitForDialog(program_->Id(), "Vornak", kStepTimeoutMs);
        ASSERT_NE(dialog, 0u) << "no file dialog";
        if (path.empty()) {
            e2e::PressDialogButton(dialog, 2);
        } else {
            ASSERT_TRUE(e2e::ChooseFile(dialog, path));
        }
        ASSERT_TRUE(e2e::WaitUntil([&] { return !e2e::Exists(dialog); }, kStepTimeoutMs));
    }

    // A message box with this title; its text (and, when given, its icon: "information",
    // "critical", "none") is checked and it is answered.
    void AnswerMessage(const std::string& title, const std::string& text, int button = 1,
                       const char* icon = nullptr) {
        const e2e::Window box = e2e::WaitForDialog(program_->Id(), title, kStepTimeoutMs);
        ASSERT_NE(box, 0u) << "no message box: " << text;
        EXPECT_EQ(e2e::MessageText(box), text);
        if (icon != nullptr) {
            EXPECT_EQ(e2e::MessageIcon(box), icon) << text;
        }
        e2e::PressDialogButton(box, button);
        ASSERT_TRUE(e2e::WaitUntil([&] { return !e2e::Exists(box); }, kStepTimeoutMs));
    }

    // What the options dialog shows: the "www." box, "127.0.0.1", "0.0.0.0" and nine names a line.
    struct Boxes {
        bool www;
        bool loopback;
        bool nullAddress;
        bool compact = false;
    };

    // The options dialog: the clicks given, which must leave the boxes as expected, then OK or
    // Annuler. Each showing starts with "127.0.0.1" and the "www." box ticked, and nine names a
    // line not.
    void AnswerOptions(std::initializer_list<int> clicks, Boxes expected, bool ok = true,
                       const std::string& screenshot = "") {
        const e2e::Window dialog =
            e2e::WaitForTopWindow(program_->Id(), "Options", kStepTimeoutMs, window_classes::Form2);
        ASSERT_NE(dialog, 0u) << "no options dialog";
        EXPECT_FALSE(e2e::IsEnabled(main_)) << "the main window takes input beside the options dialog";
        const auto shows = [&](Boxes boxes) {
            return e2e::IsChecked(e2e::Child(dialog, ids::Check1)) == boxes.www &&
                   e2e::IsChecked(e2e::Child(dialog, ids::Check2)) == boxes.loopback &&
                   e2e::IsChecked(e2e::Child(dialog, ids::Check3)) == boxes.nullAddress &&
                   e2e::IsChecked(e2e::Child(dialog, ids::Check4)) == boxes.compact;
        };
        EXPECT_TRUE(shows({true, true, false}));
        for (const int id : clicks) {
            ASSERT_TRUE(e2e::PressButton(e2e::Child(dialog, id)));
        }
        ASSERT_TRUE(e2e::WaitUntil([&] { return shows(expected); }, kStepTimeoutMs));
        if (!screenshot.empty() && !ArtifactsFolder().empty()) {
            e2e::SaveScreenshot(dialog, ArtifactsFolder() + "\\" + screenshot + ".bmp");
        }
        ASSERT_TRUE(e2e::PressButton(e2e::Child(dialog, ok ? ids::OptionsOk : ids::OptionsAnnuler)));
        ASSERT_TRUE(e2e::WaitUntil([&] { return !e2e::Exists(dialog); }, kStepTimeoutMs));
    }

    // A menu command that arrives while the last command is still finishing is dropped (no command
    // starts inside another); it is sent again until its file dialog shows.
    void RetryUntilDialog(int menuId) {
        const bool shown = e2e::WaitUntil(
            [&] {
                e2e::PostCommand(main_, menuId);
                return e2e::WaitForDialog(program_->Id(), "Vornak", 1500) != 0;
            },
            kStepTimeoutMs);
        ASSERT_TRUE(shown) << "no file dialog";
    }

    // Loads a hosts file through the menu and waits until the window is back.
    void OpenHostsFile(const std::string& path) {
        e2e::PostCommand(main_, ids::Ouvrir);
        AnswerFileDialog(path);
        ASSERT_TRUE(e2e::WaitUntil(
            [&] {
                return e2e::IsVisible(main_) && e2e::IsEnabled(main_) &&
                       Status().find(" Adresses chargees") != std::string::npos;
            },
            kStepTimeoutMs));
    }

    // Command6 on the list file, then "Trier": the array commands become available.
    void LoadAndSortList(const std::string& path) {
        ASSERT_TRUE(e2e::PressButton(Button(6)));
        AnswerFileDialog(path);
        ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::IsEnabled(Button(2)) && e2e::IsEnabled(main_); },
                                   kStepTimeoutMs));
        ASSERT_TRUE(e2e::PressButton(Button(2)));
        ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::IsEnabled(Button(4)) && e2e::IsEnabled(main_); },
                                   kStepTimeoutMs));
    }

    // The same on a list of two names.
    void LoadAndSortList() { LoadAndSortList(Write("list.txt", "b.example\r\na.example\r\n")); }

    void Screenshot(const std::string& name) const {
        if (!ArtifactsFolder().empty()) {
            e2e::SaveScreenshot(main_, ArtifactsFolder() + "\\" + name + ".bmp");
        }
    }

    std::filesystem::path folder_;
    std::optional<e2e::Program> program_;
    e2e::Window main_ = 0;
};

// The program with a recording double of the access tool beside it (its own folder comes first in
// the search for programs). The double holds the file without sharing for Deny, which is how Wine
// lets a test make a file unreadable, and records its arguments in double.log.
class WithToolDouble : public VornakTest {
protected:
    void BeforeStart() override {
        std::filesystem::copy_file(e2e::Environment("VORNAK_DOUBLE"), Path("subinacl.exe"));
        e2e::SetEnvironment("VORNAK_DOUBLE_LOG", Path("double.log").string());
        e2e::SetEnvironment("VORNAK_DOUBLE_RELEASE", Path("release").string());
    }
    void TearDown() override {
        Write("release", "");  // a Deny double still holding the file lets go
        VornakTest::TearDown();
    }
};
