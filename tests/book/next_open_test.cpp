// The next level of "大学六级" (its rule selects the marks ending in '*') and
// of "考研大纲": the meaning filler, the next-level target list, the
// secondary library from the cook table, the book-making table made from
// it, and the whole run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/dogs_dev_test.h"
#include "core/trace.h"
#include "library/gnaw_file.h"
#include "tests/book/bone_fixture.h"
#include "tests/book/book_fixture.h"
#include "tests/book/harvest_fixture.h"
#include "tools/book/book_make.h"
#include "tools/book/book_next.h"
#include "tools/book/book_next_open.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

namespace {

// Each test writes small treasury, target, cook or sentence-library files, runs one stage of the
// next-level book run and compares the stored records with expected text. The stages feed one
// another: the fill puts meanings into the treasury table, the save writes the next-level target
// list from it, and the book-making step looks sentence words up in that list, so the list has to
// be saved first. The last test drives the whole chain through one call. Its trace lines are
// gathered in this file-wide vector, because the hook is a plain function that can hold no state
// of its own.
std::vector<std::string> gNextTraces;

// The y value goes in front, as in "400: n=2 ...", so that a test can pick trace lines by their
// leading digits.
void NextTrace_Seen(int y, const char* line) { gNextTraces.push_back(std::to_string(y) + ": " + line); }

class NextOpenTest : public BookTest {
protected:
    // The treasury table of a list with rows of (marks, head word, meaning).
    void Ruby(const char* listName, const std::vector<std::vector<std::string>>& rows) {
        char path[BOOK_PATH_SIZE];
        BookRubyDataPath_Take(listName, path);
        // The table has to exist before records are appended. A failed ASSERT in this void helper
        // marks the test as failed but returns only from the helper, so the calling test runs on.
        ASSERT_EQ(BookRubyDataCreate_File(path), 1);
        for (const auto& row : rows) ASSERT_TRUE(BookRecord_Append(path, BookRubyRecord(row[0], row[1], row[2])));
    }
    // The meaning of each treasury record, trailing blanks cut.
    std::vector<std::string> Meanings(const char* listName) {
        char path[BOOK_PATH_SIZE];
        BookRubyDataPath_Take(listName, path);
        std::vector<std::string> meanings;
        BookTable table;
        // A table that does not open gives the single row "(none)", which a comparison can tell
        // from an open table without records, whose result is an empty vector.
        if (!BookTable_Open(path, 0, &table)) return {"(none)"};
        // Records are numbered from 1, so the loop includes table.count itself.
        for (DWORD r = 1; r <= table.count; r++)
            meanings.push_back(BookText_TrimTail(BookField_Read(&table, r, BOOK_RUBY_CY, 60)));
        BookTable_Close(&table);
        return meanings;
    }
    // Each record of a table of its own as "<byte>=<text>" pieces.
    std::vector<std::string> Records(const std::string& path, const std::vector<std::pair<int, int>>& fields) {
        std::vector<std::string> rows;
        BookTable table;
        if (!BookTable_Open(path.c_str(), 0, &table)) return {"(none)"};
        for (DWORD r = 1; r <= table.count; r++) {
            std::string row;
            // Pieces keep their padding and end in a bar: the field (1, 5) of a starred record
            // gives "    *|". Expected rows therefore have to be padded to the full field width.
            for (const auto& field : fields) row += BookField_Read(&table, r, (DWORD)field.first, field.second) + "|";
            rows.push_back(row);
        }
        BookTable_Close(&table);
        return rows;
    }
    std::string NextGoal(const char* listName) {
        std::string path;
        BookNextGoalPath_Take(listName, &path);
        return path;
    }
    std::string NextMake(const char* listName) {
        std::string path;
        BookNextMakePath_Take(listName, &path);
        return path;
    }
    std::string Library(const char* name) { return TestProgram_Path("Sentence", name); }
};

TEST_F(NextOpenTest, TheFillerTakesMeaningsOnlyWhereNoChineseStands) {
    // The four rows cover the cases: a meaning without Chinese, one with Chinese, a mark outside
    // the next level, and an empty meaning.
    Ruby("大学六级", {{"    *", "apple", "fruit"}, {"    *", "pear", "n.梨子"}, {"    #", "plum", "plum"},
                      {"    *", "kiwi", ""}});
    ASSERT_TRUE(BookGoalList_Make("大学四级", {{"", "apple", "n.苹果", "apple"}, {"", "pear", "n.梨", "pear"},
                                              {"", "plum", "n.李子", "plum"}, {"", "kiwi", "n.猕猴桃", "kiwi"}}));
    // A list may not be its own source of meanings; the call is refused with 0.
    EXPECT_EQ(BookRubyNextFill_Chin("大学六级", "大学六级"), 0);
    EXPECT_EQ(BookRubyNextFill_Chin("大学六级", "大学八级"), 0);  // no such target list
    // Both refused calls must leave the treasury table exactly as it was written.
    EXPECT_EQ(Meanings("大学六级"), (std::vector<std::string>{"fruit", "n.梨子", "plum", ""}));
    // "fruit" holds no Chinese and is replaced, and the empty meaning of "kiwi" is filled. "n.梨子"
    // stays although the target list offers "n.梨", and "plum" keeps its English meaning because
    // its mark is "#", not "*".
    ASSERT_EQ(BookRubyNextFill_Chin("大学六级", "大学四级"), 1);
    EXPECT_EQ(Meanings("大学六级"), (std::vector<std::string>{"n.苹果", "n.梨子", "plum", "n.猕猴桃"}));
}

TEST_F(NextOpenTest, TheGraduateListFillsFromTwoListsInTurn) {
    Ruby("考研大纲", {{"-    ", "apple", ""}, {" =   ", "pear", "pear"}, {"- z  ", "plum", ""}});
    // This list lacks "pear", so only the second list can supply that meaning, while both offer a
    // different one for "apple".
    ASSERT_TRUE(BookGoalList_Make("大学大纲", {{"", "apple", "n.苹果", "apple"}, {"", "plum", "n.李子", "plum"}}));
    ASSERT_TRUE(BookGoalList_Make("高中课标", {{"", "apple", "n.苹果树", "apple"}, {"", "pear", "n.梨", "pear"},
                                              {"", "plum", "n.李", "plum"}}));
    // One call does both jobs: it fills the treasury meanings from the two lists and then writes
    // the next-level target list, so the meanings just filled must appear in it.
    ASSERT_EQ(BookRubyNextGoal_Save("考研大纲"), 1);
    // The second fill does not replace what the first wrote; "plum" is not of the next level.
    EXPECT_EQ(Meanings("考研大纲"), (std::vector<std::string>{"n.苹果", "n.梨", ""}));
    // The five mark columns are copied with their positions, "-" in the first and "=" in the
    // second. "plum" carries "z" in its third column and gets no record.
    EXPECT_EQ(Records(NextGoal("考研大纲"), {{BOOK_RUBY_BJ, 5}, {6, 30}, {66, 60}}),
              (std::vector<std::string>{"-    |" + BookText_Fit("apple", 30) + "|" + BookText_Fit("n.苹果", 60) + "|",
                                        " =   |" + BookText_Fit("pear", 30) + "|" + BookText_Fit("n.梨", 60) + "|"}));
}

TEST_F(NextOpenTest, TheTargetListHoldsEachFormOnce) {
    // The head words try the notation: both sides of "tyre=tyre" are one form, "{note}" yields no
    // form at all, and "colour=color" yields two.
    Ruby("大学六级", {{"    *", "tyre=tyre", "n.轮胎"}, {"    *", "{note}", "n.注"}, {"    *", "colour=color", "n.颜色"},
                      {"    #", "plum", "n.李子"}});
    ASSERT_EQ(BookRubyNextGoal_Save("大学六级"), 1);
    // Record: marks 1, form 6, phonetic 36 (blank), meaning 66, CP 126, head word 131.
    std::string head = BookText_Fit("colour=color", 30);
    // Three records come from four rows, ordered by form and not by treasury order: "color",
    // "colour", "tyre". Each carries its full head word at 131, so a form can be traced back to
    // its entry.
    EXPECT_EQ(Records(NextGoal("大学六级"), {{1, 5}, {6, 30}, {36, 30}, {126, 5}, {131, 30}}),
              (std::vector<std::string>{"    *|" + BookText_Fit("color", 30) + "|" + std::string(30, ' ') + "|     |" + head + "|",
                                        "    *|" + BookText_Fit("colour", 30) + "|" + std::string(30, ' ') + "|     |" + head + "|",
                                        "    *|" + BookText_Fit("tyre", 30) + "|" + std::string(30, ' ') + "|     |" +
                                            BookText_Fit("tyre=tyre", 30) + "|"}));
    // No file with the added ".new" ending may be left beside the finished list.
    EXPECT_FALSE(TestHostFile_Exists(NextGoal("大学六级") + ".new"));
}

// The cook table of "大学六级" with two sentences, the second corrected in the edits text.
void Cook_Make() {
    ASSERT_TRUE(BoneCook_Make("大学六级", {{"YLBNC001.vub", 5, "An apple and a pear."},
                                          {"YLCNN505.vub", 91, "A plum and a kiwi note2"}}));
    // The entry names the second cook row by its number 2 and by its source, YLCNN505 with 91, and
    // gives "A plum and one kiwi." in place of "A plum and a kiwi note2".
    ASSERT_TRUE(BookText_Write(BookFolder_Host("Book\\Edit\\大学六级.Edt"),
                               {"●选出需净化的句子/[大学六级]", ">>No.2  (YLCNN505-91)", "A plum and one kiwi.",
                                "——note2 有注释尾巴？"}));
}

TEST_F(NextOpenTest, TheSecondaryLibraryHoldsTheCookedSentences) {
    // The dictionary covers the four fruit names used in the sentences and is set up before the
    // library is made.
    ASSERT_TRUE(BonePack_Make({{"apple", "n.苹果"}, {"pear", "n.梨"}, {"plum", "n.李子"}, {"kiwi", "n.猕猴桃"}}));
    Cook_Make();
    ASSERT_EQ(BookMakeNextOpen_Read("大学六级", "BookNext.vub"), 1);
    EXPECT_EQ(BoneLibrary_Dump(Library("BookNext.vub")), BookGolden_Read("BookNext.vub.txt"));
    EXPECT_EQ(BookMakeNextOpen_Read("大学四级", "BookNext2.vub"), 0);  // no cook table
    // A refused call must not leave an empty library behind.
    EXPECT_FALSE(TestHostFile_Exists(Library("BookNext2.vub")));
}

TEST_F(NextOpenTest, TheSecondaryLibraryTakesTheFirst999) {
    std::vector<BoneCookSent> sents;
    // One thousand sentences are one more than the library takes, which tests the limit at its
    // edge.
    for (int k = 1; k <= 1000; k++) sents.push_back({"YLBNC001.vub", k, "Line " + std::to_string(k) + " is here."});
    ASSERT_TRUE(BoneCook_Make("大学六级", sents));
    ASSERT_EQ(BookMakeNextOpen_Read("大学六级", "BookNext.vub"), 1);
    DWORD count = 0;
    ASSERT_TRUE(GnawReadRec_Num(Library("BookNext.vub").c_str(), "Sent", &count));
    EXPECT_EQ(count, 999u);
    std::string dump = BoneLibrary_Dump(Library("BookNext.vub"));
    // The dump counts sentences from 0, so the last one kept, number 999, stands under S998.
    EXPECT_NE(dump.find("S998|Line 999 is here.|(译文暂无)|N999YLBNC001.vub 999|4\n"), std::string::npos);
}

TEST_F(NextOpenTest, TheTableTakesTheNextLevelWordsOfEachSentence) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> forms;
    for (const char* fruit : kHarvestFruits) {
        rows.push_back({"    *", fruit, "n.果"});
        forms.push_back(fruit);
    }
    // "zebra" is in the treasury but marked "#", so the saved next-level list will not hold it.
    rows.push_back({"    #", "zebra", "n.斑马"});
    Ruby("大学六级", rows);
    ASSERT_EQ(BookRubyNextGoal_Save("大学六级"), 1);
    // Sentence 0: sixteen next-level words, "apple" twice, a word of the list
    // outside its next level, one outside the list, a word without a form.
    std::vector<std::string> many = {"apple"};
    many.insert(many.end(), forms.begin(), forms.end());
    // With the leading "apple" and the sixteen fruits these three make 20 words, the number
    // expected in the word-count field.
    many.insert(many.end(), {"zebra", "quark", ""});
    HarvestSent first = HarvestSent_Of(many);
    first.note = "N  1YLBNC001.vub   5";
    HarvestSent second = HarvestSent_Of({"pear", "quark", "pear"});
    second.note = "N  2YLCNN505.vub  91";
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\", "Next.vub", {first, second}));
    std::string table = NextMake("大学六级");
    ASSERT_EQ(BookMakeSentCreate_File(table.c_str()), 1);
    ASSERT_EQ(BookMakeNextInto_Make(table.c_str(), "Next.vub", "大学六级"), 1);
    std::string slots;
    // A slot is a 30-byte form followed by 5 bytes for a frequency, still blank at this stage.
    // Only 15 slots fit, so the sixteenth fruit is left out.
    for (int k = 0; k < 15; k++) slots += BookText_Fit(forms[(size_t)k], 30) + std::string(5, ' ');
    // In the first record "15| 2" means 15 filled slots and 2 words not found in the next-level
    // list, "zebra" and "quark"; the word without a form is not among them. In the second, "pear"
    // fills one slot although it occurs twice, "quark" is the one word not found, the text is 16
    // characters long and the sentence has 3 words.
    EXPECT_EQ(Records(table, {{BOOK_MAKE_YX, 19}, {BOOK_MAKE_DGC, 2}, {BOOK_MAKE_CGC, 5}, {BOOK_MAKE_CL, 2},
                              {BOOK_MAKE_C01, 15 * 35}}),
              (std::vector<std::string>{"  1YLBNC001.vub   5|15| 2" + std::to_string(first.text.size()) + "|20|" + slots + "|",
                                        "  2YLCNN505.vub  91| 1| 1 16| 3|" + BookText_Fit("pear", 15 * 35) + "|"}));
    // A sentence library that does not exist is refused with 0, just as a missing list is below.
    EXPECT_EQ(BookMakeNextInto_Make(table.c_str(), "None.vub", "大学六级"), 0);
    EXPECT_EQ(BookMakeNextInto_Make(table.c_str(), "Next.vub", "大学四级"), 0);  // no next-level list
}

TEST_F(NextOpenTest, TheWholeRunLeavesTheMarkedTable) {
    ASSERT_TRUE(BonePack_Make({{"apple", "n.苹果"}, {"pear", "n.梨"}, {"plum", "n.李子"}, {"kiwi", "n.猕猴桃"}}));
    Ruby("大学六级", {{"    *", "apple", "n.苹果"}, {"    *", "pear", "n.梨"}, {"    #", "plum", "n.李子"},
                      {"    *", "kiwi", "n.猕猴桃"}});
    Cook_Make();
    DogsDevFlags_TestSet(1 << 4);  // developer mode without the text viewer
    // The vector is shared by the whole file, so it is emptied before the hook is set.
    gNextTraces.clear();
    TraceTextSeen_Set(NextTrace_Seen);
    ASSERT_EQ(BookMakeNextOpen_Take("大学六级"), 1);
    TraceTextSeen_Set(nullptr);
    std::vector<std::string> rows;
    // Keeps the lines whose y value begins with 4 and drops those with a blank text, which show up
    // as "str=  ".
    for (const std::string& line : gNextTraces)
        if (line.rfind("4", 0) == 0 && line.find("str=  ") == std::string::npos) rows.push_back(line);
    // The order of the stages is checked as well: the cooked sentences are read, converted and
    // marked, then the treasury hits are filled with 400 and 420 used again, and 460 closes the
    // run.
    EXPECT_EQ(rows, (std::vector<std::string>{"400: n=2  str=读出锅句库到次级临时句库……  ",
                                              "420: n=2  str=将次级临时句库转成写书句库……  ",
                                              "440: n=2  str=次级句库标出生词……  ",
                                              "400: n=2  str=宝典库填书稿命中词汇[大学六级]……  ",
                                              "420: n=2  str=宝典库填书稿命中词汇完成！  ",
                                              "460: n=0  str=由出锅句库得到次级句库完成！  "}));
    // The finished table is compared as a whole file, so header and padding count as well as the
    // fields.
    EXPECT_EQ(TestHostFile_Read(BookFolder_Host("Book\\Next\\大学六级.njk")), BoneTable_Golden("BookNext.njk.rec"));
    // The secondary library is a working file of the run and has to be gone when it ends.
    EXPECT_FALSE(TestHostFile_Exists(Library("BookNext.vub")));
}

}  // namespace
