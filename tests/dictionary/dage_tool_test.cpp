// The syllabus developer tables: sorted inserts, lookups and the two table
// builders from the syllabus lists of the developer folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/dogs_path.h"
#include "core/func.h"
#include "dictionary/dage_tool.h"
#include "tests/core/stamp_settle.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

class DageToolTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        dev_ = DictTestDev_Set();
        std::filesystem::create_directories(TestHost_Path(dev_ + "\\词典\\DBF"));
    }
    void TearDown() override {
        ProgramDirTest::TearDown();
        DogsDevDrives_Load();
    }
    std::string Table(const char* name) { return dev_ + "\\词典\\DBF\\" + name; }
    std::string Syllabus(const char* name) { return dev_ + "\\大纲\\" + name; }
    // The records of a table file of its own, each without its flag byte.
    std::vector<std::string> Records(const char* name, size_t length) {
        std::string bytes = TestHostFile_Read(Table(name));
        std::vector<std::string> records;
        if (bytes.size() < 12) return records;
        size_t head = (unsigned char)bytes[8] | (unsigned char)bytes[9] << 8;
        size_t count = (unsigned char)bytes[4] | (unsigned char)bytes[5] << 8 | (unsigned char)bytes[6] << 16;
        for (size_t r = 0; r < count; r++) records.push_back(bytes.substr(head + r * length + 1, length - 1));
        EXPECT_EQ(bytes.size(), head + count * length + 1);
        EXPECT_EQ(bytes.back(), '\x1a');
        return records;
    }
    std::string dev_;
};

std::string Pad(const std::string& text, size_t width) { return (text + std::string(width, ' ')).substr(0, width); }

TEST_F(DageToolTest, MeaningLookupsTellAnEmptyTableFromAMissingWord) {
    char meaning[41] = "x";
    EXPECT_EQ(DageChinWordFile_Take("apple", meaning), 0);  // no table
    EXPECT_STREQ(meaning, "");
    ASSERT_TRUE(DictTestTable_Write(Table(DAGE_CHIN_TABLE), {"DC       C  30", "CY       C  40"}, {}));
    HANDLE table = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(Table(DAGE_CHIN_TABLE).c_str(), &table));
    EXPECT_EQ(DageChinWord_Find(table, "apple", meaning), 0);
    BaseFile_Close(table);
    EXPECT_EQ(DageChinWordFile_Take("apple", meaning), 1);  // the table opened
    ASSERT_TRUE(DictTestTable_Write(Table(DAGE_CHIN_TABLE), {"DC       C  30", "CY       C  40"},
                                    {{"Apple", "苹果公司"}, {"apple", "苹果  "}, {"pear", "梨"}}));
    struct Case {
        const char* word;
        int result;
        const char* meaning;
    } cases[] = {{"apple", 1, "苹果"}, {"Apple", 1, "苹果公司"}, {"pear  ", 1, "梨"}, {"plum", 1, ""}, {"", 0, ""}, {"  ", 0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(DageChinWordFile_Take(c.word, meaning), c.result) << c.word;
        EXPECT_STREQ(meaning, c.meaning) << c.word;
    }
    std::filesystem::remove(TestHost_Path(TestProgram_Path("", "QivDev.ini")));
    DogsDevDrives_Load();
    EXPECT_EQ(DageChinWordFile_Take("apple", meaning), 0);  // no settings: no table
}

// Every word asked of a table of a few hundred records, as the syllabus
// tools ask it word after word: the lookup by name answers as the open
// table's own search does, for words there, beside them and cut to 30.
TEST_F(DageToolTest, TheMeaningLookupAnswersEveryWordAsTheOpenTableDoes) {
    std::map<std::string, std::string> rows;  // DC blank-filled, so in the table's byte order
    const std::string thirty = "abcdefghijklmnopqrstuvwxyzabcd";
    for (const char* word : {"Apple", "apple", "apple-tree", "a", "3D", "Zebra", "zz"}) rows[Pad(word, 30)] = "n.词";
    rows[thirty] = "苹果苹果苹果苹果苹果苹果苹果苹果苹果苹果";  // all 40 bytes
    for (int i = 0; i < 300; i++) {
        char word[16], meaning[32];
        snprintf(word, sizeof word, i % 2 ? "k%03d" : "K%03d", i);
        static const char* const kMeanings[] = {"n.词义%d  ", " 前导空格%d", "", "v.做%d"};
        snprintf(meaning, sizeof meaning, kMeanings[i % 4], i);
        rows[Pad(word, 30)] = meaning;
    }
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> words = {"!", "zzz", thirty + "xyzab", "apple  ", "APPLE", "k"};
    for (const auto& row : rows) {
        records.push_back({row.first, row.second});
        std::string word = row.first.substr(0, row.first.find_last_not_of(' ') + 1);
        for (const std::string& w : {word, word + "s", word + "0", std::string(1, (char)(word[0] ^ 0x20)) + word.substr(1)})
            words.push_back(w);
    }
    ASSERT_TRUE(DictTestTable_Write(Table(DAGE_CHIN_TABLE), {"DC       C  30", "CY       C  40"}, records));
    HANDLE table = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(Table(DAGE_CHIN_TABLE).c_str(), &table));
    std::vector<std::string> expected;
    for (const std::string& w : words) {
        char meaning[41];
        ASSERT_EQ(DageChinWord_Find(table, w.c_str(), meaning), 1) << w;
        expected.push_back(meaning);
    }
    BaseFile_Close(table);  // the lookup by name opens the table itself
    int found = 0;
    for (size_t i = 0; i < words.size(); i++) {
        char meaning[41] = "x";
        EXPECT_EQ(DageChinWordFile_Take(words[i].c_str(), meaning), 1) << words[i];
        EXPECT_EQ(std::string(meaning), expected[i]) << words[i];
        found += meaning[0] != 0;
    }
    EXPECT_GT(found, 200);  // not an empty answer throughout
    char meaning[41];
    DageChinWordFile_Take((thirty + "xyzab").c_str(), meaning);
    EXPECT_STREQ(meaning, "苹果苹果苹果苹果苹果苹果苹果苹果苹果苹果");  // a word cut to its 30 bytes
    DageChinWordFile_Take("K004", meaning);
    EXPECT_STREQ(meaning, "n.词义4");  // trailing blanks cut
    DageChinWordFile_Take("k001", meaning);
    EXPECT_STREQ(meaning, " 前导空格1");  // a leading blank kept
}

// The lookups of one run go on while the table changes under them: each
// answer is the table's as it stands at that lookup.
TEST_F(DageToolTest, TheMeaningLookupFollowsTheTableAsItChanges) {
    const std::vector<std::string> fields = {"DC       C  30", "CY       C  40"};
    char meaning[41];
    ASSERT_TRUE(DictTestTable_Write(Table(DAGE_CHIN_TABLE), fields, {{"apple", "苹果"}, {"pear", " "}}));
    ASSERT_EQ(DageChinWordFile_Take("apple", meaning), 1);
    EXPECT_STREQ(meaning, "苹果");
    // Written anew at the same size.
    ASSERT_TRUE(DictTestTable_Write(Table(DAGE_CHIN_TABLE), fields, {{"apple", "苹果树"}, {"pear", " "}}));
    ASSERT_EQ(DageChinWordFile_Take("apple", meaning), 1);
    EXPECT_STREQ(meaning, "苹果树");
    ASSERT_EQ(DageChinWordFile_Take("pear", meaning), 1);
    EXPECT_STREQ(meaning, "");
    // A blank meaning filled in place through the open table.
    HANDLE table = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(Table(DAGE_CHIN_TABLE).c_str(), &table));
    EXPECT_EQ(DageWordChin_Rank(table, "pear", "梨"), 1);
    BaseFile_Close(table);
    ASSERT_EQ(DageChinWordFile_Take("pear", meaning), 1);
    EXPECT_STREQ(meaning, "梨");
    // Gone, then built from the lists.
    std::filesystem::remove(TestHost_Path(Table(DAGE_CHIN_TABLE)));
    EXPECT_EQ(DageChinWordFile_Take("pear", meaning), 0);
    EXPECT_STREQ(meaning, "");
    ASSERT_TRUE(DictTestText_Write(Syllabus("大学大纲.txt"), {DictTestLine(7, "pear", "鸭梨")}));
    ASSERT_EQ(DageChinData_Make(), 1);
    ASSERT_EQ(DageChinWordFile_Take("pear", meaning), 1);
    EXPECT_STREQ(meaning, "鸭梨");
    // Unchanged since a read made once its last change was past, but held
    // open by another: answered from what was read.
    TestFileStamp_Settle(Table(DAGE_CHIN_TABLE));
    ASSERT_EQ(DageChinWordFile_Take("pear", meaning), 1);
    ASSERT_TRUE(BaseFileOpen_READ(Table(DAGE_CHIN_TABLE).c_str(), &table));
    EXPECT_EQ(DageChinWordFile_Take("pear", meaning), 1);
    EXPECT_STREQ(meaning, "鸭梨");
    BaseFile_Close(table);
}

TEST_F(DageToolTest, TheHookReportsSuccess) {
    gFuncFailCount = 0;
    EXPECT_EQ(DageTemp_SS(), 1);
    EXPECT_EQ(gFuncFailCount, 0u);
}

TEST_F(DageToolTest, TwoListsGiveBothMarksAndTheFirstMeaningStaysUnlessBlank) {
    // 中考 (column 38) and 高考 (column 35) lists; the 考研 and 专八 lists are missing.
    ASSERT_TRUE(DictTestText_Write(Syllabus("中考大纲.txt"), {DictTestLine(38, "pear", "梨"), DictTestLine(38, "apple", "ok"),
                                                            "////", DictTestLine(38, "after", "之后")}));
    ASSERT_TRUE(DictTestText_Write(Syllabus("高考大纲.txt"), {DictTestLine(35, "apple", "苹果"), DictTestLine(35, "pear", "鸭梨")}));
    ASSERT_EQ(DageMarkData_Make(), 1);
    std::vector<std::string> records = Records(DAGE_MARK_TABLE, 91);
    ASSERT_EQ(records.size(), 2u);
    // apple's first meaning held no Chinese: stored as given, and as it
    // does not begin with a blank the later one does not replace it.
    EXPECT_EQ(records[0], Pad("cg", 20) + Pad("apple", 30) + Pad("ok", 40));
    EXPECT_EQ(records[1], Pad("cg", 20) + Pad("pear", 30) + Pad("梨", 40));
    char marks[DAGE_MARKS_SIZE] = "x";
    HANDLE table = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(Table(DAGE_MARK_TABLE).c_str(), &table));
    EXPECT_EQ(DageMarkWord_Find(table, "pear", marks), 1);
    EXPECT_EQ(std::string(marks), Pad("cg", 20));
    EXPECT_EQ(DageMarkWord_Find(table, "plum", marks), 0);
    EXPECT_STREQ(marks, "");
    char meaning[64] = "  ";
    EXPECT_EQ(DageMarkWord_Rank(table, "", "plum", meaning), 0);  // no marks
    EXPECT_EQ(DageMarkWord_Rank(table, "   z", "   ", meaning), 0);  // no word
    // A stored meaning beginning with a blank takes the new one.
    strcpy(meaning, "");
    EXPECT_EQ(DageMarkWord_Rank(table, "  y", "kiwi", meaning), 1);
    strcpy(meaning, "猕猴桃");
    EXPECT_EQ(DageMarkWord_Rank(table, "   z", "kiwi", meaning), 1);
    strcpy(meaning, "english only");
    EXPECT_EQ(DageMarkWord_Rank(table, "   z", "kiwi", meaning), 1);
    EXPECT_STREQ(meaning, "");  // the caller's text emptied
    BaseFile_Close(table);
    records = Records(DAGE_MARK_TABLE, 91);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1], Pad("  yz", 20) + Pad("kiwi", 30) + Pad("猕猴桃", 40));
}

TEST_F(DageToolTest, TheMeaningTableIsNeverMadeOverAnOldOne) {
    ASSERT_TRUE(DictTestText_Write(Syllabus("大学大纲.txt"),
                                   {DictTestLine(7, "zoo", "动物园"), DictTestLine(7, "apple", "苹果"), DictTestLine(7, "bare", "")}));
    ASSERT_TRUE(DictTestText_Write(Syllabus("高考全日.txt"), {DictTestLine(7, "apple", "苹果树")}));
    ASSERT_EQ(DageChinData_Make(), 1);
    std::vector<std::string> records = Records(DAGE_CHIN_TABLE, 71);
    ASSERT_EQ(records.size(), 2u);  // a word without meaning is not stored
    EXPECT_EQ(records[0], Pad("apple", 30) + Pad("苹果", 40));
    EXPECT_EQ(records[1], Pad("zoo", 30) + Pad("动物园", 40));
    std::string before = TestHostFile_Read(Table(DAGE_CHIN_TABLE));
    EXPECT_EQ(DageChinData_Make(), 0);
    EXPECT_EQ(TestHostFile_Read(Table(DAGE_CHIN_TABLE)), before);
}

TEST_F(DageToolTest, FrequenciesGoInOnceAndAreFoundAsNumbers) {
    ASSERT_TRUE(DictTestTable_Write(Table(DAGE_FREQ_TABLE), {"DC       C  30", "CP       C   5"}, {}));
    HANDLE table = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(Table(DAGE_FREQ_TABLE).c_str(), &table));
    EXPECT_EQ(DageGakaWordFreq_Rank(table, "the", 10571), 1);
    EXPECT_EQ(DageGakaWordFreq_Rank(table, "apple", 7), 1);
    EXPECT_EQ(DageGakaWordFreq_Rank(table, "apple", 99), 1);  // an equal key writes nothing
    EXPECT_EQ(DageGakaWordFreq_Rank(table, "  ", 3), 0);
    int frequency = -1;
    EXPECT_EQ(DageGakaWordFreq_Find(table, "apple", &frequency), 1);
    EXPECT_EQ(frequency, 7);
    EXPECT_EQ(DageGakaWordFreq_Find(table, "pear", &frequency), 0);
    EXPECT_EQ(frequency, 0);
    BaseFile_Close(table);
    EXPECT_EQ(Records(DAGE_FREQ_TABLE, 36), (std::vector<std::string>{Pad("apple", 30) + "    7", Pad("the", 30) + "10571"}));
}

}  // namespace
