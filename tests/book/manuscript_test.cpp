// The book manuscript: labels, a sentence's header and word blocks, the
// word indexes, the coverage line, the statistics and the whole manuscript
// with and without the next level's files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/link.h"
#include "tests/book/book_fixture.h"
#include "tests/book/harvest_fixture.h"
#include "tools/book/book_cook.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_make.h"
#include "tools/book/book_next.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

namespace {

// Checks the text written for a word book, from single labels up to a whole manuscript compared
// with golden files. The fixture lays down the inputs: a cook table of sentences with slot words,
// states and counts, a treasury table of words and their hits, target lists, and the edit, pick
// and next-level files. Written then hands a writer an open file and returns the bytes it left.
// Order matters within a test: the index writer stores hits in the treasury that the coverage line
// reads later, and result and problem are reused between calls, so stale values would show.
TEST(CookLabelTest, ListsCarryTheirLabels) {
    // list, title, new-word heading, review heading, next-level heading ("" when it fails)
    const char* const kCases[][5] = {
        {"公共三级", "《Orvanta--公共英语第三级词汇12句》", "　·第三级词汇", "　·第三级复习", "　·第三级大纲中的第二级词汇"},
        {"大学一般", "《Orvanta--大学英语四级词汇12句》", "　·四级词汇", "　·四级复习", "　·六级预习"},
        {"大学六级", "《Orvanta--大学英语六级词汇12句》", "　·六级词汇", "　·六级复习", "　·大学四级词汇"},
        {"考研大纲", "《Orvanta--考研词汇12句》", "　·考研词汇", "　·考研复习", "　·考研大纲中的高中词汇"},
        {"大学要求", "《Orvanta--大学要求词汇12句》", "　·大纲词汇", "　·复习词汇", ""},
        {"高中课标", "《Orvanta--高中课标词汇12句》", "　·大纲词汇", "　·复习词汇", ""},
    };
    for (const auto& c : kCases) {
        std::string title, heading;
        EXPECT_EQ(BookMakeCookTitle_Take(c[0], 12, &title), 1);
        EXPECT_EQ(title, c[1]);
        // Pass 0 asks for the new-word heading and pass 1 for the review heading, so 2 + pass
        // picks the matching column.
        for (int pass = 0; pass <= 1; pass++) {
            EXPECT_EQ(BookMakeGoalHead_Take(c[0], pass, 0, &heading), 1) << c[0];
            EXPECT_EQ(heading, c[2 + pass]);
        }
        // For a list with an empty last column the call must return 0 and also clear heading,
        // which still holds the review heading from the loop above.
        EXPECT_EQ(BookMakeGoalHead_Take(c[0], 0, 1, &heading), c[4][0] != 0) << c[0];
        EXPECT_EQ(heading, c[4]);
    }
}

// A record of the book-making table: its source, sentence, length, slot
// words with their states, and the new and review counts.
struct CookRow {
    std::string file;
    int number;
    std::string sentence;
    std::vector<std::string> words;
    // One character for each slot word, in the same order: S is a new word, 1 or 2 a review word,
    // x a saturated one. S1Sx thus means two new words, one review word and one left out.
    std::string states;
    // The counts are stored as given, not derived from states, so a row can contradict its own
    // states, as the problem messages need. A length other than -1 does the same for the sentence.
    int live, used, length = -1;  // length -1: that of the sentence
};

// The form must take one long: %4ld turns 5 into three blanks and a 5.
std::string Number_Text(const char* form, long n) {
    char text[32];
    snprintf(text, sizeof text, form, n);
    return text;
}

class ManuscriptTest : public BookTest {
protected:
    // Takes paths and creates no table, so a test that makes none runs with the cook table
    // missing.
    void SetUp() override {
        BookTest::SetUp();
        BookMakeCookPath_Take("大学较高", &cook_);
        BookRubyDataPath_Take("大学较高", ruby_);
    }
    static bool Table_Make(const std::string& path, const std::vector<CookRow>& rows) {
        // Creating the table again starts it empty, so a test can swap its rows: an empty list
        // turns a filled book into one without sentences.
        if (BookMakeSentCreate_File(path.c_str()) != 1) return false;
        for (const CookRow& row : rows) {
            std::vector<std::pair<int, std::string>> fields = {
                {BOOK_MAKE_JK, row.file},
                {BOOK_MAKE_JX, Number_Text("%4ld", row.number)},
                {BOOK_MAKE_DGC, Number_Text("%2ld", (long)row.words.size())},
                {BOOK_MAKE_CHC, Number_Text("%2ld", row.live)},
                {BOOK_MAKE_YGC, Number_Text("%2ld", row.used)},
                {BOOK_MAKE_JC, Number_Text("%3ld", row.length < 0 ? (long)row.sentence.size() : row.length)},
                {BOOK_MAKE_JY, "Y"},
                {BOOK_MAKE_JZ1, row.sentence},
                {BOOK_MAKE_SY, row.states}};
            // Slot words lie side by side from BOOK_MAKE_C01; the third word, k = 2, starts two
            // slot lengths after the first.
            for (size_t k = 0; k < row.words.size(); k++)
                fields.push_back({BOOK_MAKE_C01 + (int)k * BOOK_MAKE_SLOT_LEN, row.words[k]});
            if (!BookRecord_Append(path, BookFields_Put(BOOK_MAKE_RECORD_LEN, fields))) return false;
        }
        return true;
    }
    // A treasury record: marks, head word, meaning, hit count and hit numbers.
    bool Ruby_Add(const std::string& marks, const std::string& head, const std::string& meaning, const char* mz = " 0",
                  const std::string& hits = "") {
        // The count is a text of two characters and a hit number one of four, so a single hit in
        // sentence 2 is passed as " 1" and "   2". The defaults describe a word without hits.
        return BookRecord_Append(ruby_, BookFields_Put(BOOK_RUBY_RECORD_LEN, {{BOOK_RUBY_BJ, marks},
                                                                               {BOOK_RUBY_DC, head},
                                                                               {BOOK_RUBY_CY, meaning},
                                                                               {BOOK_RUBY_MZ, mz},
                                                                               {BOOK_RUBY_SY, hits}}));
    }
    // The next level's target list of the rows, built as a target list and put in its place.
    static bool NextGoal_Make(const std::vector<std::vector<std::string>>& rows) {
        char made[BOOK_PATH_SIZE];
        BookGoalPath_Take("Next", made);
        // The list is built under the name Next and its bytes are then copied to the .ngo file.
        // The && keeps the made file from being read before the build has succeeded.
        return BookGoalList_Make("Next", rows) &&
               TestHostFile_Write(BookFolder_Host("Book\\Next\\大学较高.ngo"), TestHostFile_Read(made));
    }
    // What write puts into a new file.
    std::string Written(const std::function<int(HANDLE)>& write, int* result) {
        std::string out = TestProgram_Path("Temp", "out.txt");
        // Removes earlier output, so that it cannot pass for the text of this call.
        FileExist_Delete(out.c_str());
        HANDLE file = INVALID_HANDLE_VALUE;
        // On this path result keeps its former value; the text (none) is what makes the comparison
        // fail.
        if (!BaseFile_Create(out.c_str()) || !BaseFileOpen_READ_WRITE(out.c_str(), &file)) return "(none)";
        *result = write(file);
        BaseFile_Close(file);
        return TestHostFile_Read(out);
    }
    std::string cook_;
    char ruby_[BOOK_PATH_SIZE];
};

TEST_F(ManuscriptTest, SentenceHeadersCarryTheirPickMarkAndEditedText) {
    // The third row stores length 12 for a text of 10 bytes. The fourth stores its true 17 bytes,
    // but the edit file replaces that text with one of 12, so both lengths disagree with what is
    // printed.
    ASSERT_TRUE(Table_Make(cook_, {{"YLCNN001.vub", 0, "Kept as it was.", {}, "", 0, 0},
                                   {"YLCNN001.vub", 1, "Struck out.", {}, "", 0, 0},
                                   {"VOAyl017.vub", 5, "Not there.", {}, "", 0, 0, 12},
                                   {"YLBNC002.vub", 3, "Edited note3 here", {}, "", 0, 0}}));
    // The line starting with —— is a remark on the edited sentence and must not reach the
    // manuscript.
    ASSERT_TRUE(BookText_Write(BookFolder_Host("Book\\Edit\\大学较高.Edt"),
                               {"●选出需净化的句子/[大学较高]", "", ">>No.4  (YLBNC002-3)", "Edited here.",
                                "——note3 有注释尾巴？"}));
    int state = -1, result = 0;
    std::string problem = "old";
    auto cite = [&](long index) {
        return Written([&](HANDLE out) { return BookMakeCookCite_Open(out, cook_.c_str(), index, "大学较高", &state, &problem); },
                       &result);
    };
    // Without a pick table no mark is written.
    EXPECT_EQ(cite(0), ">>No.1  (YLCNN001-0)\r\nKept as it was.\r\n");
    EXPECT_EQ(state, 0);
    EXPECT_EQ(problem, "");
    std::string pick = BookMake_Path(BOOK_MAKE_PICK_FOLDER, "大学较高", ".Sur");
    ASSERT_EQ(BookMakeSentCreate_File(pick.c_str()), 1);
    // The key is the file name followed by the number in four places, padded as Table_Make pads
    // it. D leads to √ and state 1, K in the next record to × and state 2.
    ASSERT_TRUE(BookRecord_Append(pick, BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_JK, "YLCNN001.vub   0"}, {BOOK_MAKE_JY, "D"}})));
    ASSERT_TRUE(BookRecord_Append(pick, BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_JK, "YLCNN001.vub   1"}, {BOOK_MAKE_JY, "K"}})));
    // Sentences without a pick record get ★ and state 3. A problem gives the index from 0 and the
    // stored length, so the sentence printed as No.3 reports iAcc=2 and sLong=12.
    const char* const kCases[][3] = {
        {">>No.1  (YLCNN001-0) √\r\nKept as it was.\r\n", "1", ""},
        {">>No.2  (YLCNN001-1) ×\r\nStruck out.\r\n", "2", ""},
        {">>No.3  (YLVOA017-5) ★\r\nNot there.\r\n", "3", "iAcc=2句句长有问题sLong=12？"},
        {">>No.4  (YLBNC002-3) ★\r\nEdited here.\r\n", "3", "iAcc=3句句长有问题sLong=17？"},
    };
    for (long i = 0; i < 4; i++) {
        EXPECT_EQ(cite(i), kCases[i][0]);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(state, atoi(kCases[i][1]));
        EXPECT_EQ(problem, kCases[i][2]);
    }
    // Index 4 is one past the last row: nothing is written and the result is 0, just as for a
    // table that does not exist.
    EXPECT_EQ(cite(4), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Written([&](HANDLE out) { return BookMakeCookCite_Open(out, "F:\\书稿\\Cook\\none.dbf", 0, "大学较高", &state, &problem); },
                      &result),
              "");
    EXPECT_EQ(result, 0);
}

TEST_F(ManuscriptTest, WordBlocksListNewAndReviewWordsAndSayWhereCountsDiffer) {
    // The last column is the printed form: child is matched by its head word but shown as
    // child([pl.]children), without the blank before the bracket.
    ASSERT_TRUE(BookGoalList_Make("大学较高", {{"    #", "apple", "n.苹果", "apple"},
                                                {"    #", "pear", "n.梨", "pear"},
                                                {"    #", "child", "n.孩子", "child ([pl.]children)"},
                                                {"    #", "plum", "n.李", "plum"}}));
    // The first two rows agree with their states. The third claims two new words where one is
    // marked S. The fourth claims two new words and no review word, though its one word is a
    // review word, so both of its counts are off.
    ASSERT_TRUE(Table_Make(cook_, {{"YLCNN001.vub", 0, "A.", {"apple", "pear", "child", "plum"}, "S1Sx", 2, 1},
                                   {"YLCNN001.vub", 1, "B.", {"apple", "pear"}, "xx", 0, 0},
                                   {"YLCNN001.vub", 2, "C.", {"apple"}, "S", 2, 0},
                                   {"YLCNN001.vub", 3, "D.", {"pear"}, "2", 2, 0}}));
    int result = 0;
    std::string problem = "old";
    auto words = [&](int kind, long index) {
        return Written([&](HANDLE out) { return BookMakeGoalWord_Open(out, "大学较高", kind, index, &problem); }, &result);
    };
    // Each block numbers its words from 1, whatever their slots: child sits in the third slot but
    // is printed as 2, and the saturated plum appears in neither block.
    EXPECT_EQ(words(0, 0), "　·六级词汇\r\n   1. apple  n.苹果\r\n   2. child([pl.]children)  n.孩子\r\n"
                           "　·六级复习\r\n   1. pear  n.梨\r\n");
    EXPECT_EQ(problem, "");
    // A sentence whose words were all saturated when it was taken shows no block.
    EXPECT_EQ(words(0, 1), "");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(words(0, 2), "　·六级词汇\r\n   1. apple  n.苹果\r\n");
    EXPECT_EQ(problem, "大纲存活词有问题nLive=2？");
    EXPECT_EQ(words(0, 3), "　·六级复习\r\n   1. pear  n.梨\r\n");
    EXPECT_EQ(problem, "大纲复习词有问题nUse=0？");  // overrides the new-word problem
    EXPECT_EQ(words(0, 4), "");
    EXPECT_EQ(result, 0);

    // The next level: its new words only, without phrases; missing files write nothing.
    EXPECT_EQ(words(1, 0), "");
    EXPECT_EQ(result, 0);
    std::string nextTable;
    BookNextMakePath_Take("大学较高", &nextTable);
    ASSERT_TRUE(Table_Make(nextTable, {{"YLCNN001.vub", 0, "A.", {"zebra", "yak"}, "S1", 1, 1}}));
    // The next level's table alone is not enough; without its target list the call still returns
    // 0.
    EXPECT_EQ(words(1, 0), "");
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(NextGoal_Make({{"     ", "zebra", "n.斑马", "zebra"}, {"     ", "yak", "n.牦牛", "yak"}}));
    // The state of yak is 1, a review word, so it is dropped here, where the book's own list would
    // give it a review block.
    EXPECT_EQ(words(1, 0), "　·四级复习\r\n   1. zebra  n.斑马\r\n");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(problem, "");
}

TEST_F(ManuscriptTest, NewWordsOfTheCollegeListsCarryTheirPhrases) {
    char ruby[BOOK_PATH_SIZE];
    BookRubyDataPath_Take("大学四级", ruby);
    ASSERT_EQ(BookRubyDataCreate_File(ruby), 1);
    ASSERT_TRUE(BookRecord_Append(ruby, BookRubyRecord("    *", "apple", "n.苹果")));
    // BOOK_RUBY_ZX names the head word a phrase belongs to; through it apple pie is printed under
    // apple, indented and without a number.
    ASSERT_TRUE(BookRecord_Append(ruby, BookFields_Put(BOOK_RUBY_RECORD_LEN, {{BOOK_RUBY_BJ, "    *"},
                                                                               {BOOK_RUBY_DC, "apple pie"},
                                                                               {BOOK_RUBY_CY, "苹果派"},
                                                                               {BOOK_RUBY_ZX, "apple"}})));
    ASSERT_TRUE(BookGoalList_Make("大学四级", {{"    *", "apple", "n.苹果", "apple"}}));
    std::string cook;
    BookMakeCookPath_Take("大学四级", &cook);
    ASSERT_TRUE(Table_Make(cook, {{"YLCNN001.vub", 0, "A.", {"apple"}, "S", 1, 0}}));
    int result = 0;
    std::string problem;
    EXPECT_EQ(Written([&](HANDLE out) { return BookMakeGoalWord_Open(out, "大学四级", 0, 0, &problem); }, &result),
              "　·四级词汇\r\n   1. apple  n.苹果\r\n        apple pie  苹果派\r\n");
}

TEST_F(ManuscriptTest, WordIndexesListUsedWordsWithTheirSentencesAndTheOthersApart) {
    ASSERT_EQ(BookRubyDataCreate_File(ruby_), 1);
    ASSERT_TRUE(BookGoalList_Make("大学较高", {{"    #", "apple", "n.苹果", "apple"}, {"    #", "pear", "n.梨", "pear"},
                                                {"    #", "plum", "n.李", "plum"}}));
    ASSERT_TRUE(Ruby_Add("    #", "apple", "n.苹果"));
    ASSERT_TRUE(Ruby_Add("    #", "pear", "n.梨"));
    ASSERT_TRUE(Ruby_Add("    #", "plum", "n.李"));
    ASSERT_TRUE(Ruby_Add("    #", "pear", "n.梨"));   // stored again: in neither section
    ASSERT_TRUE(Ruby_Add("  x #", "quark", "n.夸克"));  // outside the syllabus
    ASSERT_TRUE(Ruby_Add("     ", "zebra", "n.斑马", " 1", "   2"));
    ASSERT_TRUE(Ruby_Add("     ", "yak", "n.牦牛"));
    // With r as its count gnu is left out of the total, so the index finds one word, zebra, among
    // two: 50.0％.
    ASSERT_TRUE(Ruby_Add("     ", "gnu", "n.角马", " r"));
    // Twelve sentences use pear; the third also brings apple.
    std::vector<CookRow> rows;
    // All twelve sentences use pear, but an index line holds ten numbers, so the expected list
    // stops at 10.
    for (int i = 0; i < 12; i++) rows.push_back({"YLCNN001.vub", i, "A.", {"pear"}, "1", 0, 1});
    rows[2] = {"YLCNN001.vub", 2, "A.", {"pear", "apple"}, "1S", 1, 1};
    ASSERT_TRUE(Table_Make(cook_, rows));
    int result = 0;
    // Without the next level's table the hits stay as they are.
    EXPECT_EQ(Written([&](HANDLE out) { return BookMakeRubyWord_Give(out, "大学较高", 1); }, &result),
              "●四级复习索引\r\n\r\n"
              "1. zebra ..............................2\r\n\r\n\r\n"
              "　◆为[大学较高]词汇准备的这12句，顺带包含了1个不同的[四级复习]，占其总数2的50.0％。\r\n");
    EXPECT_EQ(result, 1);
    // This call fills the hits from the cook table before it lists them, numbering sentences from
    // 1, so apple in rows[2] shows 3. Without a hit, plum goes to the supplement with its meaning.
    EXPECT_EQ(Written([&](HANDLE out) { return BookMakeRubyWord_Give(out, "大学较高", 0); }, &result),
              "●大学英语六级大纲词汇索引\r\n\r\n"
              "1. apple ..............................3\r\n"
              "2. pear ............1,2,3,4,5,6,7,8,9,10\r\n\r\n\r\n"
              "●大学英语六级大纲词汇补遗\r\n\r\n"
              "1. plum   n.李\r\n\r\n\r\n");
    EXPECT_EQ(result, 1);
    // Two of three words give 66.66, printed as 66.6: the rate is cut, not rounded. The average is
    // the 12 review words of the rows over 12 sentences.
    EXPECT_EQ(Written([&](HANDLE out) { return BookMakeCookCover_Line(out, "大学较高", cook_.c_str()); }, &result),
              "　◆大学较高大纲词汇3个，12句含其中2个，覆盖率66.6％，含少量复习平均每句1.0个\r\n");
    // A list without a treasury table writes no index; an empty book no average.
    EXPECT_EQ(Written([&](HANDLE out) { return BookMakeRubyWord_Give(out, "公共三级", 0); }, &result), "");
    EXPECT_EQ(result, 0);
    // A list without words gets no coverage rate, as there is nothing to divide by, while the
    // average still comes from the cook table passed in.
    EXPECT_EQ(Written([&](HANDLE out) { return BookMakeCookCover_Line(out, "公共三级", cook_.c_str()); }, &result),
              "　◆公共英语第三级大纲词汇0个，12句含其中0个，含少量复习平均每句1.0个\r\n");
    // The hits stay those of the last fill.
    ASSERT_TRUE(Table_Make(cook_, {}));
    // Without sentences the average is dropped, but the comma before it stays.
    EXPECT_EQ(Written([&](HANDLE out) { return BookMakeCookCover_Line(out, "大学较高", cook_.c_str()); }, &result),
              "　◆大学较高大纲词汇3个，0句含其中2个，覆盖率66.6％，\r\n");
}

// A list of thousands of words gives an index longer than the file layer
// writes at once: it is written whole all the same.
TEST_F(ManuscriptTest, AnIndexLongerThanOneWriteIsWrittenWhole) {
    ASSERT_EQ(BookRubyDataCreate_File(ruby_), 1);
    std::string expected = "●大学英语六级大纲词汇索引\r\n\r\n\r\n\r\n●大学英语六级大纲词汇补遗\r\n\r\n";
    // Words without hits all belong in the supplement. Padding to four digits makes their
    // alphabetical order that of the loop, so the expected text can grow alongside.
    for (int i = 0; i < 4000; i++) {
        std::string word = Number_Text("w%04ld", i);
        ASSERT_TRUE(Ruby_Add("    #", word, "n.词义"));
        expected += std::to_string(i + 1) + ". " + word + "   n.词义\r\n";
    }
    expected += "\r\n\r\n";
    // Guards the test itself: a line takes at least 19 bytes, so 4000 of them exceed 76000. A text
    // that fitted into one write would prove nothing.
    ASSERT_GT(expected.size(), 65535u);
    int result = 0;
    EXPECT_EQ(Written([&](HANDLE out) { return BookMakeRubyWord_Give(out, "大学较高", 0); }, &result), expected);
    EXPECT_EQ(result, 1);
}

TEST_F(ManuscriptTest, StatisticsCountSourcesLengthsAndNewWords) {
    // With abcdef set as an album, abcdef01.vub counts under 来自专辑, while other.vub matches no
    // named source and falls to 其他.
    HarvestAlbum_Set("abcdef", "");
    ASSERT_TRUE(Table_Make(cook_, {{"abcdef01.vub", 0, "One two three.", {}, "", 2, 1},
                                   {"YLVOA001.vub", 5, "Four five.", {}, "", 0, 2},
                                   {"YLCNN001.vub", 1, "Seven eight nine ten.", {}, "", 2, 0},
                                   {"other.vub", 1, "Eleven.", {}, "", 5, 0}}));
    // The edit lengthens the second sentence from 10 to 14 bytes. The lengths are then 14, 14, 21
    // and 7, together 56, so the average is 14.0; the stored text would give 13.0.
    ASSERT_TRUE(BookText_Write(BookFolder_Host("Book\\Edit\\大学较高.Edt"), {">>No.2  (YLVOA001-5)", "Four five six."}));
    int result = 0;
    auto cast = [&]() { return Written([&](HANDLE out) { return BookMakeCookCast_Test(out, "大学较高"); }, &result); };
    // The range 0～5 and the total of 9 count new words. The average adds the 3 review words, 12 /
    // 4 = 3.0, and the review share of 3 / 4 = 0.75 is cut to 0.7.
    EXPECT_EQ(cast(), "　□[大学较高]书稿统计分析检测——\r\n"
                      "    ·出锅句库共计 4 句\r\n"
                      "      来自专辑       1\r\n"
                      "      来自VOA语料    1\r\n"
                      "      来自CNN语料    1\r\n"
                      "      来自BNC语料    0\r\n"
                      "      其他           1\r\n"
                      "    ·每句英文句长：7～21 字节，平均 14.0\r\n"
                      "    ·每句大纲词数：0～5 个，累计 9 个，平均 3.0（其中复习 0.7）\r\n"
                      "               5      1\r\n"
                      "               4      0\r\n"
                      "               3      0\r\n"
                      "               2      2\r\n"
                      "               1      0\r\n"
                      "               0      1\r\n"
                      "\r\n");
    EXPECT_EQ(result, 1);
    // With no sentence to narrow them the ranges print as 300～0 and 30～0, and the averages and the
    // table of counts are missing.
    ASSERT_TRUE(Table_Make(cook_, {}));
    EXPECT_EQ(cast(), "　□[大学较高]书稿统计分析检测——\r\n"
                      "    ·出锅句库共计 0 句\r\n"
                      "      来自专辑       0\r\n"
                      "      来自VOA语料    0\r\n"
                      "      来自CNN语料    0\r\n"
                      "      来自BNC语料    0\r\n"
                      "      其他           0\r\n"
                      "    ·每句英文句长：300～0 字节\r\n"
                      "    ·每句大纲词数：30～0 个，累计 0 个\r\n"
                      "\r\n");
    // A missing table differs from an empty one: no report is written and the result is 0.
    FileExist_Delete(cook_.c_str());
    EXPECT_EQ(cast(), "");
    EXPECT_EQ(result, 0);
}

// The whole manuscript of a small book: once without the next level's
// files, whose index then shows the treasury's hits as they stand, and once
// with a next-level target list and table written by hand.
TEST_F(ManuscriptTest, TheManuscriptIsWrittenWholeWithAndWithoutTheNextLevel) {
    ASSERT_EQ(BookMakeCook_Open("大学较高"), 0);  // no cook table
    std::string text = BookFolder_Host("Book\\大学较高.txt");
    EXPECT_FALSE(TestHostFile_Exists(text));
    ASSERT_TRUE(BookGoalList_Make("大学较高", {{"    #", "apple", "n.苹果", "apple"}, {"    #", "pear", "n.梨", "pear"},
                                                {"    #", "plum", "n.李", "plum"}}));
    for (const char* chain : {"普高课标", "大学一般", "人名地名"})
        ASSERT_TRUE(BookGoalList_Make(chain, {{"", "the", "义", "the"}, {"", "a", "义", "a"}, {"", "and", "义", "and"}}));
    ASSERT_TRUE(BookGoalList_Make("大学更高", {{"", "zygote", "义", "zygote"}}));
    ASSERT_EQ(BookRubyDataCreate_File(ruby_), 1);
    ASSERT_TRUE(Ruby_Add("    #", "apple", "n.苹果"));
    ASSERT_TRUE(Ruby_Add("    #", "pear", "n.梨"));
    ASSERT_TRUE(Ruby_Add("    #", "plum", "n.李"));
    // Hit number 9 cannot come from a book of two sentences, so it shows in the index that the
    // stored hits were left alone.
    ASSERT_TRUE(Ruby_Add("     ", "zebra", "n.斑马", " 1", "   9"));
    ASSERT_TRUE(Table_Make(cook_, {{"YLCNN001.vub", 4, "The apple and the pear.", {"apple", "pear"}, "SS", 2, 0},
                                   {"YLBNC001.vub", 7, "A zebra and a zygote ate the pear.", {"pear"}, "1", 0, 1}}));
    ASSERT_EQ(BookMakeCook_Open("大学较高"), 1);
    EXPECT_EQ(TestHostFile_Read(text), BookGolden_Read("cook_book.txt"));
    // The .new file must be gone once the text is in place.
    EXPECT_FALSE(TestHostFile_Exists(BookFolder_Host("Book\\大学较高.new")));

    // The next level: zebra is new in the second sentence.
    std::string nextTable;
    BookNextMakePath_Take("大学较高", &nextTable);
    // The next level's table repeats the same sentences in the same order, with words and counts
    // of its own.
    ASSERT_TRUE(Table_Make(nextTable, {{"YLCNN001.vub", 4, "The apple and the pear.", {}, "", 0, 0},
                                       {"YLBNC001.vub", 7, "A zebra and a zygote ate the pear.", {"zebra"}, "S", 1, 0}}));
    ASSERT_TRUE(NextGoal_Make({{"     ", "zebra", "n.斑马", "zebra"}}));
    // This run replaces the text of the first one, so the same path is now compared with the other
    // golden file.
    ASSERT_EQ(BookMakeCook_Open("大学较高"), 1);
    EXPECT_EQ(TestHostFile_Read(text), BookGolden_Read("cook_book_next.txt"));
}

}  // namespace
