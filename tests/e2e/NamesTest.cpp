// Names of any script and UTF-16 files, through the real program. The test run gives Wine a UTF-8
// locale (Wine maps Windows names to Unix names with it) and an account name of several scripts
// (Wine's account name follows $USER); this program speaks UTF-8 through its ANSI calls, as
// Vornak.exe does.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/Fixture.h"
#include "tests/support/Utf16Bytes.h"

namespace {

std::filesystem::path FromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Cyrillic, Japanese and accented Latin, each in a file name of its own.
const std::vector<std::string> kNames = {"тест", "テスト山田", "café-été"};

class Names : public VornakTest {
protected:
    std::string WriteFile(const std::filesystem::path& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
        return Utf8(path);
    }

    // Every row of both lists, its three cells joined by "|".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const int id : {ids::ListView1, ids::ListView2}) {
            const e2e::Window list = Control(id);
            for (int row = 0; row < e2e::ListViewCount(list); ++row) {
                rows.push_back(e2e::ListViewText(list, row, 0) + "|" + e2e::ListViewText(list, row, 1) + "|" +
                               e2e::ListViewText(list, row, 2));
            }
        }
        return rows;
    }

    // A menu load or save that may follow the end of the last command closely.
    void ChooseThroughMenu(int menuId, const std::string& path) {
        RetryUntilDialog(menuId);
        AnswerFileDialog(path);
    }
};

TEST_F(Names, Utf16HostsFileGivesTheRowsOfItsUtf8Twin) {
    const std::u16string text =
        u"# \u0444\u0430\u0439\u043B hosts\r\n0.0.0.0 ads.example\r\n"
        u"127.0.0.1\t\u043F\u0440\u0438\u043C\u0435\u0440.example # \u5C71\u7530\r\n"
        u"10.0.0.5 intranet.example # caf\u00E9 \U0001F600\r\n";
    const std::string utf8 =
        "# файл hosts\r\n0.0.0.0 ads.example\r\n127.0.0.1\tпример.example # 山田\r\n"
        "10.0.0.5 intranet.example # café 😀\r\n";
    const std::vector<std::string> rows = {"ads.example||0.0.0.0", "пример.example| # 山田|127.0.0.1",
                                           "intranet.example| # café 😀|10.0.0.5"};

    OpenHostsFile(WriteFile(Path("utf8.txt"), utf8));
    EXPECT_EQ(Rows(), rows);
    Restart(folder_);
    OpenHostsFile(WriteFile(Path("utf16.txt"), std::string(kUtf16LeMark) + Utf16Bytes(text)));
    EXPECT_EQ(Rows(), rows);
}

// Bytes that are not UTF-8 (a comment in an older code page) show as replacement characters and
// are written back as they were read.
TEST_F(Names, BytesThatAreNotUtf8ShowReplacedAndAreWrittenBackUnchanged) {
    OpenHostsFile(WriteFile(Path("legacy.txt"), "0.0.0.0 ads.example # caf\xE9\r\n"));
    EXPECT_EQ(Rows(), std::vector<std::string>{"ads.example| # caf\uFFFD|0.0.0.0"});
    e2e::PostCommand(main_, ids::SaveAs);
    AnswerOptions({ids::Check1}, {false, true, false});
    AnswerFileDialog(Utf8(Path("saved.txt")));
    AnswerMessage("Vornak", "Fichier enregistre");
    EXPECT_NE(ReadAll(Path("saved.txt")).find("\r\n127.0.0.1\tads.example # caf\xE9\r\n"), std::string::npos);
}

TEST_F(Names, OpensAndSavesUnderNamesOfAnyScript) {
    std::string exported;
    for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string name = std::string("n").append(std::to_string(i)).append(".example");
        exported += name + "\r\n";
        ChooseThroughMenu(ids::Ouvrir, WriteFile(folder_ / FromUtf8(kNames[i] + ".txt"), "0.0.0.0 " + name));
        ASSERT_TRUE(e2e::WaitUntil(
            [&] {
                return e2e::IsEnabled(main_) && e2e::ListViewCount(Control(ids::ListView1)) == int(i + 1);
            },
            kStepTimeoutMs))
            << "not loaded: " << kNames[i];

        const std::filesystem::path target = folder_ / FromUtf8("export-" + kNames[i] + ".txt");
        ChooseThroughMenu(ids::ExportDom, Utf8(target));
        AnswerMessage("Vornak", "Fichier enregistre");
        EXPECT_EQ(ReadAll(target), exported) << kNames[i];
    }
}

// The dialogs hold 254 bytes of path: a path of Cyrillic letters (two bytes each) that long
// opens. A longer one is no choice: nothing is read, and nothing is written under a cut name,
// whether the cut falls between two letters or inside one (folders of either parity).
TEST_F(Names, TheDialogsTakePathsOfUpTo254Bytes) {
    const auto pathOf = [](const std::filesystem::path& folder, size_t bytes) {
        const size_t folderBytes = Utf8(folder).size() + 1;
        std::string name;
        while (folderBytes + name.size() + 6 < bytes) {
            name += "ж";
        }
        name.append(bytes - folderBytes - name.size() - 4, 'a');
        return folder / FromUtf8(name + ".txt");
    };
    const std::filesystem::path longest = pathOf(folder_, 254);
    const std::filesystem::path tooLong = pathOf(folder_, 255);
    ASSERT_EQ(Utf8(longest).size(), 254u);
    ASSERT_EQ(Utf8(tooLong).size(), 255u);
    WriteFile(tooLong, "0.0.0.0 too-long.example\r\n");
    ChooseThroughMenu(ids::Ouvrir, Utf8(tooLong));
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::IsEnabled(main_) && e2e::IsVisible(main_); }, kStepTimeoutMs));
    EXPECT_EQ(Status(), "Aucune adresse chargee");

    OpenHostsFile(WriteFile(longest, "0.0.0.0 longest.example\r\n"));
    EXPECT_EQ(Rows(), std::vector<std::string>{"longest.example||0.0.0.0"});

    const std::filesystem::path odd = folder_ / "bc";
    std::filesystem::create_directories(odd);
    for (const std::filesystem::path& folder : {folder_, odd}) {
        ChooseThroughMenu(ids::ExportDom, Utf8(pathOf(folder, 301)));
        // The next dialog shows only once that command has ended, and it ended without a message.
        ChooseThroughMenu(ids::ExportDom, "");
    }
    for (const std::filesystem::path& folder : {folder_, odd}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            EXPECT_TRUE(entry.path() == longest || entry.path() == tooLong || entry.path() == odd ||
                        entry.path().filename() == "Vornak.exe")
                << "written under a cut name: " << Utf8(entry.path());
        }
    }
}

TEST_F(Names, ReportInAProgramFolderOfAnyScript) {
    const std::filesystem::path folder = folder_ / FromUtf8("Программа-プログラム-été");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(folder_ / "Vornak.exe", folder / "Vornak.exe");
    Restart(folder);
    const std::string names = WriteFile(
        folder / "names.txt", "b.example\r\nA.example\r\nb.example\r\nbad\r\n127.0.0.1 c.example\r\n");
    ASSERT_TRUE(e2e::PressButton(Button(6)));
    AnswerFileDialog(names);
    ASSERT_TRUE(WaitForStatus("4 Adresses chargees"));
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::IsEnabled(Button(2)); }, kStepTimeoutMs));
    ASSERT_TRUE(e2e::PressButton(Button(2)));
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::IsEnabled(Button(8)); }, kStepTimeoutMs));

    ASSERT_TRUE(e2e::PressButton(Button(8)));
    std::vector<e2e::Window> notepads;
    ASSERT_TRUE(e2e::WaitUntil([&] { return !(notepads = e2e::TopWindowsOfClass("Notepad")).empty(); },
                               kStepTimeoutMs))
        << "Notepad did not open the report";
    // Notepad names the file it opened: its command line arrived whole.
    EXPECT_TRUE(
        e2e::WaitUntil([&] { return e2e::Text(notepads.front()).starts_with("Rapport"); }, kStepTimeoutMs))
        << e2e::Text(notepads.front());
    EXPECT_EQ(ReadAll(folder / "Rapport.txt"),
              "Liste des erreurs: \r\n\r\n\r\nbad\r\n---------------------------------\r\n"
              "---------------------------------\r\n\r\n\r\nListe des doublons: \r\n\r\n"
              "b.example\r\n");
}

// The lock with the recording double of the access tool.
using NamesLock = WithToolDouble;

TEST_F(NamesLock, AnAccountNameOfAnyScriptReachesTheToolWhole) {
    // The account the test run gives Wine through $USER (tests/CMakeLists.txt).
    const std::string account = "Jürgen-Иван-山田";
    ASSERT_TRUE(e2e::PressButton(Button(5)));
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::Text(Button(5)) == "Deverouiller le fichier hosts"; },
                               kStepTimeoutMs));
    const std::string hosts = e2e::SystemFolder() + "\\drivers\\etc\\HOSTS";
    EXPECT_EQ(ReadAll(Path("double.log")), "/file\n" + hosts + "\n/Deny=" + account + "=F\n\n");
}

}  // namespace
