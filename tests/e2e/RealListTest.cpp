// End to end on a real public hosts list (skipped where the machine keeps none): its redirects go
// to the report and never into a written hosts file, and what the array is saved as, nine names
// a line or one, loads back to the same names.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Fixture.h"

namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

Lines WordsOf(const std::string& line) {
    Lines words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::string WithoutBlanksAtTheEnds(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The lines of a hosts file that point their names at an address other than the two a block list
// uses, as the loader records them.
Lines RedirectLines(const std::string& hosts) {
    Lines redirects;
    for (const std::string& line : LinesOf(hosts)) {
        const std::string trimmed = WithoutBlanksAtTheEnds(line);
        const Lines words = WordsOf(trimmed);
        if (words.size() >= 2 && trimmed[0] != '#' && words[0] != "0.0.0.0" && words[0] != "127.0.0.1") {
            redirects.push_back(trimmed);
        }
    }
    return redirects;
}

class RealList : public VornakTest {
protected:
    // Command7 after "Trier": the kept names, one a line.
    std::string SavedNames(const std::string& name) {
        EXPECT_TRUE(e2e::PressButton(Button(7)));
        AnswerFileDialog(Path(name).string());
        AnswerMessage("Vornak", "Fichier enregistre");
        return ReadAll(Path(name));
    }

    void SaveHosts(const std::string& name, bool nineALine) {
        ASSERT_TRUE(e2e::PressButton(Button(3)));
        if (nineALine) {
            AnswerOptions({ids::Check4}, {true, true, false, true});
        } else {
            AnswerOptions({}, {true, true, false});
        }
        AnswerFileDialog(Path(name).string());
        AnswerMessage("Vornak", "Fichier enregistre");
    }
};

TEST_F(RealList, RedirectsGoToTheReportAndNineNamesALineLoadBackToTheSameNames) {
    const std::filesystem::path source =
        std::filesystem::path(e2e::Environment("VORNAK_REAL_LISTS")) / "sb-unified-2024-10-06.hosts";
    if (e2e::Environment("VORNAK_REAL_LISTS").empty() || !std::filesystem::exists(source)) {
        GTEST_SKIP() << "no real lists on this machine";
    }
    // Command6 clears the attributes of the file it reads: a copy of its own, never the shared one.
    std::filesystem::copy_file(source, Path("real.txt"));
    const Lines redirects = RedirectLines(ReadAll(Path("real.txt")));
    ASSERT_GE(redirects.size(), 5u);  // "::1 localhost", "fe80::1%lo0 localhost", ...

    ASSERT_NO_FATAL_FAILURE(LoadAndSortList(Path("real.txt").string()));
    const std::string names = SavedNames("names.txt");
    ASSERT_GT(LinesOf(names).size(), 50000u);
    ASSERT_NO_FATAL_FAILURE(SaveHosts("one.txt", false));
    ASSERT_NO_FATAL_FAILURE(SaveHosts("nine.txt", true));

    // Each redirect line is in the report's errors; no written line has its address or names
    // (the header's own localhost line aside).
    ASSERT_TRUE(e2e::PressButton(Button(8)));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !e2e::TopWindowsOfClass("Notepad").empty(); }, kStepTimeoutMs));
    const Lines report = LinesOf(ReadAll(Path("Rapport.txt")));
    const std::set<std::string> reported(report.begin(), report.end());
    std::set<std::string> redirected;
    for (const std::string& line : redirects) {
        EXPECT_EQ(reported.count(line), 1u) << line;
        for (const std::string& word : WordsOf(line)) {
            redirected.insert(word);
        }
    }
    redirected.erase("localhost");
    for (const char* file : {"one.txt", "nine.txt"}) {
        for (const std::string& line : LinesOf(ReadAll(Path(file)))) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            for (const std::string& word : WordsOf(line)) {
                EXPECT_EQ(redirected.count(word), 0u) << file << ": " << line;
            }
        }
    }

    // The two files, each in a run of its own, load to the same names; among them every name of
    // the list that holds no blank. (A name that holds one, from prose in a comment cut at a
    // comma, is written on a line of its own, which Windows reads as several names: so does the
    // load.)
    std::string loaded[2];
    for (const int nine : {0, 1}) {
        const std::string file = nine ? "nine.txt" : "one.txt";
        SCOPED_TRACE(file);
        Restart(folder_);
        ASSERT_NO_FATAL_FAILURE(LoadAndSortList(Path(file).string()));
        loaded[nine] = SavedNames("names-" + file);
    }
    EXPECT_TRUE(loaded[1] == loaded[0])
        << LinesOf(loaded[1]).size() << " names, not " << LinesOf(loaded[0]).size();
    const Lines reloaded = LinesOf(loaded[0]);
    const std::set<std::string> found(reloaded.begin(), reloaded.end());
    size_t plain = 0;
    for (const std::string& name : LinesOf(names)) {
        if (name.find(' ') == std::string::npos) {
            ++plain;
            EXPECT_EQ(found.count(name), 1u) << name;
        }
    }
    EXPECT_GT(plain, 50000u);
}

}  // namespace
