// A library of main version "v1.0" laid byte by byte from the format's
// description (its table headers through DataTestHead), beside the v1.0
// libraries the other tests make from a library of the program's own
// creator: the version is found, the conversion takes it, and its
// parameters, a sentence with its clips and a word are read back at the
// current layout's offsets. The v0.1 libraries of gnaw_upgrade_test are
// laid by hand already (BookTestOld01_Bytes).
#include <gtest/gtest.h>

#include "core/field_scram.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_upgrade.h"
#include "library/gnaw_vers.h"
#include "tests/core/file/data_test_util.h"
#include "tests/library/book_fixture.h"

namespace {

// text over the bytes at at.
void Put(std::string* bytes, size_t at, const std::string& text) { bytes->replace(at, text.size(), text); }

// A field of a table: its name and width, all of type C.
struct Field {
    const char* name;
    uint32_t width;
};

std::vector<DataTestField> Declared(const std::vector<Field>& fields) {
    std::vector<DataTestField> declared;
    for (const Field& f : fields) declared.push_back({f.name, 'C', f.width});
    return declared;
}

// The two tables of the container: Sent (1183 bytes a record) and Word
// (157).
const std::vector<Field> kSent = {{"JS", 4},   {"JZ", 300}, {"YW", 300}, {"ZYQ", 4}, {"ZYZ", 4}, {"FYQ", 4},
                                  {"FYZ", 4},  {"YYQ", 4},  {"YYZ", 4},  {"JJ", 300}, {"BJ", 200}, {"ND", 2},
                                  {"TJ", 1},   {"BZ", 1},   {"CL", 3},   {"CHS", 2},  {"WHS", 2},  {"BY", 43}};
const std::vector<Field> kWord = {{"JS", 4}, {"CS", 2}, {"DC", 30}, {"YB", 30}, {"CY", 40}, {"YQ", 4},
                                  {"YZ", 4}, {"SC", 1}, {"HX", 1},  {"YC", 20}, {"BY", 20}};

// A parameter at its v1.0 place, through FieldSubtract_Code.
struct Para {
    int at, width;
    const char* text;
};
const Para kParas10[] = {{2400, 100, "Old English Title"}, {2500, 100, "旧中文标题"}, {2600, 20, "旅游英语"},
                         {2620, 5, "  123"},               {2630, 4, "主音"},       {2640, 4, "次音"},
                         {2650, 8, "   45000"},            {2660, 3, " 88"},        {2670, 20, "Reader One"},
                         {2690, 20, "Reader Three"},       {2710, 20, "Word Reader"}, {2730, 20, "Editor E"},
                         {2750, 20, "Translator T"},       {2770, 4, "词汇"},       {2810, 20, "Second Reader"}};

// The clip pair of the bytes from start on.
std::string Pair(uint32_t start, const std::string& clip) {
    return DataTestLe(start, 4) + DataTestLe(start + (uint32_t)clip.size() - 1, 4);
}

// The container of 4,917,250 bytes: filler, 0x01 at 0, the main version
// at 6, 0x07 and 0x1A at 41, "norm" at 44, the stamp of volume 2 at 2048,
// the parameters, one sentence with clips of voices 1 and 2 appended
// behind the container and one word of it.
std::string Old10_Bytes(const std::string& voice1, const std::string& voice2) {
    std::string bytes(4917249, '\xA5');
    Put(&bytes, 0, "\x01");
    Put(&bytes, 6, "v1.0");
    Put(&bytes, 41, "\x07\x1A");
    Put(&bytes, 44, "norm");
    char volume[4] = "", lesson[4] = "";
    EXPECT_TRUE(GnawSingOpusTake_Str(2, volume) && GnawSingGustTake_Str(7, lesson));
    Put(&bytes, 2048,
        "CX" + BookTestCoded("110305120000", 12, FieldCapital_Code) + volume + lesson + std::string(12, ' '));
    for (const Para& p : kParas10) Put(&bytes, p.at, BookTestCoded(p.text, p.width, FieldSubtract_Code));
    Put(&bytes, 204800, DataTestHead(0x03, 1, Declared(kSent), 206848));
    Put(&bytes, 205824, DataTestHead(0x03, 1, Declared(kWord), 1538048));
    std::string sent = "    0" + BookTestCoded("Where is it?", 300, FieldSubtract_Code) +
                       BookTestCoded("在哪里？", 300, FieldSubtract_Code) + Pair(4917249, voice1) +
                       Pair(4917249 + (uint32_t)voice1.size(), voice2) + std::string(8, ' ') +
                       BookTestCoded("Look there.", 300, FieldTable_Code) + BookTestCoded("", 200, FieldTable_Code) +
                       "      3" + std::string(47, ' ');
    Put(&bytes, 206848, sent);
    std::string word = "    0 0" + BookTestCoded("where", 30, FieldSubtractWord_Code) +
                       BookTestCoded("wer", 30, nullptr) + BookTestCoded("哪里", 40, FieldSubtract_Code) +
                       std::string(8, ' ') + "NY" +
                       BookTestCoded("Where", 20, FieldSubtractWord_Code) + std::string(20, ' ');
    Put(&bytes, 1538048, word);
    return bytes + voice1 + voice2 + "\x1A";
}

// The text of a field, decoded and without its trailing blanks.
std::string Text(const std::string& bytes, size_t at, int width, char* (*decode)(char*)) {
    std::string text = BookTestCoded(bytes.substr(at, width).c_str(), width, decode);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

class GnawVersBytesTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_TRUE(BookTestList_Make());
    }
};

}  // namespace

TEST_F(GnawVersBytesTest, AVersionOneZeroLibraryIsConvertedWithItsParametersSentenceAndWord) {
    std::string path = TestProgram_Path("Sentence", "Old.vub");
    std::string voice1 = LibTestSamples_Make(100, 1), voice2 = LibTestSamples_Make(60, 7);
    ASSERT_TRUE(TestHostFile_Write(path, Old10_Bytes(voice1, voice2)));
    char version[5] = "";
    ASSERT_TRUE(GnawMainVers_Read(path.c_str(), version));
    EXPECT_STREQ(version, "v1.0");
    ASSERT_TRUE(GnawVersOne_Anew("Old.vub"));
    std::string bytes = TestHostFile_Read(path);
    EXPECT_EQ(bytes.substr(6, 4), "v1.1");
    EXPECT_EQ(BookTestCoded(bytes.substr(49, 2).c_str(), 2, FieldVersDigit_Decode), "00");
    // The parameters at their current places; the word count recounted.
    const Para paras[] = {{2400, 100, "Old English Title"}, {2500, 100, "旧中文标题"}, {2600, 30, "旅游英语"},
                          {2630, 4, "综合"},               {2650, 5, "    3"},      {2655, 4, "正音"},
                          {2659, 4, "附音"},               {2663, 8, "   45000"},   {2671, 3, " 88"},
                          {2700, 30, "Reader One"},         {2730, 30, ""},          {2760, 30, "Reader Three"},
                          {2790, 30, "Word Reader"},        {2930, 30, "Translator T"}, {2960, 30, "Editor E"}};
    for (const Para& p : paras) EXPECT_EQ(Text(bytes, p.at, p.width, FieldSubtract_Decode), p.text) << p.at;
    // The sentence: its texts kept, voice 2 moved to voice 3 (volume 2).
    EXPECT_EQ(bytes.substr(206849, 4), "   0");
    EXPECT_EQ(Text(bytes, 206848 + 5, 300, FieldSubtract_Decode), "Where is it?");
    EXPECT_EQ(Text(bytes, 206848 + 305, 300, FieldSubtract_Decode), "在哪里？");
    EXPECT_EQ(Text(bytes, 206848 + 629, 300, FieldTable_Decode), "Look there.");
    EXPECT_EQ(bytes.substr(206848 + 605, 8), Pair(4917249, voice1));
    EXPECT_EQ(bytes.substr(206848 + 613, 8), std::string(8, ' '));
    EXPECT_EQ(bytes.substr(206848 + 621, 8), Pair(4917249 + 100, voice2));
    EXPECT_EQ(bytes.substr(4917249, 161), voice1 + voice2 + "\x1A");
    EXPECT_EQ(Text(bytes, 1538048 + 7, 30, FieldSubtractWord_Decode), "where");
    EXPECT_EQ(Text(bytes, 1538048 + 117, 20, FieldSubtractWord_Decode), "Where");
}
