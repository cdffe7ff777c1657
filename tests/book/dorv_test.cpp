// The corpus text check and the corpus libraries cut from a corpus table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file/base_file_test.h"
#include "library/gnaw_file.h"
#include "library/gnaw_new.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "tests/book/book_fixture.h"
#include "tests/library/book_fixture.h"
#include "tools/book/book_table.h"
#include "tools/book/yell_dorv.h"

namespace {

// Keeps the corpus text and table under the dev folder that stands for F:, and expects the
// libraries in the program's Sentence folder. Table_Make has to run before YellDorvSaveBone_Gnaw,
// which cuts its sentences from that table.
class DorvTest : public BookTest {
protected:
    std::string Corpus_Path(const char* name) { return TestProgram_Path("", "dev") + "\\语料\\" + name; }
    std::string Report() { return TestHostFile_Read(Corpus_Path(YELL_DORV_REPORT)); }
    std::string Library(int k) {
        char name[32];
        snprintf(name, sizeof name, "YLBNC%03d.vub", k);
        return TestProgram_Path("Sentence", name);
    }
    // A corpus table of count sentences "Sentence number <i>." (from 1).
    void Table_Make(int count) {
        // A record is 252 bytes: one leading byte for the deletion mark, 1 for BJ and 250 for JZ.
        static const char* const kFields[] = {"BJ       C   1", "JZ       C 250"};
        ASSERT_EQ(BookTable_Create("F:\\语料\\ylBNC71w.dbf", kFields, 2), 1);
        std::string records;
        for (int i = 1; i <= count; i++) {
            char sentence[64];
            snprintf(sentence, sizeof sentence, "Sentence number %d.", i);
            records += BookFields_Put(252, {{YELL_DORV_SENT_AT, sentence}});
        }
        std::string path = Corpus_Path("ylBNC71w.dbf"), bytes = TestHostFile_Read(path);
        int n = 0, head = 0, length = 0;
        ASSERT_EQ(BookHeader_Read(path, &n, &head, &length), 1);
        bytes = bytes.substr(0, (size_t)head) + records + "\x1a";
        // The records were put behind the header by hand, so the count has to be set by hand too.
        // It takes three bytes, low byte first: 2500 is 9C4 in hex and becomes C4 09 00.
        for (int b = 0; b < 3; b++) bytes[4 + (size_t)b] = (char)((count >> (8 * b)) & 0xFF);
        ASSERT_TRUE(TestHostFile_Write(path, bytes));
    }
};

// Both cuts return 1 whether or not they change the line. A number goes together with the digits
// and blanks after it, so "  3 4 x" leaves x. The tag is found in either letter case but needs a
// blank before it, which is why Brecnn stays.
TEST(DorvLine, TheNumberAndTheSourceTagAreCut) {
    struct Case {
        const char *line, *number, *cnn;
    } kCases[] = {
        {"12 Hello world.", "Hello world.", "12 Hello world."},
        {"  3 4 x", "x", "  3 4 x"},
        {"2024 365", "2024 365", "2024 365"},  // only digits and blanks: kept
        {"News today CNN", "News today CNN", "News today"},
        {"News today  cNn", "News today  cNn", "News today"},
        {" cnn", "cnn", " cnn"},  // the leading blank goes; not longer than 4
        {"Brecnn", "Brecnn", "Brecnn"},
    };
    for (const Case& c : kCases) {
        char text[64];
        snprintf(text, sizeof text, "%s", c.line);
        EXPECT_EQ(YellLineNumber_Cut(text), 1);
        EXPECT_STREQ(text, c.number) << c.line;
        snprintf(text, sizeof text, "%s", c.line);
        EXPECT_EQ(YellLineCnn_Cut(text), 1);
        EXPECT_STREQ(text, c.cnn) << c.line;
    }
}

TEST_F(DorvTest, ACleanTextPassesWithItsLongestLine) {
    std::string words150 = "中";  // 150 words in 300 bytes
    for (int i = 1; i < 150; i++) words150 += " a";
    // Both long lines have 300 bytes, the most a line may have; the last one is 2 + 149 * 2.
    ASSERT_TRUE(BookText_Write(Corpus_Path(YELL_DORV_TEXT),
                               {"  12 Hello world.", "2024 365", "This is the news CNN", std::string(300, 'a'), words150}));
    EXPECT_EQ(YellDorvSent_Test(), 1);
    EXPECT_EQ(Report(), BookGolden_Read("zzzYella.txt"));
}

// A result of 1 says that the check ran, even when it found an error, which shows in the report
// alone. A missing text gives 0.
TEST_F(DorvTest, TheFirstOffendingLineStopsTheCheck) {
    std::string words150;
    for (int i = 0; i < 150; i++) words150 += i ? " a" : "a";
    struct Case {
        std::string line;
        const char* lines;
    } kCases[] = {
        {std::string(301, 'b'), "bbbbbbbbbbbbbbbbbbbb\r\n\"bbbbbbbbbbbbbbbbbbbb...\"一行超长(≤300)！\r\n"},
        {"3 " + words150, "a a a a a a a a a a\r\n\"a a a a a a a a a a...\"词数太多(≤100)！\r\n"},
    };
    for (const Case& c : kCases) {
        // The bad line stands second, so a sentence count of 1 shows that the check stopped there.
        ASSERT_TRUE(BookText_Write(Corpus_Path(YELL_DORV_TEXT), {"First line.", c.line, "Never read."}));
        EXPECT_EQ(YellDorvSent_Test(), 1);
        std::string report = Report();
        EXPECT_NE(report.find(c.lines), std::string::npos) << report;
        EXPECT_NE(report.find("句数：1\r\n"), std::string::npos);
        EXPECT_NE(report.find("nError=1 ——有问题哦？\r\n\r\n"), std::string::npos);
    }
    std::filesystem::remove(TestHost_Path(Corpus_Path(YELL_DORV_TEXT)));
    EXPECT_EQ(YellDorvSent_Test(), 0);
}

TEST_F(DorvTest, ATableOf2500GivesThreeLibraries) {
    Table_Make(2500);
    // A first library number above the last, and the corpus name in small letters, are both turned
    // away with 0 before library 1 is made.
    EXPECT_EQ(YellDorvSaveBone_Gnaw("BNC", 3, 2), 0);
    EXPECT_EQ(YellDorvSaveBone_Gnaw("bnc", 1, 1), 0);
    EXPECT_FALSE(TestHostFile_Exists(Library(1)));
    // Asking for libraries 1 to 5 still succeeds when the table runs out: 2500 sentences fill two
    // libraries of 1000 and leave 500 for the third, and no empty fourth is made.
    EXPECT_EQ(YellDorvSaveBone_Gnaw("BNC", 1, 5), 1);
    const DWORD kCounts[] = {1000, 1000, 500};
    for (int k = 1; k <= 3; k++) {
        std::string path = Library(k);
        DWORD count = 0;
        ASSERT_EQ(GnawReadRec_Num(path.c_str(), "Sent", &count), 1) << k;
        EXPECT_EQ(count, kCounts[k - 1]);
        int volume = 0, lesson = 0;
        char kind[2] = {0}, text[GNAW_PARA_VALUE_MAX + 1];
        EXPECT_EQ(GnawSingKind_Read(path.c_str(), kind), 1);
        EXPECT_STREQ(kind, "S");
        GnawSingOpus_Read(path.c_str(), &volume);
        GnawSingGust_Read(path.c_str(), &lesson);
        EXPECT_EQ(volume, 401);
        EXPECT_EQ(lesson, k);
        char english[64], chinese[64];
        snprintf(english, sizeof english, "British National Corpus (%03d)", k);
        snprintf(chinese, sizeof chinese, "BNC语料库 (%03d)", k);
        GnawGwjmBasePara_Read(path.c_str(), "英文标题", text);
        EXPECT_STREQ(text, english);
        GnawGwjmBasePara_Read(path.c_str(), "中文标题", text);
        EXPECT_STREQ(text, chinese);
        GnawGwjmBasePara_Read(path.c_str(), "分类", text);
        EXPECT_STREQ(text, "语料库");
        GnawGwjmBasePara_Read(path.c_str(), "正音名", text);
        EXPECT_STREQ(text, "美音");
        GnawGwjmBasePara_Read(path.c_str(), "附音名", text);
        EXPECT_STREQ(text, "中文");
        // The mode comes after "英语编辑", which the layout has no place for.
        char mode[5];
        GnawGwjmBaseMode_Read(path.c_str(), mode);
        EXPECT_STREQ(mode, "词汇");
        // Sentences are read by position from 1, but their stored number starts at 0. The read
        // fills the gGnawSent globals checked below with this library's last sentence: for k = 3
        // that is 2 * 1000 + 500 = 2500.
        ASSERT_EQ(GnawReadOne_Sent(path.c_str(), (int)count), 1);
        char sentence[64];
        snprintf(sentence, sizeof sentence, "Sentence number %d.", (k - 1) * 1000 + (int)count);
        EXPECT_STREQ(gGnawSentText, sentence);
        EXPECT_STREQ(gGnawSentChin, "(译文暂无)");
        EXPECT_EQ(gGnawSentNumber, (int)count - 1);
        EXPECT_EQ(gGnawSentWordCount, 3);
    }
    EXPECT_FALSE(TestHostFile_Exists(Library(4)));
}

TEST_F(DorvTest, ALibraryThatCannotBeMadeEndsTheRun) {
    Table_Make(2500);
    // A folder holds the name of library 2: it cannot be created.
    std::filesystem::create_directories(TestHost_Path(Library(2)));
    // The run returns 0 at library 2 and does not go on to library 3. Library 1, finished before,
    // keeps its 1000 sentences, and the folder in the way is not removed.
    EXPECT_EQ(YellDorvSaveBone_Gnaw("BNC", 1, 3), 0);
    DWORD count = 0;
    EXPECT_EQ(GnawReadRec_Num(Library(1).c_str(), "Sent", &count), 1);
    EXPECT_EQ(count, 1000u);
    EXPECT_TRUE(std::filesystem::is_directory(TestHost_Path(Library(2))));
    EXPECT_FALSE(TestHostFile_Exists(Library(3)));
}

TEST_F(DorvTest, ACorpusLibraryHoldsItsTitlesStampAndSentences) {
    Table_Make(3);
    EXPECT_EQ(YellDorvSaveBone_Gnaw("BNC", 1, 1), 1);
    std::string state = BookTestLibrary_State(Library(1));
    // The stamp's date and time are the clock's; the rest is the corpus's.
    size_t open = state.find('['), close = state.find(']');
    // Without this stop a missing bracket would make close + 1 wrap to 0, and the cut below would
    // compare the wrong text.
    ASSERT_NE(close, std::string::npos);
    char kind[2] = {0};
    int volume = 0, lesson = 0;
    GnawSingKind_Read(Library(1).c_str(), kind);
    GnawSingOpus_Read(Library(1).c_str(), &volume);
    GnawSingGust_Read(Library(1).c_str(), &lesson);
    // Kind, volume and lesson are read on their own because the comparison below replaces
    // everything in the brackets by a fixed word.
    EXPECT_EQ(std::string(kind) + " " + std::to_string(volume) + " " + std::to_string(lesson), "S 401 1");
    // The state ends with the hash of the end byte: left out.
    EXPECT_EQ(state.substr(0, open) + "[stamp]" + state.substr(close + 1, state.find("audio ") - close - 1),
              BookGolden_Read("YLBNC001_state.txt"));
}

TEST_F(DorvTest, ALibraryWhoseWritesFailIsDeletedAndEndsTheRun) {
    Table_Make(2500);
    // The physical writes of a new library alone: the next one is the
    // library's first write after its creation.
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(GnawCreateNew_File(TestProgram_Path("Sentence", "Probe.vub").c_str()), 1);
    int created = BaseFileFault_TestCount();
    // The count starts anew with each setting, so the writes of Table_Make and of the probe do not
    // matter here: if a creation takes n writes, number n + 1 fails.
    BaseFileFault_TestSet(BASE_FAULT_FAIL, created + 1);
    EXPECT_EQ(YellDorvSaveBone_Gnaw("BNC", 1, 2), 0);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    EXPECT_FALSE(TestHostFile_Exists(Library(1)));
    EXPECT_FALSE(TestHostFile_Exists(Library(2)));
}

}  // namespace
