// File, path, date and random-number utilities.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/file/file_util.h"
#include "core/link.h"
#include "core/rand.h"
#include "platform/headless/headless.h"
#include "platform/win_dialog.h"
#include "tests/core/fixture.h"

namespace {

// Checks date, file-name, path, random-number, padding and attribute functions. The tests up to
// RandNumbers need no files; those from FileUtilTest on work in a program folder made for each
// test. The random numbers follow the headless clock, which stands still until a test advances it,
// so PadBlock_Now can work out afterwards the very bytes a padding wrote. The padding tests also
// use the write-fault hook, which counts physical writes or makes a chosen one fail, and must be
// set before the call under test.
TEST(FileDateDaysDiff, CountsCalendarDays) {
    // From 1970.01.01 to 2037.12.31 are 68 years less one day: 68 * 365 + 17 leap days - 1 =
    // 24836. An earlier second date gives a negative count.
    const struct {
        const char *from, *to;
        long days;
    } cases[] = {
        {"2004.02.01", "2004.03.01", 29},
        {"2004.03.01", "2004.02.01", -29},
        {"1970.01.01", "2037.12.31", 24836},
        {"2023.12.31", "2024.01.01", 1},
        // Across the changes of daylight-saving time no day is lost.
        {"2024.03.30", "2024.03.31", 1},
        {"2024.10.26", "2024.10.28", 2},
        // Months and days out of range roll over.
        {"2004.01.32", "2004.02.01", 0},
        {"2004.13.01", "2005.01.01", 0},
        {"2004.03.00", "2004.02.29", 0},
    };
    for (auto& c : cases) {
        long days = -1;
        EXPECT_EQ(FileDateDays_Diff(c.from, c.to, &days), 1) << c.from << " " << c.to;
        EXPECT_EQ(days, c.days) << c.from << " " << c.to;
    }
    // Two dates of the wrong length and two just outside the years 1970 to 2037. Either argument
    // can spoil the call, and the days end as 0, not the 5 set before.
    for (const char* bad : {"2004.2.01", "2004.02.011", "1969.12.31", "2038.01.01"}) {
        long days = 5;
        EXPECT_EQ(FileDateDays_Diff(bad, "2004.02.01", &days), 0) << bad;
        EXPECT_EQ(FileDateDays_Diff("2004.02.01", bad, &days), 0) << bad;
        EXPECT_EQ(days, 0);
    }
}

TEST(FileMonthDaysCount, DaysOfAMonth) {
    const struct {
        int year, month, days;
    } cases[] = {{2004, 2, 29}, {2005, 2, 28}, {2000, 2, 29}, {2036, 12, 31}, {2024, 4, 30}, {1970, 1, 31}};
    for (auto& c : cases) {
        int days = 0;
        EXPECT_EQ(FileMonthDays_Count(c.year, c.month, &days), 1) << c.year << "." << c.month;
        EXPECT_EQ(days, c.days) << c.year << "." << c.month;
    }
    int days = 0;
    // The last year taken here is 2036, though FileDateDays_Diff accepts dates in 2037.
    for (int month = 1; month <= 12; month++) EXPECT_EQ(FileMonthDays_Count(2037, month, &days), 0);
    EXPECT_EQ(FileMonthDays_Count(2004, 0, &days), 0);
    EXPECT_EQ(FileMonthDays_Count(2004, 13, &days), 0);
    EXPECT_EQ(FileMonthDays_Count(1969, 5, &days), 0);
}

TEST(FileNameCharValid, PrintableAsciiBesidesTheReservedOnes) {
    for (int c : {' ', '-', '_', '~', '!', '#', '$', '%', '&', '\'', '(', ')', '.', '^', '`', '{', '}', '@', 'a', 'Z',
                  '0'})
        EXPECT_EQ(FileNameChar_Valid(c), 1) << (char)c;
    // The list's type is spelled out because it mixes characters and ints, from which the loop
    // could not deduce one element type.
    for (int c : std::initializer_list<int>{'+', ';', '[', ']', ',', '=', '\\', '/', ':', '*', '?', '"', '<', '>', '|', 31, 127, 0xA1, 0xFF})
        EXPECT_EQ(FileNameChar_Valid(c), 0) << c;
    // Adding up works because the result is 1 or 0. Going through all 256 codes also catches a
    // character that neither list above names: 95 - 15 = 80 may pass.
    int allowed = 0;
    for (int c = 0; c < 256; c++) allowed += FileNameChar_Valid(c);
    EXPECT_EQ(allowed, 95 - 15);  // every printable character but the fifteen reserved
}

TEST(FilePathSlashFold, DoubledBackslashesBecomeOne) {
    // The runs are two and three backslashes long. The run of three must also end as one, so
    // replacing each pair once would not do.
    char path[64] = "C:\\\\Temp\\\\\\a.tmp";
    EXPECT_STREQ(FilePathSlash_Fold(path), "C:\\Temp\\a.tmp");
    strcpy(path, "\\tmp\\q1\\a.tmp");
    EXPECT_STREQ(FilePathSlash_Fold(path), "\\tmp\\q1\\a.tmp");
}

TEST(RandNumbers, RangesAndCounts) {
    uint32_t numbers[400];
    // The pattern shows that a count of 0 succeeds without touching the array, whereas a negative
    // count fails.
    memset(numbers, 0xEE, sizeof numbers);
    EXPECT_EQ(RandNumber_Fill(numbers, 0), 1);
    EXPECT_EQ(numbers[0], 0xEEEEEEEEu);
    EXPECT_EQ(RandNumber_Fill(numbers, -1), 0);
    EXPECT_EQ(RandNumber_Fill(numbers, 400), 1);
    for (uint32_t value : numbers) EXPECT_LT(value, 10000u);

    // The numbers follow the clock: as it runs, the indexes spread.
    int index = -1, seen[7] = {0};
    for (int i = 0; i < 50; i++) {
        // Without this step the clock would stand still and the takes would have nothing to spread
        // them.
        PlatHeadless_Advance(1237);
        EXPECT_EQ(RandIndex_Take(&index, 7), 1);
        // ASSERT stops the test here, since an index outside 0 to 6 would write beyond the array
        // below.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 7);
        seen[index] = 1;
    }
    EXPECT_GE(seen[0] + seen[1] + seen[2] + seen[3] + seen[4] + seen[5] + seen[6], 4);
    EXPECT_EQ(RandIndex_Take(&index, 1), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(RandIndex_Take(&index, -3), 0);
    EXPECT_EQ(RandIndex_Take(&index, 0), 0);
    uint32_t seed = 99;
    EXPECT_EQ(RandGet_Seed(&seed, 128), 1);
    EXPECT_LT(seed, 128u);
}

// Adds nothing to ProgramDirTest but a suite name; each test still gets a new folder, a reset
// headless platform and cleared write faults.
class FileUtilTest : public ProgramDirTest {};

TEST_F(FileUtilTest, SeedFileServesOnlyWhenLongEnough) {
    // The fixture makes only Module, Sentence, Temp and User, so this folder has to be made before
    // the seed file can be written.
    ASSERT_EQ(BaseCreate_Dir(TestProgram_Path("", "Sound").c_str()), 1);
    std::string seed = TestProgram_Path("Sound", "Seed.wav");
    // All bytes zero: every number taken from the file is 0.
    const int n = 40;
    // For 40 numbers the file must hold 40 + 128 = 168 bytes; this one has 167.
    ASSERT_TRUE(TestHostFile_Write(seed, std::string(n + 127, '\0')));
    uint32_t numbers[n];
    int zeros = 0;
    for (int round = 0; round < 5; round++) {
        RandNumber_Fill(numbers, n);
        // Only the even places are looked at, here and below: those are the ones expected to come
        // from the file. Five rounds of 20 allow for a stray zero by chance.
        for (int i = 0; i < n; i += 2) zeros += numbers[i] == 0;
    }
    EXPECT_LT(zeros, 3);  // too short: ignored
    ASSERT_TRUE(TestHostFile_Write(seed, std::string(n + 128, '\0')));
    RandNumber_Fill(numbers, n);
    for (int i = 0; i < n; i += 2) EXPECT_EQ(numbers[i], 0u) << i;
}

TEST_F(FileUtilTest, RandomPadGrowsByWholeBlocks) {
    std::string path = TestProgram_Path("Temp", "pad.dat");
    ASSERT_TRUE(TestHostFile_Write(path, std::string(1000, 'x')));
    // 50 bytes are asked for, but the file grows by a whole block of 100, to 1100. The end mark
    // takes the place of the block's last byte and adds nothing to the size.
    EXPECT_EQ(FileRandom_Pad(path.c_str(), 1050), 1);
    std::string bytes = TestHostFile_Read(path);
    ASSERT_EQ(bytes.size(), 1100u);
    EXPECT_EQ(bytes.substr(0, 1000), std::string(1000, 'x'));
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_EQ(bytes.find('\0', 1000), std::string::npos);
    // A file already longer than the size asked for is a success and stays as it is; a missing
    // file is a failure.
    EXPECT_EQ(FileRandom_Pad(path.c_str(), 900), 1);
    EXPECT_EQ(TestHostFile_Read(path), bytes);
    EXPECT_EQ(FileRandom_Pad(TestProgram_Path("Temp", "none.dat").c_str(), 900), 0);
}

// The filler block of the numbers the clock gives now (the headless clock
// stands still, so the padding took the same ones).
static std::string PadBlock_Now() {
    uint32_t numbers[100];
    RandNumber_Fill(numbers, 100);
    std::string block(100, '\0');
    // The remainder plus 1 lies in 1 to 255, so the filler never holds a zero byte: 255 gives 1,
    // and 9999 gives 54 + 1 = 55.
    for (int i = 0; i < 100; i++) block[i] = (char)(numbers[i] % 255 + 1);
    return block;
}

TEST_F(FileUtilTest, RandomPadRepeatsOneBlockInFewWrites) {
    std::string path = TestProgram_Path("Temp", "pad.dat");
    ASSERT_TRUE(TestHostFile_Write(path, std::string(1000, 'x')));
    // TestHostFile_Write goes straight to the host and not through the counted writes, so the
    // count checked below is the padding's alone.
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    // 199,050 bytes are missing, rounded up to 1991 blocks or 199,100 bytes. In pieces of 65,500
    // that makes three full writes and one of 2,600.
    ASSERT_EQ(FileRandom_Pad(path.c_str(), 200050), 1);
    // 199,100 new bytes: four writes of whole blocks, as large as one write
    // carries, and the end mark.
    EXPECT_EQ(BaseFileFault_TestCount(), 5);
    std::string bytes = TestHostFile_Read(path), block = PadBlock_Now();
    ASSERT_EQ(bytes.size(), 200100u);
    EXPECT_EQ(bytes.substr(0, 1000), std::string(1000, 'x'));
    std::string expected;
    while (expected.size() < 199100) expected += block;
    expected.back() = '\x1A';
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both long byte strings on a
    // failure.
    EXPECT_TRUE(bytes.substr(1000) == expected) << "the new bytes are not the 100-byte block repeated";
}

TEST_F(FileUtilTest, RandomPadCutShortByAFailedWriteKeepsWhatItWrote) {
    const struct {
        const char* what;
        int failing;  // the physical write that fails
        size_t size;  // the file's size after
    } cases[] = {
        {"the first piece", 1, 1000},
        {"the second piece", 2, 1000 + 65500},
    };
    std::string path = TestProgram_Path("Temp", "pad.dat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TestHostFile_Write(path, std::string(1000, 'x')));
        BaseFileFault_TestSet(BASE_FAULT_FAIL, c.failing);
        // The result is 1 even when a write fails, so a caller learns of the short padding only
        // from the file's size.
        EXPECT_EQ(FileRandom_Pad(path.c_str(), 200050), 1);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        // The whole pieces written and no end mark over a byte of them, or
        // of the file's own.
        std::string expected(1000, 'x'), block = PadBlock_Now();
        while (expected.size() < c.size) expected += block;
        // 65,500 is 655 whole blocks, so the expected text built above ends exactly at the case's
        // size with no block cut.
        EXPECT_TRUE(TestHostFile_Read(path) == expected);
    }
}

TEST_F(FileUtilTest, SizesAttributesAndDates) {
    std::string path = TestProgram_Path("Temp", "s.dat");
    ASSERT_TRUE(TestHostFile_Write(path, "12345"));
    DWORD size = 9;
    EXPECT_EQ(FileGet_Size(path.c_str(), &size), 1);
    EXPECT_EQ(size, 5u);
    // The size goes from 5 to 0, so a failed call does not leave the former file's size behind.
    EXPECT_EQ(FileGet_Size(TestProgram_Path("Temp", "none.dat").c_str(), &size), 0);
    EXPECT_EQ(size, 0u);

    EXPECT_EQ(FileSetNoneOnly_Read(path.c_str()), 1);  // not read-only: nothing to do
    EXPECT_EQ(BaseSetFile_Attr(path.c_str(), FILE_ATTRIBUTE_READONLY), 1);
    int readOnly = 0;
    FileAttrIsOnly_Read(path.c_str(), &readOnly);
    EXPECT_EQ(readOnly, 1);
    EXPECT_EQ(FileSetNoneOnly_Read(path.c_str()), 1);
    FileAttrIsOnly_Read(path.c_str(), &readOnly);
    EXPECT_EQ(readOnly, 0);
    EXPECT_EQ(FileAttrSet_Archive(path.c_str()), 1);

    EXPECT_EQ(FileSetLastDate_Time(path.c_str(), "2021.07.04", "23:59:58"), 1);
    // Room for ten characters of date and eight of time, each with its closing zero.
    char date[11], time[9];
    EXPECT_EQ(FileGetLastDate_Time(path.c_str(), date, time), 1);
    EXPECT_STREQ(date, "2021.07.04");
    EXPECT_STREQ(time, "23:59:58");
    // The month lacks its leading zero, which makes the date one character short; it is refused
    // before the file's stamp is changed.
    EXPECT_EQ(FileSetLastDate_Time(path.c_str(), "2021.7.04", "23:59:58"), 0);
    EXPECT_EQ(FileGetLastDate_Time(path.c_str(), date, time), 1);
    EXPECT_STREQ(date, "2021.07.04");  // left as it was
    EXPECT_EQ(FileDirGetDate_Time(TestProgram_Path("", "Temp").c_str(), date, time), 1);
    // The folder carries the real time at which it was made or last changed, so only the length of
    // the text can be checked.
    EXPECT_EQ(strlen(date), 10u);
    EXPECT_EQ(FileDirGetDate_Time(TestProgram_Path("", "None").c_str(), date, time), 0);
}

// The message of the last box, after answering it with OK.
PlatHeadlessModal DepthBox(const std::string& path, int* result) {
    // The count tells whether this call showed a box. Without it, a call that shows none would
    // hand back the box of an earlier one; instead the result stays empty, with kind 0.
    int before = PlatHeadless_ModalCount();
    // Queued before the call, because the box needs its answer while FilePathDepth_Valid is still
    // running.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    *result = FilePathDepth_Valid(path.c_str());
    PlatHeadlessModal box = {};
    if (PlatHeadless_ModalCount() > before) PlatHeadless_ModalLast(&box);
    return box;
}

TEST_F(FileUtilTest, PathDepthMessages) {
    std::string folder52 = "\\" + std::string(50, 'd') + "\\";  // 52 characters
    int result = -1;
    PlatHeadlessModal box = DepthBox(folder52 + "Lesson01.vub", &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(box.kind, 0);  // no box
    // "Lesson01.vub" has 12 characters and passes in the same folder; this name has 13 and fails.
    box = DepthBox(folder52 + "Lesson012.vub", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(box.caption, "[提示]这里不支持长文件名");
    EXPECT_EQ(box.text, "文件名\"Lesson012.vub\"太长了。");
    // The folder part now has 54 characters instead of 52. The whole path is only 59 long against
    // the 64 that passed first, so it is the folder's own length that counts. The message quotes
    // the folder without the file name.
    box = DepthBox("\\e" + folder52 + "a.vub", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(box.caption, "[提示]这里不支持太深的路径");
    EXPECT_EQ(box.text, "路径\"\\e" + folder52 + "\"太深了。");
}

}  // namespace
