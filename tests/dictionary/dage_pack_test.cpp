// The syllabus word pack: the container, the sorted inserts, the build from
// developer word lists, and the lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "dictionary/dage_make.h"
#include "dictionary/dage_pack.h"
#include "dictionary/dage_seek.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

// Tests the syllabus word pack from its raw bytes up to the lookups. One fixture starts from a new
// pack and inserts single records through an open handle; the other writes small developer lists,
// lets DagePackFile_Make turn them into a pack and queries the result. A lookup goes from a word
// through its Find form to a record number in List, and the marks, display word and meaning are
// then read by that number. Record numbers start at 1, and 0 stands for a word that was not found.
std::string PackPath() { return TestProgram_Path("Module", "QivDG.dat"); }

// Reads n bytes with the lowest first, so 0x10 0x27 0x00 gives 10000. The cast to unsigned char
// keeps bytes such as 0xB8 from turning negative where char is signed.
unsigned Bytes(const std::string& s, size_t at, int n) {
    unsigned v = 0;
    for (int i = n - 1; i >= 0; i--) v = v * 256 + (unsigned char)s[at + i];
    return v;
}

// Gives each test a newly made pack. The helpers open the file and close it again on every call,
// so a test can mix inserts, field reads and reads of the whole file without holding a handle.
class DagePackTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        ASSERT_TRUE(DictTestPack_Make());
    }
    // Runs f on the pack opened for writing.
    template <class F>
    int WithPack(F f) {
        HANDLE pack = INVALID_HANDLE_VALUE;
        // ASSERT_TRUE cannot be used here: it returns without a value, and this function returns
        // int.
        EXPECT_TRUE(BaseFileOpen_READ_WRITE(PackPath().c_str(), &pack));
        // The result is kept until the handle is closed, so the caller can read the file at once.
        int ok = f(pack);
        BaseFile_Close(pack);
        return ok;
    }
    // Passes head twice, as the word to sort by and as the text to display. Entries where the two
    // differ, such as colour with "colour/color", call DageListWord_Rank directly.
    int List(const char* marks, const char* head, const char* meaning) {
        return WithPack([&](HANDLE p) { return DageListWord_Rank(p, marks, head, meaning, head); });
    }
    // r counts from 1. The buffer has 64 bytes, so width must leave room for a terminator.
    std::string ListField(DWORD r, DWORD at, int width) {
        HANDLE pack = INVALID_HANDLE_VALUE;
        BaseFileOpen_READ(PackPath().c_str(), &pack);
        char text[64];
        DageField_Read(pack, DageTable_Info("List"), r, at, width, text);
        BaseFile_Close(pack);
        return text;
    }
    DWORD Count(const char* table) {
        HANDLE pack = INVALID_HANDLE_VALUE;
        BaseFileOpen_READ(PackPath().c_str(), &pack);
        DWORD n = 0;
        DageTable_Count(pack, DageTable_Info(table), &n);
        BaseFile_Close(pack);
        return n;
    }
};

TEST_F(DagePackTest, NewContainerAndHeaders) {
    std::string bytes = TestHostFile_Read(PackPath());
    // The tables lie at fixed places, so even a pack without records has its full size.
    ASSERT_EQ(bytes.size(), 17764000u);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[53], 0x07);
    EXPECT_EQ(bytes[54], 0x1A);
    EXPECT_EQ(bytes[17763999], 0x1A);
    EXPECT_EQ(bytes.substr(0, 2000).find('\0'), std::string::npos);
    struct Head {
        size_t at;
        unsigned headLength, recordLength;
        unsigned char first[3];
    };
    // These are dBase headers: 32 bytes, 32 more for each field and a closing 0x0D. 97 therefore
    // means two fields and 161 means four. The three bytes at offset 12 hold the start of the
    // table's records, lowest byte first: 0x70 0xA5 0x12 is 1222000, the value DageStruData_Take
    // reports for List below.
    const Head heads[] = {{2000, 97, 61, {0x10, 0x27, 0x00}},
                          {3000, 97, 61, {0xB8, 0x52, 0x09}},
                          {4000, 161, 121, {0x70, 0xA5, 0x12}},
                          {5000, 97, 37, {0xF8, 0x4A, 0xCB}}};
    for (const Head& h : heads) {
        EXPECT_EQ(bytes[h.at], 0x03);
        // The record count, 0 in a new pack.
        EXPECT_EQ(Bytes(bytes, h.at + 4, 3), 0u);
        EXPECT_EQ(Bytes(bytes, h.at + 8, 2), h.headLength);
        EXPECT_EQ(Bytes(bytes, h.at + 10, 2), h.recordLength);
        for (int i = 0; i < 3; i++) EXPECT_EQ((unsigned char)bytes[h.at + 12 + i], h.first[i]) << h.at;
        EXPECT_EQ(bytes[h.at + h.headLength - 1], 0x0D);
    }
    // The 7s show both outcomes: a hit must overwrite them, a miss must leave them alone.
    DWORD head = 7, data = 7;
    // The table name matches without regard to case.
    EXPECT_EQ(DageStruData_Take("list", &head, &data), 1);
    EXPECT_EQ(head, 4000u);
    EXPECT_EQ(data, 1222000u);
    head = data = 7;
    EXPECT_EQ(DageStruData_Take("Lists", &head, &data), 0);
    EXPECT_EQ(head, 7u);
    EXPECT_EQ(data, 7u);
}

TEST_F(DagePackTest, ListInsertsOrderAndMerges) {
    EXPECT_EQ(List("C         ", "china", "n.瓷器"), 1);
    EXPECT_EQ(ListField(1, DAGE_LIST_ZXC_AT, 30).substr(0, 6), "china ");
    EXPECT_EQ(List(" G        ", "zoo", "n.动物园"), 1);  // after the last
    EXPECT_EQ(List(" G        ", "China", "n.中国"), 1);  // just before china
    EXPECT_EQ(Count("List"), 3u);
    // Inserting before an existing record moves it up: china was record 1 and is now record 2.
    EXPECT_EQ(ListField(1, DAGE_LIST_ZXC_AT, 5), "China");
    EXPECT_EQ(ListField(2, DAGE_LIST_ZXC_AT, 5), "china");
    EXPECT_EQ(ListField(3, DAGE_LIST_ZXC_AT, 3), "zoo");
    // china again: its marks merge, its meaning stays.
    EXPECT_EQ(List(" G        ", "china", "n.瓷器；陶瓷"), 1);
    EXPECT_EQ(Count("List"), 3u);
    // Each list has its own column, so "C" in the first and "G" in the second combine to "CG".
    EXPECT_EQ(ListField(2, DAGE_LIST_BJ_AT, 20), std::string("CG") + std::string(18, ' '));
    EXPECT_EQ(ListField(2, DAGE_LIST_CY_AT, 6), "n.瓷器");
    // Column 5: the first letter stays.
    EXPECT_EQ(List("    T     ", "apple", "plain text"), 1);  // no Chinese: stored blank
    // The mark changes nothing, since the column already holds "T", but the blank meaning is
    // filled in.
    EXPECT_EQ(List("    g     ", "apple", "n.苹果"), 1);
    EXPECT_EQ(ListField(1, DAGE_LIST_BJ_AT, 10), "    T     ");
    EXPECT_EQ(ListField(1, DAGE_LIST_CY_AT, 6), "n.苹果");
    EXPECT_EQ(List("C         ", "apple", "n.苹果树"), 1);
    // A Chinese character takes two bytes here, so the longer meaning would have filled all eight.
    // The two blanks prove that the first one stayed.
    EXPECT_EQ(ListField(1, DAGE_LIST_CY_AT, 8), "n.苹果  ");
    // Refused texts.
    EXPECT_EQ(List("C", "pear", "n.梨"), 0);
    // The call above is refused for its marks, which are one character wide instead of ten; this
    // one for its blank head word.
    EXPECT_EQ(List("C         ", "  ", "n.梨"), 0);
}

TEST_F(DagePackTest, FullTablesRefuseNewKeysUnchanged) {
    struct Full {
        const char* table;
        DWORD capacity;
    };
    // The table sizes follow from the layout. For example, 120000 Find records of 37 bytes take
    // 4440000 bytes, which from their start at 13323000 end at 17763000, inside the file of
    // 17764000.
    for (const Full& f : {Full{"Unit", 9852}, Full{"Well", 10000}, Full{"Find", 120000}}) {
        const DageTableInfo* t = DageTable_Info(f.table);
        // Raises only the count in the header and writes no records, which is enough to make the
        // table look full.
        WithPack([&](HANDLE p) { return DataFillRec_Num(p, t->headAt, f.capacity); });
        std::string before = TestHostFile_Read(PackPath());
        int ok = WithPack([&](HANDLE p) {
            // The three insert functions take different arguments, so the first letter of the
            // table name picks the call.
            if (t->name[0] == 'U') return DageUnitWord_Rank(p, "colour", "qqqq");
            if (t->name[0] == 'W') return DageWellWord_Rank(p, "go", "qqqq");
            return DageFindWord_Rank(p, "qqqq", 1);
        });
        EXPECT_EQ(ok, 0) << f.table;
        // Compares inside EXPECT_TRUE so that a failure does not print two texts of 17 million
        // bytes.
        EXPECT_TRUE(TestHostFile_Read(PackPath()) == before) << f.table;
        // Puts the count back to 0 so that this table no longer claims records it does not have.
        WithPack([&](HANDLE p) { return DataFillRec_Num(p, t->headAt, 0); });
    }
}

TEST_F(DagePackTest, FindFormOfTwoWordsLeadsToTheLowerNumber) {
    // color sorts before colour, so they become List records 1 and 2. The second entry also yields
    // the form color, and the key must keep pointing to record 1.
    WithPack([](HANDLE p) { return DageListWord_Rank(p, "C         ", "color", "n.颜色", "color"); });
    WithPack([](HANDLE p) { return DageListWord_Rank(p, " G        ", "colour", "n.颜色", "colour/color"); });
    EXPECT_EQ(DageFindData_Make(PackPath().c_str()), 1);
    // The three forms color, colour and color share two keys.
    EXPECT_EQ(Count("Find"), 2u);
    DWORD record = 9;
    char form[DAGE_FORM_SIZE];
    EXPECT_EQ(DageFindWordShot_Seek("color", &record, form), 1);
    EXPECT_EQ(record, 1u);
    EXPECT_EQ(DageFindWordShot_Seek("colour", &record, form), 1);
    EXPECT_EQ(record, 2u);
    // A key already there writes nothing and succeeds.
    EXPECT_EQ(WithPack([](HANDLE p) { return DageFindWord_Rank(p, "color", 2); }), 1);
    EXPECT_EQ(Count("Find"), 2u);
    EXPECT_EQ(WithPack([](HANDLE p) { return DageFindWord_Rank(p, " ", 2); }), 0);
}

// A pack built by DagePackFile_Make from developer lists.
class DageBuildTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        std::string dev = DictTestDev_Set();
        syllabus_ = dev + "\\大纲\\";
        // color is claimed by two lines and the first one, colour, keeps it. The pair after "////"
        // does not get into the Unit table, as the dump test shows.
        DictTestText_Write(syllabus_ + "大纲变形.txt", {"   B  colour/color", "   B  kolor/color", "      go <went,gone>", "////", "   B  x/y"});
        // Words before "////" are marked in the column of their list, here "C". Those after it get
        // a small letter in column 5, so zebra ends up with "c". book stands in this list and the
        // next and collects both marks, "CG".
        DictTestText_Write(syllabus_ + "中考大纲.txt",
                           {DictTestLine(38, "book", "n.书"), DictTestLine(38, "colour", "n.颜色"),
                            DictTestLine(38, "look after", "照顾"), "////", DictTestLine(38, "zebra", "n.斑马")});
        DictTestText_Write(syllabus_ + "高考大纲.txt",
                           {DictTestLine(35, "book", "v.预订"), DictTestLine(35, "do", "v.做"), "////",
                            DictTestLine(35, "Ms.", "女士"), DictTestLine(35, "USA", "美国"),
                            DictTestLine(35, "go", "v.去"), DictTestLine(35, "twelve", "num.十二")});
        // was is also one of the fixed entries, and apple has no meaning on purpose: the later
        // tests count on that one error.
        DictTestText_Write(syllabus_ + "考研大纲.txt", {DictTestLine(7, "was", "v.是"), DictTestLine(7, "apple", "")});
    }
    std::string syllabus_;
};

TEST_F(DageBuildTest, BuildsFromTheListsAndLooksUp) {
    ASSERT_EQ(DagePackFile_Make(), 1);
    EXPECT_TRUE(TestHostFile_Exists(PackPath()));
    // The build works in this second file, which must not remain once the pack is in place.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Module", "QivDG.new")));
    // The eight fixed entries first in List order, marked CGYZ.
    DWORD record = 0;
    char form[DAGE_FORM_SIZE], marks[DAGE_MARK_SIZE], display[DAGE_FORM_SIZE];
    for (const char* fixed : {"be", "am", "is", "are", "was", "were", "have", "has"}) {
        ASSERT_EQ(DageFindWordShot_Seek(fixed, &record, form), 1);
        // A return of 1 does not mean that the word was found, so the record number needs its own
        // check.
        ASSERT_GT(record, 0u) << fixed;
        EXPECT_EQ(DageRecoMark_Take(record, marks), 1);
        EXPECT_STREQ(marks, "CGYZ      ") << fixed;
    }
    struct Look {
        const char* word;
        const char* form;
        const char* marks;
        const char* display;
    };
    // form is the key that matched and display is the text of the List record behind it. color
    // matches as itself but displays "colour/color", and its mark "C" comes from the line for
    // colour.
    const Look looks[] = {
        {"book", "book", "CG        ", "book"},      // a Find form hits at index 0
        {"Books", "book", "CG        ", "book"},     // through the small first letter, then -s
        {"color", "color", "C         ", "colour/color"},
        {"went", "go", "    g     ", "go"},          // the Well normal form
        {"don't", "do", " G        ", "do"},         // contraction
        {"Ms", "Ms.", "    g     ", "Ms."},
        {"12", "twelve", "    g     ", "twelve"},
        {"zebra", "zebra", "    c     ", "zebra"},
    };
    for (const Look& l : looks) {
        ASSERT_EQ(DageFindWordShot_Seek(l.word, &record, form), 1) << l.word;
        EXPECT_STREQ(form, l.form) << l.word;
        ASSERT_GT(record, 0u) << l.word;
        EXPECT_EQ(DageRecoMark_Take(record, marks), 1);
        EXPECT_STREQ(marks, l.marks) << l.word;
        EXPECT_EQ(DageListRecoWord_Take(record, display), 1);
        EXPECT_STREQ(display, l.display) << l.word;
    }
    // A miss is still a successful call, with record 0 and an empty form. look after stands in a
    // source list, yet as a phrase it is not found this way.
    for (const char* none : {"u.s", "look after", "x", "zzz"}) {
        EXPECT_EQ(DageFindWordShot_Seek(none, &record, form), 1) << none;
        EXPECT_EQ(record, 0u) << none;
        EXPECT_STREQ(form, "");
    }
    // A blank word is refused with 0, unlike a word that is merely unknown.
    EXPECT_EQ(DageFindWordShot_Seek("   ", &record, form), 0);
    // The meaning of the first list that brought the word (the 高考 list
    // is read before the 中考 list); a blank one stays blank.
    char result[DAGE_FORM_CHIN_SIZE];
    EXPECT_EQ(DageWordFormChin_Seek("Books", result), 1);
    // The result is a form of 30 bytes followed by a meaning of 40: 4 + 26 for book, 6 + 34 for
    // its meaning.
    EXPECT_EQ(std::string(result), std::string("book") + std::string(26, ' ') + "v.预订" + std::string(34, ' '));
    // The contraction does lead to do in the plain lookup above, but the lookup with a meaning
    // refuses it and empties the result.
    EXPECT_EQ(DageWordFormChin_Seek("don't", result), 0);
    EXPECT_STREQ(result, "");
    EXPECT_EQ(DageWordFormChin_Seek("apple", result), 1);
    EXPECT_EQ(std::string(result).substr(30), std::string(40, ' '));
    // Record readers refuse 0 and numbers past the count.
    DWORD count = 0, length = 0, start = 0;
    // 4000 is the position of the List header; its count gives the highest valid record number.
    ASSERT_EQ(Data_Form(PackPath().c_str(), 4000, &count, &length, &start), 1);
    EXPECT_EQ(DageRecoMark_Take(0, marks), 0);
    EXPECT_STREQ(marks, "");
    EXPECT_EQ(DageRecoMark_Take(count + 1, marks), 0);
    EXPECT_EQ(DageRecoMark_Take(count, marks), 1);
    EXPECT_EQ(strlen(marks), 10u);
    // Unit and Well lookups.
    char head[DAGE_FORM_SIZE];
    EXPECT_EQ(DageUnitWord_Take("color", head), 1);
    EXPECT_STREQ(head, "colour");
    // A word without a variant comes back as itself.
    EXPECT_EQ(DageUnitWord_Take("book", head), 1);
    EXPECT_STREQ(head, "book");
    EXPECT_EQ(DageUnitListWord_Take("colour", display), 1);
    EXPECT_STREQ(display, "colour/color");
    EXPECT_EQ(DageWellWord_Take("gone", head), 1);
    EXPECT_STREQ(head, "go");
    // Here a word that is already the normal form gives an empty text, not itself as in the Unit
    // lookup. The call succeeds all the same.
    EXPECT_EQ(DageWellWord_Take("go", head), 1);
    EXPECT_STREQ(head, "");
}

TEST_F(DageBuildTest, SameInputsSameListAndAFailedBuildKeepsThePack) {
    ASSERT_EQ(DagePackFile_Make(), 1);
    // Takes the first 20 List records, each 121 bytes long, from the start of the table's data.
    std::string first = TestHostFile_Read(PackPath()).substr(1222000, 121 * 20);
    ASSERT_EQ(DagePackFile_Make(), 1);
    EXPECT_TRUE(TestHostFile_Read(PackPath()).substr(1222000, 121 * 20) == first);
    std::string before = TestHostFile_Read(PackPath());
    // Without the list of variants and word forms the build has to fail.
    std::remove(TestHost_Path(syllabus_ + "大纲变形.txt").c_str());
    EXPECT_EQ(DagePackFile_Make(), 0);
    EXPECT_TRUE(TestHostFile_Read(PackPath()) == before);
    // The working file has to go after a failed build too.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Module", "QivDG.new")));
}

// Lines of a dump, CR LF removed.
std::vector<std::string> DumpLines(const char* name) {
    std::string text = TestHostFile_Read(TestProgram_Path("Temp", name)), line;
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        // A last line without CR LF is still taken. The step below then moves past the end and
        // stops the loop, and a closing CR LF adds no empty line.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST_F(DageBuildTest, DeveloperDumpsAndChecks) {
    // The dump reads the built pack, so it fails until there is one.
    EXPECT_EQ(DageListDataSave_Text(), 0);  // no pack yet
    ASSERT_EQ(DagePackFile_Make(), 1);
    ASSERT_EQ(DageUnitDataSave_Text(), 1);
    std::vector<std::string> unit = DumpLines("zzzDUnit.txt");
    ASSERT_GE(unit.size(), 4u);
    EXPECT_EQ(unit[0], "    1. colour                        color");  // its first line wins
    EXPECT_EQ(unit[1], "");
    EXPECT_EQ(unit[2], "/////. [////////////////////////////][////////////////////////////]");
    ASSERT_EQ(DageWellDataSave_Text(), 1);
    // Records are sorted by the inflected form, so gone comes before went.
    EXPECT_EQ(DumpLines("zzzDWell.txt")[0], "    1. go                            gone");
    ASSERT_EQ(DageFindDataSave_Text(), 1);
    EXPECT_EQ(DumpLines("zzzDFind.txt")[0].substr(0, 7), "    1. ");
    ASSERT_EQ(DageListDataSave_Text(), 1);
    std::vector<std::string> list = DumpLines("zzzDList.txt");
    // am sorts first among all the words, ahead of apple and are.
    EXPECT_EQ(list[0].substr(0, 17), "00001  CGYZ   am ");
    bool errors = false;
    for (const std::string& line : list) errors = errors || line == "nError=1 ——有问题哦？";  // apple has no meaning
    EXPECT_TRUE(errors);
    // The List dump checked against the pack: every line right.
    TestHostFile_Write(TestProgram_Path("", "QivDev.ini"),
                       TestHostFile_Read(TestProgram_Path("", "QivDev.ini")) + "listdump = F:\\zzzDList.txt\r\n");
    // The F: path in the settings leads to the dev folder, so the dump has to be copied there from
    // Temp before the check can read it.
    TestHostFile_Write(TestProgram_Path("", "dev") + "\\zzzDList.txt", TestHostFile_Read(TestProgram_Path("Temp", "zzzDList.txt")));
    ASSERT_EQ(DageListMark_Test(), 1);
    // DageWordFind_Test below writes to the same file name, so these lines must be read before it
    // runs.
    std::vector<std::string> marks = DumpLines("zzzDTemp.txt");
    EXPECT_EQ(marks[0], "    1. {CGYZ  }  {CGYZ  } am");
    EXPECT_NE(std::find(marks.begin(), marks.end(), "nError=0"), marks.end());
    // The test list: expected forms.
    DictTestText_Write(syllabus_ + "大纲测试.txt", {"      Books                         book",
                                                   "      colors                        colour"});
    ASSERT_EQ(DageWordFind_Test(), 1);
    std::vector<std::string> find = DumpLines("zzzDTemp.txt");
    // The "==" marks a form equal to the expected one.
    EXPECT_EQ(find[1], "  1. CG    Books           book           ==book book");
    // colors leads to color, while the list expects colour. The line therefore has no "==" and is
    // the single error counted below.
    EXPECT_EQ(find[2], "  2. C     colors          colour           color colour/color");
    EXPECT_NE(std::find(find.begin(), find.end(), "nError=1 ——有问题哦？"), find.end());
    // Variants whose head words differ.
    DictTestText_Write(syllabus_ + "考研大纲.txt", {DictTestLine(7, "colour/color", "n.颜色"), DictTestLine(7, "x/book", "")});
    // Changing the list after the build leaves the pack as it was. colour and color share a head
    // word there, x and book do not, so only the second line is reported.
    ASSERT_EQ(DageUnitWord_Test("考研大纲.txt"), 1);
    std::vector<std::string> lines = DumpLines("zzzTUnit.txt");
    EXPECT_EQ(lines[0], "   B  x/book");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "nWord=1"), lines.end());
    ASSERT_EQ(DageWellWord_Test("考研大纲.txt"), 1);
    // No word form is left to report, so the output starts with an empty line.
    EXPECT_EQ(DumpLines("zzzTWell.txt")[0], "");
}

// Without a pack the lookups in Find, Unit and Well return 0 and clear their results, so the old 5
// and "x" must not survive. DageUnitListWord_Take is the exception: it succeeds and gives the word
// back. The short-form and phrase tests need no pack at all.
TEST_F(ProgramDirTest, DageLookupsWithoutAPack) {
    DWORD record = 5;
    char form[DAGE_FORM_SIZE] = "x", head[DAGE_FORM_SIZE] = "x";
    EXPECT_EQ(DageFindWordShot_Seek("book", &record, form), 0);
    EXPECT_EQ(record, 0u);
    EXPECT_EQ(DageUnitWord_Take("book", head), 0);
    EXPECT_STREQ(head, "");
    EXPECT_EQ(DageUnitListWord_Take("book", head), 1);
    EXPECT_STREQ(head, "book");
    EXPECT_EQ(DageWellWord_Take("book", head), 0);
    char shortForm[DAGE_FORM_SIZE];
    // Outer blanks are ignored but case is not: "U.S" becomes USA, while "u.s" is refused.
    EXPECT_EQ(DageWordShort_Take(" U.S ", shortForm), 1);
    EXPECT_STREQ(shortForm, "USA");
    EXPECT_EQ(DageWordShort_Take("u.s", shortForm), 0);
    EXPECT_EQ(DageWordIsTeam_Test(" look after "), 1);
    EXPECT_EQ(DageWordIsTeam_Test(" book "), 0);
    EXPECT_EQ(DageWordIsTeam_Test(""), 0);
    EXPECT_EQ(DageWordIsTeam_Test("to..."), 1);
}

}  // namespace
