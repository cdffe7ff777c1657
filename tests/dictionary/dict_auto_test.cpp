// Automatic meanings of words and phrases.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "dictionary/dage_make.h"
#include "dictionary/dict_auto.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

// Pins down the exact text that the automatic lookups return for words, numbers, phrases and
// names, with small tables written for each test. Word answers are fixed-width, 30 bytes of
// dictionary form followed by 40 of meaning, and Pad builds such expected fields by filling with
// blanks or cutting. The fixture puts three words into a pack and then makes its find data; the
// developer supplement is added only where a test needs it. In several lookups the return value
// and the text say different things: 1 with an empty text means the search was made but gave no
// meaning, 0 that the input was refused.
std::string Pad(const std::string& s, size_t n) {
    std::string t = s;
    t.resize(n, ' ');
    return t;
}

class DictAutoTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        ASSERT_TRUE(DictTestPack_Make());
        std::string path = TestProgram_Path("Module", "QivDG.dat");
        HANDLE pack = INVALID_HANDLE_VALUE;
        ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &pack));
        for (const char* w : {"apple", "book", "twelve"}) DageListWord_Rank(pack, "C         ", w, (std::string("义") + w).c_str(), w);
        BaseFile_Close(pack);
        // Runs last and by path, once the words are in and the handle on the pack is closed.
        ASSERT_EQ(DageFindData_Make(path.c_str()), 1);
    }
    std::string Auto(const char* word) {
        // The buffer starts as "x" so that a failed lookup is seen to empty it. Failure is
        // returned as "-", which cannot be mistaken for an empty answer.
        char out[DICT_CHIN_RESULT_SIZE] = "x";
        if (!DictWordChinAuto_Take(word, out)) {
            EXPECT_STREQ(out, "");
            return "-";
        }
        return out;
    }
    // The developer supplement, rows of (YC, DC, CY) in byte order.
    void Adds(const std::vector<std::vector<std::string>>& rows) {
        std::string dev = DictTestDev_Set();
        DictTestText_Write(dev + "\\词典\\DBF\\x", {});
        ASSERT_TRUE(DictTestTable_Write(dev + "\\词典\\DBF\\词典添油.dbf",
                                        {"YC       C  20", "DC       C  30", "CY       C  40"}, rows));
    }
};

TEST_F(DictAutoTest, FromThePackAndThemselves) {
    // A number is tried as a word first: 12 becomes "twelve", which the pack has. 24 has no entry
    // there, so the digits serve as both form and meaning, as do "2,500" and "1-3".
    EXPECT_EQ(Auto("12"), Pad("twelve", 30) + Pad("义twelve", 40));
    EXPECT_EQ(Auto("2,500"), Pad("2,500", 30) + Pad("2,500", 40));
    EXPECT_EQ(Auto("1-3"), Pad("1-3", 30) + Pad("1-3", 40));
    EXPECT_EQ(Auto("24"), Pad("24", 30) + Pad("24", 40));
    // The trailing blank, the capital and the plural ending are all removed before "book" is
    // found.
    EXPECT_EQ(Auto("Books "), Pad("book", 30) + Pad("义book", 40));
    EXPECT_EQ(Auto("pear"), "-");
    EXPECT_EQ(Auto(""), "-");
}

TEST_F(DictAutoTest, TheSupplementReplacesOnlyAnotherWord) {
    // Byte order puts capitals first, so "Pear" stands before "booking". YC is the word searched
    // for and DC the form to answer with; where DC is blank, as for "booking", the word itself is
    // the form.
    Adds({{"Apple", "", "苹果公司"}, {"Pear", "pear", "梨"}, {"booking", "", "预订"}, {"noted", "note", ""}});
    // A mere difference of letter case keeps the pack's answer.
    EXPECT_EQ(Auto("Apple"), Pad("apple", 30) + Pad("义apple", 40));
    // The pack turned the word into another one; the supplement has the word.
    EXPECT_EQ(Auto("booking"), Pad("booking", 30) + Pad("预订", 40));
    // The pack has no pear at all, so here the supplement fills a gap instead of replacing an
    // answer.
    EXPECT_EQ(Auto("Pear"), Pad("pear", 30) + Pad("梨", 40));
    EXPECT_EQ(Auto("noted"), "-");  // a blank meaning gives nothing
    char out[DICT_CHIN_RESULT_SIZE];
    EXPECT_EQ(DictAddsFormChin_Take(" pear", out), 1);
    EXPECT_STREQ(out, "");
    // Case matters in one direction: "apple" does not reach the row "Apple", while "Booking" below
    // does find the lower-case "booking".
    EXPECT_EQ(DictAddsFormChin_Take("apple", out), 1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(DictAddsFormChin_Take("Booking", out), 1);
    EXPECT_EQ(std::string(out), Pad("booking", 30) + Pad("预订", 40));
    EXPECT_EQ(DictAddsFormChin_Take(" ", out), 0);
    int flag = 0;
    // The flag tells whether the word consists of digits and the signs , . - alone. The return
    // value is 0 just for the empty word, so "1a" gives 1 with flag 0.
    EXPECT_EQ(DictWordDigits_Test("1,2.3-4", &flag), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(DictWordDigits_Test("1a", &flag), 1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(DictWordDigits_Test("", &flag), 0);
}

TEST_F(ProgramDirTest, DictTeamChinFindsPhrases) {
    // The rows are ordered without regard to case: "Look after" follows "in front of", although L
    // has a lower byte value than i, and stands next to its lower-case twin.
    ASSERT_TRUE(DictTestTeam_Write({{"in front of", "在…前面", "prep.", "A\\", "   2"},
                                    {"Look after", "照看(大写)"},
                                    {"look after", "照顾", "v."},
                                    {"look at", "看"}}));
    HANDLE team = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(TestProgram_Path("Module", "ZevTeam.dat").c_str(), &team));
    char out[DICT_TEAM_RESULT_SIZE] = "x";
    // Of the two rows differing only in case the exact spelling wins, even though the capitalised
    // one comes first.
    EXPECT_EQ(DictTeamChin_Take(team, "look after", out), 1);
    EXPECT_EQ(std::string(out), Pad("照顾", 40) + "v.");
    // With no row in capitals, the search settles for the one that differs in case only.
    EXPECT_EQ(DictTeamChin_Take(team, "IN FRONT OF", out), 1);
    // The meaning is filled to 40 bytes, but the part of speech after it carries no trailing
    // blanks.
    EXPECT_EQ(std::string(out), Pad("在…前面", 40) + "prep.");
    EXPECT_EQ(DictTeamChin_Take(team, "look for", out), 1);
    EXPECT_STREQ(out, "");
    BaseFile_Close(team);
    // A single word is refused without reading the table.
    EXPECT_EQ(DictTeamChin_Take(INVALID_HANDLE_VALUE, "look", out), 0);
    EXPECT_STREQ(out, "");
}

TEST_F(ProgramDirTest, DictWordChinLoreSources) {
    char out[DICT_CHIN_RESULT_SIZE] = "x";
    EXPECT_EQ(DictWordChinLore_Take("apple", out), 1);  // nothing known
    EXPECT_STREQ(out, "");
    EXPECT_EQ(DictWordChinLore_Take("  ", out), 0);
    ASSERT_TRUE(DictTestLore_Write({{"apple", "'aepl", "n.苹果", "A"}, {"pear", "pe@", "", "A"}}));
    // The table did not exist at the first lookup, yet this one already uses it. "apples" is
    // reduced, and the answer names the form found, "apple".
    EXPECT_EQ(DictWordChinLore_Take("apples", out), 1);
    EXPECT_EQ(std::string(out), Pad("apple", 30) + Pad("n.苹果", 40));
    EXPECT_EQ(DictWordChinLore_Take("pear", out), 1);  // a blank meaning: empty
    EXPECT_STREQ(out, "");
    std::string dev = DictTestDev_Set();
    DictTestText_Write(dev + "\\词典\\DBF\\x", {});
    ASSERT_TRUE(DictTestTable_Write(dev + "\\词典\\DBF\\人名大全.dbf", {"DC       C  30", "CY       C  40"},
                                    {{"Tom", "汤姆"}, {"apple", "阿普"}}));
    // Both tables now hold "apple", and the names table takes precedence over the meaning found
    // before.
    EXPECT_EQ(DictWordChinLore_Take("apple", out), 1);
    EXPECT_EQ(std::string(out), Pad("apple", 30) + Pad("阿普", 40));
    char name[DICT_NAME_CHIN_SIZE];
    EXPECT_EQ(DictNameChin_Take("Tom", name), 1);
    EXPECT_EQ(std::string(name), Pad("汤姆", 40));
    // Names are matched with their case: "tom" does not find "Tom".
    EXPECT_EQ(DictNameChin_Take("tom", name), 0);
}

}  // namespace
