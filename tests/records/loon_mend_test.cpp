// Damaged records found at login: said once, kept in a copy of their own in
// "\User\Bak\", and mended by each table's rules in one transaction, after
// which the figures agree again.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/file/base_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "records/dawn_level.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_mend.h"
#include "records/loon_whole.h"
#include "tests/records/study_fixture.h"

namespace {

std::string DietRecord(const char* date, int words, int newWords) {
    char text[128];
    snprintf(text, sizeof text, " %s%5d%-12s%4d%4d %4d%4d%5d%4d%4d    0      0    0#", date, 60, "Mend.vub", 1, 2, 1,
             1, words, newWords, 0);
    return text;
}

// A Yard record of a library key with its sentence and word count texts.
std::string YardRecord(const char* key, const char* library, const char* sentence, const char* words) {
    std::string record(1000, ' ');
    char head[40];
    snprintf(head, sizeof head, " %s%-12s%s%s", key, library, sentence, words);
    record.replace(0, strlen(head), head);
    record[526] = '2';
    record.replace(527, 10, "2026.03.04");
    record[937] = 'Z';
    record[938] = '1';
    return record;
}

// The words written in the whole log, and in the days of March as the
// month's page lists them.
uint32_t WordsOf(int month) {
    uint32_t sums[LOON_DIET_SUMS];
    EXPECT_EQ(LoonDietBang_Read(2026, month, 0, sums), 1);
    return sums[LOON_DIET_WORD];
}

// Every message box is read and closed with Enter.
void Box_Close(HWND) { PlatHeadless_PressKey(VK_RETURN); }

class LoonMendTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        PlatModalHook_Set(Box_Close);
        ASSERT_FALSE(StudyLibraryCount_Make("Mend.vub", 2, 4, 6).empty());
        ASSERT_FALSE(StudyLibraryCount_Make("Other.vub", 2, 3, 6).empty());
        ASSERT_EQ(LoonConfig_Save("[当前选中句库]", "Mend.vub"), 1);
        // Yesterday, today's first record whose date was damaged ("O" for
        // "0"), and the record of today made after it went unseen.
        StudyRecords_Put(user_, "Diet",
                         {DietRecord("2026.03.04", 5, 2), DietRecord("2O26.03.05", 7, 3), DietRecord("2026.03.05", 1, 3)});
        // Another library's state, then the chosen library's (last) whose
        // word count is out of range.
        StudyRecords_Put(user_, "Yard", {YardRecord("002003", "Other.vub", "   2", "  5"),
                                         YardRecord("002004", "Mend.vub", "   1", "101")});
        copy_ = TestProgram_Path("User", "Bak\\U01_260305_bad.dat");
    }
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        StudyTest::TearDown();
    }
    size_t Boxes() { return PlatBoxRecords_Get().size(); }
    std::string copy_;
};

}  // namespace

TEST_F(LoonMendTest, ADamagedDayAndSentenceStateAreSaidOnceKeptAndMended) {
    ASSERT_NE(WordsOf(0), WordsOf(3));  // the damaged day counts in the whole log only
    const std::string before = TestHostFile_Read(user_);
    const size_t boxes = Boxes();

    ASSERT_EQ(LoonUserLogin_Sure("QivUse01.dat", "[提示]默认用户登录失败"), 1);

    ASSERT_EQ(Boxes(), boxes + 1);
    const PlatBoxRecord& box = PlatBoxRecords_Get().back();
    EXPECT_EQ(box.title, "[提示]个人文件中有损坏的记录");
    EXPECT_TRUE(RecTest_Holds(box.text, "1 条学习日志记录、1 条句子状态记录已损坏")) << box.text;
    EXPECT_TRUE(RecTest_Holds(box.text, "\\User\\Bak\\U01_260305_bad.dat")) << box.text;
    // The copy is the file as it was, under its own name, not the month's.
    EXPECT_EQ(TestHostFile_Read(copy_), before);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("User", "Bak\\U01_2603.dat")));

    // The damaged day is gone; the whole log and the month agree.
    ASSERT_EQ(StudyCount(user_, "Diet"), 2u);
    EXPECT_EQ(StudyField(user_, "Diet", 1, 1, 10), "2026.03.04");
    EXPECT_EQ(StudyField(user_, "Diet", 2, 1, 10), "2026.03.05");
    EXPECT_EQ(WordsOf(0), 6u);
    EXPECT_EQ(WordsOf(3), 6u);
    uint32_t today[LOON_DIET_SUMS];
    ASSERT_EQ(LoonDietToday_Read(today), 1);
    EXPECT_EQ(today[LOON_DIET_WORD], 1u);

    // The chosen library's state is made again, last, as a new record.
    ASSERT_EQ(StudyCount(user_, "Yard"), 2u);
    EXPECT_EQ(StudyField(user_, "Yard", 1, 1, 6), "002003");
    EXPECT_EQ(StudyField(user_, "Yard", 2, 1, 25), "002004Mend.vub       0  0");
    EXPECT_EQ(StudyField(user_, "Yard", 2, 526, 11), "12026.03.05");

    // Said once: the next login finds nothing and writes nothing.
    const std::string after = TestHostFile_Read(user_);
    ASSERT_EQ(LoonUserLogin_Sure("QivUse01.dat", "title"), 1);
    EXPECT_EQ(Boxes(), boxes + 1);
    EXPECT_EQ(TestHostFile_Read(user_), after);
}

TEST_F(LoonMendTest, EachTableKeepsItsOwnRule) {
    // A damaged Yard record that is not the last stands alone and goes; a
    // damaged Dawn record stays syllabus word n with its counter 0; a Rope
    // record with a foreign key goes; a second damage on the same day gets
    // a copy of its own.
    StudyRecords_Put(user_, "Yard", {YardRecord("00x003", "Other.vub", "   2", "  5"),
                                     YardRecord("002004", "Mend.vub", "   1", "  3")});
    std::string word(101, ' ');
    word.replace(1, 4, "CET4");
    word.replace(21, 7, "    250");  // mastered: 25 of 20
    word.replace(31, 5, "apple");
    std::string broken = word;
    broken.replace(21, 7, "  2?0  ");
    StudyRecords_Put(user_, "Dawn", {word, broken, word});
    std::string rope(40, ' ');
    rope.replace(1, 20, "002004   32026.03.04");
    std::string badRope = rope;
    badRope.replace(1, 3, "0#2");
    StudyRecords_Put(user_, "Rope", {rope, badRope});
    StudyRecords_Put(user_, "Diet", {DietRecord("2026.03.04", 5, 2)});
    ASSERT_TRUE(BaseCreate_Dir(TestProgram_Path("User", "Bak").c_str()));
    ASSERT_TRUE(TestHostFile_Write(copy_, "earlier"));

    ASSERT_EQ(LoonUserRecords_Mend("QivUse01.dat"), 1);
    const std::string said = PlatBoxRecords_Get().back().text;
    EXPECT_TRUE(RecTest_Holds(said, "1 条写对句子记录、1 条句子状态记录、1 条大纲单词记录已损坏")) << said;
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("User", "Bak\\U01_260305_bad2.dat")));
    EXPECT_TRUE(RecTest_Holds(said, "\\User\\Bak\\U01_260305_bad2.dat"));
    ASSERT_EQ(StudyCount(user_, "Yard"), 1u);
    EXPECT_EQ(StudyField(user_, "Yard", 1, 1, 6), "002004");
    ASSERT_EQ(StudyCount(user_, "Dawn"), 3u);
    EXPECT_EQ(StudyField(user_, "Dawn", 2, 0, 36), " CET4" + std::string(16, ' ') + "      0   apple");
    EXPECT_EQ(StudyCount(user_, "Rope"), 1u);
    char mastered[LOON_CONFIG_TEXT_LEN + 1];
    ASSERT_EQ(LoonConfig_Read(DAWN_WORD_KEY, mastered), 1);
    EXPECT_STREQ(mastered, "2");
    // Nothing is left to mend: the next check says nothing.
    const size_t boxes = Boxes();
    EXPECT_EQ(LoonUserRecords_Mend("QivUse01.dat"), 1);
    EXPECT_EQ(Boxes(), boxes);
}

TEST_F(LoonMendTest, WithoutACopyNothingIsChanged) {
    // "Bak" is a file: the folder of the copies cannot be made.
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("User", "Bak"), "x"));
    const std::string before = TestHostFile_Read(user_);
    const size_t boxes = Boxes();
    EXPECT_EQ(LoonUserRecords_Mend("QivUse01.dat"), 0);
    ASSERT_EQ(Boxes(), boxes + 1);
    EXPECT_TRUE(RecTest_Holds(PlatBoxRecords_Get().back().text, "没能先在 \\User\\Bak\\ 中存一份文件"));
    EXPECT_EQ(TestHostFile_Read(user_), before);
}

static std::string gMendCopy;
static void MendCopy_Remove() { BaseFile_Delete(gMendCopy.c_str()); }
static int Mend_Run() { return LoonUserRecords_Mend("QivUse01.dat"); }

TEST_F(LoonMendTest, AnInterruptedMendLeavesTheFileWholeOldOrNew) {
    gMendCopy = copy_;
    StudyCrash_Check(user_, MendCopy_Remove, Mend_Run);
}
