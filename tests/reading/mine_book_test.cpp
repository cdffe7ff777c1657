// Word books: their paths, the information text's completion and its
// place in the header, names and categories, and creation that never
// overwrites.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "core/link.h"
#include "screens/reading/mine_book.h"
#include "tests/core/fixture.h"

namespace {

// Checks where a word book lies on disk, how its 62-byte information text is completed, and where
// the book's table header keeps that text. Path and Fill wrap calls that work in a caller's
// buffer, and Pad builds the expected fixed-width pieces. Widths count bytes: 其他 takes four, so a
// field of 12 gets eight blanks. Saving a name needs an existing book, while creation refuses one.
class MineBookTest : public ProgramDirTest {
protected:
    std::string Path(const char* book) {
        char path[MAX_PATH];
        return MineBookFile_Path(path, book);
    }
    std::string Fill(const std::string& text) {
        char buffer[MINE_PEEP_LEN + 2];
        // At most MINE_PEEP_LEN + 1 bytes get through, one over the limit, so an overlong text
        // still has to be cut by MinePeepLack_Fill.
        snprintf(buffer, sizeof buffer, "%s", text.c_str());
        return MinePeepLack_Fill(buffer);
    }
};

// The text must not be longer than n, or the unsigned subtraction wraps and std::string throws.
std::string Pad(const std::string& text, size_t n) { return text + std::string(n - text.size(), ' '); }

}  // namespace

TEST_F(MineBookTest, PathsLieInUserForMyBooksElseInWordWithOneBackslash) {
    std::string dir = gBaseProgramDir;
    EXPECT_EQ(Path("mywords.gds"), dir + "\\User\\mywords.gds");
    EXPECT_EQ(Path("ck.gds"), dir + "\\Word\\ck.gds");
    EXPECT_EQ(Path("\\ck.gds"), dir + "\\Word\\ck.gds");
}

TEST_F(MineBookTest, InformationTextIsCompletedToSixtyTwoWithTheDefaults) {
    // Name 28, category 12 and settings 1 + 3 + 2 + 7 make 53 bytes; nine blanks fill up to 62.
    std::string defaults = Pad("(无)", 28) + Pad("其他", 12) + "0" + "  1" + "25" + "1  1   ";
    struct Case {
        std::string text, filled;
    } cases[] = {
        {"", Pad(defaults, 62)},
        {"My book", Pad(Pad("My book", 28) + Pad("其他", 12) + "0  125" + "1  1   ", 62)},
        // A text that already reaches into the settings keeps its own.
        {Pad("Name", 28) + Pad("Kind", 12) + "9", Pad(Pad("Name", 28) + Pad("Kind", 12) + "9  1251  1   ", 62)},
        {std::string(70, 'x'), std::string(62, 'x')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fill(c.text), c.filled) << c.text;
        EXPECT_EQ(Fill(c.text).size(), 62u);
    }
}

TEST_F(MineBookTest, NewBookHasItsFieldsAndTheDefaultTextInTheReservedBytes) {
    std::string path = Path("ck.gds");
    ASSERT_TRUE(BaseCreate_Dir((std::string(gBaseProgramDir) + "\\Word").c_str()));
    ASSERT_TRUE(MineCreate_Book(path.c_str()));
    std::string bytes = TestHostFile_Read(path);
    ASSERT_EQ(bytes.size(), (size_t)MINE_HEAD_LEN + 1);  // no records, the end mark
    EXPECT_EQ((unsigned char)bytes[0], 0x03);
    EXPECT_EQ((unsigned char)bytes[8] | (unsigned char)bytes[9] << 8, MINE_HEAD_LEN);
    EXPECT_EQ((unsigned char)bytes[10] | (unsigned char)bytes[11] << 8, MINE_RECORD_LEN);
    EXPECT_EQ((unsigned char)bytes[MINE_HEAD_LEN], 0x1A);
    EXPECT_EQ(bytes.substr(32, 4), "单词");
    // Field descriptors of 32 bytes follow the first 32 bytes, so the eighth starts at 256.
    EXPECT_EQ(bytes.substr(32 + 7 * 32, 4), "备用");
    std::string text = Fill("");
    // The text is split into 20 bytes in the file head and 14 in each of the first three
    // descriptors, from their byte 18 on: 20 + 3 * 14 = 62.
    EXPECT_EQ(bytes.substr(12, 20), text.substr(0, 20));
    EXPECT_EQ(bytes.substr(50, 14), text.substr(20, 14));
    EXPECT_EQ(bytes.substr(82, 14), text.substr(34, 14));
    EXPECT_EQ(bytes.substr(114, 14), text.substr(48, 14));
    // Read back, the text is the one stored (its last part ends in blanks).
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(path.c_str(), &file));
    char read[MINE_PEEP_LEN + 1];
    EXPECT_EQ(std::string(MinePeep_Read(read, file)), text);
    BaseFile_Close(file);
    // A second creation leaves the book as it is.
    ASSERT_TRUE(MineBookName_Save("ck.gds", "Kept"));
    // The name "Kept" makes the book differ from a fresh one, so an overwrite would show.
    std::string kept = TestHostFile_Read(path);
    EXPECT_FALSE(MineCreate_Book(path.c_str()));
    EXPECT_EQ(TestHostFile_Read(path), kept);
}

TEST_F(MineBookTest, NamesAndCategoriesAreCutOrPaddedAndAMissingBookReadsTheDefaults) {
    ASSERT_TRUE(MineCreate_Book(Path("mywords.gds").c_str()));
    std::string forty(40, 'n');
    ASSERT_TRUE(MineBookName_Save("mywords.gds", forty.c_str()));
    ASSERT_TRUE(MineBookSort_Save("mywords.gds", "考试词汇"));
    char name[MINE_NAME_LEN + 1], kind[MINE_SORT_LEN + 1];
    EXPECT_EQ(std::string(MineBookName_Read(name, "mywords.gds")), std::string(28, 'n'));
    EXPECT_EQ(std::string(MineBookSort_Read(kind, "mywords.gds")), Pad("考试词汇", 12));
    EXPECT_EQ(std::string(MineBookName_Read(name, "none.gds")), Pad("(无)", 28));
    EXPECT_EQ(std::string(MineBookSort_Read(kind, "none.gds")), Pad("其他", 12));
    EXPECT_FALSE(MineBookName_Save("none.gds", "x"));
    // The refused save must not leave a new file behind.
    EXPECT_FALSE(TestHostFile_Exists(Path("none.gds")));
}
