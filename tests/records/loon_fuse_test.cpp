// The "v2.0d" container, the sorted insert of learned words, and the
// "v2.0a", "v2.0b" and "v2.0c" files of earlier releases taken through the
// start-up chain to the current version.
#include <gtest/gtest.h>

#include <cstring>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "records/loon_bead.h"
#include "records/loon_code.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_fuse.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"
#include "tests/records/fuse_fixture.h"

// Each test makes a personal file, either empty with LoonUser2_0d_Create or filled through
// FuseOldUser_Make, and then works on it with a sorted insert, one conversion step or the whole
// chain behind Chain(). A single step ends at v2.0d with 4718600 bytes, the chain at v2.1, so
// tests that look at the step alone call it directly first. Results are checked twice over: as raw
// bytes at the fixed table offsets, and as decoded records, which BeadKeys shortens to date and
// word to show their order.
class LoonFuseTest : public RecordsTest {};

static std::string Chain(const std::string& path) {
    // LoonUserTopVers_Sure may write another path into its argument, so it gets a full MAX_PATH
    // buffer of its own. An empty result stands for a refused chain.
    char chain[MAX_PATH];
    snprintf(chain, sizeof chain, "%s", path.c_str());
    return LoonUserTopVers_Sure(chain) ? std::string(chain) : std::string();
}

// The date and the word of a decoded current Bead record.
static std::string BeadKey(const std::string& record) {
    // Byte 0 is the flag, the date takes 1 to 10, XS 11 to 14 and the word 15 to 44. For a blank
    // word find_last_not_of gives npos, and npos + 1 wraps to 0, so the key ends after the date
    // and a space.
    std::string word = record.substr(15, 30);
    return record.substr(1, 10) + " " + word.substr(0, word.find_last_not_of(' ') + 1);
}

static std::vector<std::string> BeadKeys(const std::string& path) {
    std::vector<std::string> keys;
    // Records count from 1. The last argument is false for Bead and true for the four tables that
    // are now coded through FieldTableThree.
    for (uint32_t n = 1; n <= RecTestCount_Read(path, "Bead"); n++)
        keys.push_back(BeadKey(RecTestRecord_Read(path, "Bead", n, false)));
    return keys;
}

TEST_F(LoonFuseTest, ContainerOfV20d) {
    std::string path = TestProgram_Path("User", "QivUse09.dat");
    // The file already there is longer than the container and full of other bytes, so the size and
    // the last byte checked below show that creation replaces it instead of writing over its
    // beginning.
    ASSERT_TRUE(TestHostFile_Write(path, std::string(9000000, 'z')));
    ASSERT_TRUE(LoonUser2_0d_Create(path.c_str()));
    std::string bytes = TestHostFile_Read(path);
    ASSERT_EQ(bytes.size(), 4718600u);
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_EQ(bytes.substr(0, 47), "x QivUse Beijing Tarvolenix Co.,Ltd.  xx v2.0d ");
    struct Case {
        const char* table;
        uint32_t length;
        int fields;
    } cases[] = {{"Config", 61, 2}, {"Rush", 300, 18}, {"Rope", 40, 6}, {"Bead", 150, 15},
                 {"Diet", 100, 15}, {"Hono", 100, 5},  {"Rare", 20, 7}, {"Yard", 1000, 14}};
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(path.c_str(), &file));
    for (const Case& c : cases) {
        // The count starts at 9 so that the 0 expected below must have been read from the table
        // header.
        DWORD headAt = 0, dataAt = 0, count = 9, length = 0, start = 0;
        ASSERT_TRUE(LoonStruData_Take(c.table, &headAt, &dataAt));
        ASSERT_TRUE(Data_Stru(file, headAt, &count, &length, &start)) << c.table;
        EXPECT_EQ(count, 0u) << c.table;
        EXPECT_EQ(length, c.length) << c.table;
        EXPECT_EQ(start, dataAt) << c.table;
        // The header length is stored low byte first: 32 bytes of head, 32 for each field and one
        // closing byte. Yard with 14 fields has 481, or 0x1E1; without the unsigned cast its low
        // byte 0xE1 could be taken as negative.
        uint32_t headLength = (unsigned char)bytes[headAt + 8] | ((unsigned char)bytes[headAt + 9] << 8);
        EXPECT_EQ(headLength, 32u * c.fields + 33) << c.table;
    }
    BaseFile_Close(file);
    // The older layouts: Diet's NXXJ of 3 at 41, Rush's BY of 127, Yard's NXQH.
    EXPECT_EQ(bytes.substr(6000 + 32 + 7 * 32, 4), std::string("NXXJ", 4));
    // A field descriptor holds the field's length at its byte 16. NXXJ is the eighth field, after
    // the flag and widths of 10, 5, 12, 4, 4, 1 and 4, which puts it at 41 in the record.
    EXPECT_EQ((unsigned char)bytes[6000 + 32 + 7 * 32 + 16], 3);
    EXPECT_EQ((unsigned char)bytes[3000 + 32 + 17 * 32 + 16], 127);
    EXPECT_EQ(bytes.substr(9000 + 32 + 9 * 32, 4), std::string("NXQH", 4));
}

TEST_F(LoonFuseTest, BeadRankKeepsDateAndWordOrder) {
    std::string path = TestProgram_Path("User", "QivUse09.dat");
    ASSERT_TRUE(LoonUser2_0d_Create(path.c_str()));
    struct Case {
        const char* word;
        const char* date;
        int nz, nc;
        // The cases run in order on one file. Success does not mean that a record was added:
        // "APPLE" returns 1 but is the same word on the same date as "apple", so six successes
        // leave five records. A word of 30 characters fills its field and is taken, one of 31 is
        // refused.
        int ok;
    } cases[] = {
        {"  pear  ", "2011.03.05", 2, 1, 1},
        {"apple", "2011.03.05", 1, 0, 1},
        {"Zoo", "2010.12.31", 0, 4, 1},
        {"APPLE", "2011.03.05", 9, 9, 1},
        {"apple", "2011.03.04", 3, 0, 1},
        {"none", "2011.03.05", 0, 0, 0},
        {"   ", "2011.03.05", 1, 1, 0},
        {"", "2011.03.05", 1, 1, 0},
        {"abcdefghijklmnopqrstuvwxyzabcd", "2011.03.06", 1, 1, 1},
        {"abcdefghijklmnopqrstuvwxyzabcde", "2011.03.06", 1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoonFuseBeadWord_Rank(path.c_str(), c.word, "[ph]", "苹果", c.date, c.nz, c.nc), c.ok) << c.word;
    std::vector<std::string> expected = {"2010.12.31 Zoo", "2011.03.04 apple", "2011.03.05 apple", "2011.03.05 pear",
                                         "2011.03.06 abcdefghijklmnopqrstuvwxyzabcd"};
    EXPECT_EQ(BeadKeys(path), expected);
    // The record whole: flag, date, XS, word, phonetic, meaning, DG, the
    // counts, blanks to the end.
    char record[151];
    // The widths add up to the record length: 1 + 10 + 4 + 30 + 30 + 40 + 10 + 4 + 3 + 18 = 150,
    // and the buffer has one more byte for the closing zero. Padding counts bytes, so the Chinese
    // meaning still fills exactly 40.
    snprintf(record, sizeof record, " %-10s%4s%-30s%-30s%-40s%10s%4d%3d%-18s", "2011.03.05", "", "pear", "[ph]", "苹果",
             "", 2, 1, "");
    EXPECT_EQ(RecTestRecord_Read(path, "Bead", 4, false), std::string(record, 150));
    // This file was not made by the test, and the insert must report failure for it.
    EXPECT_FALSE(
        LoonFuseBeadWord_Rank(TestProgram_Path("User", "QivUse08.dat").c_str(), "word", "", "", "2011.03.05", 1, 1));
}

TEST_F(LoonFuseTest, BeadRankIntoAFullTableWritesNothing) {
    std::string path = TestProgram_Path("User", "QivUse09.dat");
    ASSERT_TRUE(LoonUser2_0d_Create(path.c_str()));
    std::string bytes = TestHostFile_Read(path);
    // The table is filled in memory instead of by 12000 inserts. The rising numbers keep the words
    // in the order that the insert expects to find.
    for (int i = 0; i < 12000; i++) {
        char word[16];
        snprintf(word, sizeof word, "w%05d", i);
        char text[160];
        snprintf(text, sizeof text, "%-10s%4s%-30s", "2011.01.01", "", word);
        // Each replacement must be exactly 150 bytes, or everything behind it would shift away
        // from its fixed offset.
        bytes.replace(1693000 + i * 150, 150, FuseCoded(FuseRecord(text, 150), FUSE_TWO));
    }
    // The record count sits at byte 4 of the Bead header at 5000, low byte first: 12000 is 0x2EE0,
    // stored as E0 2E. The higher bytes are still 0 from the empty container.
    bytes[5004] = (char)(12000 & 0xFF);
    bytes[5005] = (char)(12000 >> 8);
    ASSERT_TRUE(TestHostFile_Write(path, bytes));
    // This word would sort before all the others and so move every record. The full table is
    // reported as success all the same, and the comparison below shows that nothing was changed.
    EXPECT_TRUE(LoonFuseBeadWord_Rank(path.c_str(), "aaa", "", "", "2000.01.01", 1, 1));
    EXPECT_EQ(TestHostFile_Read(path), bytes);
}

// A "v2.0a" or "v2.0b" file: the four tables through FieldTable_Code, the
// others through FieldTableTwo_Code; "v2.0c" has the current scramblers.
static std::vector<FuseTable> OldTables(FuseCode four, const std::vector<std::string>& bead) {
    // The day in its older layout: the eighth and the last field are 3 wide here and 4 wide in the
    // current version.
    char diet[120];
    snprintf(diet, sizeof diet, "%-10s%5s%-12s%4s%4s%1s%4s%3s%5s%3s", "2011.03.05", "  600", "English1.vub", "   1",
             "   9", " ", "  10", "  3", "   20", "  4");
    return {{"Config",
             {std::string("[逆向音效]") + std::string(20, ' ') + "Off",
              "[当前选中句库]" + std::string(16, ' ') + "English1.vub"},
             four},
            {"Rush", {"005002English1.vub"}, FUSE_TWO},
            {"Rope", {"0050020007"}, FUSE_TWO},
            {"Bead", bead, FUSE_TWO},
            {"Diet", {diet}, four},
            {"Hono", {"2011.03.05金牌"}, four},
            {"Rare", {"0050020007 1YN"}, four},
            {"Yard", {"005002English1.vub0007"}, FUSE_TWO}};
}

// These must stay the tables that OldTables fills with its parameter "four"; the others use
// FUSE_TWO in every version made here.
static const char* const kFour[] = {"Config", "Diet", "Hono", "Rare"};

TEST_F(LoonFuseTest, V20bChangesOnlyTheScramblingOfFourTables) {
    std::string path = FuseOldUser_Make("QivUse07.dat", "v2.0b", "王小明", "Old123",
                                        OldTables(FUSE_TABLE, {FuseOldBead("2011.03.05", "apple", "   1", "  0")}));
    ASSERT_FALSE(path.empty());
    std::string before = TestHostFile_Read(path);
    ASSERT_TRUE(LoonFuseUser2_0bTo_2_0d(path.c_str()));
    std::string after = TestHostFile_Read(path);
    // This step recodes the records in place, without building a new container, so the size cannot
    // change.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(41, 5), "v2.0d");
    // Every byte outside the four tables' records stays.
    std::string kept = after, old = before;
    for (const char* table : kFour) {
        DWORD headAt = 0, dataAt = 0;
        ASSERT_TRUE(LoonStruData_Take(table, &headAt, &dataAt));
        uint32_t length = (unsigned char)before[headAt + 10] | ((unsigned char)before[headAt + 11] << 8);
        uint32_t count = (unsigned char)before[headAt + 4];
        // With no records the loop below would compare nothing and the test would pass without
        // proving anything.
        ASSERT_GT(count, 0u) << table;
        for (uint32_t n = 1; n <= count; n++) {
            std::string stored = before.substr(dataAt + (n - 1) * length, length);
            // FieldTable_Decode works in place and is given no length, so the record is copied
            // into a buffer of its own that ends with a zero.
            std::vector<char> text(stored.begin(), stored.end());
            text.push_back(0);
            FieldTable_Decode(text.data());
            EXPECT_EQ(RecTestRecord_Read(path, table, n, true), std::string(text.data(), length)) << table;
        }
        // The records are blotted out alike in both copies. Once the version is set back as well,
        // the two must agree in all other bytes, headers and counts included.
        kept.replace(dataAt, count * length, std::string(count * length, '-'));
        old.replace(dataAt, count * length, std::string(count * length, '-'));
    }
    kept.replace(41, 5, "v2.0b");
    EXPECT_TRUE(kept == old);
    // A second run refuses: the file is no longer "v2.0b".
    EXPECT_FALSE(LoonFuseUser2_0bTo_2_0d(path.c_str()));
    // The refusal matters because these records are no longer in the FieldTable coding; decoding
    // them that way once more would spoil them.
    EXPECT_TRUE(TestHostFile_Read(path) == after);
    // The chain goes on to the current version; the password is a verifier.
    EXPECT_EQ(Chain(path), path);
    EXPECT_EQ(TestHostFile_Read(path).substr(41, 5), "v2.1 ");
    EXPECT_FALSE(FusePassword_Found("Old123"));
}

TEST_F(LoonFuseTest, V20aIsRebuiltWithItsWordsInOrder) {
    // Five records out of order, of which three remain: the second "apple" differs from "Apple" in
    // case alone, "zero" has no counts, and "zoo" stays because one count above 0 is enough.
    std::vector<std::string> bead = {
        FuseOldBead("2011.03.06", "pear", "   2", "  1"),
        FuseOldBead("2011.03.05", "Apple", "   1", "  0", "[a]", "苹果"),
        FuseOldBead("2011.03.05", "apple", "   7", "  7"),
        FuseOldBead("2011.03.04", "zero", "   0", "  0"),
        FuseOldBead("2011.03.04", "zoo", "   0", "  3"),
    };
    std::string path = FuseOldUser_Make("qivuse07.dat", "v2.0a", "王小明", "Old123", OldTables(FUSE_TABLE, bead));
    ASSERT_FALSE(path.empty());
    std::string before = TestHostFile_Read(path);
    ASSERT_EQ(Chain(path), path);
    std::string bytes = TestHostFile_Read(path);
    EXPECT_EQ(bytes.size(), 7731000u);
    EXPECT_EQ(bytes.substr(41, 5), "v2.1 ");
    EXPECT_EQ(bytes.substr(0, 41), "x QivUse Beijing Tarvolenix Co.,Ltd.  xx ");
    // Ordered by date and word; the second "apple" and the word with both
    // counts 0 are gone.
    std::vector<std::string> expected = {"2011.03.04 zoo", "2011.03.05 Apple", "2011.03.06 pear"};
    EXPECT_EQ(BeadKeys(path), expected);
    // Record 2 is the first of the two spellings. It keeps its own counts 1 and 0; the 7 and 7 of
    // the dropped one are neither added nor taken over.
    std::string apple = RecTestRecord_Read(path, "Bead", 2, false);
    EXPECT_EQ(apple.substr(45, 3), "[a]");
    EXPECT_EQ(apple.substr(75, 4), "苹果");
    EXPECT_EQ(apple.substr(125, 7), "   1  0");
    // The four tables now through FieldTableThree; the others carried.
    EXPECT_EQ(RecTestRecord_Read(path, "Config", 1, true).substr(0, 11), " [逆向音效]");
    EXPECT_EQ(RecTestRecord_Read(path, "Hono", 1, true).substr(0, 15), " 2011.03.05金牌");
    EXPECT_EQ(RecTestRecord_Read(path, "Rare", 1, true).substr(0, 15), " 0050020007 1YN");
    std::string diet = RecTestRecord_Read(path, "Diet", 1, true);
    // Both fields of width 3 have grown to 4, so this stretch is 4 + 4 + 5 + 4 = 17 bytes long.
    EXPECT_EQ(diet.substr(37, 17), "  10   3   20   4");
    // One record each of Rush, Rope and Yard, which keep their offsets and their coding through
    // the whole chain and can be compared without decoding.
    for (auto [at, length] : {std::pair{291000u, 300u}, {892000u, 40u}, {4597000u, 1000u}})
        EXPECT_EQ(bytes.substr(at, length), before.substr(at, length)) << at;
    char name[21];
    ASSERT_TRUE(LoonGateInfoPath_Read(path.c_str(), name));
    EXPECT_STREQ(name, "王小明");
    int match = 0;
    // Neither the file name nor the password depends on case: the file was made as qivuse07.dat
    // with "Old123".
    ASSERT_TRUE(LoonGateCode_Test("QivUse07.dat", "old123", &match));
    EXPECT_TRUE(match);
    EXPECT_FALSE(FusePassword_Found("Old123"));
    EXPECT_EQ(FuseUserFiles(), std::vector<std::string>{"qivuse07.dat"});
    // Logged in, the learner's settings, log and words read as before.
    strcpy(gLoonUserFile, "QivUse07.dat");
    char value[31];
    ASSERT_TRUE(LoonConfig_Read("[当前选中句库]", value));
    EXPECT_STREQ(value, "English1.vub");
    uint32_t sums[LOON_DIET_SUMS], learned = 0;
    ASSERT_TRUE(LoonDietBang_Read(2011, 3, 0, sums));
    EXPECT_EQ(sums[LOON_DIET_TIME], 600u);
    EXPECT_EQ(sums[LOON_DIET_WORD], 20u);
    // Bead holds three records, but "zoo" with counts 0 and 3 is not among the learned words;
    // "Apple" and "pear" have a first count above 0.
    ASSERT_TRUE(LoonBeadWordTake_Bead(&learned));
    EXPECT_EQ(learned, 2u);
}

TEST_F(LoonFuseTest, V20cIsRebuiltAsItWas) {
    // "apple" has both counts 0 and stands after a later date. The step from v2.0a would drop and
    // reorder here, while this one must keep both records where they are.
    std::vector<std::string> bead = {FuseOldBead("2011.03.06", "pear", "   2", "  1"),
                                     FuseOldBead("2011.03.05", "apple", "   0", "  0")};
    std::string path = FuseOldUser_Make("QivUse07.dat", "v2.0c", "Li", "Old123", OldTables(FUSE_THREE, bead));
    ASSERT_FALSE(path.empty());
    std::string before = TestHostFile_Read(path);
    ASSERT_TRUE(LoonFuseUser2_0cTo_2_0d(path.c_str()));
    std::string after = TestHostFile_Read(path);
    ASSERT_EQ(after.size(), 4718600u);
    EXPECT_EQ(after.substr(41, 5), "v2.0d");
    // Every record byte for byte, Bead in its old order, head unchanged.
    for (auto [at, length] : {std::pair{150000u, 122u},
                              {291000u, 300u},
                              {892000u, 40u},
                              {1693000u, 300u},
                              {3494000u, 100u},
                              {3995000u, 100u},
                              {4196000u, 20u},
                              {4597000u, 1000u}})
        EXPECT_EQ(after.substr(at, length), before.substr(at, length)) << at;
    EXPECT_EQ(after.substr(1024, 40), before.substr(1024, 40));
    EXPECT_EQ(RecTestCount_Read(path, "Bead"), 2u);
    // Only from "v2.0c".
    ASSERT_TRUE(LoonUserVers_Save(path.c_str(), "v2.0c"));
    EXPECT_FALSE(LoonFuseUser2_0aTo_2_0d(path.c_str()));
    EXPECT_FALSE(LoonFuseUser2_0bTo_2_0d(path.c_str()));
    EXPECT_EQ(after.size(), TestHostFile_Read(path).size());
    EXPECT_EQ(Chain(path), path);
    EXPECT_EQ(TestHostFile_Read(path).substr(41, 5), "v2.1 ");
    EXPECT_FALSE(FusePassword_Found("Old123"));
}

TEST_F(LoonFuseTest, TableBeyondItsNewRegionRefusesTheRebuild) {
    std::vector<FuseTable> tables = OldTables(FUSE_TABLE, {});
    // The last table of the list is Yard, so OldTables must keep it at the end. Its 102 records of
    // 1000 bytes need 102000 bytes, more than the conversion accepts for it.
    tables.back().records.assign(102, "005002English1.vub0007");
    std::string path = FuseOldUser_Make("QivUse07.dat", "v2.0a", "Li", "Old123", tables);
    ASSERT_FALSE(path.empty());
    std::string before = TestHostFile_Read(path);
    EXPECT_TRUE(Chain(path).empty());
    EXPECT_EQ(TestHostFile_Read(path), before);
    // The refused rebuild must not leave an unfinished new container beside the old file.
    EXPECT_EQ(FuseUserFiles(), std::vector<std::string>{"QivUse07.dat"});
}
