// A library's Word and Sent tables dumped with their texts restored, and
// the word books made from and listed for the developer's tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "platform/headless/headless.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/dictionary/dict_fixture.h"
#include "tests/release/release_fixture.h"
#include "tools/release/gnaw_dump.h"
#include "tools/release/temp_mine.h"

namespace {

// Dumps a library's Word and Sent tables into the Temp folder, makes a word book from a developer
// table and lists another, and compares the results with stored golden files. DumpTest stores its
// records through the library's writers, patches the bytes those leave alone, then cuts records
// out of the dump to look at single fields. MineTest writes its source tables itself and mostly
// runs the tool as a separate program. Both sides run on the same fixed date, because it becomes
// part of the output.
#define DUMP_LIB "S012L01.vub"  // lesson 1 of volume 12

class DumpTest : public ReleaseTest {
protected:
    void SetUp() override {
        ReleaseTest::SetUp();
        SYSTEMTIME day = {};
        day.wYear = 2026, day.wMonth = 3, day.wDay = 5, day.wHour = 9;
        PlatHeadless_SetLocalTime(day);  // the dumps' headers hold their date
        path_ = ReleaseLesson_Make(12, 1);
        ASSERT_NE(path_, "");
    }
    std::string Dump(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
    // Record r (from 1) of a table file of its own.
    static std::string Record(const std::string& bytes, int r, size_t length) {
        // Bytes 8 and 9 of the table file give its header length, low byte first: 0x41 0x01 is 65
        // + 256 = 321. The casts keep bytes of 0x80 or more from turning negative.
        size_t head = (unsigned char)bytes[8] + 256 * (unsigned char)bytes[9];
        // Record 3 of length 157 starts 314 bytes after the header. Offsets into the result count
        // the flag byte as 0.
        return bytes.substr(head + (size_t)(r - 1) * length, length);
    }
    // The stored bytes of Sent record r from byte at.
    std::string Stored(int r, DWORD at, DWORD n) {
        // Reads the library itself, not the dump, so the two can be compared byte for byte.
        return TestHostFile_Read(path_).substr(gGnawSentDataStart + (size_t)(r - 1) * GNAW_SENT_RECORD_LEN + at, n);
    }
    // CHS, WHS and BY of Sent record r (the library's writer leaves them to the filler).
    void SentTail_Put(int r, const char* tail) {
        HANDLE file = INVALID_HANDLE_VALUE;
        ASSERT_TRUE(BaseFileOpen_READ_WRITE(path_.c_str(), &file));
        // The three fields are written as one run of 47 bytes: "1234" gets 43 blanks after it. A
        // tail longer than 47 would make the blank count wrap round.
        std::string bytes = std::string(tail) + std::string(47 - strlen(tail), ' ');
        ASSERT_TRUE(BaseFileWrite_BYTE(file, gGnawSentDataStart + (r - 1) * GNAW_SENT_RECORD_LEN + 1136, bytes.data(), 47));
        BaseFile_Close(file);
    }
    std::string path_;
};

}  // namespace

TEST_F(DumpTest, TheWordTableIsDumpedWithItsTextsRestored) {
    ASSERT_TRUE(ReleaseWord_Put(path_, 1, {0, 0, "cat", "猫", "Cats", false, false}));
    ASSERT_TRUE(ReleaseWord_Put(path_, 2, {0, 1, "see", "看见", "see", false, true}, 2));
    ASSERT_EQ(zzzGnawWordTo_DBF(DUMP_LIB), 1);
    EXPECT_EQ(Dump(GNAW_DUMP_WORD), ReleaseGolden_Read("zzzGWord.dbf"));
    // A clipped word: its binary positions give way to the same letters.
    ASSERT_TRUE(ReleaseWord_Put(path_, 3, {0, 2, "dog", "狗", "dogs", true, false}, 3));
    ASSERT_EQ(zzzGnawWordTo_DBF(DUMP_LIB), 1);
    std::string third = Record(Dump(GNAW_DUMP_WORD), 3, 157);
    // These eight bytes are where the clip positions stood; the same letters replace them whatever
    // the positions were.
    EXPECT_EQ(third.substr(107, 8), "wavqwavz");
    // Binary positions usually contain zero bytes, so the whole record is searched for one that
    // was left over.
    EXPECT_EQ(third.find('\0'), std::string::npos);
}

TEST_F(DumpTest, TheSentenceTableKeepsItsClipBytesAsStored) {
    ASSERT_TRUE(ReleaseSent_Put(path_, 1, 0, "Cats see dogs.", "猫看见狗。"));
    ASSERT_TRUE(ReleaseSent_Put(path_, 2, 1, "Hi.", "", 2));
    SentTail_Put(1, "1234");
    // The empty tail still matters: it writes 47 blanks, so the golden comparison does not depend
    // on what the filler left there.
    SentTail_Put(2, "");
    ASSERT_EQ(zzzGnawSentTo_DBF(DUMP_LIB), 1);
    EXPECT_EQ(Dump(GNAW_DUMP_SENT), ReleaseGolden_Read("zzzGSent.dbf"));
    // Clip positions with zero bytes in them are kept as they are.
    GnawCurrSent_Clear();
    // Number 1 counts from 0 and belongs to record 2, which is filled again in place below; the
    // record count stays at 2.
    gGnawSentNumber = 1;
    snprintf(gGnawSentText, sizeof gGnawSentText, "%s", "Hi.");
    // Small positions stored in binary leave zero bytes in their upper places, which the last
    // check of this test needs.
    gGnawSentWave1From = 100, gGnawSentWave1To = 200, gGnawSentWave3From = 7, gGnawSentWave3To = 9;
    ASSERT_TRUE(GnawFillOne_Sent(path_.c_str(), 2));
    ASSERT_EQ(zzzGnawSentTo_DBF(DUMP_LIB), 1);
    std::string clips = Record(Dump(GNAW_DUMP_SENT), 2, GNAW_SENT_RECORD_LEN).substr(605, 24);
    EXPECT_EQ(clips, Stored(2, 605, 24));
    // Without a zero byte in the stored clip the comparison above would prove nothing about
    // keeping them.
    EXPECT_NE(clips.find('\0'), std::string::npos);
}

TEST_F(DumpTest, TheRunnerDumpsBothTables) {
    // The same records as in the two tests above, so the same golden files must come out when the
    // tools run in a separate process.
    ASSERT_TRUE(ReleaseWord_Put(path_, 1, {0, 0, "cat", "猫", "Cats", false, false}));
    ASSERT_TRUE(ReleaseWord_Put(path_, 2, {0, 1, "see", "看见", "see", false, true}, 2));
    ASSERT_TRUE(ReleaseSent_Put(path_, 1, 0, "Cats see dogs.", "猫看见狗。"));
    ASSERT_TRUE(ReleaseSent_Put(path_, 2, 1, "Hi.", "", 2));
    SentTail_Put(1, "1234");
    SentTail_Put(2, "");
    for (const char* tool : {"zzzGnawWordTo_DBF", "zzzGnawSentTo_DBF"}) {
        DevtoolRun run = Devtool_Run(dir_.host, {tool, DUMP_LIB});  // its clock: 2026-03-05
        // The comparison is exact: apart from its result the tool may print nothing.
        EXPECT_EQ(run.out, "result = 1\n") << tool << run.err;
    }
    EXPECT_EQ(Dump(GNAW_DUMP_WORD), ReleaseGolden_Read("zzzGWord.dbf"));
    EXPECT_EQ(Dump(GNAW_DUMP_SENT), ReleaseGolden_Read("zzzGSent.dbf"));
}

TEST_F(DumpTest, AMissingLibraryMakesNoDump) {
    // Only lesson 1 was made, so lesson 9 has no file. A failed dump must also not leave an empty
    // table behind, which the checks below look for.
    EXPECT_EQ(zzzGnawWordTo_DBF("S012L09.vub"), 0);
    EXPECT_EQ(zzzGnawSentTo_DBF("S012L09.vub"), 0);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", GNAW_DUMP_WORD)));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", GNAW_DUMP_SENT)));
}

namespace {

class MineTest : public ReleaseTest {
protected:
    void SetUp() override {
        ReleaseTest::SetUp();
        ASSERT_TRUE(ReleaseDir_Make("F:\\Vub\\z\\Temp"));
        ASSERT_TRUE(ReleaseDir_Make(TestProgram_Path("", "Word")));
    }
    std::string Book() { return TestProgram_Path("Word", TEMP_MINE_BOOK); }
    DevtoolRun Run(const char* tool) { return Devtool_Run(dir_.host, {tool}); }  // its clock: 2026-03-05
    // The developer table: a word, an empty word, an empty meaning, a word
    // the dictionary lacks.
    void Source_Make() {
        // A column is given as name, type and width, so each record here has 30 bytes of word and
        // 40 of meaning.
        ASSERT_TRUE(DictTestTable_Write(TEMP_MINE_SOURCE, {"DC       C  30", "CY       C  40"},
                                        {{"apple", "苹果"}, {"", "空"}, {"please", ""}, {"zorb", "佐布"}}));
    }
};

}  // namespace

TEST_F(MineTest, TheWordBookTakesItsPhoneticsFromTheDictionary) {
    Source_Make();
    // The dictionary knows apple and please but not zorb, so the book has to deal with a word
    // without phonetics; for please it has a meaning where the source row has none.
    ASSERT_TRUE(DictTestTable_Write(TestProgram_Path("Module", "VubCD.dat"), {"DC       C  30", "YB       C  30", "CY       C  40"},
                                    {{"apple", "'aepcl", "苹果"}, {"please", "pli:z", "请"}}));
    DevtoolRun run = Run("TempWordDBFto_GDS");
    EXPECT_EQ(run.out, "result = 1\n") << run.err;
    EXPECT_EQ(TestHostFile_Read(Book()), ReleaseGolden_Read("ck-CZ.gds"));
    // An existing book is never overwritten.
    const std::string before = TestHostFile_Read(Book());
    // A different word in the source, so that an overwritten book would differ from the bytes read
    // before.
    ASSERT_TRUE(DictTestTable_Write(TEMP_MINE_SOURCE, {"DC       C  30", "CY       C  40"}, {{"other", "别的"}}));
    run = Run("TempWordDBFto_GDS");
    EXPECT_EQ(run.out, "result = 0\n");
    EXPECT_EQ(TestHostFile_Read(Book()), before);
}

TEST_F(MineTest, WithoutItsSourceOrTheWordBooksNothingIsMade) {
    DevtoolRun run = Run("TempWordDBFto_GDS");
    EXPECT_EQ(run.out, "result = 0\n");
    EXPECT_FALSE(TestHostFile_Exists(Book()));
    // This test program has no word books installed: the tool cannot make one.
    Source_Make();
    // Called in this process, not through Run. The source now exists, so its absence is no longer
    // the reason for the 0.
    EXPECT_EQ(TempWordDBFto_GDS(), 0);
    EXPECT_FALSE(TestHostFile_Exists(Book()));
}

TEST_F(MineTest, ADeveloperWordBookIsListedWithItsLessons) {
    ASSERT_TRUE(ReleaseDir_Make("F:\\Xat\\z\\Word"));
    // The folder is there but the book is not, which must give 0 and not an empty list.
    DevtoolRun run = Run("TempMineWordTo_Text");
    EXPECT_EQ(run.out, "result = 0\n");
    // Each row fills the first four of the eight columns. The lesson is numeric with width 3, so
    // lesson 3 is given as "  3" and lesson 12 as " 12".
    ASSERT_TRUE(DictTestTable_Write(TEMP_MINE_LIST_BOOK,
                                    {"单词     C  30", "音标     C  30", "词意     C  40", "课数     N   3", "原序     N   5",
                                     "词频     N   6", "出错次数 N   3", "备用     C  10"},
                                    {{"apple", "", "苹果", "  3"}, {"please", "", "请", " 12"}}));
    run = Run("TempMineWordTo_Text");
    std::string list = TestProgram_Path("Temp", TEMP_MINE_LIST);
    // On success the tool first names the list it opens, then prints its result; the run without a
    // book printed only the result.
    EXPECT_EQ(run.out, "open = " + list + "\nresult = 1\n");
    EXPECT_EQ(TestHostFile_Read(list), ReleaseGolden_Read("zzzTemp.txt"));
}
