// What a book gives back to the program, started through qiv_devtool on a
// program folder with the book folder under the mapped F:: the cooked
// library of "八年级上", the finalized text and pick table of "大学较高",
// the next level of "大学六级".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "library/gnaw_file.h"
#include "tests/book/bone_fixture.h"
#include "tests/book/book_fixture.h"
#include "tests/devtool/devtool_fixture.h"
#include "tools/book/book_make.h"
#include "tools/book/book_next.h"
#include "tools/book/book_ruby.h"

namespace {

// Drives the book tools through qiv_devtool and checks what they print and which files they leave
// or remove. Each test first builds its word lists, libraries or pick text with the fixture
// helpers, then runs the commands in working order, because a later command reads the file an
// earlier one left. The helpers turn bare file names into program paths and count the sentences of
// a library, so a test can look at the working file between two steps.
class BookBackTest : public BookTest {
protected:
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
    std::string Sentence(const char* name) { return TestProgram_Path("Sentence", name); }
    std::string Temp(const char* name) { return TestProgram_Path("Temp", name); }
    DWORD Sents(const char* name) {
        DWORD count = 0;
        GnawReadRec_Num(Sentence(name).c_str(), "Sent", &count);
        return count;
    }
};

TEST_F(BookBackTest, TheCookedLibraryThroughTheRunner) {
    ASSERT_TRUE(BonePack_Make({{"apple", "n.苹果"}, {"cat", "n.猫"}, {"mat", "n.垫子"}}));
    ASSERT_TRUE(BookGoalList_Make("八年级上", {{"    #", "apple", "n.苹果", "apple"}, {"    #", "cat", "n.猫", "cat"}}));
    ASSERT_TRUE(BoneCook_Make("八年级上", {{"YLBNC001.vub", 5, "I like apples."}, {"YLCNN505.vub", 91, "The cat sat on a mat."}}));
    // The list "大学四级" was not cooked here, so the tool answers 0; the same command for the
    // prepared list follows and answers 1.
    EXPECT_EQ(Run({"BookCookSaveBone_Gnaw", "大学四级"}).out, "result = 0\n");
    EXPECT_EQ(Run({"BookCookSaveBone_Gnaw", "八年级上"}).out, "result = 1\n");
    EXPECT_EQ(BoneLibrary_Dump(Sentence("TempG8SR.vub")), BookGolden_Read("TempG8SR.vub.txt"));
    EXPECT_EQ(Run({"BookAutoGnawFill_Core", "TempG8SR.vub", "八年级上"}).out, "result = 1\n");
    // The same library file is refused under another list's name, though it was accepted for its
    // own list just before.
    EXPECT_EQ(Run({"BookAutoGnawFill_Core", "TempG8SR.vub", "大学四级"}).out, "result = 0\n");
    EXPECT_EQ(Run({"BookMakeRingStart_Find"}).out, "result = 1\n");
}

TEST_F(BookBackTest, TheFinalizedTextThroughTheRunner) {
    ASSERT_TRUE(BoneFruits_Make());
    ASSERT_TRUE(BookText_Write(BookFolder_Host("Book\\Pick\\大学较高.cpp"),
                               {">>No.12  (YLBNC001-5) √", "An apple and a pear.", "//No.7  (YLCNN505-91)", "A plum, a fig."}));
    std::string read = Temp("read.txt");
    EXPECT_EQ(Run({"BookMakeSureText_Read", read, "大学较高"}).out, "result = 1\n");
    // Both sentences are read in, the one marked ">>" and the one struck out with "//".
    EXPECT_EQ(Sents("BookSure.vub"), 2u);
    EXPECT_EQ(Run({"BookMakeSureText_Cook", "大学较高"}).out, "open = " + Temp("zzzMSure.txt") + "\nresult = 1\n");
    // The cook step takes the working library away again, so the read step must come first.
    EXPECT_FALSE(TestHostFile_Exists(Sentence("BookSure.vub")));
    std::string save = Temp("save.txt");
    EXPECT_EQ(Run({"BookMakeSureSave_Text", save, "大学较高"}).out, "result = 1\n");
    // The saved text numbers the sentences afresh: No.12 becomes 1 and No.7 becomes 2. The "//"
    // entry comes back as ">>" with a cross and is counted under nCon, not nPro.
    EXPECT_EQ(TestHostFile_Read(save), ">>No.1  (YLBNC001-5) √\r\nAn apple and a pear.\r\n\r\n"
                                       ">>No.2  (YLCNN505-91) ×\r\nA plum, a fig.\r\n\r\n"
                                       "\r\n定稿：nPro=1\r\n去掉：nCon=1\r\n\r\n相似性检测：nError=0\r\n");
    // Capitals and a repeated word do not lower the figure: "the the cat" still scores 100 against
    // "The cat sat".
    EXPECT_EQ(Run({"BookMakeSentLike_Test", "The cat sat", "the the cat"}).out, "percent = 100\nresult = 1\n");
}

TEST_F(BookBackTest, TheNextLevelThroughTheRunner) {
    ASSERT_TRUE(BonePack_Make({{"apple", "n.苹果"}, {"pear", "n.梨"}, {"kiwi", "n.猕猴桃"}}));
    char ruby[BOOK_PATH_SIZE];
    BookRubyDataPath_Take("大学六级", ruby);
    ASSERT_EQ(BookRubyDataCreate_File(ruby), 1);
    for (const char* word : {"apple", "pear", "kiwi"}) ASSERT_TRUE(BookRecord_Append(ruby, BookRubyRecord("    *", word, "")));
    ASSERT_TRUE(BookGoalList_Make("大学四级", {{"", "kiwi", "n.猕猴桃", "kiwi"}}));
    ASSERT_TRUE(BoneCook_Make("大学六级", {{"YLBNC001.vub", 5, "An apple and a pear."}, {"YLCNN505.vub", 91, "A kiwi."}}));
    // A list cannot be filled from itself, so this answers 0; the fill from "大学四级", which holds
    // kiwi, answers 1.
    EXPECT_EQ(Run({"BookRubyNextFill_Chin", "大学六级", "大学六级"}).out, "result = 0\n");
    EXPECT_EQ(Run({"BookRubyNextFill_Chin", "大学六级", "大学四级"}).out, "result = 1\n");
    EXPECT_EQ(Run({"BookRubyNextGoal_Save", "大学六级"}).out, "result = 1\n");
    EXPECT_EQ(Run({"BookMakeNextOpen_Read", "大学六级", "BookNext.vub"}).out, "result = 1\n");
    EXPECT_EQ(Sents("BookNext.vub"), 2u);
    std::string table;
    BookNextMakePath_Take("大学六级", &table);
    // The table is created empty here, and its path is then handed to the command that puts the
    // library's sentences into it.
    ASSERT_EQ(BookMakeSentCreate_File(table.c_str()), 1);
    EXPECT_EQ(Run({"BookMakeNextInto_Make", table, "BookNext.vub", "大学六级"}).out, "result = 1\n");
    int count = 0, head = 0, length = 0;
    ASSERT_TRUE(BookHeader_Read(BookFolder_Host("Book\\Next\\大学六级.njk"), &count, &head, &length));
    // Two records match the two sentences counted in BookNext.vub above.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Run({"BookMakeNextOpen_Take", "大学六级"}).out, "result = 1\n");
    EXPECT_FALSE(TestHostFile_Exists(Sentence("BookNext.vub")));
    // Records count from 1, so this is the second sentence, "A kiwi.". Only the first four bytes
    // of the word slot are compared; what follows them is left out.
    EXPECT_EQ(BookRecord_Read(BookFolder_Host("Book\\Next\\大学六级.njk"), 2).substr(BOOK_MAKE_C01, 4), "kiwi");
}

}  // namespace
