// The lore dictionary's build from the goal files and VubCD.dat, its record
// insert and its dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/dogs_path.h"
#include "dictionary/dict_mass.h"
#include "dictionary/hooks_dict.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

// Checks how the lore dictionary is put together, first by single inserts into a DictLoreMass in
// memory, then by whole builds in a temporary program folder. The insert tests read the records of
// pool through order, which holds their sorted places. The build tests write goal files and
// VubCD.dat, run DictLoreMass_Create, then compare QivLore.dat and the log byte for byte. A record
// is 102 bytes: a blank, DC in 30, YB in 30, CY in 40 and one letter, so expected fields are
// filled with blanks or cut to exact byte widths.
std::string Pad(const std::string& text, size_t width) { return (text + std::string(width, ' ')).substr(0, width); }

// The words of the dictionary in order, each "DC|LY" (DC without trailing blanks).
std::vector<std::string> Words(const DictLoreMass& lore) {
    std::vector<std::string> words;
    // order holds indexes into pool, so this walk gives the sorted sequence wherever the records
    // themselves lie.
    for (uint32_t i : lore.order) {
        const std::string& r = lore.pool[i];
        // DC begins at byte 1, so the index of its last nonblank byte is also its length: for
        // "pear" that is 4. A blank DC would give npos and take the whole rest of the record, but
        // the insert refuses empty words. Byte 101 is the list's letter.
        words.push_back(r.substr(1, r.find_last_not_of(' ', 30)) + "|" + r.substr(101, 1));
    }
    return words;
}

TEST(DictLoreRankTest, WordsOfNoneOrMoreThanThirtyCharactersAreRefused) {
    DictLoreMass lore;
    EXPECT_EQ(DictLoreWord_Rank(&lore, "", "", "", 0), 0);
    EXPECT_EQ(DictLoreWord_Rank(&lore, "    ", "", "", 0), 0);
    // 31 characters are one more than the DC field holds; the word is refused, not cut.
    EXPECT_EQ(DictLoreWord_Rank(&lore, std::string(31, 'a').c_str(), "", "", 0), 0);
    // The length counts after the end blanks are dropped: 33 characters are passed, 30 remain, and
    // the word just fits. The phonetic and the meaning lose their end blanks too.
    EXPECT_EQ(DictLoreWord_Rank(&lore, ("  " + std::string(30, 'b') + " ").c_str(), " ei ", " 乙 ", 0), 1);
    ASSERT_EQ(lore.order.size(), 1u);
    EXPECT_EQ(lore.pool[0], " " + std::string(30, 'b') + Pad("ei", 30) + Pad("乙", 40) + "A");
}

TEST(DictLoreRankTest, AWordOfTwoListsKeepsTheFirstLetterAndFillsOnlyBlanks) {
    DictLoreMass lore;
    // List number 1 gives the letter B, which the later inserts of the same word must not change.
    EXPECT_EQ(DictLoreWord_Rank(&lore, "pear", "", "梨", 1), 1);
    // The phonetic is still blank and takes "pe@"; the meaning is already filled, so 鸭梨 is
    // dropped.
    EXPECT_EQ(DictLoreWord_Rank(&lore, "pear", "pe@", "鸭梨", 2), 1);
    // Nothing is left to fill with "pir", yet the insert still returns 1: a merged word counts as
    // a success.
    EXPECT_EQ(DictLoreWord_Rank(&lore, "pear", "pir", "", 3), 1);
    ASSERT_EQ(lore.order.size(), 1u);
    EXPECT_EQ(lore.pool[0], " " + Pad("pear", 30) + Pad("pe@", 30) + Pad("梨", 40) + "B");
    // List 5 is marked "-" instead of a letter that follows from its number. "fig" goes into the
    // pool second but comes first in order.
    EXPECT_EQ(DictLoreWord_Rank(&lore, "fig", "", "", 5), 1);
    EXPECT_EQ(Words(lore), (std::vector<std::string>{"fig|-", "pear|B"}));
}

// Words that differ in letter case stay separate records, unlike an identical word, which is
// merged. Apart from case the order is by bytes, so a blank sorts before a hyphen and a hyphen
// before a letter: "ab c", "ab-c", "abc".
TEST(DictLoreRankTest, CaseVariantsBecomeNeighboursInTheInsertsOrder) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> order;
    } cases[] = {
        {{"apple", "Apple"}, {"Apple|A", "apple|A"}},
        {{"Apple", "apple"}, {"Apple|A", "apple|A"}},
        // Each equal record of the window moves the place: APPLE lands
        // after Apple, before apple.
        {{"apple", "Apple", "APPLE"}, {"Apple|A", "APPLE|A", "apple|A"}},
        {{"b", "a", "d", "c", "B", "e"}, {"a|A", "B|A", "b|A", "c|A", "d|A", "e|A"}},
        {{"ab-c", "abc", "ab c"}, {"ab c|A", "ab-c|A", "abc|A"}},
    };
    for (const Case& c : cases) {
        // A new mass for each case, since the outcome depends on which words went in before.
        DictLoreMass lore;
        for (const std::string& w : c.words) EXPECT_EQ(DictLoreWord_Rank(&lore, w.c_str(), "", "", 0), 1);
        EXPECT_EQ(Words(lore), c.order) << c.words.back();
    }
}

// Lists L0 to L5 have names; the first list without a name is VubCD.dat.
int TestList_Name(int number, char* name) {
    // The name is emptied before the number is checked, so the 0 returned past list 5 comes with
    // an empty name and not with the one of the list before.
    name[0] = 0;
    if (number > 5) return 0;
    std::snprintf(name, 32, "L%d", number);
    return 1;
}

// Puts the list name and ".goa" under the Goal folder of the development source and hands on the
// result of the lookup. The log lines expected below show the full path this gives, such as
// F:\词典\Goal\L1.goa.
int TestGoal_Path(const char* listName, char* path) { return DogsDevFile_Take(DOGS_DEV_SOURCE, "Goal", (std::string(listName) + ".goa").c_str(), path); }

// A program folder with a development drive beside it, and list hooks that replace the real lists
// with L0 to L5.
class DictMassTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        // dev_ is the root under which Goal_Write puts its files, so it must be set before the
        // Goal folder is made.
        dev_ = DictTestDev_Set();
        std::filesystem::create_directories(TestHost_Path(dev_ + "\\词典\\Goal"));
        std::filesystem::create_directories(TestHost_Path(TestProgram_Path("Source", "")));
        HookLoreList_Set(TestList_Name, TestGoal_Path);
    }
    void TearDown() override {
        // The hooks are global and would otherwise serve the lists of this fixture to later tests.
        HookLoreList_Set(nullptr, nullptr);
        ProgramDirTest::TearDown();
        DogsDevDrives_Load();
    }
    // A goal file: rows of (DC, YB, CY).
    bool Goal_Write(const char* list, const std::vector<std::vector<std::string>>& rows) {
        std::vector<std::vector<std::string>> full;
        // The first cell is the BJ column, which these tests leave empty.
        for (const auto& r : rows) full.push_back({"", r[0], r[1], r[2]});
        // CY is 60 wide here but 40 in the dictionary, so a goal file can hold a meaning that the
        // build has to cut.
        return DictTestTable_Write(dev_ + "\\词典\\Goal\\" + list + ".goa",
                                   {"BJ       C   5", "DC       C  30", "YB       C  30", "CY       C  60"}, full);
    }
    std::string dev_;
};

TEST_F(DictMassTest, TheBuildWalksTheListsThenVubCDAndNamesWhatIsMissing) {
    // L1, L3 and L4 are left out on purpose: they become the three numbered errors of the log.
    ASSERT_TRUE(Goal_Write("L0", {{"pear", "", "梨"}, {"Apple", "", "苹果公司"}}));
    // "pear" comes a second time, now with a phonetic, and the row without a DC must not become a
    // record.
    ASSERT_TRUE(Goal_Write("L2", {{"pear", "pe@", "鸭梨"}, {"", "", "空"}}));
    ASSERT_TRUE(Goal_Write("L5", {{"fig", "fIg", std::string(45, 'f')}}));
    ASSERT_TRUE(DictTestTable_Write(TestProgram_Path("Module", "VubCD.dat"),
                                    {"DC       C  30", "YB       C  30", "CY       C  60"}, {{"apple", "", "苹果"}}));
    ASSERT_EQ(DictLoreMass_Create(), 1);
    std::string lore = TestHostFile_Read(TestProgram_Path("Source", "QivLore.dat"));
    // 161 bytes of head, four records of 102 and one closing byte. Five rows with a word make four
    // records because "pear" is merged.
    ASSERT_EQ(lore.size(), 161u + 4 * 102 + 1);
    EXPECT_EQ(lore.substr(161 + 0 * 102, 102), " " + Pad("Apple", 30) + Pad("", 30) + Pad("苹果公司", 40) + "A");
    // VubCD.dat follows L5, so its words carry the letter G. "apple" stays apart from the "Apple"
    // of L0.
    EXPECT_EQ(lore.substr(161 + 1 * 102, 102), " " + Pad("apple", 30) + Pad("", 30) + Pad("苹果", 40) + "G");
    // The 45 bytes of the meaning are cut to the 40 of the field.
    EXPECT_EQ(lore.substr(161 + 2 * 102, 102), " " + Pad("fig", 30) + Pad("fIg", 30) + std::string(40, 'f') + "-");
    // Letter and meaning come from L0, the phonetic from L2, which was read later.
    EXPECT_EQ(lore.substr(161 + 3 * 102, 102), " " + Pad("pear", 30) + Pad("pe@", 30) + Pad("梨", 40) + "A");
    std::string log = TestHostFile_Read(TestProgram_Path("Temp", DICT_MASS_LOG));
    EXPECT_NE(log.find(" 1. 目标库\"F:\\词典\\Goal\\L1.goa\"没有找到！\r\n 2. 目标库\"F:\\词典\\Goal\\L3.goa\"没有找到！\r\n"
                       " 3. 目标库\"F:\\词典\\Goal\\L4.goa\"没有找到！\r\n"),
              std::string::npos)
        << log;
    // The four sources read are L0, L2, L5 and VubCD.dat; a missing file does not count as one.
    EXPECT_NE(log.find("从 4 个目标库汇总到 4 个词(上次42431)"), std::string::npos);
    EXPECT_NE(log.find("\r\nnError=3 ——有问题哦？\r\n"), std::string::npos);
}

// A source that is there but cannot be opened (held by another program)
// fails the build: the dictionary in use stays as it was, whole.
TEST_F(DictMassTest, ASourceThatCannotBeOpenedFailsTheBuildAndKeepsTheDictionary) {
    ASSERT_TRUE(Goal_Write("L0", {{"pear", "", "梨"}}));
    ASSERT_TRUE(Goal_Write("L2", {{"fig", "", "无花果"}}));
    ASSERT_TRUE(DictTestTable_Write(TestProgram_Path("Module", "VubCD.dat"),
                                    {"DC       C  30", "YB       C  30", "CY       C  60"}, {{"apple", "", "苹果"}}));
    // An older dictionary is in place, so a failed build has something it could damage.
    ASSERT_TRUE(DictTestLore_Write({{"old", "", "旧的", "A"}}));
    const std::string before = TestHostFile_Read(TestProgram_Path("Source", "QivLore.dat"));
    HANDLE held = INVALID_HANDLE_VALUE;
    // The open handle keeps the build from opening L2.goa, though the file exists.
    ASSERT_TRUE(BaseFileOpen_READ_WRITE((dev_ + "\\词典\\Goal\\L2.goa").c_str(), &held));
    EXPECT_EQ(DictLoreMass_Create(), 0);
    BaseFile_Close(held);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Source", "QivLore.dat")), before);
    for (const auto& entry : std::filesystem::directory_iterator(TestHost_Path(TestProgram_Path("Source", ""))))
        EXPECT_EQ(entry.path().filename(), "QivLore.dat");  // no working copy, no journal left
    std::string log = TestHostFile_Read(TestProgram_Path("Temp", DICT_MASS_LOG));
    // The number is 2 because the missing L1 was logged before it.
    EXPECT_NE(log.find(" 2. 目标库\"F:\\词典\\Goal\\L2.goa\"打不开！\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("汇总完成"), std::string::npos) << log;
}

// The dictionary in use held by another program cannot be replaced: the
// build fails, the dictionary stays, and the log names it and why.
TEST_F(DictMassTest, AHeldDictionaryIsNamedInTheLogWithTheReason) {
    ASSERT_TRUE(Goal_Write("L0", {{"pear", "", "梨"}}));
    ASSERT_TRUE(DictTestTable_Write(TestProgram_Path("Module", "VubCD.dat"),
                                    {"DC       C  30", "YB       C  30", "CY       C  60"}, {{"apple", "", "苹果"}}));
    ASSERT_TRUE(DictTestLore_Write({{"old", "", "旧的", "A"}}));
    const std::string path = TestProgram_Path("Source", "QivLore.dat"), before = TestHostFile_Read(path);
    HANDLE held = INVALID_HANDLE_VALUE;
    // A handle opened just for reading is enough to stop the replacement.
    ASSERT_TRUE(BaseFileOpen_READ(path.c_str(), &held));
    // The sources can be read this time, so the failure comes from putting the new dictionary in
    // the old one's place.
    EXPECT_EQ(DictLoreMass_Create(), 0);
    BaseFile_Close(held);
    EXPECT_EQ(TestHostFile_Read(path), before);
    std::string log = TestHostFile_Read(TestProgram_Path("Temp", DICT_MASS_LOG));
    EXPECT_NE(log.find("精读词典\"\\Source\\QivLore.dat\"换不成新的：文件正被别的程序占用！原来的词典保持不变。\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("汇总完成"), std::string::npos) << log;
}

// A goal file whose header is not a table's is named and counted, and the
// build goes on without it; a meaning is cut at a whole character.
TEST_F(DictMassTest, AGoalFileThatIsNoTableIsCountedAndAMeaningIsCutAtAWholeCharacter) {
    // Byte 40 of the meaning falls inside the 梨 that begins at byte 39.
    const std::string meaning = std::string(39, 'm') + "梨子";
    // The meaning is 43 bytes long, 39 letters and two characters of two bytes, and so fits the 60
    // of the goal file.
    ASSERT_TRUE(Goal_Write("L0", {{"pear", "", meaning}}));
    ASSERT_TRUE(TestHostFile_Write(dev_ + "\\词典\\Goal\\L1.goa", "this is no table at all"));
    ASSERT_TRUE(Goal_Write("L2", {{"fig", "", "无花果"}}));
    ASSERT_EQ(DictLoreMass_Create(), 1);
    std::string lore = TestHostFile_Read(TestProgram_Path("Source", "QivLore.dat"));
    ASSERT_EQ(lore.size(), 161u + 2 * 102 + 1);
    // The letter goes by the list's number, not by how many lists were read: L2 gives C although
    // L1 failed.
    EXPECT_EQ(lore.substr(161 + 0 * 102, 102), " " + Pad("fig", 30) + Pad("", 30) + Pad("无花果", 40) + "C");
    // A cut at 40 bytes would leave half a character, so 39 letters remain and a blank fills the
    // field.
    EXPECT_EQ(lore.substr(161 + 1 * 102, 102), " " + Pad("pear", 30) + Pad("", 30) + Pad(std::string(39, 'm'), 40) + "A");
    std::string log = TestHostFile_Read(TestProgram_Path("Temp", DICT_MASS_LOG));
    EXPECT_NE(log.find(" 1. 目标库\"F:\\词典\\Goal\\L1.goa\"不是表！\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("从 2 个目标库汇总到 2 个词(上次42431)"), std::string::npos) << log;
    EXPECT_NE(log.find("\r\nnError=5 ——有问题哦？\r\n"), std::string::npos) << log;  // L1, L3 to L5, VubCD.dat
}

TEST_F(DictMassTest, TheDumpListsLetterWordAndMeaning) {
    // Without a dictionary the dump returns 0 and leaves no empty file behind.
    EXPECT_EQ(TempDictLore_Text(), 0);  // no dictionary
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", DICT_MASS_DUMP)));
    ASSERT_TRUE(DictTestLore_Write({{"Apple", "", "苹果公司", "A"}, {"ice cream", "aIs", "", "-"}}));
    EXPECT_EQ(TempDictLore_Text(), 1);
    // The phonetic "aIs" is not listed, and a word without a meaning ends its line with no blanks
    // after it.
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", DICT_MASS_DUMP)),
              "    1. A Apple  苹果公司\r\n    2. - ice cream\r\n");
}

}  // namespace
