// The library container byte by byte, its table headers and their checked
// extent.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "library/gnaw_clip.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/wave_file.h"
#include "platform/file_tally.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "tests/core/stamp_settle.h"
#include "tests/library/book_fixture.h"
#include "tests/library/lib_fixture.h"

using GnawFileTest = LibraryTest;

// The bytes of a table header as the table engine lays it out: field
// descriptors at 32 with name, type, offset in the record and length.
static void ExpectHeader(const std::string& bytes, size_t head, uint32_t dataStart, uint32_t recordLength,
                         const std::vector<std::pair<std::string, int>>& fields) {
    EXPECT_EQ(bytes[head], '\x03');
    EXPECT_EQ(LibTest_Get32(bytes, head + 4) & 0xFFFFFF, 0u) << "record count";
    size_t headLength = 32 * fields.size() + 33;
    EXPECT_EQ((unsigned char)bytes[head + 8] | (unsigned char)bytes[head + 9] << 8, (int)headLength);
    EXPECT_EQ((unsigned char)bytes[head + 10] | (unsigned char)bytes[head + 11] << 8, (int)recordLength);
    EXPECT_EQ(LibTest_Get32(bytes, head + 12) & 0xFFFFFF, dataStart);
    EXPECT_EQ(bytes[head + headLength - 1], '\x0D');
    int offset = 1;
    for (size_t i = 0; i < fields.size(); i++) {
        size_t at = head + 32 + 32 * i;
        EXPECT_EQ(std::string(bytes.c_str() + at), fields[i].first) << i;
        EXPECT_EQ(bytes[at + 11], 'C') << fields[i].first;
        EXPECT_EQ((unsigned char)bytes[at + 12] | (unsigned char)bytes[at + 13] << 8, offset) << fields[i].first;
        EXPECT_EQ((unsigned char)bytes[at + 16] | (unsigned char)bytes[at + 17] << 8, fields[i].second)
            << fields[i].first;
        offset += fields[i].second;
    }
    EXPECT_EQ(offset, (int)recordLength);
}

TEST_F(GnawFileTest, NewContainerByteByByte) {
    std::string path = TestProgram_Path("Sentence", "Lesson.vub");
    ASSERT_EQ(GnawCreateEmpty_File(path.c_str()), 1);
    std::string bytes = TestHostFile_Read(path);
    ASSERT_EQ(bytes.size(), GNAW_FILE_SIZE);
    EXPECT_EQ(bytes[0], '\x01');
    EXPECT_EQ(bytes.substr(1, 5), "QivS ");
    EXPECT_EQ(bytes.substr(6, 4), "v1.1");
    EXPECT_EQ(bytes[41], '\x07');
    EXPECT_EQ(bytes[42], '\x1A');
    EXPECT_EQ(bytes.substr(44, 4), "norm");
    EXPECT_EQ(bytes.back(), '\x1A');
    // Filler: never 0, period 100 from offset 0 wherever nothing was written.
    for (size_t i = 60; i < GNAW_END_AT; i++) {
        ASSERT_NE(bytes[i], '\0') << i;
        ASSERT_EQ(bytes[i], bytes[i % 100 + 100]) << i;
    }
}

TEST_F(GnawFileTest, CreationRefusesAPathWithoutVub) {
    std::string path = TestProgram_Path("Sentence", "Lesson.txt");
    EXPECT_EQ(GnawCreateEmpty_File(path.c_str()), 0);
    EXPECT_FALSE(TestHostFile_Exists(path));
    EXPECT_EQ(GnawCreateEmpty_File(TestProgram_Path("Sentence", "UPPER.VUB").c_str()), 1);
}

TEST_F(GnawFileTest, TableHeadersAtTheirOffsets) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    ASSERT_FALSE(path.empty());
    std::string bytes = TestHostFile_Read(path);
    ASSERT_EQ(bytes.size(), GNAW_FILE_SIZE);
    ExpectHeader(bytes, GNAW_SENT_HEAD_AT, GNAW_SENT_DATA_AT, GNAW_SENT_RECORD_LEN,
                 {{"JS", 4},   {"JZ", 300}, {"YW", 300}, {"ZYQ", 4}, {"ZYZ", 4}, {"FYQ", 4},
                  {"FYZ", 4},  {"YYQ", 4},  {"YYZ", 4},  {"JJ", 300}, {"BJ", 200}, {"ND", 2},
                  {"TJ", 1},   {"BZ", 1},   {"CL", 3},   {"CHS", 2}, {"WHS", 2}, {"BY", 43}});
    ExpectHeader(bytes, GNAW_WORD_HEAD_AT, GNAW_WORD_DATA_AT, GNAW_WORD_RECORD_LEN,
                 {{"JS", 4}, {"CS", 2}, {"DC", 30}, {"YB", 30}, {"CY", 40}, {"YQ", 4},
                  {"YZ", 4}, {"SC", 1}, {"HX", 1},  {"YC", 20}, {"BY", 20}});
    // The records' room is untouched filler.
    EXPECT_EQ(bytes[GNAW_SENT_DATA_AT], bytes[GNAW_SENT_DATA_AT % 100 + 100]);
}

TEST_F(GnawFileTest, TableExtentByName) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    ASSERT_EQ(GnawFillRec_Num(path.c_str(), "Word", 7), 1);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_EQ(BaseFileOpen_READ(path.c_str(), &file), 1);
    DWORD count = 9, length = 9;
    EXPECT_EQ(GnawStruData_Take(file, "sent", &count, &length), 1);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(length, GNAW_SENT_RECORD_LEN);
    EXPECT_EQ(GnawStruData_Take(file, "WORD", &count, &length), 1);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(length, GNAW_WORD_RECORD_LEN);
    EXPECT_EQ(GnawStruData_Take(file, "Text", &count, &length), 0);
    EXPECT_EQ(count, 0u);
    BaseFile_Close(file);
    EXPECT_EQ(GnawReadRec_Num(path.c_str(), "Word", &count), 1);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(GnawFillRec_Num(path.c_str(), "Word", GNAW_WORD_ROOM + 1), 0);
    EXPECT_EQ(GnawFillRec_Num(path.c_str(), "Cover", 1), 0);
}

// Damaged headers read as empty tables: a count beyond the room, another
// record length, another data position.
TEST_F(GnawFileTest, DamagedHeaderGivesNoExtent) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    std::string good = TestHostFile_Read(path);
    struct Case {
        size_t at;
        std::string bytes;
    } cases[] = {
        {GNAW_SENT_HEAD_AT + 4, std::string("\xE9\x03\0", 3)},   // 1001 records
        {GNAW_SENT_HEAD_AT + 10, std::string("\x9E\x04", 2)},    // length 1182
        {GNAW_SENT_HEAD_AT + 12, std::string("\0\0\0", 3)},      // data at 0
    };
    for (const Case& c : cases) {
        std::string bad = good;
        bad.replace(c.at, c.bytes.size(), c.bytes);
        ASSERT_TRUE(TestHostFile_Write(path, bad));
        HANDLE file = INVALID_HANDLE_VALUE;
        ASSERT_EQ(BaseFileOpen_READ(path.c_str(), &file), 1);
        DWORD count = 9, length = 9;
        EXPECT_EQ(GnawStruData_Take(file, "Sent", &count, &length), 1) << c.at;
        EXPECT_EQ(count, 0u) << c.at;
        EXPECT_EQ(length, 0u) << c.at;
        BaseFile_Close(file);
        EXPECT_EQ(GnawReadRec_Num(path.c_str(), "Sent", &count), 0) << c.at;
    }
}

// The oldest format keeps its tables elsewhere; only the record-count
// reader follows it.
TEST_F(GnawFileTest, OldFormatCountsFromItsOwnHeaders) {
    std::string bytes(1200000, ' ');
    bytes.replace(6, 4, "v0.1");
    auto header = [&](size_t at, uint32_t count, uint32_t start, uint32_t length) {
        bytes[at] = 3;
        LibTest_Put32(&bytes, at + 4, count);
        bytes[at + 7] = 0;
        bytes[at + 8] = 65;
        bytes[at + 9] = 0;
        bytes[at + 10] = (char)(length & 0xFF);
        bytes[at + 11] = (char)(length >> 8);
        LibTest_Put32(&bytes, at + 12, start);
        bytes[at + 15] = 0;
    };
    header(GNAW_OLD_SENT_HEAD_AT, 12, 4001, 980);
    header(GNAW_OLD_WORD_HEAD_AT, 40, 1000001, 160);
    std::string path = TestProgram_Path("Sentence", "Old.vub");
    ASSERT_TRUE(TestHostFile_Write(path, bytes));
    DWORD count = 0;
    EXPECT_EQ(GnawReadRec_Num(path.c_str(), "Sent", &count), 1);
    EXPECT_EQ(count, 12u);
    EXPECT_EQ(GnawReadRec_Num(path.c_str(), "word", &count), 1);
    EXPECT_EQ(count, 40u);
}

TEST_F(GnawFileTest, AppendedBlockStartsAtTheFinalEndMark) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    std::string wave = TestProgram_Path("Temp", "Clip.wav");
    ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(22050, 16, 1, LibTestSamples_Make(800))));
    DWORD start = 0, end = 0;
    ASSERT_EQ(WaveSaveToGnaw_Tail(path.c_str(), wave.c_str(), &start, &end), 1);
    EXPECT_EQ(start, GNAW_END_AT);
    EXPECT_EQ(end, GNAW_END_AT + 32 + 800 - 1);
    std::string bytes = TestHostFile_Read(path);
    EXPECT_EQ(bytes.size(), GNAW_END_AT + 32 + 800 + 1);
    EXPECT_EQ(bytes.back(), '\x1A');
}

TEST_F(GnawFileTest, SoftwareVersionText) {
    char text[8];
    EXPECT_EQ(GnawSoftVers_Take(text), 1);
    EXPECT_STREQ(text, "v1.100");
}

// A damaged chosen library is said once, by name: cut short, or its Sent
// header's record count past the table's room.
TEST_F(GnawFileTest, ADamagedLibraryIsSaidOnceByName) {
    const struct {
        const char* what;
        void (*spoil)(std::string*);
    } cases[] = {
        {"cut short", [](std::string* bytes) { bytes->resize(GNAW_FILE_SIZE - 1000); }},
        {"records past the room", [](std::string* bytes) { LibTest_Put32(bytes, gGnawSentHeadStart + 4, 0x7FFFFF); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        PlatModalHook_Set([](HWND) { PlatHeadless_PressKey(VK_RETURN); });
        std::string path = LibTestLibrary_Make("Broken.vub");
        ASSERT_FALSE(path.empty());
        const size_t boxes = PlatBoxRecords_Get().size();
        EXPECT_EQ(GnawWhole_Sure(path.c_str()), 1);
        EXPECT_EQ(PlatBoxRecords_Get().size(), boxes);
        std::string bytes = TestHostFile_Read(path);
        c.spoil(&bytes);
        ASSERT_TRUE(TestHostFile_Write(path, bytes));
        EXPECT_EQ(GnawWhole_Sure(path.c_str()), 0);
        ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
        EXPECT_NE(PlatBoxRecords_Get().back().text.find("文件 \\Sentence\\Broken.vub 已损坏"), std::string::npos)
            << PlatBoxRecords_Get().back().text;
        EXPECT_EQ(GnawWhole_Sure(path.c_str()), 0);
        EXPECT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    }
    PlatModalHook_Set(nullptr);
}

// A library of three sentences and two words. Its blocks: a clip of each
// voice but `last` in the first sentence, the first word's clip, then the
// last block: the clip of voice `last` (1 to 3) of the third sentence, or
// (0) the second word's clip; the second sentence has no clip. Its program
// path; *firstWord and *lastBlock the spans of the first word's clip and
// of the last block.
static std::string WholeLibrary_Make(int last, GnawClipBlock* firstWord = nullptr, GnawClipBlock* lastBlock = nullptr) {
    std::string path = LibTestLibrary_Make("Whole.vub");
    uint32_t clips[3][2] = {};
    for (int v = 1; v <= 3; v++) {
        if (v == last) continue;
        EXPECT_TRUE(BookTestClip_Append(path, 3000 + 100 * v, &clips[v - 1][0], &clips[v - 1][1]));
    }
    uint32_t word[2][2] = {}, third[3][2] = {};
    EXPECT_TRUE(BookTestClip_Append(path, 2000, &word[0][0], &word[0][1]));
    uint32_t* tail = last == 0 ? word[1] : third[last - 1];
    EXPECT_TRUE(BookTestClip_Append(path, 9000, &tail[0], &tail[1]));
    BookTestSent first = {"One clip of each other voice.", "句子。", {}, nullptr, nullptr};
    BookTestSent end = {"The last clip.", "句子。", {}, nullptr, nullptr};
    for (int v = 0; v < 3; v++)
        for (int k = 0; k < 2; k++) first.wave[v][k] = clips[v][k], end.wave[v][k] = third[v][k];
    EXPECT_TRUE(BookTestSent_Add(path, first));
    EXPECT_TRUE(BookTestSents_Add(path, 1));
    EXPECT_TRUE(BookTestSent_Add(path, end));
    EXPECT_TRUE(BookTestWord_Add(path, 1, 1, "clip", "片段", word[0][0], word[0][1]));
    EXPECT_TRUE(BookTestWord_Add(path, 3, 1, "last", "最后", word[1][0], word[1][1]));
    if (firstWord != nullptr) *firstWord = GnawClipBlock(word[0][0], word[0][1]);
    if (lastBlock != nullptr) *lastBlock = GnawClipBlock(tail[0], tail[1]);
    return path;
}

// Whole only while every clip its records name, of a sentence's voice or
// of a word, ends before the file's last byte, the end mark the next block
// is appended over: a library cut half-way through its audio, inside its
// first word's clip or its last block, by one byte or inside its cover is
// not, whether the last block is the clip of a voice or of a word.
TEST_F(GnawFileTest, ALibraryIsWholeOnlyWhileEveryClipItsRecordsNameLiesInsideIt) {
    const struct {
        const char* what;
        size_t (*size)(size_t whole, const GnawClipBlock& firstWord, const GnawClipBlock& last);
    } cuts[] = {
        {"half-way through its audio",
         [](size_t whole, const GnawClipBlock&, const GnawClipBlock&) { return GNAW_FILE_SIZE + (whole - GNAW_FILE_SIZE) / 2; }},
        {"inside the first word's clip",
         [](size_t, const GnawClipBlock& w, const GnawClipBlock&) { return (size_t)(w.first + w.second) / 2; }},
        {"inside the last block",
         [](size_t, const GnawClipBlock&, const GnawClipBlock& l) { return (size_t)(l.first + l.second) / 2; }},
        {"one byte short", [](size_t whole, const GnawClipBlock&, const GnawClipBlock&) { return whole - 1; }},
        {"inside its cover",
         [](size_t, const GnawClipBlock&, const GnawClipBlock&) { return (size_t)GNAW_COVER_AT + 1000; }},
    };
    for (int last = 0; last <= 3; last++) {
        SCOPED_TRACE(last == 0 ? std::string("a word's clip last") : "voice " + std::to_string(last) + " last");
        TearDown();
        SetUp();
        GnawClipBlock firstWord, lastBlock;
        const std::string path = WholeLibrary_Make(last, &firstWord, &lastBlock);
        const std::string bytes = TestHostFile_Read(path);
        ASSERT_EQ(lastBlock.second, bytes.size() - 2) << "the last block ends before the end mark";
        if (last > 0) {
            uint32_t start = 0, end = 0;
            ASSERT_EQ(GnawSentWave_Site(path.c_str(), 3, last, &start, &end), 1);
            ASSERT_EQ(GnawClipBlock(start, end), lastBlock);
        }
        EXPECT_EQ(GnawWhole_Test(path.c_str()), 1);
        for (const auto& c : cuts) {
            SCOPED_TRACE(c.what);
            ASSERT_TRUE(TestHostFile_Write(path, bytes.substr(0, c.size(bytes.size(), firstWord, lastBlock))));
            EXPECT_EQ(GnawWhole_Test(path.c_str()), 0);
            ASSERT_TRUE(TestHostFile_Write(path, bytes));
            EXPECT_EQ(GnawWhole_Test(path.c_str()), 1) << "whole again once put back";
        }
    }
}

// The verdict is read once for each change of the file: asked again about
// the unchanged file it costs one look at its stamp; a cut is seen at the
// next ask, and so is a file gone.
TEST_F(GnawFileTest, TheWholenessIsReadOnceForEachChangeOfTheFile) {
    const std::string path = WholeLibrary_Make(2);
    const std::string bytes = TestHostFile_Read(path);
    TestFileStamp_Settle(path);
    EXPECT_EQ(GnawWhole_Test(path.c_str()), 1);
    const unsigned long long before = PlatFileTally_Take().calls;
    EXPECT_EQ(GnawWhole_Test(path.c_str()), 1);
    EXPECT_EQ(GnawWhole_Test(path.c_str()), 1);
    EXPECT_EQ(PlatFileTally_Take().calls, before + 2) << "one look of the stamp each, no read";
    ASSERT_TRUE(TestHostFile_Write(path, bytes.substr(0, bytes.size() - 1)));
    EXPECT_EQ(GnawWhole_Test(path.c_str()), 0);
    ASSERT_TRUE(BaseFile_Delete(path.c_str()));
    EXPECT_EQ(GnawWhole_Test(path.c_str()), 0);
}
