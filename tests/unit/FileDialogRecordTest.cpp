/*
 * Checks how a file dialog's record is filled before the call and how the chosen path is read back
 * afterwards. The record points into the text buffers, so a path written through the record is
 * what ChosenPath later finds in the texts. Prepare must therefore run before Confirm, which plays
 * the dialog's part and writes through a pointer that is null until then. Record and texts live as
 * long as one test, so a second Prepare shows what carries over from one dialog to the next.
 */
#include "ui/FileDialogRecord.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The fields of the system's record that the dialogs touch or must leave alone, zero at the start.
struct LookalikeRecord {
    uint32_t lStructSize = 0;
    const void* hwndOwner = nullptr;
    const void* hInstance = nullptr;
    const char* lpstrFilter = nullptr;
    char* lpstrCustomFilter = nullptr;
    uint32_t nMaxCustFilter = 0;
    uint32_t nFilterIndex = 0;
    char* lpstrFile = nullptr;
    uint32_t nMaxFile = 0;
    char* lpstrFileTitle = nullptr;
    uint32_t nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    uint32_t Flags = 0;
    uint16_t nFileOffset = 0;
    const char* lpstrDefExt = nullptr;
};

const char* const kExe = "C:\\Program Files\\Vornak\\Vornak.exe";
// Only the addresses of these two matter; being separate objects, they would show up owner and
// instance if swapped.
const int kOwner = 0;
const int kInstance = 0;

struct DialogFixture : ::testing::Test {
    LookalikeRecord record;
    FileDialogTexts texts;

    void Prepare(const std::string& exe = kExe) {
        PrepareDialogTexts(texts, "Fichiers Texte (.txt)", "*.txt", exe);
        PrepareDialogRecord(record, texts, &kOwner, &kInstance);
    }
    // What a dialog writes back when the user confirms a path.
    void Confirm(const char* path, uint32_t filterIndex) {
        // The copy checks no length, so a path may have at most 254 characters plus its NUL.
        std::strcpy(record.lpstrFile, path);
        record.nFilterIndex = filterIndex;
        // Nonzero marks for the next Prepare: the offset must survive it, the flags must be
        // cleared.
        record.nFileOffset = 3;
        record.Flags = 0x800;
    }
};

TEST_F(DialogFixture, EveryDialogSetsTheseFields) {
    Prepare();
    // A fixed value, not the size of the lookalike, which differs.
    EXPECT_EQ(record.lStructSize, 76u);
    EXPECT_EQ(record.hwndOwner, &kOwner);
    EXPECT_EQ(record.hInstance, &kInstance);
    // Two filters, the caller's first; the text's own NUL gives the double NUL that ends the list.
    const char expected[] = "Fichiers Texte (.txt)\0*.txt\0Tous les fichiers (*.*)\0*.*\0";
    // Compared by length, because a C string comparison would stop at the first NUL inside the
    // list.
    EXPECT_EQ(std::string(record.lpstrFilter, texts.filter.size() + 1),
              std::string(expected, sizeof expected));
    // 254 blanks and the closing NUL make up the 255 given as the buffer's size.
    EXPECT_EQ(std::string(record.lpstrFile), std::string(254, ' '));
    EXPECT_EQ(record.nMaxFile, 255u);
    EXPECT_EQ(std::string(record.lpstrFileTitle), std::string(254, ' '));
    EXPECT_EQ(record.nMaxFileTitle, 255u);
    EXPECT_STREQ(record.lpstrInitialDir, "C:\\Program Files\\Vornak");
    EXPECT_STREQ(record.lpstrTitle, "Vornak");
    EXPECT_EQ(record.Flags, 0u);
    // Never set: the first dialog selects the first filter and adds no extension.
    EXPECT_EQ(record.nFilterIndex, 0u);
    EXPECT_EQ(record.lpstrCustomFilter, nullptr);
    EXPECT_EQ(record.lpstrDefExt, nullptr);
}

TEST_F(DialogFixture, TheNextDialogKeepsTheFilterTheUserConfirmedWith) {
    Prepare();
    Confirm("C:\\lists\\all.dat", 2);
    Prepare();
    EXPECT_EQ(record.nFilterIndex, 2u);
    EXPECT_EQ(record.nFileOffset, 3u);
    EXPECT_EQ(record.Flags, 0u);
    EXPECT_EQ(std::string(record.lpstrFile), std::string(254, ' '));
}

// Elsewhere the folder loses its last backslash, but "C:" alone would mean the drive's current
// directory, not its root.
TEST_F(DialogFixture, ADriveRootKeepsItsBackslash) {
    Prepare("C:\\Vornak.exe");
    EXPECT_STREQ(record.lpstrInitialDir, "C:\\");
    EXPECT_STREQ(record.lpstrTitle, "Vornak");
}

TEST_F(DialogFixture, TheChosenPathIsTheBufferBeforeItsNulWithoutBlanks) {
    Prepare();
    EXPECT_EQ(ChosenPath(texts, false), "");
    EXPECT_EQ(ChosenPath(texts, true), "");  // nothing written back
    // Only the blanks at the ends go; the one inside "my lists" stays.
    Confirm("  C:\\my lists\\new  ", 1);
    EXPECT_EQ(ChosenPath(texts, true), "C:\\my lists\\new");
    EXPECT_EQ(ChosenPath(texts, false), "");
    // 3 + 251 = 254 characters, the most the buffer takes beside its NUL.
    const std::string longest = "C:\\" + std::string(251, 'a');
    Confirm(longest.c_str(), 1);
    EXPECT_EQ(ChosenPath(texts, true), longest);
}

}  // namespace
