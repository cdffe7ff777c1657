// The corpus word splitting and the lost words, on corpus libraries ticked
// in the word summary screen's library table (made by its own writer).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "dictionary/gnaw_auto.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "platform/win_file.h"
#include "screens/summary/mass_gnaw.h"
#include "tests/book/book_fixture.h"
#include "tests/library/book_fixture.h"
#include "tools/book/book_table.h"
#include "tools/book/book_tear.h"

namespace {

class TearTest : public BookTest {
protected:
    // A library of the sentences given, its words split (no dictionary:
    // every word is left without a dictionary form).
    std::string Library_Make(const char* name, int lesson, const std::vector<const char*>& sentences) {
        std::string path = LibTestLibrary_Make(name, 900, lesson);
        for (const char* text : sentences) EXPECT_TRUE(BookTestSent_Add(path, {text, "句子。", {{0, 0}, {0, 0}, {0, 0}}, nullptr, nullptr}));
        EXPECT_EQ(GnawAutoTearWild_Word(nullptr, path.c_str()), 1);
        return path;
    }
    // The library table of every library in "\Sentence\", the rows given
    // ticked.
    void Choice_Make(const std::vector<int>& ticked) {
        ASSERT_TRUE(BookTestList_Make());
        ASSERT_EQ(GnawFood_Sure(1), 1);
        ASSERT_EQ(MassGnawFood_Copy(), 1);
        gListOneCount = (int)BookTestList_Names().size();
        for (int row : ticked) ASSERT_EQ(MassGnawOneSet_Pick(row, 'Y'), 1);
    }
    std::string Report(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
    DWORD Words(const std::string& path) {
        DWORD count = 0;
        GnawReadRec_Num(path.c_str(), "Word", &count);
        return count;
    }
};

// The name check and the count lookup are independent: "YLBN001.vub" is no corpus name but has a
// count. Where none is found the count is still set, to 1000, and as "YLCNN253.vub" has 1000 as a
// real entry, only the result tells the two apart.
TEST(TearName, CorpusNamesAndExpectedCounts) {
    struct Case {
        const char* name;
        int corpus;
        int found;
        long count;
    } kCases[] = {
        {"YLBNC001.vub", 1, 1, 772}, {"ylbnc001.vub", 1, 1, 772},  {"YLBN001.vub", 0, 1, 772},
        {"Easy015.vub", 1, 1, 304},  {"YLVOA065.vub", 1, 0, 1000}, {"YLCNN135.vub", 1, 0, 1000},
        {"YLCNN.vub", 1, 0, 1000},   {"YLCNN234.vub", 1, 1, 52},   {"YLCNN253.vub", 1, 1, 1000},
        {"YLCNN254.vub", 1, 0, 1000}, {"Lesson08.vub", 0, 1, 1000},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(BookYellName_Test(c.name), c.corpus) << c.name;
        long count = 0;
        EXPECT_EQ(BookYellSentNum_Take(c.name, &count), c.found) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
    }
    // Hours appear only above 60 minutes, so exactly one hour stays 60'00". Seconds have two
    // digits, minutes behind an hour are not padded, and the 999 ms left over are dropped.
    EXPECT_EQ(BookYellTime_Text((75 * 60 + 3) * 1000), "1:15'03\"");
    EXPECT_EQ(BookYellTime_Text(60 * 60000), "60'00\"");
    EXPECT_EQ(BookYellTime_Text(61 * 60000 + 999), "1:1'00\"");
}

TEST_F(TearTest, TheSplittingRunChecksEachLibrarysCount) {
    std::vector<const char*> two = {"One two.", "Three four five."}, many(52, "A short line.");
    std::string a = Library_Make("YLBNC001.vub", 1, two), b = Library_Make("YLBNC234.vub", 2, many),
                c = Library_Make("YLCNN065.vub", 3, {"Six.", "Seven.", "Eight nine."});
    Library_Make("YLBNC002.vub", 4, two);  // not ticked
    Library_Make("Lesson05.vub", 5, two);  // not a corpus library
    // Row 3 is the unticked YLBNC002. Row 4 is ticked, but its name is no corpus name, so the run
    // has to leave it out by itself.
    Choice_Make({0, 1, 2, 4});
    EXPECT_EQ(BookYellAutoTear_Word(), 1);
    // 5 + 156 + 4 words, with 52 times "A short line." giving the 156. Library_Make has split
    // these sentences before, so the sum also shows that a second splitting replaces the words and
    // does not add them again.
    EXPECT_EQ(Words(a) + Words(b) + Words(c), 165u);
    EXPECT_EQ(Report(BOOK_TEAR_REPORT), BookGolden_Read("zzzATear.tmp"));
}

TEST_F(TearTest, LostWordsAreCountedInOneRecordWhateverTheirCase) {
    // Each of the two ticked libraries has "zebra" six times in mixed case, which makes the 12
    // expected below under the spelling met first. "apple" and "moon" occur once each.
    std::string a = Library_Make("YLBNC001.vub", 1, {"Zebra zebra ZEBRA apple.", "zebra Zebra zebra cat."});
    Library_Make("ylcnn002.vub", 2, {"Zebra zebra zebra zebra.", "ZEBRA zebra moon."});
    Library_Make("YLBNC003.vub", 3, {"Never ticked."});
    // "cat" has its dictionary form.
    ASSERT_TRUE(BookTestWord_Add(a, 1, 3, "cat", "n.猫"));
    Choice_Make({0, 1});
    EXPECT_EQ(BookYellTearLose_Come(), 1);
    char table[MAX_PATH];
    LinkCurr_Dir(table, "Temp", BOOK_TEAR_LOSE_TABLE);
    std::string expected = BookGolden_Read("TearLose.txt");
    // The report names the table by its full path, which depends on where the test runs, so the
    // golden text has a mark of seven characters in its place.
    expected.replace(expected.find("<table>"), 7, table);
    EXPECT_EQ(Report(BOOK_TEAR_LOSE_REPORT), expected);
    // The bytes are compared before the sort below, which rewrites this same file.
    EXPECT_EQ(TestHostFile_Read(table), BookGoldenHex_Read("TearLose.hex"));
    EXPECT_EQ(BookYellTearTemp_Sort(table), 1);
    const char* kSorted[] = {"  12Zebra", "   1apple", "   1moon"};
    // A record is the blank deletion mark, a count of 4 columns aligned right and a word of 30.
    for (int r = 1; r <= 3; r++) EXPECT_EQ(BookRecord_Read(table, r), " " + BookText_Fit(kSorted[r - 1], 34)) << r;
    EXPECT_EQ(BookYellTearTemp_Sort("\\none\\TearLose.dbf"), 0);
}

TEST_F(TearTest, WithoutTheLibraryTableNothingRunsAndAnEmptyChoiceHasNoShare) {
    EXPECT_EQ(BookYellAutoTear_Word(), 0);
    EXPECT_EQ(BookYellTearLose_Come(), 0);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", BOOK_TEAR_REPORT)));
    // The library is ticked and has words, but its name is no corpus name, so the total is 0. The
    // report must then leave out the share of unknown words, which would need a division by that
    // total.
    Library_Make("Lesson01.vub", 1, {"Nothing here."});
    Choice_Make({0});
    EXPECT_EQ(BookYellTearLose_Come(), 1);
    std::string report = Report(BOOK_TEAR_LOSE_REPORT);
    EXPECT_NE(report.find("　　总词数=0\r\n　　未知词=0 (含重复)\r\n　　净未词=0\r\n\r\n"), std::string::npos) << report;
}

TEST_F(TearTest, ACountStopsAtFourDigitsAndAMissingLibraryAddsNothing) {
    Library_Make("YLBNC001.vub", 1, {"Zebra apple."});
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Temp", BOOK_TEAR_LOSE_TABLE);
    static const char* const kFields[] = {"CP       C   4", "DC       C  30"};
    ASSERT_EQ(BookTable_Create(path, kFields, 2), 1);
    // The record starts at the largest count that four digits can hold. One more "Zebra" must
    // leave it there, since 10000 would not fit the field.
    ASSERT_TRUE(BookRecord_Append(path, " 9999" + BookText_Fit("zebra", 30)));
    BookTable table;
    ASSERT_EQ(BookTable_Open(path, 1, &table), 1);
    EXPECT_EQ(BookYellTearTemp_Save("YLBNC001.vub", table.file), 1);
    EXPECT_EQ(BookYellTearTemp_Save("YLBNC002.vub", table.file), 0);
    // The table is closed before the records are read back through the path.
    BookTable_Close(&table);
    // "apple" was added later but stands first: new words are inserted in alphabetical order.
    EXPECT_EQ(BookRecord_Read(path, 1), " " + BookText_Fit("   1apple", 34));
    EXPECT_EQ(BookRecord_Read(path, 2), " " + BookText_Fit("9999zebra", 34));
}

}  // namespace
