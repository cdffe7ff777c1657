// The word-recognition window driven as a user would: its status line and
// start button, the word list and its tabs, the run over a library.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "core/text.h"
#include "dictionary/deem_window.h"
#include "dictionary/gnaw_auto.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/dictionary/dict_window_fixture.h"

namespace {

// Checks the word-recognition window from the outside: the fixture builds a library file or word
// lists, opens the window on the headless platform, sends it clicks and keys, and then reads its
// globals, its pixels and the records left in the library. Library, lists and settings are put in
// place before Open in the tests that depend on them. Status and start button are judged afresh by
// closing and reopening the window after the library has changed. Closing is observed through the
// notices the parent receives, whose high part carries the result: 0 for leaving, 1 after a run
// started by the button.
const char kNeeds[] = "本句库有未拆分或填词义的单词，可用自动“识别”……";
const char kDone[] = "本句库已没有未拆分或填词义的单词，不用“识别”。";

class DeemWindowTest : public DictWindowTest {
protected:
    void SetUp() override {
        DictWindowTest::SetUp();
        DictTestShipped_Copy("Module", "VubHChar.fon");
        DictTestShipped_Copy("Module", "VubEChar.fon");
        GnawStruSite_Init();
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        // CS_DBLCLKS matters for input: Windows sends double-click messages only to windows whose
        // class has this style.
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = DeemWindow_Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = DEEM_CLASS_NAME;
        RegisterClassExA(&wc);
    }
    void TearDown() override {
        // Several tests end with the window still open, so it is closed here, before the base
        // fixture's own teardown.
        DeemIfOpen_Exit();
        DictWindowTest::TearDown();
    }
    void Open() {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without an open window.
        ASSERT_TRUE(Deem_Start(main_));
        PlatHeadless_Pump();
        ASSERT_TRUE(gDeemWinOpen);
    }
    void Click(int x, int y) { PlatHeadless_Click(gDeemWnd, x, y); }
    std::string Status() {
        char text[80];
        DeemLeadInfo_Read(text);
        return text;
    }
    // A library "Deem.vub" of the sentences, chosen.
    std::string Library(std::initializer_list<const char*> sentences) {
        std::string path = TestProgram_Path("Sentence", "Deem.vub");
        const char* p = path.c_str();
        EXPECT_TRUE(GnawCreateEmpty_File(p) && GnawCreateSent_Stru(p, gGnawSentHeadStart, gGnawSentDataStart) &&
                    GnawCreateWord_Stru(p, gGnawWordHeadStart, gGnawWordDataStart) && GnawMainVers_Save(p, "v1.1"));
        int i = 0;
        for (const char* s : sentences) {
            // The current sentence is a shared global record, so it is emptied before each one is
            // filled, or fields of the previous sentence could be carried over.
            GnawCurrSent_Clear();
            snprintf(gGnawSentText, sizeof gGnawSentText, "%s", s);
            gGnawSentNumber = i;
            // The stored number counts from 0 while the record position passed here counts from 1:
            // the first sentence has number 0 and goes to record 1.
            EXPECT_TRUE(GnawFillOne_Sent(p, ++i));
        }
        // The count is written once all records are in. After the loop i equals the number of
        // sentences, 2 for a library of two.
        GnawFillRec_Num(p, "Sent", i);
        DictTestJKname() = "Deem.vub";
        return path;
    }
    // The dictionary forms of every word record, with a new one for records
    // whose form is empty when fill is given.
    std::vector<std::string> Forms(const std::string& path, const char* fill = nullptr) {
        std::vector<std::string> forms;
        HANDLE file = INVALID_HANDLE_VALUE;
        EXPECT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
        DWORD count = 0, length = 0;
        GnawStruData_Take(file, "Word", &count, &length);
        for (DWORD i = 0; i < count; i++) {
            // Records have a fixed length, so the form of record i lies at data start + i * record
            // length + the field's offset. The length read from the file is not used for this
            // step.
            DWORD at = gGnawWordDataStart + i * GNAW_WORD_RECORD_LEN + GNAW_WORD_DC_AT;
            char dc[GNAW_WORD_TEXT_LEN + 1];
            BaseFileBYTE_Read(file, at, dc, GNAW_WORD_TEXT_LEN);
            std::string form = TextTailBlank_Cut(FieldSubtractWord_Decode(dc));
            if (form.empty() && fill != nullptr) {
                // The new form is blank-filled to the full field width before it is encoded, and
                // written back over the same bytes, so no record moves.
                snprintf(dc, sizeof dc, "%s", fill);
                FieldSubtractWord_Code(TextBlankTo_Len(dc, GNAW_WORD_TEXT_LEN));
                BaseFileWrite_BYTE(file, at, dc, GNAW_WORD_TEXT_LEN);
            }
            // What is returned is the form as it stood before filling: a record just given a new
            // form still counts as empty in this list. A second call shows the new one.
            forms.push_back(form);
        }
        BaseFile_Close(file);
        return forms;
    }
    // A word list of rows (DC, YB, CY) for tab k.
    void Pool(int k, const std::vector<std::vector<std::string>>& rows) {
        static const char* names[3] = {"QivDWord.dat", "QivZWord.dat", "QivXWord.dat"};
        ASSERT_TRUE(DictTestTable_Write(TestProgram_Path("Source", names[k]),
                                        {"DC       C  30", "YB       C  30", "CY       C  60"}, rows));
    }
    // Dark pixels in the band of list row r left of x.
    int Ink(int r, int right) {
        // Rows are 17 pixels high. Row 0 covers y 43 to 59 and row 1 covers 60 to 76, so
        // neighbouring bands share no line. Every pixel that is not pure white counts, whatever
        // its colour.
        int y = 42 + 17 * r, n = 0;
        for (int yy = y + 1; yy <= y + 17; yy++)
            for (int x = 19; x <= right; x++) n += PlatHeadless_Pixel(gDeemWnd, x, yy) != RGB(255, 255, 255);
        return n;
    }
    int Closed(int result) {
        int n = 0;
        // Notices add up over a test, so the count covers every closing with this result so far,
        // not just the latest.
        for (const DictNotice& notice : DictTestNotices()) n += notice.id == DEEM_NOTIFY_CLOSED && notice.high == result;
        return n;
    }
};

TEST_F(DeemWindowTest, StatusAndStartFollowTheLibrary) {
    std::string path = Library({"Wait for Tom.", "I see."});
    // Splitting leaves word records with empty dictionary forms, which is what makes the window
    // ask for recognition.
    ASSERT_TRUE(GnawAutoTearWild_Word(main_, path.c_str()));
    Open();
    EXPECT_EQ(Status(), kNeeds);
    EXPECT_TRUE(gDeemPush[DEEM_PUSH_RUN].Enabled);
    DeemIfOpen_Exit();
    EXPECT_EQ(Closed(0), 1);
    // Giving each empty form some text is enough for the status to change; Forms leaves the
    // meanings alone.
    Forms(path, "word");
    Open();
    EXPECT_EQ(Status(), kDone);
    EXPECT_FALSE(gDeemPush[DEEM_PUSH_RUN].Enabled);
    // A press on the disabled start does nothing.
    Click(280, 275);
    EXPECT_TRUE(gDeemWinOpen);
    // The press is ignored entirely, without even the button sound.
    EXPECT_EQ(Voices("IDW_BUDN"), 0);
}

TEST_F(DeemWindowTest, NoLibraryLeavesStartDisabled) {
    Open();
    EXPECT_FALSE(gDeemPush[DEEM_PUSH_RUN].Enabled);
    // Calling the run directly bypasses the disabled button, so the run itself has to refuse when
    // no library is chosen.
    EXPECT_TRUE(DeemAutoAll_Run(gDeemWnd, GetDC(gDeemWnd)) == 0);
}

TEST_F(DeemWindowTest, ListRowsAndPaging) {
    Pool(0, {{"apple", "", "苹果"}, {"boy", "", "男孩"}, {"cat", "", "猫"}});
    Open();
    ASSERT_EQ(gDeemPoolCount, 3);
    EXPECT_TRUE(PlatHeadless_SavePng(gDeemWnd, (std::string(QIV_TEST_OUT) + "/deem_window.png").c_str()));
    // Three entries are loaded, so rows 0 to 2 show ink and the remaining rows must stay white.
    for (int r = 0; r < DEEM_ROWS; r++) EXPECT_EQ(Ink(r, 398) > 0, r < 3) << "row " << r;
    EXPECT_GT(Ink(0, 55), 0);  // its number "1."
    PlatHeadless_PressKey(VK_NEXT);
    // The top index may go as far as the last entry, count - 1 = 2, rather than stopping at a full
    // page. A second page down therefore changes nothing.
    EXPECT_EQ(gDeemPoolTop, 2);
    PlatHeadless_PressKey(VK_NEXT);
    EXPECT_EQ(gDeemPoolTop, 2);
    EXPECT_EQ(GetScrollPos(gDeemScrollBar, SB_CTL), 2);
    // With entry 2 on top, row 0 shows the last word and row 1 is already blank.
    EXPECT_EQ(Ink(1, 398), 0);
    PlatHeadless_PressKey(VK_UP);
    EXPECT_EQ(gDeemPoolTop, 1);
    Ctrl(VK_HOME);
    EXPECT_EQ(gDeemPoolTop, 0);
    Ctrl(VK_END);
    EXPECT_EQ(gDeemPoolTop, 2);
    // The low word holds the scroll code and the high word the thumb position, so dragging to 0
    // brings the first entry back to the top.
    SendMessageA(gDeemWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), (LPARAM)gDeemScrollBar);
    EXPECT_EQ(gDeemPoolTop, 0);
}

TEST_F(DeemWindowTest, TabChoiceIsStoredAndReloads) {
    Pool(0, {{"apple", "", "苹果"}, {"boy", "", "男孩"}, {"cat", "", "猫"}});
    Pool(2, {{"dog", "", "狗"}});
    DictTestConfig()["[识别词库选择]"] = "0";
    Open();
    // Scrolled away from the first entry on purpose, so that the return to 0 after the tab change
    // can be seen.
    PlatHeadless_PressKey(VK_DOWN);
    ASSERT_EQ(gDeemPoolTop, 1);
    Click(200, 18);
    EXPECT_EQ(DictTestConfig()["[识别词库选择]"], "2");
    EXPECT_EQ(DeemPoolTab_Take(), 2);
    EXPECT_EQ(gDeemPoolCount, 1);
    EXPECT_EQ(gDeemPoolTop, 0);
    // The chosen tab's button is the disabled one; the others stay open to a press.
    EXPECT_FALSE(gDeemPush[2].Enabled);
    EXPECT_TRUE(gDeemPush[0].Enabled);
    // The missing list of tab 1 is created empty.
    Click(120, 18);
    EXPECT_EQ(gDeemPoolCount, 0);
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Source", "QivZWord.dat")));
}

TEST_F(DeemWindowTest, UnknownStoredTabChoosesNone) {
    DictTestConfig()["[识别词库选择]"] = "7";
    Open();
    // The stored 7 lies outside tabs 0 to 2, so it gives -1: no list is loaded and all three tabs
    // can still be pressed.
    EXPECT_EQ(DeemPoolTab_Take(), -1);
    EXPECT_EQ(gDeemPoolCount, 0);
    for (int k = 0; k < 3; k++) EXPECT_TRUE(gDeemPush[k].Enabled);
}

TEST_F(DeemWindowTest, ReducedFormTakesTheListsWord) {
    std::string path = Library({"Apples and pears fell."});
    ASSERT_TRUE(GnawAutoTearWild_Word(main_, path.c_str()));
    // All four words get the form "apples", so the stored form and not the word in the sentence
    // decides the result: "pears" and "fell" become "apple" too.
    Forms(path, "apples");
    Pool(0, {{"apple", "", "苹果，一种水果，果实圆形，味甜或略酸，是常见水果之一"}, {"fall", "", "落下"}});
    Open();
    ASSERT_TRUE(DeemAutoFillPole_Chin(gDeemWnd, path.c_str()));
    std::vector<std::string> forms = Forms(path);
    ASSERT_EQ(forms.size(), 4u);
    for (const std::string& f : forms) EXPECT_EQ(f, "apple");
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(path.c_str(), &file));
    char cy[GNAW_WORD_CHIN_LEN + 1];
    BaseFileBYTE_Read(file, gGnawWordDataStart + GNAW_WORD_CY_AT, cy, GNAW_WORD_CHIN_LEN);
    BaseFile_Close(file);
    std::string meaning = TextTailBlank_Cut(FieldSubtract_Decode(cy));
    // The list's meaning is longer than the field, so only its first 40 bytes are kept.
    EXPECT_EQ(meaning, std::string("苹果，一种水果，果实圆形，味甜或略酸，是常见水果之一").substr(0, 40));
}

TEST_F(DeemWindowTest, RunOverTheDemoLibrary) {
    DictTestShipped_Copy("Sentence", "Daily01.vub");
    for (const char* name : {"ZevTeam.dat", "ZevMeet.dbf"}) DictTestShipped_Copy("Module", name);
    DictTestShipped_Copy("Source", "QivLore.dat");
    std::string path = TestProgram_Path("Sentence", "Daily01.vub");
    // The shipped words are cleared so that the run has to split the sentences itself.
    ASSERT_TRUE(GnawWordAll_Clear(path.c_str()));
    DictTestJKname() = "Daily01.vub";
    Open();
    std::string data = TestHostFile_Read(TestProgram_Path("Temp", "DeemData.tmp"));
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data[0], 0x07);
    ASSERT_TRUE(gDeemPush[DEEM_PUSH_RUN].Enabled);
    Click(280, 275);
    EXPECT_FALSE(gDeemWinOpen);
    EXPECT_EQ(Closed(1), 1);
    EXPECT_EQ(Voices("VubEnd.wav"), 1);
    // The temporary data made at opening must be gone once the window has closed.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "DeemData.tmp")));
    DWORD words = 0;
    ASSERT_TRUE(GnawReadRec_Num(path.c_str(), "Word", &words));
    EXPECT_GT(words, 0u);
    // A second run splits nothing again.
    Open();
    // A run with nothing left to split still reports success.
    ASSERT_TRUE(DeemAutoAll_Run(gDeemWnd, GetDC(gDeemWnd)));
    EXPECT_EQ(Status(), "完成本句库自动识别拆分单词！");
    DWORD again = 0;
    ASSERT_TRUE(GnawReadRec_Num(path.c_str(), "Word", &again));
    EXPECT_EQ(again, words);
}

TEST_F(DeemWindowTest, EscapeAndCloseButtonCloseWithResultZero) {
    Open();
    PlatHeadless_PressKey(VK_ESCAPE);
    EXPECT_FALSE(gDeemWinOpen);
    Open();
    EXPECT_FALSE(Deem_Start(main_));  // a second opening is refused
    Click(370, 275);
    EXPECT_FALSE(gDeemWinOpen);
    EXPECT_EQ(Closed(0), 2);
    // Two closings but one sound: just one of the two ways out plays it.
    EXPECT_EQ(Voices("IDW_BUUP"), 1);
}

}  // namespace
