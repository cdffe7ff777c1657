// The word gathering over the release folders' libraries, its table and
// listing against files written by hand, and the sample test of the
// automatic meaning.
#include "dictionary/dict_gain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dogs_path.h"
#include "library/gnaw_file.h"
#include "library/gnaw_new.h"
#include "library/gnaw_word.h"
#include "tests/core/golden.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

// Files written by hand for these tests.
std::string Golden(const char* name) { return TestGolden_Read(std::string(DICT_GOLDEN_DIR) + "/" + name); }
// For the binary table, kept as hex text; the listing is compared as plain text through Golden.
std::string GoldenHex(const char* name) { return TestGoldenHex_Read(std::string(DICT_GOLDEN_DIR) + "/" + name); }

class DictGainTest : public ProgramDirTest {
protected:
    // The order matters: DictTestDev_Set writes the settings file afresh, so the gain folders are
    // appended after it and the drives loaded a second time to take them in.
    void SetUp() override {
        ProgramDirTest::SetUp();
        dev_ = DictTestDev_Set();
        // The pack holds no words, so it can answer none of those gathered.
        ASSERT_TRUE(DictTestPack_Make());
        std::string settings = TestHostFile_Read(TestProgram_Path("", DOGS_DEV_SETTINGS));
        // The three entries differ on purpose: gain2 names a folder that is never made, gain31
        // leaves a gap in the numbers, and only gain31 ends with a backslash.
        TestHostFile_Write(TestProgram_Path("", DOGS_DEV_SETTINGS),
                           settings + "gain1 = F:\\一辑\r\ngain2 = F:\\没有\r\ngain31 = F:\\二辑\\\r\n");
        DogsDevDrives_Load();
    }
    // A library of the release folder with word records of these forms.
    void Library(const std::string& folder, const char* name, const std::vector<std::string>& words) {
        std::string sentence = dev_ + "\\" + folder + "\\Qiv\\Sentence";
        std::filesystem::create_directories(TestHost_Path(sentence));
        std::string path = sentence + "\\" + name;
        ASSERT_EQ(GnawCreateNew_File(path.c_str()), 1);
        int n = 0;
        for (const std::string& word : words) {
            // GnawFillOne_Word is given no word; it travels in the global gGnawWordText, so the
            // globals are cleared to keep the previous word's values out of this record.
            GnawCurrWord_Clear();
            snprintf(gGnawWordText, sizeof gGnawWordText, "%s", word.c_str());
            ASSERT_EQ(GnawFillOne_Word(path.c_str(), ++n), 1);
        }
        // The record count is set once the words are in: two for "b.vub".
        ASSERT_EQ(GnawFillRec_Num(path.c_str(), "Word", (DWORD)n), 1);
    }
    std::string dev_;
};

TEST_F(DictGainTest, WordsTheMeaningCannotAnswerAreCountedOverEveryRelease) {
    // Repeats within one library and across releases are both covered: "zorp" stands 99 times in
    // "a.vub", and "apple" once in each of the two release folders.
    std::vector<std::string> many(99, "zorp");
    many.push_back("take off");  // a phrase: not asked
    Library("一辑", "a.vub", many);
    Library("一辑", "b.vub", {"apple", "Zebra"});
    Library("二辑", "c.vub", {"apple"});
    EXPECT_EQ(DictGainWordMass_Create(), 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", DICT_GAIN_TABLE)), GoldenHex("gain_words.hex"));
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", DICT_GAIN_LIST)), Golden("zzzGWord.txt"));
}

TEST(DictGainRankTest, CountsStopAtTheFieldAndAFullTableTakesNoNewWord) {
    // A record here is the flag, a count of five characters and the word, which puts the key at 6.
    DictCakeTable table{{}, 6, 30};
    EXPECT_EQ(DictGainWord_Rank(&table, "   "), 0);
    EXPECT_EQ(DictGainWord_Rank(&table, "pear  "), 1);
    // One more would make 100000, six digits that would run into the word, so the count has to
    // stay at 99999.
    table.records[0].replace(1, 5, "99999");
    EXPECT_EQ(DictGainWord_Rank(&table, "pear"), 1);
    EXPECT_EQ(table.records[0].substr(0, 10), " 99999pear");
    while (table.records.size() < DICT_GAIN_MOST) table.records.push_back("     1" + std::string(30, 'z'));
    // A full table turns away "fig" but still accepts "pear", which needs no new record. The
    // filler keys of z sort after "pear", so the table is still in order for the search.
    EXPECT_EQ(DictGainWord_Rank(&table, "fig"), 0);
    EXPECT_EQ(DictGainWord_Rank(&table, "pear"), 1);
}

TEST_F(DictGainTest, TheSampleWordsAreListedWithWhatTheMeaningFinds) {
    std::filesystem::create_directories(TestHost_Path(dev_ + "\\词典\\DBF"));
    // The rows are in key order, "He's" before "what's". No lore dictionary is made for this test,
    // so it cannot supply any of the listed meanings.
    ASSERT_TRUE(DictTestTable_Write(dev_ + "\\词典\\DBF\\词典添油.dbf", {"YC       C  20", "DC       C  30", "CY       C  40"},
                                    {{"He's", "he", "他是"}, {"what's", "what", "什么是"}}));
    EXPECT_EQ(TempDictChinAuto_Text(), 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", DICT_CHIN_AUTO_DUMP)), Golden("zzzDTemp.txt"));
}

}  // namespace
