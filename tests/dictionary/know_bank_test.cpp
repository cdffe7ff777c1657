// The knowledge-bank file: its name rule, its bytes when new and after a
// record, the information block and the record limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/file/data_table.h"
#include "dictionary/know_bank.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

// Pins down the bytes of a knowledge bank and the limits on its name, its information fields and
// its number of records. A bank has a block of 304 bytes, then a table whose head takes 129 bytes,
// so the records start at 433. Each record has 421 bytes: a mark, YW and ZW of 60 each and NR of
// 300. The tests create and change banks through the KnowBank functions, then read the raw file,
// so a changed offset shows up even when writer and reader agree.
class KnowBankTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        std::filesystem::create_directories(TestHost_Path(TestProgram_Path("", "Know")));
    }
    std::string Bytes(const char* name) { return TestHostFile_Read(TestProgram_Path("Know", name)); }
};

// Reads n bytes at a place as a number with the low byte first, going from the highest byte down:
// B1 01 00 gives 1 * 256 + 177 = 433. The cast keeps bytes above 127 from counting as negative.
int Le(const std::string& b, int at, int n) {
    int v = 0;
    for (int i = n - 1; i >= 0; i--) v = v * 256 + (unsigned char)b[at + i];
    return v;
}

// "Vub" and ".zsk" are matched without regard to case, with up to five characters between them:
// Vub12345.zsk passes and one digit more fails. Slashes, backslashes and colons are refused, as
// they could lead out of the Know folder.
TEST(KnowBankName, Rule) {
    struct Case {
        const char* name;
        int valid;
    } cases[] = {{"VubAAA.zsk", 1}, {"vUBaaa.ZSK", 1},  {"Vub.zsk", 1},     {"Vub12345.zsk", 1},
                 {"Vub123456.zsk", 0}, {"VabAAA.zsk", 0}, {"VubAAA.txt", 0}, {"Vub\\..\\a.zsk", 0},
                 {"Vub/a.zsk", 0},  {"Vub:a.zsk", 0},  {"", 0},            {"Vu.zsk", 0}};
    for (const Case& c : cases) EXPECT_EQ(KnowBankName_Valid(c.name), c.valid) << c.name;
}

TEST_F(KnowBankTest, NewBankBytes) {
    ASSERT_TRUE(KnowBankCreate_File("VubAAA.zsk"));
    std::string b = Bytes("VubAAA.zsk");
    // 304 + 129: a new bank ends with the table head and has no records.
    ASSERT_EQ(b.size(), 433u);
    EXPECT_EQ(b[0], 0x01);
    EXPECT_EQ(b.substr(2, 3), "ZSK");
    EXPECT_EQ(b.substr(6, 4), "v0.1");
    EXPECT_EQ(b[40], 0x07);
    EXPECT_EQ(b[41], 0x1A);
    EXPECT_EQ(b[42], 0x1A);
    EXPECT_EQ(b[304], 0x03);
    EXPECT_EQ(Le(b, 308, 3), 0);
    EXPECT_EQ(Le(b, 312, 2), 129);
    // The record length: 1 + 60 + 60 + 300.
    EXPECT_EQ(Le(b, 314, 2), 421);
    // Start of the data counted from the beginning of the file, while the head length of 129
    // counts from 304.
    EXPECT_EQ(Le(b, 316, 3), 433);
    // The field descriptions follow 32 bytes apart, the first one 32 bytes into the table head.
    EXPECT_EQ(b.substr(336, 2), "YW");
    EXPECT_EQ(b.substr(368, 2), "ZW");
    EXPECT_EQ(b.substr(400, 2), "NR");
    EXPECT_EQ(b[432], 0x0D);
    EXPECT_EQ(b.find('\x1A', 308), std::string::npos);  // no end mark (305 holds the year, 26)
    char text[64];
    ASSERT_TRUE(KnowBankRead_Info("VubAAA.zsk", text, 0));
    EXPECT_STREQ(text, "(未知书名)");
    for (int f = 1; f <= 3; f++) {
        ASSERT_TRUE(KnowBankRead_Info("VubAAA.zsk", text, f));
        EXPECT_STREQ(text, "");
    }
    // The coded blank fields carry the scrambler's random filler.
    ASSERT_TRUE(KnowBankCreate_File("VubBBB.zsk"));
    // Two new banks with the same content differ in these bytes, so banks must be compared by what
    // is read from them.
    EXPECT_NE(Bytes("VubBBB.zsk").substr(44, 260), b.substr(44, 260));
}

TEST_F(KnowBankTest, AppendOneRecord) {
    ASSERT_TRUE(KnowBankCreate_File("VubAAA.zsk"));
    std::string path = TestProgram_Path("Know", "VubAAA.zsk");
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    EXPECT_TRUE(KnowBankRecord_Append(file, "apple", "苹果", "a fruit\r\nred"));
    BaseFile_Close(file);
    std::string b = Bytes("VubAAA.zsk");
    // 433 + 421 + 1: with the first record comes an end mark, which a new bank lacks.
    ASSERT_EQ(b.size(), 855u);
    EXPECT_EQ(b[854], 0x1A);
    EXPECT_EQ(Le(b, 308, 3), 1);
    // The blank before "apple" is the record's mark byte, so YW begins at 1, ZW at 61 and NR at
    // 121.
    EXPECT_EQ(b.substr(433, 6), " apple");
    EXPECT_EQ(b.substr(433 + 61, 4), "苹果");
    EXPECT_EQ(b.substr(433 + 121, 12), "a fruit\r\nred");
    // Twelve bytes of NR are used and the other 288 are blanks.
    EXPECT_EQ(b.substr(433 + 133, 288), std::string(288, ' '));
}

TEST_F(KnowBankTest, InfoFieldCutToWidth) {
    ASSERT_TRUE(KnowBankCreate_File("VubAAA.zsk"));
    char text[80];
    std::string seventy(70, 'b');
    snprintf(text, sizeof text, "%s", seventy.c_str());
    ASSERT_TRUE(KnowBankFill_Info("VubAAA.zsk", text, 0));
    // The cut to 60 is made in the caller's own buffer, which must therefore be writable.
    EXPECT_EQ(std::string(text), std::string(60, 'b'));
    char out[64];
    ASSERT_TRUE(KnowBankRead_Info("VubAAA.zsk", out, 0));
    EXPECT_EQ(std::string(out), std::string(60, 'b'));
    // Fields run from 0 to 3; a number on either side is refused.
    EXPECT_FALSE(KnowBankFill_Info("VubAAA.zsk", text, 4));
    EXPECT_FALSE(KnowBankRead_Info("VubAAA.zsk", out, -1));
    EXPECT_FALSE(KnowBankRead_Info("Vub.txt", out, 0));
    // A refused read also empties the output, which still held the 60 letters.
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(KnowBankRead_Info("VubNone.zsk", out, 0));
}

TEST_F(KnowBankTest, FullBankRefusesAppend) {
    ASSERT_TRUE(KnowBankCreate_File("VubAAA.zsk"));
    std::string path = TestProgram_Path("Know", "VubAAA.zsk");
    std::string b = Bytes("VubAAA.zsk");
    // The full bank is built as raw bytes, since appending that many records one by one would be
    // slow.
    b += std::string((size_t)KNOW_BANK_MAX * KNOW_BANK_RECORD_LEN, ' ') + "\x1A";
    // Two of the three count bytes are enough for the limit; the third keeps the 0 of the new
    // bank.
    b[308] = (char)(KNOW_BANK_MAX & 255);
    b[309] = (char)(KNOW_BANK_MAX >> 8);
    ASSERT_TRUE(TestHostFile_Write(path, b));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    EXPECT_FALSE(KnowBankRecord_Append(file, "x", "", ""));
    BaseFile_Close(file);
    // The refusal must come before any write, so neither the count nor the end mark moves.
    EXPECT_TRUE(Bytes("VubAAA.zsk") == b);
}

TEST_F(KnowBankTest, CreationFailsWhenAWriteFails) {
    EXPECT_FALSE(KnowBankCreate_File("VubAAA.txt"));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Know", "VubAAA.txt")));
    BaseFileFault_TestSet(BASE_FAULT_FULL, 1);
    EXPECT_FALSE(KnowBankCreate_File("VubAAA.zsk"));
    // The fault setting is global and has to be taken back before another test writes a file. The
    // check above is an EXPECT, so this line runs even when it fails.
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
}

}  // namespace
