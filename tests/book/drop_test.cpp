// Sifting raw tables into the pot: the limits of each field for the lists
// with their own limits, the finalized text's kept and struck-out
// sentences, the statistics and a pick table that cannot be opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_drop.h"
#include "tools/book/book_make.h"
#include "tools/book/book_table.h"

namespace {

// A raw record: the fields that differ from a sentence every limit keeps.
struct DropRow {
    std::string file;
    int number;
    // These go into fields of the record, and the limits judge those fields, not the sentence: a
    // row with bytes 60 carries a text of about 11 bytes and is still kept.
    int words, bytes, slots, others;
    const char* knots;
};

// Ten words, 60 bytes, 3 slots and blank knots lie inside the limits of 大学较高, so a test can change
// one value and know what decided.
DropRow Plain(int number) { return {"YLBNC001.vub", number, 10, 60, 3, 2, " "}; }

// Numbers are right-aligned to their field, two to four bytes wide. A value with more digits would
// run into the bytes after it.
std::string DropRecord_Make(const DropRow& row, const std::string& text) {
    char jx[16], cl[16], jc[16], dgc[16], cgc[16];
    snprintf(jx, sizeof jx, "%4d", row.number);
    snprintf(cl, sizeof cl, "%2d", row.words);
    snprintf(jc, sizeof jc, "%3d", row.bytes);
    snprintf(dgc, sizeof dgc, "%2d", row.slots);
    snprintf(cgc, sizeof cgc, "%2d", row.others);
    return BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_JK, row.file}, {BOOK_MAKE_JX, jx}, {BOOK_MAKE_CL, cl},
                                                 {BOOK_MAKE_JC, jc}, {BOOK_MAKE_DGC, dgc}, {BOOK_MAKE_CGC, cgc},
                                                 {BOOK_MAKE_CN, row.knots}, {BOOK_MAKE_JZ1, text}});
}

class DropTest : public BookTest {
protected:
    std::string Raw(const char* list) { return BookMake_Path(BOOK_MAKE_RAW_FOLDER, list, ".dat"); }
    std::string Pot(const char* list) { return BookMake_Path(BOOK_MAKE_POT_FOLDER, list, ".dop"); }
    std::string Pick(const char* list) { return BookMake_Path(BOOK_MAKE_PICK_FOLDER, list, ".Sur"); }
    void Table_Make(const std::string& path, const std::vector<DropRow>& rows, const char* mark = "") {
        ASSERT_EQ(BookMakeSentCreate_File(path.c_str()), 1);
        for (const DropRow& row : rows) {
            std::string record = DropRecord_Make(row, "Sentence " + std::to_string(row.number) + ".");
            // An empty mark writes a blank. A mark of more than one byte would lengthen the record
            // and shift what follows.
            record.replace(BOOK_MAKE_JY, 1, mark[0] ? mark : " ");
            ASSERT_TRUE(BookRecord_Append(path, record));
        }
    }
    // The sentence numbers of the pot, in order.
    std::vector<int> PotNumbers(const char* list) {
        std::vector<int> numbers;
        BookTable pot;
        // A pot that cannot be opened gives -1, so it cannot pass for a pot without sentences.
        if (!BookTable_Open(Pot(list).c_str(), 0, &pot)) return {-1};
        for (DWORD r = 1; r <= pot.count; r++) numbers.push_back(atoi(BookField_Read(&pot, r, BOOK_MAKE_JX, 4).c_str()));
        BookTable_Close(&pot);
        return numbers;
    }
    std::string Report() { return TestHostFile_Read(TestProgram_Path("Temp", BOOK_DROP_REPORT)); }
};

// 大学较高 keeps 5 to 40 words, 50 to 250 bytes and up to 39 others; 大学一般 keeps 3 to 6 slots, and 大学四级
// keeps 15 slots but drops 16. Sentence 91 of YLCNN505.vub is dropped for 大学较高 in either letter
// case, while 90 stays, and 大学一般 keeps 91.
TEST_F(DropTest, EachLimitKeepsItsBoundsAndDropsBeyondThem) {
    struct Case {
        const char* list;
        DropRow row;
        bool kept;
    } kCases[] = {
        {"大学较高", {"YLBNC001.vub", 1, 4, 60, 3, 2, " "}, false},  {"大学较高", {"YLBNC001.vub", 2, 5, 60, 3, 2, " "}, true},
        {"大学较高", {"YLBNC001.vub", 3, 40, 60, 3, 2, " "}, true},  {"大学较高", {"YLBNC001.vub", 4, 41, 60, 3, 2, " "}, false},
        {"大学较高", {"YLBNC001.vub", 5, 10, 49, 3, 2, " "}, false}, {"大学较高", {"YLBNC001.vub", 6, 10, 50, 3, 2, " "}, true},
        {"大学较高", {"YLBNC001.vub", 7, 10, 250, 3, 2, " "}, true}, {"大学较高", {"YLBNC001.vub", 8, 10, 251, 3, 2, " "}, false},
        {"大学较高", {"YLBNC001.vub", 9, 10, 60, 3, 39, " "}, true}, {"大学较高", {"YLBNC001.vub", 10, 10, 60, 3, 40, " "}, false},
        {"大学较高", {"YLBNC001.vub", 11, 10, 60, 1, 2, "4"}, true}, {"大学较高", {"YLBNC001.vub", 12, 10, 60, 15, 2, "5"}, false},
        {"大学较高", {"YLBNC001.vub", 13, 10, 60, 0, 2, " "}, false},
        {"大学较高", {"YLCNN505.vub", 91, 10, 60, 3, 2, " "}, false}, {"大学较高", {"ylcnn505.VUB", 91, 10, 60, 3, 2, " "}, false},
        {"大学较高", {"YLCNN505.vub", 90, 10, 60, 3, 2, " "}, true},
        {"大学一般", {"YLBNC001.vub", 1, 10, 60, 2, 2, " "}, false}, {"大学一般", {"YLBNC001.vub", 2, 10, 60, 3, 2, " "}, true},
        {"大学一般", {"YLBNC001.vub", 3, 10, 60, 6, 2, " "}, true},  {"大学一般", {"YLBNC001.vub", 4, 10, 60, 7, 2, " "}, false},
        {"大学一般", {"YLBNC001.vub", 5, 10, 60, 3, 2, "9"}, true},  {"大学一般", {"YLCNN505.vub", 91, 10, 60, 3, 2, " "}, true},
        {"大学四级", {"YLBNC001.vub", 1, 10, 60, 15, 2, "9"}, true}, {"大学四级", {"YLBNC001.vub", 2, 10, 60, 16, 2, " "}, false},
    };
    // Each list gets a raw table of its own rows. The expected numbers are collected in the same
    // order, so the check covers the pot's order too.
    for (const char* list : {"大学较高", "大学一般", "大学四级"}) {
        std::vector<DropRow> rows;
        std::vector<int> kept;
        for (const Case& c : kCases)
            if (std::string(c.list) == list) {
                rows.push_back(c.row);
                if (c.kept) kept.push_back(c.row.number);
            }
        Table_Make(Raw(list), rows);
        ASSERT_EQ(BookMakeFuelSift_Drop(list), 1) << list;
        EXPECT_EQ(PotNumbers(list), kept) << list;
    }
    // The pot's states are reset.
    BookTable pot;
    ASSERT_EQ(BookTable_Open(Pot("大学较高").c_str(), 0, &pot), 1);
    // The first sentence kept is number 2 with 3 slots: its count becomes " 3", its mark N and its
    // states SSS, with the fourth place blank.
    EXPECT_EQ(BookField_Read(&pot, 1, BOOK_MAKE_CHC, 2) + BookField_Read(&pot, 1, BOOK_MAKE_JY, 1) +
                  BookField_Read(&pot, 1, BOOK_MAKE_SY, 4),
              " 3NSSS ");
    BookTable_Close(&pot);
}

TEST_F(DropTest, TheFinalizedTextDecidesItsSentences) {
    // By the limits alone sentence 1, with 3 words, would be dropped and sentence 2 kept; the pick
    // table turns both round. Sentence 3 is not in it, so there the limits still decide.
    DropRow tooShort = {"YLBNC001.vub", 1, 3, 60, 3, 2, "9"}, struck = Plain(2), notThere = Plain(3);
    Table_Make(Raw("大学较高"), {tooShort, struck, notThere});
    ASSERT_EQ(BookMakeSentCreate_File(Pick("大学较高").c_str()), 1);
    std::string kept = DropRecord_Make(tooShort, "The finalized sentence.");
    kept.replace(BOOK_MAKE_JY, 1, "D");
    std::string out = DropRecord_Make(struck, "Struck out.");
    out.replace(BOOK_MAKE_JY, 1, "K");
    // The pick table holds sentence 2 before 1, the reverse of the raw table, so matching by
    // position would give a wrong pot.
    ASSERT_TRUE(BookRecord_Append(Pick("大学较高"), out));
    ASSERT_TRUE(BookRecord_Append(Pick("大学较高"), kept));
    ASSERT_EQ(BookMakeFuelSift_Drop("大学较高"), 1);
    EXPECT_EQ(PotNumbers("大学较高"), (std::vector<int>{1, 3}));
    BookTable pot;
    ASSERT_EQ(BookTable_Open(Pot("大学较高").c_str(), 0, &pot), 1);
    // The finalized text replaces the raw one, which reads "Sentence 1.".
    EXPECT_EQ(BookMakeSent_Read(&pot, 1), "The finalized sentence.");
    BookTable_Close(&pot);
}

TEST_F(DropTest, AnEmptyRawTableShowsEmptyRanges) {
    Table_Make(Raw("大学较高"), {});
    // A raw table without records still counts as a sift and returns 1; a missing one gives 0.
    ASSERT_EQ(BookMakeFuelSift_Drop("大学较高"), 1);
    EXPECT_EQ(Report(), BookGolden_Read("zzzSDrop_empty.txt"));
    EXPECT_EQ(BookMakeFuelSift_Drop("大学一般"), 0);  // no raw table
}

TEST_F(DropTest, APickTableThatCannotBeOpenedStopsTheSift) {
    Table_Make(Raw("大学较高"), {Plain(1), Plain(2)});
    // An earlier pot has to be there to show that a sift broken off leaves it byte for byte as it
    // was.
    Table_Make(Pot("大学较高"), {Plain(7)});
    std::string before = TestHostFile_Read(Pot("大学较高"));
    ASSERT_TRUE(TestHostFile_Write(Pick("大学较高"), "not a table"));
    EXPECT_EQ(BookMakeFuelSift_Drop("大学较高"), 0);
    EXPECT_EQ(TestHostFile_Read(Pot("大学较高")), before);  // the earlier pot stays
    EXPECT_FALSE(TestHostFile_Exists(BookMake_Path(BOOK_MAKE_POT_FOLDER, "大学较高", ".new")));
    std::string report = Report();
    std::string first = report.substr(0, report.find("\r\n"));
    // The time is part of the line, so the sift has to stop within a second for this to match.
    EXPECT_EQ(first, "　□[大学较高]句子筛选中断：定稿句库打不开？  用时：0'00\"");
    EXPECT_NE(report.find("累计总句数        2               1"), std::string::npos);
}

TEST_F(DropTest, TheStatisticsCountBothTables) {
    // Sentence 4 has 2 words and falls out, so the pot holds 3, 3 and 5 slots. The averages are 16
    // / 4 = 4.0 and 11 / 3 = 3.67, shown as 3.6: further digits are cut off, not rounded.
    DropRow a = Plain(1), b = Plain(2), c = {"YLBNC001.vub", 3, 10, 60, 5, 2, " "}, d = {"YLBNC001.vub", 4, 2, 60, 5, 2, " "};
    Table_Make(Raw("大学较高"), {a, b, c, d});
    ASSERT_EQ(BookMakeFuelSift_Drop("大学较高"), 1);
    std::string report = Report();
    // Slots 3, 3, 5 and 5 in the raw table, 3, 3 and 5 in the pot; "Sentence n." is 11 bytes.
    for (const char* line : {"              3             2               2\r\n",
                             "              5             2               1\r\n",
                             "              6             0               0\r\n",
                             "  大纲词数(个)及平均     3～5(4.0)       3～5(3.6)\r\n",
                             "英文句长(字节)及平均  11～11(11.0)  11～11(11.0)\r\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line;
    // Slot count 6 still has a row of zeros, but there must be none for 7.
    EXPECT_EQ(report.find("              7 "), std::string::npos);
}

}  // namespace
