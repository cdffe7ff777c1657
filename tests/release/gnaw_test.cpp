// The words of one library (clips, new words, each sentence's words) and a
// volume's leftover words: the sorted leftover table, the resplitting
// question and the leftover report.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "library/gnaw_para.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/dictionary/dict_fixture.h"
#include "tests/release/release_fixture.h"
#include "tools/release/gnaw_look.h"
#include "tools/release/gnaw_rest.h"

namespace {

// Builds lesson libraries with known word records, runs the word tools on them, and compares
// return values, output arguments and the text reports in the Temp folder. Library makes lesson 1
// of volume 12, and Words fills it so that clip and new-word counts follow from two numbers. The
// volume tests at the end use the same fixture: they go through several lessons and check the
// leftover report, for which a second fixture tests the underlying table alone.
class GnawLookTest : public ReleaseTest {
protected:
    std::string Library() { return ReleaseLesson_Make(12, 1); }
    // n words of sentence 0, the first clipped ones with a clip.
    std::string Words(int n, int clipped) {
        std::string path = Library();
        // Record i sits at position i - 1 of the sentence, has a clip while i <= clipped, and is
        // new when i divides by 3. Words(3, 1) therefore gives one word with a clip and two
        // without.
        for (int i = 1; i <= n; i++)
            EXPECT_TRUE(ReleaseWord_Put(path, i, {0, i - 1, "word", "词", "word", i <= clipped, i % 3 == 0}, n));
        return path;
    }
};

}  // namespace

TEST_F(GnawLookTest, TheClipShareDecidesTheFlagAndMessage) {
    // The flag turns between 84 and 85 percent: 17 of 20 is 85 and sets it, 21 of 25 is 84 and
    // does not. One of three shows as 33, and a library without words reports 0 rather than
    // failing.
    struct Case {
        int words, clipped, flag;
        const char* message;
    } cases[] = {
        {4, 4, 1, "单词基本上都有词音。(100％)"},    {20, 17, 1, "单词基本上都有词音。(85％)"},
        {25, 21, 0, "有词音的单词稍微少了一点？(84％)"}, {4, 3, 0, "有词音的单词稍微少了一点？(75％)"},
        {4, 2, 0, "有词音的单词不是很多？(50％)"},     {3, 1, 0, "只有少数单词有词音？(33％)"},
        {0, 0, 0, "没有一个单词有词音？(0％)"},        {2, 0, 0, "没有一个单词有词音？(0％)"},
    };
    for (const Case& c : cases) {
        std::string path = c.words > 0 ? Words(c.words, c.clipped) : Library();
        // Both outputs start with values the call should not leave, so a result that was never
        // written shows up as a mismatch.
        int flag = -1;
        char message[GNAW_LOOK_MESSAGE_SIZE] = "x";
        ASSERT_EQ(GnawWordWaveCopy_Test(path.c_str(), &flag, message), 1) << c.words;
        EXPECT_EQ(flag, c.flag) << c.words << " " << c.clipped;
        EXPECT_STREQ(message, c.message);
        // The next case makes the same lesson of the same volume, so this library is removed
        // first.
        BaseFile_Delete(path.c_str());
    }
    int flag = -1;
    char message[GNAW_LOOK_MESSAGE_SIZE] = "x";
    // For a library that cannot be opened the call returns 0 but still clears both outputs.
    EXPECT_EQ(GnawWordWaveCopy_Test("\\nowhere\\x.vub", &flag, message), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_STREQ(message, "");
}

TEST_F(GnawLookTest, NewWordsAreCounted) {
    long count = 0;
    // Failure is told twice: the result is 0, and the count, which started at 0, becomes -1. A
    // caller can thus tell it from a library with no new words.
    EXPECT_EQ(GnawWordTyro_Read("\\nowhere\\x.vub", &count), 0);
    EXPECT_EQ(count, -1);
    std::string path = Words(7, 0);  // words 3 and 6 are new
    EXPECT_EQ(GnawWordTyro_Read(path.c_str(), &count), 1);
    EXPECT_EQ(count, 2);
}

TEST_F(GnawLookTest, TheSentenceWordsReportShowsACountThatDoesNotFollow) {
    std::string path = Library();
    ASSERT_TRUE(ReleaseSent_Put(path, 1, 0, "Cats see dogs now.", "猫看见狗。", 1));
    // Positions 0, 1 and 3: the third record says its count and position differ.
    ASSERT_TRUE(ReleaseWord_Put(path, 1, {0, 0, "cat", "猫", "Cats", true, false}));
    ASSERT_TRUE(ReleaseWord_Put(path, 2, {0, 1, "see", "", "see", true, false}));
    ASSERT_TRUE(ReleaseWord_Put(path, 3, {0, 3, "now", "现在", "now", false, false}, 3));
    ASSERT_EQ(GnawTempCiteTearTo_Text(path.c_str()), 1);
    std::string golden = ReleaseGolden_Read("zzzCTear_gap.txt");
    size_t at = golden.find("<sentence>");
    ASSERT_NE(at, std::string::npos);
    // The golden text holds a ten-character placeholder where the report prints the library's
    // folder. The folder is cut from the real path, without its last backslash, because it depends
    // on where the fixture put the library.
    golden.replace(at, 10, path.substr(0, path.rfind('\\')));
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzCTear.txt")), golden);
}

TEST_F(GnawLookTest, TheWordsWithoutClipAreListed) {
    std::string path = Words(3, 1);
    // The saved size of 5 is the total shown as nLook. With 3 records present, 5 - 3 leaves the 2
    // words that nRest gives as not split.
    ASSERT_EQ(GnawGwjmBaseSize_Save(path.c_str(), 5), 1);
    ASSERT_EQ(GnawTempNoneWord_Read(path.c_str()), 1);
    std::string report = TestHostFile_Read(TestProgram_Path("Temp", "zzzNWord.txt"));
    EXPECT_NE(report.find("Grecnum=3\r\n"), std::string::npos);
    // The first row listed is record 2, in sentence 0 at position 1, since record 1 has a clip.
    // Both word columns are 20 wide: four letters and 16 blanks.
    EXPECT_NE(report.find("   1.   0  1 word" + std::string(16, ' ') + "word" + std::string(16, ' ') + "词\r\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("nRest=2 (未拆分词数)\r\n\r\n"), std::string::npos);
    EXPECT_NE(report.find("nLook=   5 (篇幅即总词量)\r\n"), std::string::npos);
    EXPECT_NE(report.find("nNone=   2 (没读音的词数)\r\n"), std::string::npos);
    EXPECT_EQ(GnawTempNoneWord_Read("\\nowhere\\x.vub"), 0);
}

// ---- the leftover table ----

namespace {

// Holds one leftover table open in table_ while a test adds words. Row and Count read the file by
// its path instead, so the tests call Close before them.
class GnawRestTest : public ReleaseTest {
protected:
    void SetUp() override {
        ReleaseTest::SetUp();
        path_ = TestProgram_Path("Temp", "zzzATear.dbf");
        ASSERT_EQ(GnawTearRest_Create(path_.c_str()), 1);
        ASSERT_EQ(BaseFileOpen_READ_WRITE(path_.c_str(), &table_), 1);
    }
    void TearDown() override {
        // Close leaves the invalid value behind, so a table the test has already closed is not
        // closed a second time.
        if (table_ != INVALID_HANDLE_VALUE) BaseFile_Close(table_);
        ReleaseTest::TearDown();
    }
    void Close() {
        BaseFile_Close(table_);
        table_ = INVALID_HANDLE_VALUE;
    }
    std::string Row(int r) {
        std::string bytes = TestHostFile_Read(path_);
        // A dBASE header stores its own length as a 16-bit little-endian number in bytes 8 and 9.
        // The rows begin right after it, so row r starts at head + r * record length.
        int head = (unsigned char)bytes[8] + 256 * (unsigned char)bytes[9];
        return bytes.substr((size_t)head + (size_t)r * GNAW_REST_RECORD_LEN, GNAW_REST_RECORD_LEN);
    }
    int Count() {
        std::string bytes = TestHostFile_Read(path_);
        // The record count is little-endian from byte 4. Three bytes are enough here: 10000 is
        // 0x2710, stored as 0x10, 0x27, 0.
        return (unsigned char)bytes[4] + 256 * (unsigned char)bytes[5] + 65536 * (unsigned char)bytes[6];
    }
    std::string Record(int count, const char* place, const char* word) {
        char text[GNAW_REST_RECORD_LEN * 2];
        // The row's leading blank is the dBASE mark of a record that is not deleted. Then come 5
        // columns of count, 8 of place (lesson 2, sentence 4, position 2), 20 of word and 70 left
        // blank. The word therefore starts at offset 1 + 5 + 8 = 14, which the order checks below
        // rely on.
        snprintf(text, sizeof text, " %5d%s%-20s%-70s", count, place, word, "");
        return text;
    }
    std::string path_;
    HANDLE table_ = INVALID_HANDLE_VALUE;
};

}  // namespace

TEST_F(GnawRestTest, AWordKeepsItsFirstPlaceAndCountsEveryOccurrence) {
    EXPECT_EQ(GnawTearRest_Add(table_, "01", "   4", " 2", "Zebra"), 1);
    EXPECT_EQ(GnawTearRest_Add(table_, "01", "   0", " 0", "apple"), 1);
    // Trailing blanks do not make a new word: this is the second of three occurrences of Zebra,
    // and the row keeps lesson 01, sentence 4, position 2 from the first.
    EXPECT_EQ(GnawTearRest_Add(table_, "01", "   7", " 3", "Zebra   "), 1);
    EXPECT_EQ(GnawTearRest_Add(table_, "02", "  11", " 1", "Zebra"), 1);
    EXPECT_EQ(GnawTearRest_Add(table_, "02", "  12", " 1", "zebra"), 1);  // case makes a word of its own
    EXPECT_EQ(GnawTearRest_Add(table_, "02", "  12", " 5", "Apple"), 1);
    Close();
    ASSERT_EQ(Count(), 4);
    // Rows are ordered by byte value, so both capitalised words come before apple and zebra.
    EXPECT_EQ(Row(0), Record(1, "02  12 5", "Apple"));
    EXPECT_EQ(Row(1), Record(3, "01   4 2", "Zebra"));
    EXPECT_EQ(Row(2), Record(1, "01   0 0", "apple"));
    EXPECT_EQ(Row(3), Record(1, "02  12 1", "zebra"));
    std::string bytes = TestHostFile_Read(path_);
    // The end-of-file byte must still close the file after rows were inserted before it.
    EXPECT_EQ(bytes.back(), '\x1A');
}

TEST_F(GnawRestTest, MalformedFieldsAndEmptyWordsAreRefused) {
    // The fields must come at full width, 2, 4 and 2 characters, because they are laid side by
    // side in the row. A word of blanks counts as empty, and no refused call may leave a row
    // behind.
    EXPECT_EQ(GnawTearRest_Add(table_, "1", "   4", " 2", "a"), 0);
    EXPECT_EQ(GnawTearRest_Add(table_, "01", "4", " 2", "a"), 0);
    EXPECT_EQ(GnawTearRest_Add(table_, "01", "   4", "2", "a"), 0);
    EXPECT_EQ(GnawTearRest_Add(table_, "01", "   4", " 2", "   "), 0);
    Close();
    EXPECT_EQ(Count(), 0);
}

TEST_F(GnawRestTest, InsertsInEveryPlaceKeepTheOrder) {
    // The sequence puts words at the front (c, a), at the end (x, z) and between existing rows (e,
    // b, d).
    const char* words[] = {"m", "c", "x", "a", "e", "b", "z", "d", "y", "n", "f", "o", "l", "w"};
    for (const char* word : words) ASSERT_EQ(GnawTearRest_Add(table_, "01", "   1", " 1", word), 1) << word;
    Close();
    ASSERT_EQ(Count(), 14);
    // The comparison is strict, so a word stored twice would fail as well as one out of order.
    for (int r = 1; r < 14; r++) EXPECT_LT(Row(r - 1).substr(14, 20), Row(r).substr(14, 20)) << r;
}

TEST_F(GnawRestTest, AFullTableCountsKnownWordsOnly) {
    Close();
    // 10000 rows written straight into the table: "w00000" to "w09999".
    std::string bytes = TestHostFile_Read(path_);
    // The end-of-file byte is taken off so that the new rows follow the header directly, and is
    // put back after the last one.
    bytes.pop_back();
    for (int r = 0; r < GNAW_REST_MOST; r++) {
        char word[16];
        snprintf(word, sizeof word, "w%05d", r);
        // Row 5 starts one below the highest count, so the first of its two additions reaches the
        // limit and the second must leave it there.
        bytes += Record(r == 5 ? GNAW_REST_COUNT_MOST - 1 : 1, "01   1 1", word);
    }
    bytes += '\x1A';
    // The header's count has to match the rows written by hand, low byte first.
    bytes[4] = (char)(GNAW_REST_MOST & 0xFF), bytes[5] = (char)(GNAW_REST_MOST >> 8), bytes[6] = 0;
    ASSERT_TRUE(TestHostFile_Write(path_, bytes));
    ASSERT_EQ(BaseFileOpen_READ_WRITE(path_.c_str(), &table_), 1);
    // A full table refuses a new word with 0, yet a word it already holds is still counted and
    // returns 1.
    EXPECT_EQ(GnawTearRest_Add(table_, "01", "   2", " 2", "new"), 0);
    EXPECT_EQ(GnawTearRest_Add(table_, "01", "   2", " 2", "w00007"), 1);
    // A count stops at 99999.
    EXPECT_EQ(GnawTearRest_Add(table_, "01", "   2", " 2", "w00005"), 1);
    EXPECT_EQ(GnawTearRest_Add(table_, "01", "   2", " 2", "w00005"), 1);
    Close();
    EXPECT_EQ(Count(), GNAW_REST_MOST);
    // The additions named sentence 2, position 2, but the row keeps its first place.
    EXPECT_EQ(Row(7), Record(2, "01   1 1", "w00007"));
    EXPECT_EQ(Row(5), Record(GNAW_REST_COUNT_MOST, "01   1 1", "w00005"));
}

TEST_F(GnawRestTest, SortingByLessonAndSentenceKeepsEqualKeysInOrder) {
    struct Add {
        const char *lesson, *sentence, *word;
    } adds[] = {{"02", "   1", "b"}, {"01", "   9", "d"}, {"02", "   1", "a"}, {"01", "  10", "c"}, {"02", "   1", "e"}};
    for (const Add& a : adds) ASSERT_EQ(GnawTearRest_Add(table_, a.lesson, a.sentence, " 0", a.word), 1);
    // The sort opens the table by its path, so the handle used for adding is closed first.
    Close();
    // By word now: a b c d e.
    ASSERT_EQ(GnawTearRest_Sort(path_.c_str()), 1);
    // Lesson 01 comes first, with sentence 9 (d) before 10 (c); the numbers are right-aligned, so
    // text order agrees with number order. The three words of lesson 02, sentence 1 have equal
    // keys and stay a, b, e as the table held them, not b, a, e as they were added.
    const char* order[] = {"d", "c", "a", "b", "e"};
    for (int r = 0; r < 5; r++) EXPECT_EQ(Row(r).substr(14, 1), order[r]) << r;
    EXPECT_EQ(GnawTearRest_Sort("\\nowhere\\x.dbf"), 0);
}

// ---- a volume ----

TEST_F(GnawLookTest, NoLeavesTheVolumeUntouched) {
    std::string first = Words(3, 3);
    std::string before = TestHostFile_Read(first);
    // The answer is queued before the call because the question is asked and answered inside it.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDNO);
    EXPECT_EQ(GnawOpusAutoTear_Chin(12), 0);
    PlatHeadlessModal box;
    ASSERT_TRUE(PlatHeadless_ModalLast(&box));
    EXPECT_EQ(box.caption, std::string("[提示]012辑1个库已拆出3单词"));
    EXPECT_EQ(box.text, std::string("真的要删掉这些词重新拆分？"));
    EXPECT_EQ(TestHostFile_Read(first), before);
    // Answering no returns 0 before a report is written, and the library stays the same byte for
    // byte.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzATear.txt")));
}

TEST_F(GnawLookTest, AVolumeWithoutSplitWordsAsksNothing) {
    ASSERT_NE(Library(), "");
    EXPECT_EQ(GnawOpusAutoTear_Chin(12), 1);
    // With no split words there is nothing to lose, so the run goes ahead without a question and
    // returns 1.
    EXPECT_EQ(PlatHeadless_ModalCount(), 0);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzATear.txt")), ReleaseGolden_Read("zzzATear_none.txt"));
}

TEST_F(GnawLookTest, TheLeftoverReportCountsAWordOverTheLessons) {
    std::string first = ReleaseLesson_Make(12, 1), third = ReleaseLesson_Make(12, 3);
    ASSERT_NE(first, "");
    ASSERT_NE(third, "");
    ASSERT_TRUE(ReleaseWord_Put(first, 1, {0, 0, "cat", "猫", "cat", true, false}));
    // Zorb has no translation and occurs three times: in sentences 0 and 4 of lesson 1 and in
    // sentence 9 of lesson 3. Its count has to run across both libraries, and over the gap left by
    // lesson 2.
    ASSERT_TRUE(ReleaseWord_Put(first, 2, {0, 1, "Zorb", "", "Zorbs", true, false}));
    ASSERT_TRUE(ReleaseWord_Put(first, 3, {4, 2, "Zorb", "", "Zorbs", true, false}, 3));
    ASSERT_TRUE(ReleaseWord_Put(third, 1, {9, 11, "Zorb", "", "Zorbs", true, false}));
    ASSERT_TRUE(ReleaseWord_Put(third, 2, {9, 12, "blip", "", "blip", true, false}, 2));
    ASSERT_EQ(GnawOpusTearRest_Text(12), 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzATear.txt")), ReleaseGolden_Read("zzzATear_twelve.txt"));
}

TEST_F(GnawLookTest, AWordTheLoreDictionaryKnowsGetsItsEntryAndTheTableIsWhole) {
    SYSTEMTIME day = {};
    day.wYear = 2026, day.wMonth = 3, day.wDay = 5, day.wHour = 9;
    PlatHeadless_SetLocalTime(day);  // the table's header holds its date
    // The dictionary knows blip but not Zorb, so the report shows a leftover word with an entry
    // beside one without. No lesson uses quux.
    ASSERT_TRUE(DictTestLore_Write({{"blip", "blip", "小光点", "A"}, {"quux", "kwuks", "夸克斯", "A"}}));
    std::string first = ReleaseLesson_Make(12, 1), third = ReleaseLesson_Make(12, 3);
    ASSERT_NE(first, "");
    ASSERT_NE(third, "");
    ASSERT_TRUE(ReleaseWord_Put(first, 1, {0, 1, "Zorb", "", "Zorbs", true, false}));
    ASSERT_TRUE(ReleaseWord_Put(first, 2, {4, 2, "Zorb", "", "Zorbs", true, false}, 2));
    ASSERT_TRUE(ReleaseWord_Put(third, 1, {9, 12, "blip", "", "blip", true, false}, 1));
    ASSERT_EQ(GnawOpusTearRest_Text(12), 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzATear.txt")), ReleaseGolden_Read("zzzATear_lore.txt"));
    // The table is compared in full, header included, which works only with the clock fixed above.
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzATear.dbf")), ReleaseGolden_Read("zzzATear.dbf"));
}
