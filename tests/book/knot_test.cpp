// Over-hard words against the chain of target lists of "大学较高", their
// manuscript line and the counts of a raw table with their report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "core/link.h"
#include "tests/book/book_fixture.h"
#include "tests/core/stamp_settle.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_knot.h"
#include "tools/book/book_make.h"
#include "tools/book/book_table.h"

namespace {

// Gives each list one word of its own, so the answer for a word shows which list was asked. Tables
// are made from plain sentences, and a list can be taken away to break the chain.
class KnotTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        const char* const kLists[][2] = {{"普高课标", "apple"}, {"大学一般", "pear"}, {"大学较高", "plum"},
                                         {"人名地名", "Smith"}, {"大学更高", "zygote"}};
        for (const auto& list : kLists) {
            std::vector<std::vector<std::string>> rows = {{"", list[1], "义", list[1]}};
            // The first list also gets the small words used in the test sentences. Without them
            // these would be counted as over-hard as well and upset the expected numbers.
            if (std::string(list[0]) == "普高课标")
                for (const char* word : {"a", "an", "and", "met"}) rows.push_back({"", word, "义", word});
            ASSERT_TRUE(BookGoalList_Make(list[0], rows));
        }
    }
    // Sentences are numbered from 0 in JX. The checks are EXPECT and not ASSERT because gtest
    // allows ASSERT only in functions that return nothing, and this one hands back the path.
    std::string Table_Make(const std::string& path, const std::vector<std::string>& sentences) {
        EXPECT_EQ(BookMakeSentCreate_File(path.c_str()), 1);
        int n = 0;
        for (const std::string& s : sentences) {
            char jx[16];
            snprintf(jx, sizeof jx, "%4d", n++);
            EXPECT_TRUE(BookRecord_Append(path, BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_JK, "YLCNN001.vub"},
                                                                                     {BOOK_MAKE_JX, jx},
                                                                                     {BOOK_MAKE_JZ1, s}})));
        }
        return path;
    }
    void List_Remove(const char* list) {
        char path[BOOK_PATH_SIZE];
        BookGoalPath_Take(list, path);
        FileExist_Delete(path);
    }
};

TEST_F(KnotTest, AWordIsOverHardBeyondTheWholeChain) {
    // The normal form is expected whatever the verdict: "Mr" comes back as "Mr." and is still
    // over-hard. "NASA", "1990" and "Does" pass without being in a list made here, while "does" in
    // small letters does not. "apples" passes by way of its stem.
    struct Case {
        const char* book;
        const char* word;
        int knot;
        const char* normal;
    } kCases[] = {
        {"大学较高", "Mr", 1, "Mr."},   {"大学较高", "Nov", 1, "Nov."}, {"大学较高", "a.m", 1, "a.m."},
        {"大学较高", "NASA", 0, "NASA"}, {"大学较高", "1990", 0, "1990"}, {"大学较高", "Does", 0, "Does"},
        {"大学较高", "does", 1, "does"}, {"大学较高", "Smith", 0, "Smith"}, {"大学较高", "apples", 0, "apples"},
        {"大学较高", "plum", 0, "plum"}, {"大学较高", "quark", 1, "quark"}, {"大学一般", "pear", 0, "pear"},
        {"大学四级", "apple", 1, "apple"},  // a book without a chain tries no list
    };
    for (const Case& c : kCases) {
        // The word is both input and output, so each case works on a copy of its own.
        std::string word = c.word;
        int knot = -1;
        EXPECT_EQ(BookCiteWordIs_Knot(c.book, &word, &knot), 1) << c.word;
        EXPECT_EQ(knot, c.knot) << c.word;
        EXPECT_EQ(word, c.normal);
    }
}

TEST_F(KnotTest, AMissingListOfTheChainFailsTheTest) {
    List_Remove("人名地名");
    std::string word = "Smith";
    int knot = -1;
    // A failed test also leaves knot at 0, the value of a word that is not over-hard. Only the
    // return value tells the two apart, so it has to be looked at first.
    EXPECT_EQ(BookCiteWordIs_Knot("大学较高", &word, &knot), 0);
    EXPECT_EQ(knot, 0);
    word = "apple";  // found before the missing list
    EXPECT_EQ(BookCiteWordIs_Knot("大学较高", &word, &knot), 1);
    EXPECT_EQ(knot, 0);
}

// A run reads the lists once; each operation sees them as they stand when it starts.
TEST_F(KnotTest, TheListsAreAskedAsTheyStandAtEachOperation) {
    std::string cook;
    BookMakeCookPath_Take("大学较高", &cook);
    // At first both words are over-hard. "zygote" stands in the list "大学更高", which doesn't clear a
    // word but adds the note in brackets behind it.
    Table_Make(cook, {"A quark and a zygote."});
    std::string out = TestProgram_Path("Temp", "knot.txt");
    ASSERT_EQ(BaseFile_Create(out.c_str()), 1);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_EQ(BaseFileOpen_READ_WRITE(out.c_str(), &file), 1);
    int count = -1;
    EXPECT_EQ(BookMakeCookKnot_Open(file, cook.c_str(), 0, "大学较高", &count), 1);
    EXPECT_EQ(count, 2);
    // Changes both lists between two runs on the same table. "quark" is now known and drops out,
    // and "zygote" loses its note because the second list no longer holds it.
    ASSERT_TRUE(BookGoalList_Make("大学一般", {{"", "pear", "义", "pear"}, {"", "quark", "义", "quark"}}));
    ASSERT_TRUE(BookGoalList_Make("大学更高", {{"", "quirk", "义", "quirk"}}));
    EXPECT_EQ(BookMakeCookKnot_Open(file, cook.c_str(), 0, "大学较高", &count), 1);
    EXPECT_EQ(count, 1);
    BaseFile_Close(file);
    // Both runs wrote through the same handle, one line after the other, so the file shows the
    // state of the lists at each run.
    EXPECT_EQ(TestHostFile_Read(out), "\r\n　·超纲词：quark, zygote(六级后)\r\n\r\n　·超纲词：zygote\r\n");
    std::string word = "quark";
    int knot = -1;
    EXPECT_EQ(BookCiteWordIs_Knot("大学较高", &word, &knot), 1);
    EXPECT_EQ(knot, 0);
    // Unchanged since a read made once its last change was past, but held
    // open by another: answered from what was read.
    char path[BOOK_PATH_SIZE];
    BookGoalPath_Take("大学一般", path);
    TestFileStamp_Settle(path);
    // Asked once after the file's time stamp has settled. This is the read that the next call,
    // with the file held open, is answered from.
    EXPECT_EQ(BookCiteWordIs_Knot("大学较高", &word, &knot), 1);
    HANDLE held = INVALID_HANDLE_VALUE;
    ASSERT_EQ(BaseFileOpen_READ(path, &held), 1);
    EXPECT_EQ(BookCiteWordIs_Knot("大学较高", &word, &knot), 1);
    EXPECT_EQ(knot, 0);
    BaseFile_Close(held);
    // Removing a list must show at once: the call fails and does not go on answering from what was
    // read before.
    List_Remove("大学一般");
    EXPECT_EQ(BookCiteWordIs_Knot("大学较高", &word, &knot), 0);  // a list of the chain gone
}

TEST_F(KnotTest, TheManuscriptLineListsTheWordsInTheirNormalForm) {
    std::string cook;
    BookMakeCookPath_Take("大学较高", &cook);
    Table_Make(cook, {"Mr Smith met a zygote and a quark.", "An apple and a plum."});
    std::string out = TestProgram_Path("Temp", "knot.txt");
    ASSERT_EQ(BaseFile_Create(out.c_str()), 1);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_EQ(BaseFileOpen_READ_WRITE(out.c_str(), &file), 1);
    // The file is not empty when the line is written. The "x" must still stand in front of it at
    // the end, so the line is added at the current place and brings its own line break before it.
    ASSERT_EQ(BaseFileCurr_Write(file, "x", 1), 1);
    int count = -1;
    // Sentences are asked for from 0, so 0 and 1 exist here and 2 is past the end.
    EXPECT_EQ(BookMakeCookKnot_Open(file, cook.c_str(), 0, "大学较高", &count), 1);
    EXPECT_EQ(count, 3);
    // Returns 0 when there is nothing to list, the same answer as for a sentence that doesn't
    // exist. Neither call adds to the file, as the comparison at the end shows.
    EXPECT_EQ(BookMakeCookKnot_Open(file, cook.c_str(), 1, "大学较高", &count), 0);  // none over-hard
    EXPECT_EQ(BookMakeCookKnot_Open(file, cook.c_str(), 2, "大学较高", &count), 0);  // beyond the table
    EXPECT_EQ(count, 0);
    BaseFile_Close(file);
    EXPECT_EQ(TestHostFile_Read(out), "x\r\n　·超纲词：Mr., zygote(六级后), quark\r\n");
}

TEST_F(KnotTest, TheRawTableTakesEachSentencesCount) {
    // Four sentences for four outcomes: none over-hard, twelve of them, no text at all, and two
    // ("Mr." and "quark", with "Smith" known as a name).
    std::string raw = Table_Make(BookMake_Path(BOOK_MAKE_RAW_FOLDER, "大学较高", ".dat"),
                                 {"An apple and a plum.",
                                  "qa qb qc qd qe qf qg qh qi qj qk ql apple.", "", "Mr Smith met a quark."});
    ASSERT_EQ(BookMakeFuelKnot_Fill("大学较高"), 1);
    BookTable table;
    ASSERT_EQ(BookTable_Open(raw.c_str(), 0, &table), 1);
    std::string cn;
    // Strings the one-character counts together, one for each record in order. The third stays a
    // blank, which differs from a count of 0.
    for (DWORD r = 1; r <= table.count; r++) cn += BookField_Read(&table, r, BOOK_MAKE_CN, 1);
    BookTable_Close(&table);
    EXPECT_EQ(cn, "09 2");  // 12 over-hard words store 9; an empty text is passed over
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", BOOK_KNOT_REPORT)), BookGolden_Read("zzzFKnot.txt"));
    // A book without a raw table and an empty book name are both refused with 0.
    EXPECT_EQ(BookMakeFuelKnot_Fill("大学一般"), 0);  // no raw table
    EXPECT_EQ(BookMakeFuelKnot_Fill(""), 0);
}

}  // namespace
