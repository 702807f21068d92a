// Saves at the edges, through the real program: a target that another program holds with sharing
// of reading and writing (but not of deleting), a target whose path is as long as the save dialog
// allows, files of the user's named like the program's temporaries, and records of temporaries
// that name the user's files.
#include <gtest/gtest.h>

#include <share.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/e2e/Fixture.h"

namespace {

class FileSafety : public VornakTest {
protected:
    void LoadHosts() { OpenHostsFile(Write("hosts.txt", "0.0.0.0 ads.example\r\n")); }

    void Export(const std::string& target, bool exists) {
        e2e::PostCommand(main_, ids::ExportDom);
        AnswerFileDialog(target);
        if (exists) {
            AnswerMessage("Confirmation", "Le fichier existe deja, voulez vous l'ecraser ?", 1);
        }
    }

    // A file's or a folder's creation time as the program stamps its temporaries: sixteen hex
    // digits.
    static std::string CreationStamp(const std::filesystem::path& path) {
        HANDLE handle = CreateFileA(path.string().c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            return std::string();
        }
        BY_HANDLE_FILE_INFORMATION info{};
        const bool read = GetFileInformationByHandle(handle, &info) != 0;
        CloseHandle(handle);
        char stamp[20] = {};
        if (read) {
            std::snprintf(stamp, sizeof stamp, "%08lx%08lx", info.ftCreationTime.dwHighDateTime,
                          info.ftCreationTime.dwLowDateTime);
        }
        return stamp;
    }

    static std::set<std::string> NamesIn(const std::filesystem::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

// The file is taken hold of once the save dialog has closed (the dialog itself would refuse a file
// held that way), before the question that leads to the write.
TEST_F(FileSafety, AHeldTargetFailsAndLeavesItsFolderAsItWas) {
    LoadHosts();
    std::filesystem::create_directory(Path("out"));
    const std::string target = (Path("out") / "names.txt").string();
    std::ofstream(target, std::ios::binary) << "old\r\n";
    e2e::PostCommand(main_, ids::ExportDom);
    AnswerFileDialog(target);
    FILE* held = _fsopen(target.c_str(), "r+b", _SH_DENYNO);
    ASSERT_NE(held, nullptr);
    AnswerMessage("Confirmation", "Le fichier existe deja, voulez vous l'ecraser ?", 1);
    AnswerMessage("Vornak", "Echec! le fichier n'a pas pu etre enregistre.");
    std::fclose(held);
    EXPECT_EQ(NamesIn(Path("out")), std::set<std::string>{"names.txt"});
    EXPECT_EQ(ReadAll(target), "old\r\n");

    Export(target, true);
    AnswerMessage("Vornak", "Fichier enregistre");
    EXPECT_EQ(ReadAll(target), "ads.example\r\n");
    EXPECT_EQ(NamesIn(Path("out")), std::set<std::string>{"names.txt"});
}

// A save removes no file for its name: the user's "~vkabc" and "x.~1-1.tmp" beside the target stay.
TEST_F(FileSafety, TheUsersFilesNamedLikeTemporariesSurviveASave) {
    LoadHosts();
    std::filesystem::create_directory(Path("out"));
    const std::set<std::string> mine = {"~vkabc", "x.~1-1.tmp", "list.txt.~4242-17.tmp"};
    for (const std::string& name : mine) {
        std::ofstream(Path("out") / name, std::ios::binary) << "mine";
    }
    Export((Path("out") / "names.txt").string(), false);
    AnswerMessage("Vornak", "Fichier enregistre");
    std::set<std::string> expected = mine;
    expected.insert("names.txt");
    EXPECT_EQ(NamesIn(Path("out")), expected);
    for (const std::string& name : mine) {
        EXPECT_EQ(ReadAll(Path("out") / name), "mine") << name;
    }
}

// Records of temporaries that a program of the account wrote into the program's folder, each with
// the creation stamp of what it names: a file of the user's under its own name, one named like a
// temporary in another folder's path, and a folder named like a temporary. A save into their
// folder removes none of them, and the records go.
TEST_F(FileSafety, RecordsNamingTheUsersFilesRemoveNothing) {
    LoadHosts();
    const std::filesystem::path out = Path("out");
    std::filesystem::create_directories(out / "sub");
    std::ofstream(out / "notes.txt", std::ios::binary) << "mine";
    std::filesystem::create_directory(out / "~vkab1");
    const std::filesystem::path records =
        std::filesystem::path(e2e::LocalAppDataFolder()) / "Vornak" / "temporaries";
    std::filesystem::create_directories(records);
    const auto forge = [&](const std::string& name, const std::filesystem::path& path) {
        std::string stamp = CreationStamp(path);
        ASSERT_FALSE(stamp.empty()) << path.string();
        stamp.resize(40, ' ');
        std::ofstream(records / name, std::ios::binary) << stamp << "\n" << path.string() << "\n";
    };
    forge("r7e57e501.txt", out / "notes.txt");
    forge("r7e57e502.txt", out / "sub" / ".." / "notes.txt");
    forge("r7e57e503.txt", out / "~vkab1");
    Export((out / "names.txt").string(), false);
    AnswerMessage("Vornak", "Fichier enregistre");
    EXPECT_EQ(NamesIn(out), (std::set<std::string>{"names.txt", "notes.txt", "sub", "~vkab1"}));
    EXPECT_EQ(ReadAll(out / "notes.txt"), "mine");
    for (const char* name : {"r7e57e501.txt", "r7e57e502.txt", "r7e57e503.txt"}) {
        EXPECT_FALSE(std::filesystem::exists(records / name)) << name;
    }
}

TEST_F(FileSafety, ATargetWithA254CharacterPathSaves) {
    LoadHosts();
    constexpr size_t kLength = 254;
    // Folders of 60 characters, until what is left for the name is 9 to 69 characters.
    std::filesystem::path folder = folder_;
    while (kLength - folder.string().size() - 1 > 69) {
        folder /= std::string(60, 'd');
    }
    std::filesystem::create_directories(folder);
    const size_t nameLength = kLength - folder.string().size() - 1;
    const std::string target = (folder / (std::string(nameLength - 4, 'n') + ".txt")).string();
    ASSERT_EQ(target.size(), kLength);
    Export(target, false);
    AnswerMessage("Vornak", "Fichier enregistre");
    EXPECT_EQ(ReadAll(target), "ads.example\r\n");
    EXPECT_EQ(NamesIn(folder).size(), 1u);
}

}  // namespace
