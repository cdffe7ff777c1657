// The automatic word records of a library, on a library the tests write.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "core/ui/progress.h"
#include "core/text.h"
#include "dictionary/dage_make.h"
#include "dictionary/gnaw_auto.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "platform/win.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

// Runs the automatic passes over a small library and checks the word records they leave. The
// fixture writes four sentences, a word pack, a phrase table and a phonetic table. The passes run
// in a fixed order, since each works on the records left before it: splitting, forms and meanings,
// adjoining phrases, phrases with a gap, phonetics. Words() reads the records back through the
// library's globals. gNotices counts the progress notices that reach the test's window.
int gNotices = 0;

LRESULT NoticeWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && LOWORD(wParam) == PROGRESS_NOTIFY) gNotices++;
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// One word record as the tests read it.
struct WordRecord {
    // js is the number of the sentence and cs the place of the word in it, both from 0.
    int js, cs;
    // dc is the dictionary form, yb the phonetic, cy the meaning and yc the word as written in the
    // sentence.
    std::string dc, yb, cy, yc;
};

class GnawAutoTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        // Comes before the first use of gGnawSentHeadStart and the other table positions below.
        GnawStruSite_Init();
        path_ = TestProgram_Path("Sentence", "Auto.vub");
        const char* p = path_.c_str();
        // The steps run from left to right and stop at the first failure: the empty file, the
        // sentence table, the word table, the version.
        ASSERT_TRUE(GnawCreateEmpty_File(p) && GnawCreateSent_Stru(p, gGnawSentHeadStart, gGnawSentDataStart) &&
                    GnawCreateWord_Stru(p, gGnawWordHeadStart, gGnawWordDataStart) && GnawMainVers_Save(p, "v1.1"));
        const char* sentences[] = {"The cats sat in front of me.", "-", "Wait for Tom now.", "I see... well."};
        for (int i = 0; i < 4; i++) {
            GnawCurrSent_Clear();
            snprintf(gGnawSentText, sizeof gGnawSentText, "%s", sentences[i]);
            // Sentence numbers count from 0 while record numbers count from 1, so sentence 2 is
            // record 3.
            gGnawSentNumber = i;
            // 9 fits none of the sentences, which shows later whose count a pass has rewritten.
            gGnawSentWordCount = 9;
            ASSERT_TRUE(GnawFillOne_Sent(p, i + 1));
        }
        GnawFillRec_Num(p, "Sent", 4);
        // The second sentence has no English text.
        char blank[GNAW_SENT_TEXT_LEN + 1];
        // The text field is made blank over its full width and then coded as the library stores
        // it. Plain blanks in the file would not read back as blanks.
        memset(blank, ' ', GNAW_SENT_TEXT_LEN);
        blank[GNAW_SENT_TEXT_LEN] = 0;
        FieldSubtract_Code(blank);
        HANDLE lib = INVALID_HANDLE_VALUE;
        ASSERT_TRUE(BaseFileOpen_READ_WRITE(p, &lib));
        // Start of the data plus one record is the second record; GNAW_SENT_JZ_AT leads to its
        // text.
        BaseFileWrite_BYTE(lib, gGnawSentDataStart + GNAW_SENT_RECORD_LEN + GNAW_SENT_JZ_AT, blank, GNAW_SENT_TEXT_LEN);
        BaseFile_Close(lib);
        // The pack knows cat; the phrase and phonetic tables.
        ASSERT_TRUE(DictTestPack_Make());
        std::string pack = TestProgram_Path("Module", "QivDG.dat");
        HANDLE file = INVALID_HANDLE_VALUE;
        BaseFileOpen_READ_WRITE(pack.c_str(), &file);
        DageListWord_Rank(file, "C         ", "cat", "n.猫", "cat");
        DageListWord_Rank(file, "C         ", "wait", "v.等", "wait");
        BaseFile_Close(file);
        // Runs after both words are in and the pack is closed.
        DageFindData_Make(pack.c_str());
        // Each phrase tests a rule: "in front" must lose to the longer "in front of", "the...in"
        // would need a gap of two words, "the...sat" has a gap of one, and "sb." takes the place
        // of a word.
        ASSERT_TRUE(DictTestTeam_Write({{"in front", "在前"},
                                        {"in front of", "在…前面"},
                                        {"the...in", "不该用"},
                                        {"the...sat", "那…坐"},
                                        {"wait for sb.", "等某人"}}));
        // "cat" and "cats" differ in phonetic, so a test can tell whether the form or the written
        // word was looked up.
        ASSERT_TRUE(DictTestMeet_Write({{"cat", "kaet"}, {"cats", "kaets"}, {"Tom", "tom"}}));
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = NoticeWindow_Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "AutoNoticeWindow";
        RegisterClassExA(&wc);
        wnd_ = CreateWindowExA(0, "AutoNoticeWindow", "n", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
        gNotices = 0;
    }
    void TearDown() override {
        DestroyWindow(wnd_);
        // A test may have set the scale, which is global.
        gProgressScale = 0;
        ProgramDirTest::TearDown();
    }
    std::vector<WordRecord> Words() {
        std::vector<WordRecord> words;
        // Starts at 0, so a count that cannot be read gives an empty list.
        DWORD count = 0;
        GnawReadRec_Num(path_.c_str(), "Word", &count);
        for (DWORD n = 1; n <= count; n++) {
            // EXPECT, not ASSERT: the latter returns without a value and cannot be used in a
            // function that returns a vector.
            EXPECT_TRUE(GnawReadOne_Word(path_.c_str(), (int)n));
            // The stored phonetic has one framing character on each side, and both are taken off;
            // a bare pair gives an empty string.
            std::string yb = gGnawWordPhonetic;
            words.push_back({gGnawWordSentNumber, gGnawWordPlace, gGnawWordText, yb.substr(1, yb.size() - 2),
                             gGnawWordChin, gGnawWordOrig});
        }
        return words;
    }
    // Takes the record number, which is the sentence number plus 1.
    int SentCount(int n) {
        GnawReadOne_Sent(path_.c_str(), n);
        return gGnawSentWordCount;
    }
    std::string path_;
    HWND wnd_ = nullptr;
};

TEST_F(GnawAutoTest, SplitGivesSortedRecordsOnce) {
    // Sentence 2 already has its words: they stay, the others fill in around them.
    GnawCurrWord_Clear();
    // Sentence number 2 is "Wait for Tom now.", and place 0 is its first word.
    gGnawWordSentNumber = 2;
    gGnawWordPlace = 0;
    strcpy(gGnawWordText, "wait");
    strcpy(gGnawWordChin, "等");
    strcpy(gGnawWordOrig, "Wait");
    ASSERT_TRUE(GnawWordNext_Save(path_.c_str()));
    gProgressScale = 20;
    ASSERT_EQ(GnawAutoTearWild_Word(wnd_, path_.c_str()), 1);
    EXPECT_GT(gNotices, 0);
    std::vector<WordRecord> words = Words();
    // Seven words of the first sentence, the one record that was there, and three of the last. The
    // blank sentence gives none, and the sentence with a record is not split again.
    ASSERT_EQ(words.size(), 7u + 1u + 3u);
    // Sentence and place become one number, with places below 100. Strictly rising numbers prove
    // both the order and that no place occurs twice.
    for (size_t i = 1; i < words.size(); i++)
        EXPECT_LT(words[i - 1].js * 100 + words[i - 1].cs, words[i].js * 100 + words[i].cs);
    EXPECT_EQ(words[1].yc, "cats");
    EXPECT_EQ(words[7].yc, "Wait");
    EXPECT_EQ(words[7].dc, "wait");  // the old record kept
    std::string last;
    for (size_t i = 8; i < words.size(); i++) last += words[i].yc + "|";
    // Full stop and dots are no part of a word and make no records.
    EXPECT_EQ(last, "I|see|well|");
    EXPECT_EQ(SentCount(1), 7);
    EXPECT_EQ(SentCount(2), 9);  // an empty sentence keeps its count
    // The count comes from the text: four words, although the sentence has just one record.
    EXPECT_EQ(SentCount(3), 4);
    EXPECT_EQ(SentCount(4), 3);
    std::string once = TestHostFile_Read(path_);
    ASSERT_EQ(GnawAutoTearWild_Word(wnd_, path_.c_str()), 1);
    // A second run over finished sentences leaves the file the same to the byte.
    EXPECT_TRUE(TestHostFile_Read(path_) == once);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(path_.c_str(), &file));
    char form[GNAW_WORD_TEXT_LEN + 1] = "x";
    EXPECT_EQ(GnawWord_Take(file, 2, 0, form), 1);
    EXPECT_STREQ(form, "wait");
    // The first sentence has places 0 to 6. A place without a record is no failure: the call
    // returns 1 and empties the form, which still held "wait".
    EXPECT_EQ(GnawWord_Take(file, 0, 7, form), 1);
    EXPECT_STREQ(form, "");
    BaseFile_Close(file);
}

TEST_F(GnawAutoTest, ChainFillsFormsPhrasesAndPhonetics) {
    // No record is saved beforehand here, so the third sentence is split too and gives four
    // records.
    ASSERT_EQ(GnawAutoTearWild_Word(wnd_, path_.c_str()), 1);
    ASSERT_EQ(GnawAutoFillWord_Chin(wnd_, path_.c_str()), 1);
    ASSERT_EQ(GnawAutoSeekAbut_Team(wnd_, path_.c_str()), 1);
    ASSERT_EQ(GnawAutoSeekOmit_Team(wnd_, path_.c_str()), 1);
    ASSERT_EQ(GnawAutoSeekFill_Meet(wnd_, path_.c_str()), 1);
    std::vector<WordRecord> w = Words();
    ASSERT_EQ(w.size(), 7u + 4u + 3u);
    // "cats" took the pack's form and meaning, and the phonetic of its form.
    EXPECT_EQ(w[1].dc, "cat");
    EXPECT_EQ(w[1].cy, "n.猫");
    // The phonetic belongs to the form "cat"; the written "cats" would have given "kaets".
    EXPECT_EQ(w[1].yb, "kaet");
    // The longest phrase over words 3 to 5, in all three.
    for (int i = 3; i <= 5; i++) {
        EXPECT_EQ(w[i].dc, "in front of") << i;
        EXPECT_EQ(w[i].cy, "在…前面") << i;
        EXPECT_EQ(w[i].yb, "") << i;
    }
    // The placeholder phrase on its word parts; the placeholder's word stays.
    EXPECT_EQ(w[7].dc, "wait for sb.");
    EXPECT_EQ(w[8].dc, "wait for sb.");
    EXPECT_EQ(w[8].cy, "等某人");
    // "Tom" matched "sb." but gets neither form nor meaning from the phrase.
    EXPECT_EQ(w[9].dc, "");
    EXPECT_EQ(w[9].yc, "Tom");
    EXPECT_EQ(w[9].yb, "tom");  // phonetic of the word as written
    // "..." stands for exactly one word.
    EXPECT_EQ(w[0].dc, "the...sat");
    EXPECT_EQ(w[2].dc, "the...sat");
    EXPECT_EQ(w[2].cy, "那…坐");
    EXPECT_EQ(w[0].yb, "");
}

TEST_F(GnawAutoTest, PhrasePassesNeedThePhraseTable) {
    ASSERT_EQ(GnawAutoTearWild_Word(wnd_, path_.c_str()), 1);
    // Splitting does not need the phrase table, so it is removed after that pass.
    std::remove(TestHost_Path(TestProgram_Path("Module", "ZevTeam.dat")).c_str());
    std::string before = TestHostFile_Read(path_);
    EXPECT_EQ(GnawAutoSeekAbut_Team(wnd_, path_.c_str()), 0);
    EXPECT_EQ(GnawAutoSeekOmit_Team(wnd_, path_.c_str()), 0);
    EXPECT_TRUE(TestHostFile_Read(path_) == before);
    // The whole chain fails as well when one of its passes does.
    EXPECT_EQ(TaleAutoTearFill_Chin("Auto.vub"), 0);
    // A missing phonetic table finds nothing but the pass succeeds.
    std::remove(TestHost_Path(TestProgram_Path("Module", "ZevMeet.dbf")).c_str());
    EXPECT_EQ(GnawAutoSeekFill_Meet(wnd_, path_.c_str()), 1);
    EXPECT_EQ(GnawAutoTearWild_Word(wnd_, TestProgram_Path("Sentence", "None.vub").c_str()), 0);
}

TEST_F(GnawAutoTest, ADamagedWordTableIsLeftAlone) {
    HANDLE lib = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path_.c_str(), &lib));
    // Offset 10 of a table head holds the record length in two bytes, low byte first; this sets it
    // to 9.
    BaseFileWrite_BYTE(lib, gGnawWordHeadStart + 10, "\x09\x00", 2);  // a foreign record length
    BaseFile_Close(lib);
    std::string before = TestHostFile_Read(path_);
    EXPECT_EQ(GnawAutoTearWild_Word(wnd_, path_.c_str()), 0);
    EXPECT_EQ(GnawAutoFillWord_Chin(wnd_, path_.c_str()), 0);
    // Both passes must find the wrong length before they write anything.
    EXPECT_TRUE(TestHostFile_Read(path_) == before);
}

TEST_F(GnawAutoTest, TheChainOnALibraryOfTheFolder) {
    // Takes a bare file name and finds it in the Sentence folder; the 14 records are those of the
    // passes run singly.
    EXPECT_EQ(TaleAutoTearFill_Chin("Auto.vub"), 1);
    std::vector<WordRecord> w = Words();
    EXPECT_EQ(w.size(), 14u);
    EXPECT_EQ(w[4].dc, "in front of");
    // A name that leads out of the folder gives 0.
    EXPECT_EQ(TaleAutoTearFill_Chin("..\\Auto.vub"), 0);
}

}  // namespace
