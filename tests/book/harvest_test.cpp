// The corpus list and the raw sentence harvest on corpus libraries made in
// the program folder with their word records written directly (dictionary
// forms), against a target list of "大学较高".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_dev_test.h"
#include "core/link.h"
#include "core/trace.h"
#include "library/gnaw_new.h"
#include "tests/book/book_fixture.h"
#include "tests/book/harvest_fixture.h"
#include "tools/book/book_make.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_table.h"
#include "tools/book/book_yell.h"

namespace {

// Each test starts with the target list in place and an empty raw table at table_. The tests fill
// it through the harvest calls and read it back by path with Field and Count.
class HarvestTest : public BookTest {
protected:
    // The base set-up runs first because the list and the table are written into the folders it
    // prepares.
    void SetUp() override {
        BookTest::SetUp();
        ASSERT_TRUE(HarvestGoal_Make());
        table_ = BookMake_Path(BOOK_MAKE_RAW_FOLDER, "大学较高", ".dat");
        ASSERT_EQ(BookMakeSentCreate_File(table_.c_str()), 1);
    }
    // Opens and closes the table on each call, so no handle stays open between harvest calls. A
    // table that can't be opened gives "", which differs from an expected field, as fields keep
    // their blanks up to the full width.
    std::string Field(DWORD r, int at, int width) {
        BookTable table;
        if (!BookTable_Open(table_.c_str(), 0, &table)) return "";
        std::string text = BookField_Read(&table, r, (DWORD)at, width);
        BookTable_Close(&table);
        return text;
    }
    // The record count from the table's header, with 0 as the starting value.
    DWORD Count() {
        DWORD count = 0;
        DataReadRec_Num(table_.c_str(), 0, &count);
        return count;
    }
    std::string table_;
};

std::string CorpusList_Path() { return TestProgram_Path("Temp", BOOK_YELL_FILE); }

// Gives each row as "folder|name". A list that can't be opened gives the row "(no list)", so a
// missing list is not taken for an empty one.
std::vector<std::string> CorpusList_Rows() {
    std::vector<std::string> rows;
    BookTable table;
    if (!BookTable_Open(CorpusList_Path().c_str(), 0, &table)) return {"(no list)"};
    for (DWORD r = 1; r <= table.count; r++)
        rows.push_back(BookText_TrimTail(BookField_Read(&table, r, BOOK_YELL_LJ, 30)) + "|" +
                       BookText_TrimTail(BookField_Read(&table, r, BOOK_YELL_JK, 15)));
    BookTable_Close(&table);
    return rows;
}

TEST_F(HarvestTest, NoCorpusLibraryGivesAnEmptyList) {
    ASSERT_EQ(BookYellGnawPath_Take(CorpusList_Path().c_str()), 1);
    // The count starts at -1, so the 0 expected below has to come from the header.
    int count = -1, head = 0, length = 0;
    ASSERT_TRUE(BookHeader_Read(CorpusList_Path(), &count, &head, &length));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(length, BOOK_YELL_RECORD_LEN);
    // 97 bytes: the 32 of the header proper, two field descriptors of 32 and the end byte.
    EXPECT_EQ(head, 32 + 2 * 32 + 1);
}

TEST_F(HarvestTest, TheListKeepsTheOrderOfTheCollectionsAndEachNameOnce) {
    HarvestAlbum_Set("ABCDEF", "abcdef");
    // Series B's "abcdef01.vub" is series A's first library in another case.
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\", "ABCDEF01.vub", {}));
    // The same name in a second folder. The expected rows hold it just once, under "\Sentence\",
    // the collection that comes first; ABCDEF02.vub shows that this folder is searched as well.
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\VOA_CD\\", "ABCDEF01.vub", {}));
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\VOA_CD\\", "ABCDEF02.vub", {}));
    // Made before the CNN and VOA_yl libraries but expected last, so the order in the list can't
    // come from the order in which the files were made.
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\BNC71w\\", "YLBNC720.vub", {}));
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\CNN98w\\", "YLCNN002.vub", {}));
    // 255 is the last number looked for in this collection; its neighbour 256 below exists on disk
    // and is still left out.
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\VOA_yl\\", "YLVOA255.vub", {}));
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\VOA_yl\\", "YLVOA256.vub", {}));  // beyond the range
    ASSERT_EQ(BookYellGnawPath_Take(CorpusList_Path().c_str()), 1);
    EXPECT_EQ(CorpusList_Rows(), (std::vector<std::string>{
                                     "\\Sentence\\|ABCDEF01.vub", "\\Sentence\\Yell\\VOA_CD\\|ABCDEF02.vub",
                                     "\\Sentence\\Yell\\VOA_yl\\|YLVOA255.vub", "\\Sentence\\Yell\\CNN98w\\|YLCNN002.vub",
                                     "\\Sentence\\Yell\\BNC71w\\|YLBNC720.vub"}));
}

// Global because the trace hook is a plain function and can't carry a test object with it.
std::vector<std::string> gHarvestTraces;

void HarvestTrace_Seen(int y, const char* line) { gHarvestTraces.push_back(std::to_string(y) + ": " + line); }

TEST_F(HarvestTest, TheCountIsTracedAfterEveryTenthLibrary) {
    // With 21 libraries the count is due at 10 and at 20. The last one gives no trace but must
    // still be in the list, which the row count at the end checks.
    for (int n = 1; n <= 21; n++) {
        char name[16];
        snprintf(name, sizeof name, "YLBNC%03d.vub", n);
        ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\BNC71w\\", name, {}));
    }
    DogsDevFlags_TestSet(1 << 4);  // developer mode without the text viewer
    gHarvestTraces.clear();
    // The hook is set just around the call and taken out again, so traces of later tests don't run
    // into this list.
    TraceTextSeen_Set(HarvestTrace_Seen);
    ASSERT_EQ(BookYellGnawPath_Take(CorpusList_Path().c_str()), 1);
    TraceTextSeen_Set(nullptr);
    // Other traces may come through the same hook; the test looks only at those that carry the
    // count.
    std::vector<std::string> recnum;
    for (const std::string& line : gHarvestTraces)
        if (line.find("recnum") != std::string::npos) recnum.push_back(line);
    EXPECT_EQ(recnum, (std::vector<std::string>{"240: n=10  str=recnum  ", "240: n=20  str=recnum  "}));
    EXPECT_EQ(CorpusList_Rows().size(), 21u);
}

TEST_F(HarvestTest, WithoutAlbumPrefixesNoAlbumIsLookedFor) {
    // These are the names an empty prefix would give when joined with a number. The files exist,
    // so a search that did not stop at the missing prefix would list them.
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\", "01.vub", {}));
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\VOA_CD\\", "02.vub", {}));
    ASSERT_EQ(BookYellGnawPath_Take(CorpusList_Path().c_str()), 1);
    EXPECT_TRUE(CorpusList_Rows().empty());
}

// One sentence per case: the words' dictionary forms ("" no word record).
struct HarvestCase {
    // Names the case in the message when a check fails.
    const char* what;
    std::vector<std::string> forms;
    // Whether a record is expected at all. The three texts after it are looked at only when this
    // is true.
    bool taken;
    // The number of word slots filled: different target words inside the syllabus, right-aligned
    // in two places.
    const char* dgc;
    // The number of positions whose word is not in the target list.
    const char* cgc;
    // One mark for each of the first 15 positions: "-" for a word of the target list, "." for
    // another word, and a blank where there is no word record or no word.
    const char* sy;
};

TEST_F(HarvestTest, ASentenceIsTakenForTwoToFifteenTargetPositions) {
    // The two sentences differ by one word, "papaya", which takes the number of target positions
    // from 15 to 16 and so over the limit.
    std::vector<std::string> fifteen(kHarvestFruits, kHarvestFruits + 15), sixteen(kHarvestFruits, kHarvestFruits + 16);
    // Sixteen other words push "apple" and "pear" to positions 17 and 18. They still count and get
    // their slots, but the 15 marks end before them and show only ".".
    std::vector<std::string> late(16, "stone");
    late.push_back("apple");
    late.push_back("pear");
    // The limit of 2 to 15 counts positions and not different words. "apple stone apple" has two
    // positions but one slot. "zebra pear zebra" has three, although "zebra" lies outside the
    // syllabus and gets no slot.
    const HarvestCase kCases[] = {
        {"one target word", {"apple", "stone", "stone"}, false, "", "", ""},
        {"15 target positions", fifteen, true, "15", " 0", "---------------"},
        {"16 target positions", sixteen, false, "", "", ""},
        {"one word twice", {"apple", "stone", "apple"}, true, " 1", " 1", "-.-            "},
        {"beyond the 15th", late, true, " 2", "16", "..............."},
        {"out of the syllabus", {"zebra", "pear", "zebra"}, true, " 1", " 0", "---            "},
        {"a position without a word", {"apple", "", "pear"}, true, " 2", " 0", "- -            "},
    };
    std::vector<HarvestSent> sents;
    for (const HarvestCase& c : kCases) sents.push_back(HarvestSent_Of(c.forms));
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\CNN98w\\", "YLCNN001.vub", sents));
    ASSERT_EQ(BookMakeMassSent_Into(table_.c_str(), "\\Sentence\\Yell\\CNN98w\\", "YLCNN001.vub", "大学较高"), 1);
    // Counts the taken cases only, as the table does. The sentence number stored with a record is
    // still k, its place in the library: the case "one word twice" is record 2 but sentence 3.
    DWORD r = 0;
    for (size_t k = 0; k < std::size(kCases); k++) {
        const HarvestCase& c = kCases[k];
        if (!c.taken) continue;
        ++r;
        ASSERT_LE(r, Count()) << c.what;
        char jx[8];
        snprintf(jx, sizeof jx, "%4d", (int)k);
        // Reads 16 bytes from JK to cover the 12 of the file name and the 4 of the sentence number
        // right behind it.
        EXPECT_EQ(Field(r, BOOK_MAKE_JK, 16), std::string("YLCNN001.vub") + jx) << c.what;
        EXPECT_EQ(Field(r, BOOK_MAKE_DGC, 2), c.dgc) << c.what;
        EXPECT_EQ(Field(r, BOOK_MAKE_CGC, 2), c.cgc) << c.what;
        EXPECT_EQ(Field(r, BOOK_MAKE_SY, 15), c.sy) << c.what;
    }
    // Equal counts show that the two refused sentences left no record of their own.
    EXPECT_EQ(Count(), r);
    // The twice-used word has one slot; the out-of-syllabus one none.
    EXPECT_EQ(Field(2, BOOK_MAKE_C01, 70), BookText_Fit("apple", 35) + std::string(35, ' '));
    EXPECT_EQ(Field(4, BOOK_MAKE_C01, 35), BookText_Fit("pear", 35));
}

TEST_F(HarvestTest, ATakenSentenceIsWrittenInTheTableLayout) {
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\CNN98w\\", "YLCNN001.vub",
                                    {HarvestSent_Of({"apple", "stone", "pear", "apple"})}));
    ASSERT_EQ(BookMakeMassSent_Into(table_.c_str(), "\\Sentence\\Yell\\CNN98w\\", "YLCNN001.vub", "大学较高"), 1);
    std::string text = "apple stone pear apple.";
    // Compares the whole record, so a stray byte in a field not named here fails too. The text has
    // 23 characters and 4 words. "stone" is the one word outside the list and gives the "." in
    // "-.--", and the second "apple" adds a mark but no slot.
    std::string expected = BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_JK, "YLCNN001.vub"}, {BOOK_MAKE_JX, "   0"},
                                                                 {BOOK_MAKE_DGC, " 2"}, {BOOK_MAKE_CGC, " 1"},
                                                                 {BOOK_MAKE_JC, " 23"}, {BOOK_MAKE_JZ1, text},
                                                                 {BOOK_MAKE_CL, " 4"}, {BOOK_MAKE_SY, "-.--"},
                                                                 {BOOK_MAKE_C01, "apple"}, {BOOK_MAKE_C01 + 35, "pear"}});
    EXPECT_EQ(BookRecord_Read(table_, 1), expected);
}

TEST_F(HarvestTest, APickTableTakesItsSourceAndMarkFromTheNote) {
    std::string pick = BookMake_Path(BOOK_MAKE_PICK_FOLDER, "大学较高", ".Sur");
    ASSERT_EQ(BookMakeSentCreate_File(pick.c_str()), 1);
    HarvestSent sent = HarvestSent_Of({"apple", "pear"});
    // The note holds a mark of 1 byte, then 19 bytes in the layout of the record: 3 for YX, 12 for
    // the file name and 4 for the sentence number.
    sent.note = "D 17YLBNC003.vub  42";
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\", "TempG8SR.vub", {sent}));
    ASSERT_EQ(BookMakeMassSent_Into(pick.c_str(), "\\Sentence\\", "TempG8SR.vub", "大学较高"), 1);
    BookTable table;
    ASSERT_EQ(BookTable_Open(pick.c_str(), 0, &table), 1);
    // One read of 19 bytes covers YX, JK and JX. They name YLBNC003.vub, the source given in the
    // note, and not the library the sentence was read from.
    EXPECT_EQ(BookField_Read(&table, 1, BOOK_MAKE_YX, 19), " 17YLBNC003.vub  42");
    EXPECT_EQ(BookField_Read(&table, 1, BOOK_MAKE_JY, 1), "D");
    BookTable_Close(&table);
}

TEST_F(HarvestTest, AMissingFileLeavesTheTableAsItWas) {
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\CNN98w\\", "YLCNN001.vub", {HarvestSent_Of({"apple", "pear"})}));
    // The library holds a sentence that would be taken, so an unchanged table can't be put down to
    // a lack of input.
    std::string before = TestHostFile_Read(table_);
    // Three ways to fail with 0: no such library, no target list for the book, and no table to
    // write to.
    EXPECT_EQ(BookMakeMassSent_Into(table_.c_str(), "\\Sentence\\Yell\\CNN98w\\", "YLCNN009.vub", "大学较高"), 0);
    EXPECT_EQ(BookMakeMassSent_Into(table_.c_str(), "\\Sentence\\Yell\\CNN98w\\", "YLCNN001.vub", "大学六级"), 0);
    std::string none = BookMake_Path(BOOK_MAKE_RAW_FOLDER, "大学一般", ".dat");
    EXPECT_EQ(BookMakeMassSent_Into(none.c_str(), "\\Sentence\\Yell\\CNN98w\\", "YLCNN001.vub", "大学较高"), 0);
    EXPECT_EQ(TestHostFile_Read(table_), before);
}

TEST_F(HarvestTest, TheHarvestWalksEveryLibraryAndDeletesTheList) {
    // Three of the four sentences qualify. A single "apple" is one position too few, while "lime
    // lime" makes two positions with one word. The VOA library is harvested first, so its sentence
    // is record 1 and the two from BNC follow.
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\VOA_yl\\", "YLVOA001.vub",
                                    {HarvestSent_Of({"apple", "pear"}), HarvestSent_Of({"apple"})}));
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\BNC71w\\", "YLBNC001.vub",
                                    {HarvestSent_Of({"plum", "fig", "stone"}), HarvestSent_Of({"lime", "lime"})}));
    ASSERT_EQ(BookMakeGnawMass_Fuel("大学较高"), 1);
    EXPECT_EQ(Count(), 3u);
    EXPECT_EQ(Field(1, BOOK_MAKE_JK, 16), "YLVOA001.vub   0");
    EXPECT_EQ(Field(3, BOOK_MAKE_JK, 16), "YLBNC001.vub   1");
    // The list of libraries is a working file of the run and must be gone once it has ended.
    EXPECT_FALSE(BaseFile_Exist(CorpusList_Path().c_str()));
    std::string report = TestHostFile_Read(TestProgram_Path("Temp", BOOK_MASS_REPORT));
    // Compares the report up to and including its first full-width comma, which takes two bytes.
    // What follows it is not checked.
    EXPECT_EQ(report.substr(0, report.find("，") + 2), "　□[大学较高]汇总原料句库入库完成！2句库共 3 句入库，");
}

}  // namespace
