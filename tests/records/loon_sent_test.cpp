// The learner's records following an insert or a delete under the shift
// mark: what a left mark owes, decided by the library's count and the
// personal file's serial, and the mark made only when it can be whole.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "records/loon_config.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_sent.h"
#include "records/loon_user.h"
#include "tests/records/study_fixture.h"

namespace {

std::string Mark() { return TestProgram_Path("Temp", LOON_SENT_MARK_NAME); }

class SentMarkTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        ASSERT_FALSE(StudyLibraryCount_Make("Lib.vub", 200, 7, 30).empty());
        StudyChosen_Set("Lib.vub");
        int isNew = 0;
        ASSERT_TRUE(LoonRushJKname_Sure());
        ASSERT_TRUE(LoonRushVeerCurr_Save(12));
        for (int s : {4, 12, 20}) ASSERT_TRUE(LoonRopeSent_Rank("Lib.vub", s, &isNew));
    }
    // The library as a committed change leaves it: same stamp, n sentences.
    void LibraryCount(int n) { ASSERT_FALSE(StudyLibraryCount_Make("Lib.vub", 200, 7, n).empty()); }
    // The current sentence and the sentences done right.
    std::string Records() {
        int current = -1;
        LoonRushVeerCurr_Read(&current);
        std::string out = std::to_string(current) + ":";
        for (uint32_t n = 1; n <= StudyCount(user_, "Rope"); n++) out += StudyField(user_, "Rope", n, 7, 4) + ",";
        return out;
    }
    std::string Serial() {
        char value[LOON_CONFIG_TEXT_LEN + 1];
        LoonConfig_Read(LOON_SENT_SERIAL_KEY, value);
        return value;
    }
};

const char* const kBefore = "12:   4,  12,  20,";
const char* const kDeleted = "11:   4,  11,  19,";  // sentence 5 deleted
const char* const kInserted = "13:   4,  13,  21,";  // a sentence inserted at 5

// A stop may come before the library's commit, between the two commits or
// after the shift's: the library's count and the file's serial tell which.
TEST_F(SentMarkTest, ALeftMarkShiftsOnlyWhatIsStillOwed) {
    const struct {
        const char* what;
        int delta, count;  // the change; the library's count at the look
        bool serialHeld;   // the shift's commit was made
        const char* records;
    } kCases[] = {
        {"a delete committed, its shift not", -1, 29, false, kDeleted},
        {"a delete never committed", -1, 30, false, kBefore},
        {"a delete whose shift was made", -1, 29, true, kBefore},
        {"an insert committed, its shift not", 1, 31, false, kInserted},
        {"an insert never committed (or undone)", 1, 30, false, kBefore},
        {"an insert whose shift was made", 1, 31, true, kBefore},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(LoonSentMark_Set("Lib.vub", 5, c.delta, (DWORD)(30 + c.delta)));
        ASSERT_TRUE(TestHostFile_Exists(Mark()));
        LibraryCount(c.count);
        if (c.serialHeld) {
            ASSERT_TRUE(LoonConfig_Save(LOON_SENT_SERIAL_KEY, "1"));
        }
        ASSERT_TRUE(LoonSentMark_Heal());
        EXPECT_EQ(Records(), c.records);
        EXPECT_FALSE(TestHostFile_Exists(Mark()));
        EXPECT_EQ(Serial(), c.serialHeld || std::string(c.records) != kBefore ? "1" : "");
        // A second look owes nothing.
        ASSERT_TRUE(LoonSentMark_Heal());
        EXPECT_EQ(Records(), c.records);
    }
}

// The heal at start comes before any login: the mark names the file.
TEST_F(SentMarkTest, TheMarkNamesThePersonalFileToShift) {
    ASSERT_TRUE(LoonSentMark_Set("Lib.vub", 5, -1, 29));
    LibraryCount(29);
    gLoonUserFile[0] = 0;
    ASSERT_TRUE(LoonSentMark_Heal());
    strcpy(gLoonUserFile, "QivUse01.dat");
    EXPECT_EQ(Records(), kDeleted);
}

TEST_F(SentMarkTest, AMarkCutShortNamesNoChange) {
    for (const char* text : {"", "QivUse01.dat Lib.vub -1"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(TestHostFile_Write(Mark(), text));
        LibraryCount(29);
        ASSERT_TRUE(LoonSentMark_Heal());
        EXPECT_EQ(Records(), kBefore);
        EXPECT_FALSE(TestHostFile_Exists(Mark()));
    }
}

// Each change takes the next serial; a mark left by a shift that failed is
// carried out before the next change is marked.
TEST_F(SentMarkTest, ANewMarkHealsTheLeftOneAndTakesTheNextSerial) {
    ASSERT_TRUE(LoonSentMark_Set("Lib.vub", 5, -1, 29));
    LibraryCount(29);
    ASSERT_TRUE(LoonSentMark_Set("Lib.vub", 0, 1, 30));
    EXPECT_EQ(Records(), kDeleted);
    EXPECT_EQ(Serial(), "1");
    EXPECT_NE(TestHostFile_Read(Mark()).find(" +1 0 30 2\r\n"), std::string::npos) << TestHostFile_Read(Mark());
}

TEST_F(SentMarkTest, NobodyLoggedInMakesNoMark) {
    gLoonUserFile[0] = 0;
    EXPECT_TRUE(LoonSentMark_Set("Lib.vub", 5, -1, 29));
    EXPECT_FALSE(TestHostFile_Exists(Mark()));
}

// A mark that cannot be made whole, or a left one that cannot be carried
// out, refuses the change; the left one stays for the next start.
TEST_F(SentMarkTest, AMarkThatCannotBeMadeRefusesTheChange) {
    BaseFileFault_TestSet(BASE_FAULT_FAIL, 1);
    EXPECT_FALSE(LoonSentMark_Set("Lib.vub", 5, -1, 29));
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    EXPECT_FALSE(TestHostFile_Exists(Mark()));

    ASSERT_TRUE(LoonSentMark_Set("Lib.vub", 5, -1, 29));
    LibraryCount(29);
    std::string left = TestHostFile_Read(Mark());
    BaseFileFault_TestSet(BASE_FAULT_FAIL, 1);
    EXPECT_FALSE(LoonSentMark_Set("Lib.vub", 0, 1, 30));
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    EXPECT_EQ(TestHostFile_Read(Mark()), left);
    EXPECT_EQ(Records(), kBefore);
}

}  // namespace
