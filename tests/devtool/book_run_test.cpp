// A whole book of "大学较高" made through qiv_devtool, step after step as a
// developer makes it, from twenty corpus libraries below the program folder,
// the target lists of the list's chain under the mapped F: and a finalized
// text that keeps one sentence and strikes out another. Every table, report
// and text the steps leave is compared byte for byte with a file written by
// hand (tests/book/golden/run_*).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "tests/book/book_fixture.h"
#include "tests/book/harvest_fixture.h"
#include "tests/devtool/devtool_fixture.h"
#include "tools/book/book_make.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

namespace {

// A table written by hand as blocks of fields: "record" starts a record of
// blanks and each "NAME text" line puts text at the field's byte (C1..C15 a
// slot's word, F1..F15 its frequency); the header is the empty table's with
// the record count, the end mark follows the last record.
std::string GoldenTable_Read(const char* name) {
    // Maps the names used in the hand-written files to byte offsets in a record. The numbered
    // slots are not listed, because their place is worked out below.
    static const std::map<std::string, int> kFields = {
        {"YX", BOOK_MAKE_YX},   {"JK", BOOK_MAKE_JK}, {"JX", BOOK_MAKE_JX}, {"DGC", BOOK_MAKE_DGC},
        {"CHC", BOOK_MAKE_CHC}, {"YGC", BOOK_MAKE_YGC}, {"CGC", BOOK_MAKE_CGC}, {"JC", BOOK_MAKE_JC},
        {"CN", BOOK_MAKE_CN},   {"JY", BOOK_MAKE_JY}, {"JZ", BOOK_MAKE_JZ1}, {"CL", BOOK_MAKE_CL},
        {"SY", BOOK_MAKE_SY},   {"XS", BOOK_MAKE_XS},
    };
    std::istringstream in(BookGolden_Read(name));
    std::vector<std::string> records;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Each block must open with this word before its first field, since the fields go into
        // records.back(), which needs a record to be there.
        if (line == "record") {
            records.push_back(std::string(BOOK_MAKE_RECORD_LEN, ' '));
            continue;
        }
        // Only the first blank divides name from text, so the text may hold blanks of its own, as
        // a sentence does.
        size_t blank = line.find(' ');
        std::string field = line.substr(0, blank), text = line.substr(blank + 1);
        int at = 0;
        // The digit test tells C1 to C15 from names such as CHC, CN or CL. Slots count from 1: C2
        // lies one slot length after C01, and F2 lies 30 bytes further on in the same slot. Any
        // other name goes through at(), which throws if it is unknown, so a mistyped name cannot
        // land at byte 0.
        if (field[0] == 'C' && isdigit((unsigned char)field[1])) at = BOOK_MAKE_C01 + BOOK_MAKE_SLOT_LEN * (std::stoi(field.substr(1)) - 1);
        else if (field[0] == 'F') at = BOOK_MAKE_C01 + BOOK_MAKE_SLOT_LEN * (std::stoi(field.substr(1)) - 1) + 30;
        else at = kFields.at(field);
        // As many blanks are taken out as text is put in, so the record keeps its length as long
        // as the text ends inside it.
        records.back().replace((size_t)at, text.size(), text);
    }
    std::string table = BookGoldenHex_Read("make_sent_empty.hex");
    size_t count = records.size();
    // The count goes into bytes 4 to 7 with the low byte first: 300 records are stored as 2C 01 00
    // 00.
    for (int i = 0; i < 4; i++) table[4 + (size_t)i] = (char)((count >> (8 * i)) & 0xff);
    std::string body;
    for (const std::string& record : records) body += record;
    // The empty table ends with its end mark, so inserting before the last byte leaves the mark
    // behind the records.
    return table.insert(table.size() - 1, body);
}

// Sentence 1 of each library: its forms ("" a "the" without a word record),
// the text's end, and the library it lies in.
struct RunLibrary {
    const char* folder;
    const char* name;
    std::vector<std::string> forms;
    // The number of empty forms added behind the listed ones, which sets the sentence's length
    // without adding target words.
    int fillers;
    // Takes the place of the text's last character; an empty string leaves the sentence without
    // its full stop.
    const char* end;
};

// The order of the rows counts: the test expects the last one as record 20 of the path list. A row
// without forms gives a library that holds only its opening sentence.
const RunLibrary kRunLibraries[] = {
    {"\\Sentence\\Yell\\VOA_yl\\", "YLVOA001.vub", {"apple", "pear"}, 10, "."},
    {"\\Sentence\\Yell\\VOA_yl\\", "YLVOA002.vub", {"plum", "fig", "lime"}, 10, "."},
    {"\\Sentence\\Yell\\VOA_yl\\", "YLVOA003.vub", {"apple", "kiwi"}, 4, "."},  // too short
    {"\\Sentence\\Yell\\VOA_yl\\", "YLVOA004.vub", {}, 0, ""},
    {"\\Sentence\\Yell\\VOA_yl\\", "YLVOA005.vub", {"date", "peach", "quark", "gluon", "boson", "lepton", "zygote"}, 4, "."},
    {"\\Sentence\\Yell\\CNN98w\\", "YLCNN001.vub", {"grape", "melon"}, 10, "."},  // struck out
    {"\\Sentence\\Yell\\CNN98w\\", "YLCNN002.vub", {"mango", "lemon", "berry"}, 10, "."},  // kept
    {"\\Sentence\\Yell\\CNN98w\\", "YLCNN003.vub", {"olive", "guava", "the", "the"}, 8, ""},
    {"\\Sentence\\Yell\\CNN98w\\", "YLCNN004.vub", {}, 0, ""},
    {"\\Sentence\\Yell\\CNN98w\\", "YLCNN005.vub", {"papaya", "apple", "zygote"}, 9, "."},
    {"\\Sentence\\Yell\\CNN98w\\", "YLCNN006.vub", {"pear", "zebra", "plum"}, 10, "."},
    {"\\Sentence\\Yell\\CNN98w\\", "YLCNN007.vub", {}, 0, ""},
    {"\\Sentence\\Yell\\CNN98w\\", "YLCNN008.vub", {"fig", "fig"}, 11, "."},
    {"\\Sentence\\Yell\\CNN98w\\", "YLCNN009.vub", {}, 0, ""},
    {"\\Sentence\\Yell\\CNN98w\\", "YLCNN010.vub", {}, 0, ""},
    {"\\Sentence\\Yell\\BNC71w\\", "YLBNC001.vub", {"lime", "kiwi", "date", "peach"}, 0, "."},  // too few words
    {"\\Sentence\\Yell\\BNC71w\\", "YLBNC002.vub", {}, 0, ""},
    {"\\Sentence\\Yell\\BNC71w\\", "YLBNC003.vub", {"melon", "grape", "mango", "lemon"}, 9, "."},
    {"\\Sentence\\Yell\\BNC71w\\", "YLBNC004.vub", {}, 0, ""},
    {"\\Sentence\\Yell\\BNC71w\\", "YLBNC005.vub", {}, 0, ""},
};

class BookRunTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        ASSERT_TRUE(HarvestGoal_Make());
        // These ten words, with the fruits, make up the kept sentence and the one the editor
        // writes later, apart from "note7", which the editor takes out.
        std::vector<std::vector<std::string>> plain;
        for (const char* word : {"the", "and", "go", "with", "other", "fruit", "are", "best", "of", "lot"})
            plain.push_back({"", word, "义", word});
        ASSERT_TRUE(BookGoalList_Make("普高课标", plain));
        // One word for each further list of the chain. Of the three only "zygote" also occurs in
        // the libraries above, in YLVOA005 and YLCNN005.
        const char* const kChain[][2] = {{"大学一般", "stone"}, {"人名地名", "Smith"}, {"大学更高", "zygote"}};
        for (const auto& list : kChain) ASSERT_TRUE(BookGoalList_Make(list[0], {{"", list[1], "义", list[1]}}));
        char ruby[BOOK_PATH_SIZE];
        BookRubyDataPath_Take("大学较高", ruby);
        ASSERT_EQ(BookRubyDataCreate_File(ruby), 1);
        for (const char* fruit : kHarvestFruits) ASSERT_TRUE(BookRecord_Append(ruby, BookRubyRecord("    #", fruit, "n.果")));
        // Each library opens with a sentence of one target word, which no book takes.
        int n = 0;
        for (const RunLibrary& library : kRunLibraries) {
            // The index wraps at 16, so libraries 17 to 20 open with the first four fruits again.
            // This opener is sentence 0, which makes the sentence of the table above number 1, the
            // number the pick records name.
            std::vector<HarvestSent> sents = {HarvestSent_Of({kHarvestFruits[n++ % 16], "", "", ""})};
            if (!library.forms.empty()) {
                std::vector<std::string> forms = library.forms;
                // For {"apple", "pear"} with 10 fillers this gives 12 forms, the last ten of them
                // empty.
                forms.resize(forms.size() + (size_t)library.fillers, "");
                HarvestSent sent = HarvestSent_Of(forms);
                sent.text.replace(sent.text.size() - 1, 1, library.end);
                sents.push_back(sent);
            }
            ASSERT_TRUE(HarvestLibrary_Make(library.folder, library.name, sents));
        }
        // The finalized table is written by hand: the first record strikes out sentence 1 of
        // YLCNN001 with "K", the second keeps sentence 1 of YLCNN002 with "D".
        std::string pick = BookMake_Path(BOOK_MAKE_PICK_FOLDER, "大学较高", ".Sur");
        ASSERT_EQ(BookMakeSentCreate_File(pick.c_str()), 1);
        ASSERT_TRUE(BookRecord_Append(pick, BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_YX, "  1"},
                                                                                 {BOOK_MAKE_JK, "YLCNN001.vub   1"},
                                                                                 {BOOK_MAKE_JY, "K"}})));
        // The fields must agree with the sentence: it has 57 characters and 11 words, and 3 plus 8
        // makes 11. The mark string has one sign for each word, with dashes at words 1, 3 and 5,
        // where mango, lemon and berry stand. Their slots lie 35 bytes apart.
        ASSERT_TRUE(BookRecord_Append(
            pick, BookFields_Put(BOOK_MAKE_RECORD_LEN,
                                 {{BOOK_MAKE_YX, "  2"}, {BOOK_MAKE_JK, "YLCNN002.vub   1"}, {BOOK_MAKE_DGC, " 3"},
                                  {BOOK_MAKE_CGC, " 8"}, {BOOK_MAKE_JC, " 57"}, {BOOK_MAKE_JY, "D"},
                                  {BOOK_MAKE_JZ1, "Mango and lemon and berry go with the other fruits note7."},
                                  {BOOK_MAKE_CL, "11"}, {BOOK_MAKE_SY, "-.-.-......"}, {BOOK_MAKE_C01, "mango"},
                                  {BOOK_MAKE_C01 + 35, "lemon"}, {BOOK_MAKE_C01 + 70, "berry"}})));
    }
    // Asks for exit code 0 and a "result = 1" line anywhere in the output, because some tools
    // print other lines first. A failure does not stop the test, so when several steps fail the
    // first one is the place to look.
    void Step(const std::vector<std::string>& args) {
        DevtoolRun run = Devtool_Run(dir_.host, args);
        EXPECT_EQ(run.code, 0) << args[0] << ": " << run.out << run.err;
        EXPECT_NE(run.out.find("result = 1\n"), std::string::npos) << args[0] << ": " << run.out;
    }
    std::string Temp(const char* name) { return TestProgram_Path("Temp", name); }
    std::string Book(const std::string& name) { return TestHostFile_Read(BookFolder_Host(name)); }
};

TEST_F(BookRunTest, ABookIsMadeFromTwentyLibrariesStepByStep) {
    std::string list = Temp("TempGnaw.dbf");
    Step({"BookYellGnawPath_Take", list});
    int count = 0, head = 0, length = 0;
    ASSERT_TRUE(BookHeader_Read(list, &count, &head, &length));
    // One record for each row of kRunLibraries. The length 46 is one leading byte, 30 for the
    // folder and 15 for the file name.
    EXPECT_EQ(count, 20);
    EXPECT_EQ(length, 46);
    EXPECT_EQ(BookRecord_Read(list, 20), " " + BookText_Fit("\\Sentence\\Yell\\BNC71w\\", 30) + BookText_Fit("YLBNC005.vub", 15));

    // From here on each step works on what the earlier ones left, so none can be moved or dropped.
    // The reports are compared right after their own step, which shows where a difference first
    // comes in.
    Step({"BookMakeGnawMass_Fuel", "大学较高"});
    EXPECT_EQ(TestHostFile_Read(Temp("zzzSSent.tmp")), BookGolden_Read("run_zzzSSent.tmp"));
    Step({"BookMakeFuelKnot_Fill", "大学较高"});
    EXPECT_EQ(TestHostFile_Read(Temp("zzzFKnot.txt")), BookGolden_Read("run_zzzFKnot.txt"));
    Step({"BookMakeFuelSift_Drop", "大学较高"});
    EXPECT_EQ(TestHostFile_Read(Temp("zzzSDrop.txt")), BookGolden_Read("run_zzzSDrop.txt"));
    // The odds are dropped in two runs, one for each of the two names given as the last argument,
    // and both come before the writing step.
    Step({"BookMakeFuelDrop_Odds", "大学较高", "原料"});
    Step({"BookMakeFuelDrop_Odds", "大学较高", "下锅"});
    Step({"BookMake_Writing", "大学较高", "10"});
    EXPECT_EQ(TestHostFile_Read(Temp("zzzBMake.tmp")), BookGolden_Read("run_zzzBMake.tmp"));

    Step({"BookMakeCookNeed_Edit", "大学较高"});
    std::string edits = Book("Book\\Edit\\大学较高.Edt");
    // Compared before the mending below, so the stored file shows the edit text as the tool wrote
    // it.
    EXPECT_EQ(edits, BookGolden_Read("run_need.Edt"));
    // The editor mends the kept sentence and rewrites the other, still without its full stop.
    const char* const kMends[][2] = {{"fruits note7.", "fruits."},
                                     {"olive guava the the the the the the the the the the", "olive and guava are the best of the lot"}};
    for (const auto& mend : kMends) {
        // Both passages must be found, otherwise the test stops here; going on would hand the next
        // step an edit text that was never mended.
        size_t at = edits.find(mend[0]);
        ASSERT_NE(at, std::string::npos);
        edits.replace(at, strlen(mend[0]), mend[1]);
    }
    // The mended text replaces the tool's own file, and the edit test and the manuscript step that
    // follow depend on it.
    ASSERT_TRUE(TestHostFile_Write(BookFolder_Host("Book\\Edit\\大学较高.Edt"), edits));
    Step({"BookMakeCookEdit_Test", "大学较高"});
    EXPECT_EQ(TestHostFile_Read(Temp("zzzTEdit.txt")), BookGolden_Read("run_zzzTEdit.txt"));

    Step({"BookMakeCook_Open", "大学较高"});
    EXPECT_EQ(Book("Book\\大学较高.txt"), BookGolden_Read("run_book.txt"));
    // Three tables are checked besides the manuscript, each built from its block file by
    // GoldenTable_Read and compared byte for byte, header included.
    EXPECT_EQ(Book("Sent\\大学较高.dat"), GoldenTable_Read("run_raw.tab"));
    EXPECT_EQ(Book("Sent\\Drop\\大学较高.dop"), GoldenTable_Read("run_pot.tab"));
    EXPECT_EQ(Book("Cook\\大学较高.dbf"), GoldenTable_Read("run_cook.tab"));
    // The working tables are gone.
    EXPECT_FALSE(TestHostFile_Exists(list));
    EXPECT_FALSE(TestHostFile_Exists(Temp("zzzWSort.dbf")));

    // The manuscript's pieces, each run alone, write what the manuscript holds.
    std::string book = BookGolden_Read("run_book.txt"), part = Temp("part.txt"), cook = "F:\\书稿\\Cook\\大学较高.dbf";
    const std::vector<std::vector<std::string>> kPieces = {
        {"BookMakeCookCite_Open", part, cook, "0", "大学较高"},
        {"BookMakeGoalWord_Open", part, "大学较高", "0", "2"},
        {"BookMakeRubyWord_Give", part, "大学较高", "0"},
        {"BookMakeCookCover_Line", part, "大学较高", cook},
        {"BookMakeCookCast_Test", part, "大学较高"},
    };
    for (const auto& piece : kPieces) {
        // Emptied before each piece, so that what is read back comes from this piece alone.
        ASSERT_TRUE(TestHostFile_Write(part, ""));
        DevtoolRun run = Devtool_Run(dir_.host, piece);
        EXPECT_EQ(run.code, 0) << piece[0];
        std::string written = TestHostFile_Read(part);
        // Needed beside the search below, since an empty string is found in any text and a piece
        // that wrote nothing would pass.
        EXPECT_FALSE(written.empty()) << piece[0];
        EXPECT_NE(book.find(written), std::string::npos) << piece[0];
    }
    // The first piece is run once more for its printed lines: it reports state 1 and names a
    // sentence length of 57, and still ends with result 1.
    DevtoolRun run = Devtool_Run(dir_.host, {"BookMakeCookCite_Open", part, cook, "0", "大学较高"});
    EXPECT_EQ(run.out, "state = 1\nproblem = iAcc=0句句长有问题sLong=57？\nresult = 1\n");
    run = Devtool_Run(dir_.host, {"BookMakeCookTitle_Take", "大学较高", "6"});
    // The title must equal the manuscript's first line, cut out here up to the first line break.
    EXPECT_EQ(run.out, "title = " + book.substr(0, book.find("\r\n")) + "\nresult = 1\n");
    run = Devtool_Run(dir_.host, {"BookMakeGoalHead_Take", "大学较高", "1", "0"});
    EXPECT_EQ(run.out, "heading = 　·六级复习\nresult = 1\n");
}

}  // namespace
