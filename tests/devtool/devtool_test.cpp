// qiv_devtool as a developer starts it: options, arguments and exit codes,
// and every tool of the next level, the sentence table and the treasury
// fills on a program folder whose F: is mapped, and on one without
// developer settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dogs_path.h"
#include "platform/win_text.h"
#include "tests/book/book_fixture.h"
#include "tests/devtool/devtool_fixture.h"
#include "tools/book/book_fill.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_make.h"
#include "tools/book/book_meet.h"
#include "tools/book/book_ruby.h"

namespace {

// Fixture for runs of the real runner process. A test lays its files in the program folder with
// the in-process book helpers, starts the runner on that same folder, and then judges it by exit
// code, printed text and the bytes left on disk. Nothing in memory passes between the two, so
// whatever a tool should see must be in a file before Run is called.
class DevtoolTest : public BookTest {
protected:
    std::string Folder() { return dir_.host; }
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(Folder(), args); }
    // A sentence table at path with records of (file, number, mark, slot words).
    void Sentences_Make(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
        // A failing ASSERT in this helper returns from the helper alone. The calling test goes on,
        // with a table that is missing or half filled, so the first failure printed is the one to
        // look at.
        ASSERT_EQ(BookMakeSentCreate_File(path.c_str()), 1);
        for (const auto& row : rows) {
            char jx[16], dgc[16];
            // Numbers go in right-aligned, four characters wide for the sentence number ("12"
            // becomes two blanks and 12) and two wide for the slot count. A row needs its first
            // three entries, since the count is the row's size less three; a row of just three
            // gives " 0".
            snprintf(jx, sizeof jx, "%4d", std::stoi(row[1]));
            snprintf(dgc, sizeof dgc, "%2d", (int)row.size() - 3);
            std::vector<std::pair<int, std::string>> fields = {
                {BOOK_MAKE_JK, row[0]}, {BOOK_MAKE_JX, jx}, {BOOK_MAKE_JY, row[2]}, {BOOK_MAKE_DGC, dgc}};
            // Slot words lie side by side at a fixed step: the third word, at k = 5, goes to
            // BOOK_MAKE_C01 plus two slot lengths.
            for (size_t k = 3; k < row.size(); k++) fields.push_back({BOOK_MAKE_C01 + (int)(k - 3) * BOOK_MAKE_SLOT_LEN, row[k]});
            // One S for each slot word, so three words give "SSS" and a row without words gives an
            // empty text.
            fields.push_back({BOOK_MAKE_SY, std::string(row.size() - 3, 'S')});
            ASSERT_TRUE(BookRecord_Append(path, BookFields_Put(BOOK_MAKE_RECORD_LEN, fields)));
        }
    }
    std::string Ruby() { return "F:\\宝典\\DBF\\公共二级.dbf"; }
    // Reads one field back in the test's own process, after a runner has changed the file. Records
    // count from 1 here: 1 is the first one appended. A table that does not open gives "", which
    // fails a comparison with any expected text that is not empty. The table is closed again
    // before the next runner starts.
    std::string RubyField(DWORD r, int at, int width) {
        BookTable table;
        if (!BookTable_Open(Ruby().c_str(), 0, &table)) return "";
        std::string text = BookField_Read(&table, r, (DWORD)at, width);
        BookTable_Close(&table);
        return text;
    }
    // Takes the drive mapping away from every runner started afterwards. Files that need F: must
    // therefore be made before this call.
    void NoSettings() {
        std::filesystem::remove(TestHost_Path(TestProgram_Path("", "QivDev.ini")));
    }
};

TEST_F(DevtoolTest, WrongCallsExitWithTwo) {
    // The slash and the 40 letters are 41 characters by themselves, so any program folder path of
    // two or more characters brings the total over 42. The folder is really created, so that its
    // length and not its absence is what gets refused.
    std::string deep = Folder() + "/" + std::string(40, 'a');  // a program folder over 42 characters
    std::filesystem::create_directories(deep);
    struct Case {
        std::vector<std::string> args;  // after the folder; "-" first: no folder
        int code;
    } kCases[] = {
        {{"NoSuchOperation"}, 2},
        {{"BookRubyWordNext_Test", "公共四级"}, 2},                 // too few
        {{"BookMakeCiteMark_Take", "VOAyl017.vub", "5x"}, 2},       // not a number
        {{"-", deep, "TaleTemp_SS"}, 2},
        {{"-", "--answer=maybe", Folder(), "TaleTemp_SS"}, 2},
        {{"-", "/no/such/folder", "TaleTemp_SS"}, 2},
        {{"TaleTemp_SS"}, 0},
        {{"BookRubyWordNext_Test", "公共四级 ", "    3"}, 1},  // the operation's 0
    };
    // The rows keep two kinds of failure apart: 2 means the runner turned the call down, 1 means
    // the operation ran and gave 0. The last two rows are the counterpart to the refusals, with
    // one call that succeeds and one that runs and answers 0.
    for (const Case& c : kCases) EXPECT_EQ(Run(c.args).code, c.code) << c.args.back();
}

TEST_F(DevtoolTest, RulesAndPathsPrintTheirOutValues) {
    // The result line and the out values say different things. The second row has selected = 0
    // with result = 1: the operation did its work and its answer was no. Out values are printed on
    // a result of 0 too, as the empty mark of abc.txt shows.
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } kCases[] = {
        {{"BookRubyWordNext_Test", "公共四级", "    3"}, "selected = 1\nresult = 1\n"},
        {{"BookRubyWordNext_Test", "大学较高", "  x  "}, "selected = 0\nresult = 1\n"},
        {{"BookNextGoalPath_Take", "公共四级"}, "path = F:\\书稿\\Book\\Next\\公共四级.ngo\nresult = 1\n"},
        {{"BookNextMakePath_Take", "公共四级"}, "path = F:\\书稿\\Book\\Next\\公共四级.njk\nresult = 1\n"},
        {{"BookMakeCookPath_Take", "大学四级"}, "path = F:\\书稿\\Cook\\大学四级.dbf\nresult = 1\n"},
        {{"BookMakeCiteMark_Take", "VOAyl017.vub", "5"}, "mark = (YLVOA017-5)\nresult = 1\n"},
        {{"BookMakeCiteMark_Take", "abc.txt", "5"}, "mark = \nresult = 0\n"},
        {{"BookMakeCiteMark_Read", "x (YLCNN505-91) y"}, "file = YLCNN505.vub\nnumber = 91\nresult = 1\n"},
        {{"BookRubySentRef_Take", ">>No.3 (YLBNC001.vub12)"}, "reference = YLBNC001.vub  12\nresult = 1\n"},
    };
    for (const Case& c : kCases) {
        DevtoolRun run = Run(c.args);
        EXPECT_EQ(run.out, c.out) << c.args[0];
        // The expected exit code is derived from the expected text, so a row need not state it:
        // "result = 1" calls for 0, and anything else, such as the "result = 0" of abc.txt, calls
        // for 1.
        EXPECT_EQ(run.code, c.out.find("result = 1") != std::string::npos ? 0 : 1) << c.args[0];
    }
}

TEST_F(DevtoolTest, TheSentenceTableToolsWorkOnTheMappedBookFolder) {
    EXPECT_EQ(Run({"BookMakeSentCreate_File", "F:\\书稿\\Cook\\大学四级.dbf"}).code, 0);
    // The runner was given the F: name and the test reads the host file, so equal bytes prove the
    // mapping as well as the empty table's layout.
    EXPECT_EQ(TestHostFile_Read(BookFolder_Host("Cook\\大学四级.dbf")), BookGoldenHex_Read("make_sent_empty.hex"));
    std::string pot = "F:\\书稿\\Sent\\Drop\\大学四级.dop";
    // Three slot words and the mark Y are the starting state. The init has to change the mark to N
    // and put the count 3 into BOOK_MAKE_CHC, a field this helper does not fill by name.
    Sentences_Make(pot, {{"YLBNC001.vub", "1", "Y", "apple", "pear", "box"}});
    EXPECT_EQ(Run({"BookMakeDrop_Init", pot}).code, 0);
    BookTable table;
    ASSERT_EQ(BookTable_Open(pot.c_str(), 0, &table), 1);
    // The three fields are joined into one text, so their widths are checked too: " 3" is two
    // characters, "N" one, and "SSS " four with its trailing blank.
    EXPECT_EQ(BookField_Read(&table, 1, BOOK_MAKE_CHC, 2) + BookField_Read(&table, 1, BOOK_MAKE_JY, 1) +
                  BookField_Read(&table, 1, BOOK_MAKE_SY, 4),
              " 3NSSS ");
    BookTable_Close(&table);
    // Sentence 12 stands here twice, with mark D and, under a lower-case file name, with mark K.
    // The first query below spells the name in a third way and still expects state 1, so letter
    // case must not matter and the D row must decide.
    Sentences_Make("F:\\书稿\\Book\\Pick\\大学四级.Sur",
                   {{"YLBNC002.vub", "3", "K"}, {"YLBNC001.vub", "12", "D"}, {"ylbnc001.vub", "12", "K"}});
    // Of these two sentences just the second has a D row in the pick table. That is why the search
    // from 0 gives index 1, the search from 1 finds nothing more, and the count is 1.
    Sentences_Make("F:\\书稿\\Cook\\大学四级.dbf", {{"YLBNC009.vub", "1", "Y"}, {"YLBNC001.vub", "12", "Y"}});
    // The first four rows go through the states: 1 for a sentence marked D, 2 for one marked K, 3
    // for a number the table does not hold, and 0, with result 0, for a list that has no pick
    // table.
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } kCases[] = {
        {{"BookMakeSurePick_Take", "大学四级", "YLBNC001.VUB", "12"}, "state = 1\nindex = 1\nresult = 1\n"},
        {{"BookMakeSurePick_Take", "大学四级", "YLBNC002.vub", "3"}, "state = 2\nindex = 0\nresult = 1\n"},
        {{"BookMakeSurePick_Take", "大学四级", "YLBNC002.vub", "4"}, "state = 3\nindex = 0\nresult = 1\n"},
        {{"BookMakeSurePick_Take", "大学六级", "YLBNC002.vub", "3"}, "state = 0\nindex = 0\nresult = 0\n"},
        {{"BookMakeSurePick_Sent", "F:\\书稿\\Cook\\大学四级.dbf", "大学四级", "0"}, "index = 1\nscore = 500000\nresult = 1\n"},
        {{"BookMakeSurePick_Sent", "F:\\书稿\\Cook\\大学四级.dbf", "大学四级", "1"}, "index = 0\nscore = 0\nresult = 0\n"},
        {{"BookMakeSureSent_Take", "大学四级"}, "count = 1\nresult = 1\n"},
    };
    for (const Case& c : kCases) EXPECT_EQ(Run(c.args).out, c.out) << c.args[0] << " " << c.args[2];
}

TEST_F(DevtoolTest, TheFillsWorkOnTheMappedTreasury) {
    // The second word has an empty meaning on purpose: the kind fill must take "n." from the first
    // and put "_" where there is no kind to take.
    ASSERT_TRUE(BookGoalList_Make("公共二级", {{"", "apple", "n.苹果", "apple"}, {"", "pear", "", "pear"}}));
    ASSERT_EQ(BookRubyDataCreate_File(Ruby().c_str()), 1);
    // The last two heads occur in neither the goal list, the sentence table nor the meet text, so
    // the fills also pass over words without a match.
    for (const char* head : {"apple", "pear", "zzzq", "qqqz"}) ASSERT_TRUE(BookRecord_Append(Ruby(), BookRubyRecord("", head, "")));
    ASSERT_TRUE(BookText_Write(BookTreasury_Path(BOOK_MEET_TEXT), {" apple                         '5pl",
                                                                    " pear                          pe1"}));
    // Runs in the test's process, while the fill that needs the text runs in another; what it
    // prepares can reach that fill only through the program folder's files.
    ASSERT_EQ(BookRubyMeetText_Read(), 1);
    Sentences_Make("F:\\书稿\\Cook\\公共二级.dbf", {{"YLBNC001.vub", "1", "Y", "apple"}, {"YLBNC001.vub", "2", "Y", "pear", "apple"}});
    EXPECT_EQ(Run({"BookRubyDataFill_Kind", "公共二级"}).code, 0);
    EXPECT_EQ(BookText_TrimTail(RubyField(1, BOOK_RUBY_CY, 60)), "n.");
    EXPECT_EQ(BookText_TrimTail(RubyField(2, BOOK_RUBY_CY, 60)), "_");
    EXPECT_EQ(Run({"BookRubyMakeWord_Fill", "公共二级", "0"}).code, 0);
    // The field is a two-character count followed by four-character numbers. The word apple is in
    // both sentences, giving " 2", "   1" and "   2", ten characters in all; pear is in the second
    // alone, giving " 1" and "   2", six characters.
    EXPECT_EQ(RubyField(1, BOOK_RUBY_MZ, 10), " 2   1   2");
    EXPECT_EQ(RubyField(2, BOOK_RUBY_MZ, 6), " 1   2");
    EXPECT_EQ(Run({"BookRubyMakeWord_Fill", "公共二级", "1"}).code, 1);  // no next level
    // The report is kept and its path printed.
    DevtoolRun run = Run({"BookRubyWordMeet_Fill", "公共二级", "0"});
    EXPECT_EQ(run.code, 0);
    std::string report = TestProgram_Path("Temp", BOOK_FILL_MEET_REPORT);
    EXPECT_EQ(run.out, "open = " + report + "\nresult = 1\n");
    EXPECT_EQ(TestHostFile_Read(report), BookGolden_Read("zzzFMeet_list.txt"));
    EXPECT_EQ(BookText_TrimTail(RubyField(2, BOOK_RUBY_YB, 30)), "pe1");
}

// Without QivDev.ini no drive is mapped: the tools find nothing and make
// nothing, and say so as they would.
TEST_F(DevtoolTest, WithoutTheSettingsNothingIsFoundOrMade) {
    ASSERT_TRUE(BookGoalList_Make("公共二级", {{"", "apple", "n.苹果", "apple"}}));
    ASSERT_EQ(BookRubyDataCreate_File(Ruby().c_str()), 1);
    ASSERT_TRUE(BookRecord_Append(Ruby(), BookRubyRecord("", "apple", "")));
    Sentences_Make("F:\\书稿\\Cook\\公共二级.dbf", {{"YLBNC001.vub", "1", "Y", "apple"}});
    // Taken while the mapping still stands, so that the comparison after the runs shows whether
    // any fill touched the table.
    std::string tree = TestHostFile_Read(BookTreasury_Path("DBF\\公共二级.dbf"));
    NoSettings();
    // BookRubyWordMeet_Fill is the one file tool here that still ends with 0: it writes its
    // report, and the missing table is told in that report instead of by the exit code.
    struct Case {
        std::vector<std::string> args;
        int code;
    } kCases[] = {
        {{"BookRubyDataFill_Kind", "公共二级"}, 1},
        {{"BookRubyMakeWord_Fill", "公共二级", "0"}, 1},
        {{"BookMakeSureSent_Take", "公共二级"}, 1},
        {{"BookMakeSentCreate_File", "F:\\书稿\\Cook\\新.dbf"}, 1},
        {{"BookRubyWordMeet_Fill", "公共二级", "0"}, 0},
        {{"BookMakeDrop_Init", "F:\\书稿\\Cook\\公共二级.dbf"}, 1},
        {{"BookMakeSurePick_Take", "公共二级", "YLBNC001.vub", "1"}, 1},
        {{"BookMakeSurePick_Sent", "F:\\书稿\\Cook\\公共二级.dbf", "公共二级", "0"}, 1},
        {{"BookRubyMakeWord_Fill", "公共二级", "1"}, 1},
        // What needs no file answers as ever.
        {{"BookRubyWordNext_Test", "公共二级", "    1"}, 0},
        {{"BookMakeCiteMark_Take", "VOAyl017.vub", "5"}, 0},
        {{"BookMakeCiteMark_Read", "x (YLCNN505-91) y"}, 0},
        {{"BookRubySentRef_Take", ">>No.3 (YLBNC001.vub12)"}, 0},
    };
    for (const Case& c : kCases) EXPECT_EQ(Run(c.args).code, c.code) << c.args[0];
    EXPECT_EQ(TestHostFile_Read(BookTreasury_Path("DBF\\公共二级.dbf")), tree);
    EXPECT_FALSE(std::filesystem::exists(TestHost_Path(BookFolder_Host("Cook\\新.dbf"))));
    // The report can still be written because Temp lies in the program folder itself and needs no
    // mapped drive. A missing file is noted under its list's name but not counted, hence nError=0.
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", BOOK_FILL_MEET_REPORT)),
              std::string("●宝典库单词填音标\r\n\r\n[公共二级]\r\n文件没找到？\r\n\r\nnError=0\r\n\r\n"));
    // These give an empty path and still result = 1, so a caller has to test the path and not the
    // result.
    for (const char* take : {"BookNextGoalPath_Take", "BookNextMakePath_Take", "BookMakeCookPath_Take"})
        EXPECT_EQ(Run({take, "公共二级"}).out, "path = \nresult = 1\n") << take;
}

}  // namespace
