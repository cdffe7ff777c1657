// The developer tables of the automatic meaning: the sorted insertion of
// both shapes, the builds of the name list and the supplement from their
// column texts, and their dumps, against files written by hand.
#include "dictionary/dict_cake.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dogs_dev_test.h"
#include "dictionary/dict_auto.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "tests/core/golden.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

// Files written by hand for these tests.
std::string Golden(const char* name) { return TestGolden_Read(std::string(DICT_GOLDEN_DIR) + "/" + name); }
std::string GoldenHex(const char* name) { return TestGoldenHex_Read(std::string(DICT_GOLDEN_DIR) + "/" + name); }

std::string Pad(const std::string& text, size_t width) { return (text + std::string(width, ' ')).substr(0, width); }

// Each record's key without trailing blanks, then "|" and the rest.
std::vector<std::string> Keys(const DictCakeTable& table) {
    std::vector<std::string> keys;
    for (const std::string& r : table.records) {
        std::string key = r.substr((size_t)table.keyAt, (size_t)table.keyWidth);
        keys.push_back(key.erase(key.find_last_not_of(' ') + 1));
    }
    return keys;
}

TEST(DictCakeRankTest, TheNameListKeepsByteOrderAndFillsOnlyABlankMeaning) {
    DictCakeTable table{{}, 1, 30};
    for (const char* word : {"c", "a", "b  ", "Bob", "bob"}) EXPECT_EQ(DictCakeWord_Rank(&table, word, "甲"), 1);
    EXPECT_EQ(Keys(table), (std::vector<std::string>{"Bob", "a", "b", "bob", "c"}));
    EXPECT_EQ(DictCakeWord_Rank(&table, "", "甲"), 0);
    EXPECT_EQ(DictCakeWord_Rank(&table, "d", "   "), 0);

    EXPECT_EQ(DictCakeWord_Rank(&table, "e", " 戊"), 1);  // a meaning that begins with a blank
    EXPECT_EQ(DictCakeWord_Rank(&table, "e", "己"), 1);   // takes its place
    EXPECT_EQ(DictCakeWord_Rank(&table, "e", "庚"), 1);   // but not this one's
    EXPECT_EQ(DictCakeWord_Rank(&table, "e", " 辛"), 1);
    ASSERT_EQ(table.records.size(), 6u);
    EXPECT_EQ(table.records.back(), " " + Pad("e", 30) + Pad("己", 40));
}

TEST(DictCakeRankTest, TheSupplementKeepsTheFirstRecordOfAForm) {
    DictCakeTable table{{}, 1, 20};
    EXPECT_EQ(DictCakeWord_Rank(&table, "He's", "he", "他是"), 1);
    EXPECT_EQ(DictCakeWord_Rank(&table, "He's", "", "他有"), 1);
    EXPECT_EQ(DictCakeWord_Rank(&table, "Ann's", "Ann", "安的"), 1);
    EXPECT_EQ(DictCakeWord_Rank(&table, "x", "y", ""), 0);
    ASSERT_EQ(table.records.size(), 2u);
    EXPECT_EQ(table.records[1], " " + Pad("He's", 20) + Pad("he", 30) + Pad("他是", 40));
}

TEST(DictCakeRankTest, AFullTableRefusesANewWord) {
    DictCakeTable table{{}, 1, 30};
    for (int i = 0; i < DICT_CAKE_MOST; i++) {
        char key[16];
        snprintf(key, sizeof key, "w%06d", i);
        table.records.push_back(" " + Pad(key, 30) + Pad("义", 40));
    }
    EXPECT_EQ(DictCakeWord_Rank(&table, "zz", "义"), 0);
    EXPECT_EQ(DictCakeWord_Rank(&table, "w000007", "新"), 1);  // a word already there is no insertion
    EXPECT_EQ(table.records.size(), (size_t)DICT_CAKE_MOST);
}

class DictCakeTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        dev_ = DictTestDev_Set();
        std::filesystem::create_directories(TestHost_Path(dev_ + "\\词典\\DBF"));
        PlatScript_Reset();
    }
    void TearDown() override {
        PlatScript_Reset();
        ProgramDirTest::TearDown();
    }
    std::string Source(const char* name) { return dev_ + "\\词典\\" + name; }
    std::string Table(const char* name) { return dev_ + "\\词典\\DBF\\" + name; }
    std::string Dump(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
    std::string dev_;
};

// A line of the name list text: six unused columns, the name, the rendering.
std::string NameLine(const std::string& name, const std::string& rendering) {
    return "000001" + Pad(name, 30) + rendering;
}

// A line of the supplement text: five unused columns, YC, DC, CY.
std::string AddsLine(const std::string& yc, const std::string& dc, const std::string& cy) {
    return "00001" + Pad(yc, 20) + Pad(dc, 30) + cy;
}

TEST_F(DictCakeTest, TheNameListIsBuiltFromItsTextOnceAndDumped) {
    ASSERT_TRUE(DictTestText_Write(Source(DICT_CAKE_SOURCE),
                                   {NameLine("Tom", "汤姆"), NameLine("Mary", "玛丽"), "",
                                    NameLine("Abel", std::string(20, 'x') + "一二三四五六七八九十壹"),
                                    "//// the rest is not read", NameLine("Zed", "泽德")}));
    EXPECT_EQ(DictCakeMass_Create(), 1);
    EXPECT_EQ(TestHostFile_Read(Table(DICT_NAME_TABLE)), GoldenHex("cake_names.hex"));
    EXPECT_EQ(DictCakeMass_Create(), 0);  // the table is there: left alone
    EXPECT_EQ(TempDictCake_Text(), 1);
    EXPECT_EQ(Dump(DICT_CAKE_DUMP), Golden("zzzDCake.txt"));
    char out[DICT_NAME_CHIN_SIZE];
    EXPECT_EQ(DictNameChin_Take("Mary", out), 1);
    EXPECT_STREQ(out, Pad("玛丽", 40).c_str());
}

TEST_F(DictCakeTest, TheSupplementIsBuiltAskedAgainAndStopsAtAWrongLine) {
    ASSERT_TRUE(DictTestText_Write(Source(DICT_ADDS_SOURCE), {AddsLine("He's", "he", "他是"), AddsLine("Lucy", "Lucy", "露西"),
                                                              AddsLine("Ann's", "Ann", "安的")}));
    DogsDevFlags_TestSet(1);
    EXPECT_EQ(DictAddsMass_Create(), 1);
    EXPECT_EQ(Dump(DICT_ADDS_DUMP), Golden("zzzDAdds.txt"));
    EXPECT_EQ(TestHostFile_Read(Table(DICT_ADDS_TABLE)), GoldenHex("adds_words.hex"));
    char out[DICT_CHIN_RESULT_SIZE];
    EXPECT_EQ(DictAddsChin_Take("Lucy", out), 1);  // a blank form: the word is its own form
    EXPECT_EQ(std::string(out), Pad("Lucy", 30) + Pad("露西", 40));

    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDNO);
    EXPECT_EQ(DictAddsMass_Create(), 0);  // not made again
    EXPECT_EQ(TestHostFile_Read(Table(DICT_ADDS_TABLE)), GoldenHex("adds_words.hex"));

    ASSERT_TRUE(DictTestText_Write(Source(DICT_ADDS_SOURCE),
                                   {AddsLine("Ann's", "Ann", "安的"), AddsLine("Bob's", "Bob  x", "鲍勃的"),
                                    AddsLine("He's", "he", "他是")}));
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDYES);  // made again
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);   // the pause at the wrong line
    EXPECT_EQ(DictAddsMass_Create(), 0);
    std::string clip;
    ASSERT_TRUE(PlatHeadless_Clipboard(&clip));
    EXPECT_EQ(clip, "Bob  x");
    EXPECT_EQ(TestHostFile_Read(Table(DICT_ADDS_TABLE)).size(), 129u + 91u + 1u);  // the line before it
}

TEST_F(DictCakeTest, WithoutTheirTablesTheDumpsWriteNothing) {
    EXPECT_EQ(TempDictCake_Text(), 0);
    EXPECT_EQ(TempDictAdds_Text(), 0);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", DICT_CAKE_DUMP)));
    EXPECT_EQ(DictCakeMass_Create(), 0);  // no source text
}

}  // namespace
