// The program configuration table: its file, the start-up repair and
// update, entries by key, the developer tools and the edition values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_conf.h"
#include "core/dogs_dev_test.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/link.h"
#include "core/text.h"
#include "tests/core/file/data_test_util.h"
#include "tests/core/fixture.h"

namespace {

using namespace std::string_literals;

// Tests the configuration table by writing its raw bytes, running one function and comparing the
// file or the values read back. Entry and VcfgBytes build such a file from plain pairs, and
// Decoded turns stored bytes back into text. A table has a header of 97 bytes and then records of
// 61, which is where the offsets in the tests come from. StartUp runs the steps in their required
// order: create, repair, update. Many tests set an old last-write time first, because the
// functions must put it back after writing.
const std::vector<DataTestField> kTwoFields = {{"BT", 'C', 30}, {"NR", 'C', 30}};

// A stored field: padded to width and coded.
std::string Coded(const char* text, int width)
{
    // One byte more than the width for the closing zero, which is not part of the returned field.
    // Text longer than the width is cut by snprintf. The blanks go in before the coding, so the
    // padding is coded as well.
    std::vector<char> field(width + 1);
    snprintf(field.data(), field.size(), "%s", text);
    TextBlankTo_Len(field.data(), width);
    FieldTable_Code(field.data());
    return std::string(field.data(), width);
}

std::string Decoded(const std::string& stored)
{
    std::vector<char> field(stored.begin(), stored.end());
    // The decoder gets no length, so the stored bytes need a closing zero first. The padding
    // blanks stay in the result.
    field.push_back(0);
    FieldTable_Decode(field.data());
    return field.data();
}

// The leading blank marks a record that is not deleted; with two fields of 30 it makes the 61
// bytes of a record.
std::string Entry(const char* key, const char* value) { return " " + Coded(key, 30) + Coded(value, 30); }

// Holds bare pointers, so the strings behind them must outlive the pair.
struct Pair {
    const char* key;
    const char* value;
};

// A table file of the configuration layout with these entries; version
// 0x07 for the table itself, 0x03 for a shipped "Vub.cfg".
std::string VcfgBytes(const std::vector<Pair>& entries, uint8_t version = 0x07)
{
    std::string bytes = DataTestHead(version, (uint32_t)entries.size(), kTwoFields);
    for (const auto& e : entries) {
        bytes += Entry(e.key, e.value);
    }
    return bytes;
}

class ConfTest : public ProgramDirTest {
protected:
    std::string Table()
    {
        char path[80] = {0};
        DogsVcfgFile_Path(path);
        return path;
    }
    std::string Take(const char* key)
    {
        // 30 characters and the closing zero. A call that reported success without writing a value
        // would show up as "junk".
        char value[31] = "junk";
        return DogsVcfgEntry_Take(key, value) ? std::string(value) : "<none>";
    }
    // The start-up step of the main window: the table file is created empty
    // when missing, then repaired and updated.
    static bool StartUp(const std::string& table)
    {
        // A file that is already there is never created anew, so its entries survive the start.
        if (!BaseFile_Exist(table.c_str()) && !BaseFile_Create(table.c_str())) {
            return false;
        }
        // The repair comes first because the update needs a table with a valid header; if the
        // repair fails, the update is not run.
        return DogsVcfgDataSure_Exist() && DogsVcfgData_Update();
    }
    static std::string Today()
    {
        char date[11] = {0};
        BaseGetCurr_Date(date);
        return date;
    }
    static std::string LastWrite(const std::string& path)
    {
        char date[11] = {0}, time[9] = {0};
        FileGetLastDate_Time(path.c_str(), date, time);
        return std::string(date) + " " + time;
    }
    // The date lies far in the past, so a write that fails to restore the time shows at once. A
    // failed assertion in this helper ends the helper only, not the calling test.
    static void SetLastWrite(const std::string& path) { ASSERT_TRUE(FileSetLastDate_Time(path.c_str(), "2019.04.05", "06:07:08")); }
};

const std::vector<Pair> kShipped = {{DOGS_VCFG_LOGIN_NAME, "林间听风"}, {DOGS_VCFG_LOGIN_FILE, "QivUse00.dat"}};

TEST_F(ConfTest, TableLivesInModuleUnderItsDecodedName)
{
    EXPECT_EQ(Table(), TestProgram_Path("Module", "Qivconf.dat"));
}

TEST_F(ConfTest, FirstStartBuildsTheTableFromTheShippedDefaults)
{
    // The shipped file differs from the table in its version byte and ends with an end mark;
    // neither may reach the table.
    std::string shipped = VcfgBytes(kShipped, 0x03) + "\x1A";
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "Vub.cfg"), shipped));
    std::string table = Table();
    ASSERT_FALSE(BaseFile_Exist(table.c_str()));

    // The empty file is made at start-up; its last-write time stays what it
    // was through the repair and the update.
    ASSERT_TRUE(BaseFile_Create(table.c_str()));
    SetLastWrite(table);
    ASSERT_TRUE(StartUp(table));
    EXPECT_EQ(LastWrite(table), "2019.04.05 06:07:08");

    // Header of version 0x07, the shipped records as they were stored, then
    // the install date and the run count; no end mark.
    std::string bytes = TestHostFile_Read(table);
    ASSERT_EQ(bytes.size(), 97u + 4 * 61);
    EXPECT_EQ(bytes.substr(0, 97), DataTestHead(0x07, 4, kTwoFields));
    EXPECT_EQ(bytes.substr(97, 122), shipped.substr(97, 122));
    // The third record begins at 97 + 2 * 61 = 219 with its blank mark; its key follows at 220 and
    // its value at 250. The fourth begins at 280, with key and value at 281 and 311.
    EXPECT_EQ(bytes[219], ' ');
    // Decoded keeps the padding, so the expected text must be padded to 30 too; substr drops the
    // mark in front of it.
    EXPECT_EQ(Decoded(bytes.substr(220, 30)), DataTestRecord(DOGS_VCFG_INSTALL_DATE, 31).substr(1));
    EXPECT_EQ(Decoded(bytes.substr(250, 30)), DataTestRecord(Today(), 31).substr(1));
    EXPECT_EQ(Decoded(bytes.substr(281, 30)), DataTestRecord(DOGS_VCFG_RUN_COUNT, 31).substr(1));
    EXPECT_EQ(Decoded(bytes.substr(311, 30)), DataTestRecord("1", 31).substr(1));

    EXPECT_EQ(Take(DOGS_VCFG_LOGIN_NAME), "林间听风");
    EXPECT_EQ(Take(DOGS_VCFG_LOGIN_FILE), "QivUse00.dat");
}

TEST_F(ConfTest, NextStartRaisesTheRunCountAndKeepsDateAndTime)
{
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "Vub.cfg"), VcfgBytes(kShipped, 0x03)));
    std::string table = Table();
    ASSERT_TRUE(StartUp(table));
    std::string first = TestHostFile_Read(table);
    SetLastWrite(table);

    ASSERT_TRUE(StartUp(table));
    std::string second = TestHostFile_Read(table);
    EXPECT_EQ(LastWrite(table), "2019.04.05 06:07:08");
    EXPECT_EQ(Take(DOGS_VCFG_RUN_COUNT), "2");
    EXPECT_EQ(Take(DOGS_VCFG_INSTALL_DATE), Today());
    // Only the run count's content changed: the header (its date included),
    // the login entries and the install date keep their bytes.
    ASSERT_EQ(second.size(), first.size());
    // 311 is where the value of the run count begins, so everything before it, the key of that
    // entry included, must be unchanged.
    EXPECT_EQ(second.substr(0, 311), first.substr(0, 311));
    EXPECT_NE(second.substr(311, 30), first.substr(311, 30));
}

TEST_F(ConfTest, InstallDateIsWrittenOnlyWhenMissing)
{
    std::string table = Table();
    ASSERT_TRUE(TestHostFile_Write(table, VcfgBytes({{DOGS_VCFG_INSTALL_DATE, "2001.02.03"}})));
    // The table is already valid, so the repair leaves it alone. The update adds the missing run
    // count but no login entries, since those come from the shipped defaults.
    ASSERT_TRUE(StartUp(table));
    EXPECT_EQ(Take(DOGS_VCFG_INSTALL_DATE), "2001.02.03");
    EXPECT_EQ(Take(DOGS_VCFG_RUN_COUNT), "1");
    EXPECT_EQ(Take(DOGS_VCFG_LOGIN_NAME), "<none>");
}

TEST_F(ConfTest, RunCountReadsItsStoredNumber)
{
    struct Case {
        const char* stored;
        const char* next;
    } cases[] = {{"41", "42"}, {"abc", "1"}, {"0", "1"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(TestHostFile_Write(Table(), VcfgBytes({{DOGS_VCFG_RUN_COUNT, c.stored}})));
        ASSERT_TRUE(DogsVcfgData_Update()) << c.stored;
        EXPECT_EQ(Take(DOGS_VCFG_RUN_COUNT), c.next) << c.stored;
    }
}

TEST_F(ConfTest, RepairFailsWithoutTheFile)
{
    // None of these calls makes the missing file; in the start-up step that is done beforehand by
    // BaseFile_Create.
    EXPECT_FALSE(DogsVcfgDataSure_Exist());
    EXPECT_FALSE(DogsVcfgData_Update());
    EXPECT_FALSE(DogsVcfgEntry_Save("k", "v"));
    EXPECT_EQ(Take("k"), "<none>");
}

TEST_F(ConfTest, HeaderTestAcceptsOnlyTheTablesOwnGeometry)
{
    std::vector<Pair> thirty(30, Pair{"k", "v"});
    std::vector<Pair> thirtyOne(31, Pair{"k", "v"});
    // The second field is one wider, so the record is 1 + 30 + 31 = 62 bytes long while the data
    // still starts at 97.
    std::string otherLength = DataTestHead(0x07, 1, {{"BT", 'C', 30}, {"NR", 'C', 31}}) + std::string(62, ' ');
    // The record length is right, 1 + 30 + 20 + 10 = 61, but the third field lengthens the header
    // by 32 bytes and moves the data start from 97 to 129.
    std::string otherStart = DataTestHead(0x07, 1, {{"BT", 'C', 30}, {"NR", 'C', 20}, {"ZZ", 'C', 10}}) + std::string(61, ' ');
    struct Case {
        const char* what;
        std::string bytes;
        int valid;
    } cases[] = {
        {"empty file", "", 0},
        {"no records", VcfgBytes({}), 1},
        {"thirty", VcfgBytes(thirty), 1},
        {"thirty-one", VcfgBytes(thirtyOne), 0},
        {"record length 62", otherLength, 0},
        {"data start 129", otherStart, 0},
        {"truncated", VcfgBytes(kShipped).substr(0, 97 + 61 + 60), 0},
    };
    std::string path = Table();
    for (const auto& c : cases) {
        ASSERT_TRUE(TestHostFile_Write(path, c.bytes));
        // 7 is neither answer. The return value tells whether the file could be examined, and
        // valid whether it fits: an empty or truncated file gives true with valid at 0.
        int valid = 7;
        EXPECT_TRUE(DogsVcfgHead_Test(path.c_str(), &valid)) << c.what;
        EXPECT_EQ(valid, c.valid) << c.what;
    }
    int valid = 7;
    EXPECT_FALSE(DogsVcfgHead_Test(TestProgram_Path("Module", "None.dat").c_str(), &valid));
    // A missing file makes the call fail, but valid is still set to 0, so a caller that looks only
    // at valid does not take it for a good table.
    EXPECT_EQ(valid, 0);
}

TEST_F(ConfTest, InvalidTableIsRebuiltFromTheDefaultsAndAValidOneLeftAlone)
{
    std::string shipped = VcfgBytes(kShipped, 0x03);
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "Vub.cfg"), shipped));
    std::vector<Pair> thirtyOne(31, Pair{"k", "v"});
    std::string table = Table();
    ASSERT_TRUE(TestHostFile_Write(table, VcfgBytes(thirtyOne)));
    SetLastWrite(table);
    ASSERT_TRUE(DogsVcfgDataSure_Exist());
    EXPECT_EQ(LastWrite(table), "2019.04.05 06:07:08");
    std::string bytes = TestHostFile_Read(table);
    // The header is rebuilt in place; the old records behind the two copied
    // ones stay as stale bytes.
    EXPECT_EQ(bytes.substr(0, 97), DataTestHead(0x07, 2, kTwoFields));
    EXPECT_EQ(bytes.substr(97, 122), shipped.substr(97, 122));
    // The file is not shortened: all 31 record places remain, but the header now counts 2.
    EXPECT_EQ(bytes.size(), 97u + 31 * 61);
    // The stale records still carry the key "k". It is not found because the search keeps to the
    // header's count.
    EXPECT_EQ(Take("k"), "<none>");

    // With a valid header the table must stay as it is byte for byte, even though the shipped file
    // is there to copy from.
    std::string valid = VcfgBytes({{"k", "v"}});
    ASSERT_TRUE(TestHostFile_Write(table, valid));
    ASSERT_TRUE(DogsVcfgDataSure_Exist());
    EXPECT_EQ(TestHostFile_Read(table), valid);
}

TEST_F(ConfTest, RebuildCopiesAtMostThirtyShippedEntries)
{
    std::vector<Pair> many;
    std::vector<std::string> keys;
    for (int i = 0; i < 35; i++) {
        keys.push_back("key" + std::to_string(i));
    }
    // The pairs are made after all keys are in place. Pointers taken while the vector still grew
    // could dangle, because moving a short string moves its characters with it.
    for (const auto& k : keys) {
        many.push_back({k.c_str(), "v"});
    }
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "Vub.cfg"), VcfgBytes(many, 0x03)));
    ASSERT_TRUE(BaseFile_Create(Table().c_str()));
    ASSERT_TRUE(DogsVcfgDataSure_Exist());
    int valid = 0;
    ASSERT_TRUE(DogsVcfgHead_Test(Table().c_str(), &valid));
    EXPECT_EQ(valid, 1);
    // Entries 0 to 29 make the thirty, so key29 is the last one copied and key30 the first one
    // left out.
    EXPECT_EQ(Take("key29"), "v");
    EXPECT_EQ(Take("key30"), "<none>");
    EXPECT_EQ(TestHostFile_Read(Table()).size(), 97u + 30 * 61);
}

TEST_F(ConfTest, RebuildIgnoresShippedDefaultsOfAnotherRecordLength)
{
    // The shipped records would be 62 bytes long and cannot be copied as they stand, so the
    // rebuild ends with a bare header of no records.
    std::string other = DataTestHead(0x03, 1, {{"BT", 'C', 30}, {"NR", 'C', 31}}) + std::string(62, ' ');
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "Vub.cfg"), other));
    ASSERT_TRUE(BaseFile_Create(Table().c_str()));
    ASSERT_TRUE(DogsVcfgDataSure_Exist());
    EXPECT_EQ(TestHostFile_Read(Table()), VcfgBytes({}));
}

TEST_F(ConfTest, RebuildTakesTheKnownEntriesOfAnOlderUserFile)
{
    // The older file: 20-character titles and contents.
    std::vector<DataTestField> oldFields = {{"BT", 'C', 20}, {"NR", 'C', 20}};
    // Records here are 1 + 20 + 20 = 41 bytes, so they cannot be copied whole: the values are
    // taken by key and stored in the wider fields. The unknown entry between the two known ones is
    // left out.
    std::string old = DataTestHead(0x03, 3, oldFields);
    old += " " + Coded(DOGS_VCFG_LOGIN_NAME, 20) + Coded("老用户", 20);
    old += " " + Coded("[别的设置]", 20) + Coded("x", 20);
    old += " " + Coded(DOGS_VCFG_RUN_COUNT, 20) + Coded("17", 20);
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("User", "Vub.cfg"), old));
    ASSERT_TRUE(BaseFile_Create(Table().c_str()));
    ASSERT_TRUE(DogsVcfgDataSure_Exist());
    EXPECT_EQ(Take(DOGS_VCFG_LOGIN_NAME), "老用户");
    EXPECT_EQ(Take(DOGS_VCFG_RUN_COUNT), "17");
    EXPECT_EQ(Take("[别的设置]"), "<none>");
    DWORD count = 0;
    ASSERT_TRUE(DataReadRec_Num(Table().c_str(), 0, &count));
    EXPECT_EQ(count, 2u);
}

TEST_F(ConfTest, RebuildWithoutAnyDefaultsGivesAnEmptyTable)
{
    ASSERT_TRUE(TestHostFile_Write(Table(), "garbage"));
    ASSERT_TRUE(DogsVcfgDataSure_Exist());
    // The seven bytes of garbage are replaced by a complete header; no shipped or user file exists
    // to fill it.
    EXPECT_EQ(TestHostFile_Read(Table()), VcfgBytes({}));
}

TEST_F(ConfTest, SaveReplacesAddsAndDeletes)
{
    std::string table = Table();
    std::string initial = VcfgBytes(kShipped);
    ASSERT_TRUE(TestHostFile_Write(table, initial));
    SetLastWrite(table);

    // Blanks around key and value are trimmed, so both saves meet the same entry and the table
    // grows by one record, to three. A blank inside the key counts, as "[甲 ]" shows.
    EXPECT_TRUE(DogsVcfgEntry_Save("  [甲]  ", "  one  "));
    EXPECT_TRUE(DogsVcfgEntry_Save("[甲]", "two words"));
    EXPECT_EQ(Take("[甲]"), "two words");
    EXPECT_EQ(Take(" [甲] "), "two words");
    EXPECT_EQ(Take("[甲 ]"), "<none>");
    EXPECT_EQ(Take("[甲]x"), "<none>");
    EXPECT_EQ(TestHostFile_Read(table).size(), 97u + 3 * 61);
    EXPECT_EQ(LastWrite(table), "2019.04.05 06:07:08");

    // Deleting packs at once: the end mark follows the last entry.
    EXPECT_TRUE(DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_NAME, ""));
    std::string bytes = TestHostFile_Read(table);
    ASSERT_EQ(bytes.size(), 97u + 2 * 61 + 1);
    // The login name stood first, so the record behind it moves from 158 to 97.
    EXPECT_EQ(bytes.substr(97, 61), initial.substr(158, 61));
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_EQ(Take(DOGS_VCFG_LOGIN_NAME), "<none>");
    EXPECT_EQ(Take(DOGS_VCFG_LOGIN_FILE), "QivUse00.dat");
    EXPECT_EQ(LastWrite(table), "2019.04.05 06:07:08");

    // A new entry goes where the end mark stood.
    EXPECT_TRUE(DogsVcfgEntry_Save("[乙]", "z"));
    EXPECT_EQ(TestHostFile_Read(table).size(), 97u + 3 * 61);

    // Deleting a key that is not there writes nothing.
    bytes = TestHostFile_Read(table);
    // A value of blanks is trimmed to an empty one and therefore means delete. A missing key is no
    // failure: the call returns true.
    EXPECT_TRUE(DogsVcfgEntry_Save("[丙]", "   "));
    EXPECT_EQ(TestHostFile_Read(table), bytes);
}

TEST_F(ConfTest, KeysAndValuesAreRefusedNotCut)
{
    ASSERT_TRUE(TestHostFile_Write(Table(), VcfgBytes({})));
    std::string thirty(30, 'v'), thirtyOne(31, 'v');
    // 30 characters fill the field completely and must come back whole. With 31 the save is
    // refused and the old value stays, so no shortened value is ever stored.
    EXPECT_TRUE(DogsVcfgEntry_Save("k", thirty.c_str()));
    EXPECT_EQ(Take("k"), thirty);
    EXPECT_FALSE(DogsVcfgEntry_Save("k", thirtyOne.c_str()));
    EXPECT_EQ(Take("k"), thirty);
    EXPECT_TRUE(DogsVcfgEntry_Save(thirty.c_str(), "x"));
    EXPECT_EQ(Take(thirty.c_str()), "x");
    EXPECT_FALSE(DogsVcfgEntry_Save(thirtyOne.c_str(), "x"));
    EXPECT_EQ(Take(thirtyOne.c_str()), "<none>");
    // A key of blanks is empty after trimming and is refused.
    EXPECT_FALSE(DogsVcfgEntry_Save("   ", "x"));
    EXPECT_EQ(Take(""), "<none>");
}

TEST_F(ConfTest, FullTableRefusesNewKeysButReplacesAndDeletes)
{
    std::vector<std::string> keys;
    for (int i = 0; i < 30; i++) {
        keys.push_back("k" + std::to_string(i));
    }
    std::vector<Pair> full;
    for (const auto& k : keys) {
        full.push_back({k.c_str(), "v"});
    }
    ASSERT_TRUE(TestHostFile_Write(Table(), VcfgBytes(full)));
    std::string before = TestHostFile_Read(Table());
    // All 30 places are taken, so a new key fails and the file stays as it was. Replacing needs no
    // new place.
    EXPECT_FALSE(DogsVcfgEntry_Save("new", "v"));
    EXPECT_EQ(TestHostFile_Read(Table()), before);
    EXPECT_TRUE(DogsVcfgEntry_Save("k29", "w"));
    EXPECT_EQ(Take("k29"), "w");
    EXPECT_TRUE(DogsVcfgEntry_Save("k0", ""));
    // The deletion of k0 has freed a place, so the key refused before now fits.
    EXPECT_TRUE(DogsVcfgEntry_Save("new", "v"));
    EXPECT_EQ(Take("new"), "v");
}

TEST_F(ConfTest, TakeFindsNothingInAnInvalidTable)
{
    // One record too many makes the header invalid, so the key is not found although every record
    // holds it.
    std::vector<Pair> thirtyOne(31, Pair{"k", "v"});
    ASSERT_TRUE(TestHostFile_Write(Table(), VcfgBytes(thirtyOne)));
    EXPECT_EQ(Take("k"), "<none>");
}

TEST_F(ConfTest, DeletionOfAnEntryIsCrashSafe)
{
    // The middle entry is deleted, so the one behind it has to move as well. The lambda ignores
    // the path it is given, because the save finds the table by itself.
    DataTestCrash_Check(Table(), VcfgBytes({{"a", "1"}, {"b", "2"}, {"c", "3"}}),
                        [](const char*) { return DogsVcfgEntry_Save("b", ""); });
}

TEST_F(ConfTest, RebuildIsCrashSafe)
{
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "Vub.cfg"), VcfgBytes(kShipped, 0x03)));
    std::vector<Pair> thirtyOne(31, Pair{"k", "v"});
    // The table starts with 31 records and so is invalid; the call therefore does a real rebuild,
    // with header and copied entries, instead of returning early.
    DataTestCrash_Check(Table(), VcfgBytes(thirtyOne), [](const char*) { return DogsVcfgDataSure_Exist(); });
}

TEST_F(ConfTest, LoginKeepLeavesOnlyTheTwoLoginEntries)
{
    std::string path = TestProgram_Path("Module", "Vub.cfg");
    // The login entries stand second and fourth, in the reverse of their order in kShipped, with
    // other entries before each.
    std::vector<Pair> entries = {{"[x]", "1"}, {DOGS_VCFG_LOGIN_FILE, "QivUse03.dat"}, {"[y]", "2"},
                                 {DOGS_VCFG_LOGIN_NAME, "某人"}};
    std::string old = VcfgBytes(entries, 0x03);
    ASSERT_TRUE(TestHostFile_Write(path, old));
    SetLastWrite(path);
    EXPECT_TRUE(DogsVcfgLogin_Keep(path.c_str()));
    EXPECT_EQ(LastWrite(path), "2019.04.05 06:07:08");
    std::string bytes = TestHostFile_Read(path);
    ASSERT_EQ(bytes.size(), old.size());
    // Bytes 4 to 6 are the low three bytes of the record count, lowest first, now 2.
    EXPECT_EQ(bytes.substr(4, 3), DataTestLe(2, 3));
    // The two kept records move to the front in the order they had in the file, still coded as
    // before. The file keeps its old size, so the count alone ends the table.
    EXPECT_EQ(bytes.substr(97, 61), old.substr(97 + 61, 61));
    EXPECT_EQ(bytes.substr(158, 61), old.substr(97 + 3 * 61, 61));
    EXPECT_FALSE(DogsVcfgLogin_Keep(TestProgram_Path("Module", "None.cfg").c_str()));
}

TEST_F(ConfTest, DeveloperDumpListsEveryEntry)
{
    ASSERT_TRUE(TestHostFile_Write(Table(), VcfgBytes({{"[a]", "1"}, {"[b]", "two"}})));
    ASSERT_TRUE(DogsVcfgDataTempTo_Text());
    // In the dump the key keeps its padding to 30 characters while the value is written without
    // any, so the values line up.
    std::string a = DataTestRecord("[a]", 31).substr(1), b = DataTestRecord("[b]", 31).substr(1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzVcfg.txt")),
              "●软件配置库(" + Table() + ")\r\n\r\n1. " + a + "1\r\n2. " + b + "two\r\n\r\n");
}

TEST_F(ConfTest, EditionValues)
{
    char text[64] = {0};
    EXPECT_TRUE(DogsSoftVers_Take(text));
    EXPECT_STREQ(text, "v3.01");
    EXPECT_TRUE(DogsSoftOwner_Take(text));
    EXPECT_GT(strlen(text), 0u);
}

}  // namespace
