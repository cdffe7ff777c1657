// The source-line counts and the start-up backup on developer machine 1,
// with the sources and the year's source under the mapped F:.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/dogs_dev_test.h"
#include "core/dogs_path.h"
#include "core/trace.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "tests/release/release_fixture.h"
#include "tools/book/book_table.h"
#include "tools/release/temp_code.h"

namespace {

// Runs the daily line count and the source backup against a mapped F: and checks the table they
// write, the pixels they draw and the files they copy. The fixture supplies the code folder,
// machine flag 1, a fixed date and a bitmap to draw on; the tests then vary the sources, the date
// or the machine. Trace lines gather in one global string, where a test can look for a message.
std::string gCodeTrace;
void CodeTrace_Seen(int, const char* line) { gCodeTrace += std::string(line) + "\n"; }

class CodeTest : public ReleaseTest {
protected:
    void SetUp() override {
        ReleaseTest::SetUp();
        ASSERT_TRUE(ReleaseDir_Make("F:\\src"));
        ASSERT_TRUE(ReleaseDir_Make("F:\\Vub"));
        std::string ini = TestProgram_Path("", "QivDev.ini");
        // Appended, because the ini also holds the drive mappings, without which F: would be gone.
        ASSERT_TRUE(TestHostFile_Write(ini, TestHostFile_Read(ini) + "codefolder = F:\\src\r\n"));
        DogsDevFlags_TestSet(1);
        SetDate(2026, 3, 5);
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, 800, 600);
        // A new memory DC has a bitmap of a single pixel; without this one the drawing could not
        // be read back.
        SelectObject(dc_, bitmap_);
        gCodeTrace.clear();
        TraceTextSeen_Set(CodeTrace_Seen);
    }
    void TearDown() override {
        TraceTextSeen_Set(nullptr);
        // The DC goes first, since a bitmap still selected into a DC cannot be deleted.
        DeleteDC(dc_);
        DeleteObject(bitmap_);
        ReleaseTest::TearDown();
    }
    static void SetDate(int year, int month, int day) {
        SYSTEMTIME time = {};
        time.wYear = (WORD)year;
        time.wMonth = (WORD)month;
        time.wDay = (WORD)day;
        time.wHour = 9;
        PlatHeadless_SetLocalTime(time);
    }
    std::string Table() { return TestProgram_Path("", "QivLine.dbf"); }
    // A field of the table, as stored.
    std::string Field(DWORD record, DWORD at, int width) {
        BookTable table;
        if (!BookTable_Open(Table().c_str(), 0, &table)) return "(no table)";
        // Failures come back as text, so a failed comparison shows whether the table or the record
        // was missing.
        std::string text = record <= table.count ? BookField_Read(&table, record, at, width) : "(no record)";
        BookTable_Close(&table);
        return text;
    }
    DWORD Count() {
        BookTable table;
        // 0 stands for a table that cannot be opened as well as for an empty one.
        if (!BookTable_Open(Table().c_str(), 0, &table)) return 0;
        DWORD count = table.count;
        BookTable_Close(&table);
        return count;
    }
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
};

TEST_F(CodeTest, TheFirstCountOfTheDayMakesItsRow) {
    ASSERT_TRUE(TestHostFile_Write("F:\\src\\QivA.cpp", "a\r\nb\r\nc"));
    EXPECT_EQ(SelfVubCodeAll_Line(dc_), 1);
    EXPECT_EQ(TestHostFile_Read(Table()), ReleaseGolden_Read("QivLine.dbf"));
}

TEST_F(CodeTest, ANewDayInsertsARowAndTheSameDayRewritesIt) {
    ASSERT_TRUE(TestHostFile_Write("F:\\src\\QivA.cpp", "a\r\nb\r\nc"));
    ASSERT_EQ(SelfVubCodeAll_Line(dc_), 1);
    SetDate(2026, 3, 6);
    ASSERT_TRUE(TestHostFile_Write("F:\\src\\QivA.cpp", "a\r\nb"));
    ASSERT_EQ(SelfVubCodeAll_Line(dc_), 1);
    // Record 1 holds the source names, so two days make three records; the newest day is inserted
    // as record 2 and yesterday moves to 3.
    EXPECT_EQ(Count(), 3u);
    // After byte 0 come ten bytes of date, six of total and twelve for each source. "a\r\nb"
    // counts as 2: a last line without a line end is counted too.
    EXPECT_EQ(Field(2, 1, 16), "2026.03.06     2");
    EXPECT_EQ(Field(3, 1, 28), "2026.03.05     3           3");  // yesterday keeps its counts
    // The same day again: the row is counted afresh, a source gone keeps its slot.
    ASSERT_TRUE(TestHostFile_Write("F:\\src\\QivBee.cpp", "x"));
    ASSERT_TRUE(TestHostFile_Write("F:\\src\\QivA.cpp", ""));
    std::filesystem::remove(TestHost_Path("F:\\src\\QivA.cpp"));
    ASSERT_EQ(SelfVubCodeAll_Line(dc_), 1);
    EXPECT_EQ(Count(), 3u);
    EXPECT_EQ(Field(1, 17, 24), "    QivA.cpp  QivBee.cpp");
    // Slot 1 is blank because its source is gone, and QivBee.cpp has its single line in slot 2, so
    // the total is 1.
    EXPECT_EQ(Field(2, 1, 40), "2026.03.06     1                       1");
}

TEST_F(CodeTest, TheCountsAreDrawnOnTheirWhiteBand) {
    ASSERT_TRUE(TestHostFile_Write("F:\\src\\QivA.cpp", "a\r\nb\r\nc"));
    RECT all = {0, 0, 800, 600};
    HBRUSH black = CreateSolidBrush(0);
    // On a black ground, white pixels can only come from the count's drawing.
    FillRect(dc_, &all, black);
    DeleteObject(black);
    ASSERT_EQ(SelfVubCodeAll_Line(dc_), 1);
    // The band covers x 107 to 428 and y 579 to 596. These are its four corners; the next points
    // lie one pixel outside each edge and must still be black.
    for (POINT p : {POINT{107, 579}, POINT{428, 579}, POINT{107, 596}, POINT{428, 596}})
        EXPECT_EQ(GetPixel(dc_, p.x, p.y), 0x00FFFFFFu) << p.x << "," << p.y;
    for (POINT p : {POINT{106, 579}, POINT{429, 596}, POINT{107, 578}, POINT{107, 597}})
        EXPECT_EQ(GetPixel(dc_, p.x, p.y), 0u) << p.x << "," << p.y;
}

TEST_F(CodeTest, TheClosingTextShowsBytesAndTenThousands) {
    // Two bytes make one character and the tenths are cut, not rounded: 19999 bytes are 9999
    // characters, shown as 0.9, and 1234567 are 617283, shown as 61.7. A single comma stands
    // before the last three digits.
    struct Case {
        long lines;
        DWORD bytes;
        const char* text;
    } cases[] = {
        {12, 999, " 总计 12行  999字节  0.0万字 "},
        {12, 1000, " 总计 12行  1,000字节  0.0万字 "},
        {0, 19999, " 总计 0行  19,999字节  0.9万字 "},
        {0, 20000, " 总计 0行  20,000字节  1.0万字 "},
        {0, 1234567, " 总计 0行  1234,567字节  61.7万字 "},
    };
    for (const Case& c : cases) EXPECT_EQ(TempCodeTotal_Text(c.lines, c.bytes), c.text);
}

TEST_F(CodeTest, TheEightyFirstSourceHasNoSlot) {
    ASSERT_EQ(TempCodeLineCreate_File(Table().c_str()), 1);
    BookTable table;
    ASSERT_TRUE(BookTable_Open(Table().c_str(), 1, &table));
    for (int i = 1; i <= TEMP_CODE_SLOTS; i++)
        ASSERT_EQ(TempCodeLineName_Save(&table, ("Qiv" + std::to_string(i) + ".cpp").c_str()), 1);
    // The blanks around the name are ignored and the name is found in its slot, so even a full
    // table returns 1 without a message.
    EXPECT_EQ(TempCodeLineName_Save(&table, " Qiv80.cpp "), 1);  // already there
    EXPECT_EQ(gCodeTrace.find("程序文件太多啦！"), std::string::npos);
    EXPECT_EQ(TempCodeLineName_Save(&table, "Qiv81.cpp"), 0);
    BookTable_Close(&table);
    EXPECT_NE(gCodeTrace.find("程序文件太多啦！"), std::string::npos);
    // Slot 80 starts at 17 + 79 * 12 = 965, and the name stands at its right end.
    EXPECT_EQ(Field(1, 17 + 79 * 12, 12), "   Qiv80.cpp");
}

TEST_F(CodeTest, OneBackupADayOfTheYearsSource) {
    ASSERT_TRUE(TestHostFile_Write("F:\\Vub\\Qiv2026.cpp", "int main();\r\n"));
    EXPECT_EQ(TempCodeBak_Copy(), 1);
    EXPECT_EQ(TestHostFile_Read("F:\\Vub\\TempBak\\QB260305.cpp"), "int main();\r\n");
    ASSERT_TRUE(TestHostFile_Write("F:\\Vub\\Qiv2026.cpp", "changed"));
    // The day's copy exists, so the changed source is not saved until the date moves on.
    EXPECT_EQ(TempCodeBak_Copy(), 0);
    EXPECT_EQ(TestHostFile_Read("F:\\Vub\\TempBak\\QB260305.cpp"), "int main();\r\n");
    SetDate(2026, 3, 6);
    EXPECT_EQ(TempCodeBak_Copy(), 1);
    EXPECT_EQ(TestHostFile_Read("F:\\Vub\\TempBak\\QB260306.cpp"), "changed");
}

TEST_F(CodeTest, NoBackupWithoutTheSourceTheDriveOrMachineOne) {
    EXPECT_EQ(TempCodeBak_Copy(), 0);  // no source of this year
    ASSERT_TRUE(TestHostFile_Write("F:\\Vub\\Qiv2026.cpp", "x"));
    DogsDevFlags_TestSet(2);
    EXPECT_EQ(TempCodeBak_Copy(), 0);
    EXPECT_EQ(SelfVubCodeAll_Line(dc_), 0);
    // Back to machine 1, so that only the lost mapping can stop the next backup.
    DogsDevFlags_TestSet(1);
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("", "QivDev.ini"), ""));
    // The mappings are held in memory; emptying the ini has no effect until they are loaded again.
    DogsDevDrives_Load();
    EXPECT_EQ(TempCodeBak_Copy(), 0);  // F: no longer mapped
    // F: can no longer be used for the look, so the check goes to devf, the program folder behind
    // it.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("devf", "Vub\\TempBak\\QB260305.cpp")));
}

}  // namespace
