// The knowledge-bank window driven as a user would: the bank list, new and
// deleted banks, the record view and its editing, the search, the text
// import and export, and the working tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/drum_edit.h"
#include "dictionary/hooks_know.h"
#include "dictionary/know_bank.h"
#include "dictionary/know_window.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "tests/dictionary/dict_window_fixture.h"

namespace {

// Drives the real knowledge-bank window with clicks and keys and checks its globals, its message
// boxes and the files it writes. The fixture registers the window class and hooks the name entry
// dialog; a test then makes banks with Bank(), opens the window and acts on it. Answers to modal
// dialogs are queued before the click or key that brings them up, because that call returns after
// the dialog has ended. Records() reads both banks and working tables from their raw bytes.
struct Record {
    std::string yw, zw, nr;
};

std::vector<std::string> gCramAnswers;  // names the entry dialog gives, one a run
int gCramRuns = 0;

// Takes the place of the name entry dialog: the next queued name goes into gShareText and 1 is
// returned. With no name left it acts as a cancelled dialog, with an empty text and 2.
int KnowTestCram_Run(HWND owner) {
    gCramRuns++;
    if (gCramAnswers.empty()) {
        gShareText[0] = 0;
        return 2;
    }
    snprintf(gShareText, sizeof gShareText, "%s", gCramAnswers.front().c_str());
    gCramAnswers.erase(gCramAnswers.begin());
    return 1;
}

class KnowWindowTest : public DictWindowTest {
protected:
    void SetUp() override {
        DictWindowTest::SetUp();
        // Copies the real font files into the test's Module folder before a window can ask for
        // them.
        DictTestShipped_Copy("Module", "VubHChar.fon");
        DictTestShipped_Copy("Module", "VubEChar.fon");
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = KnowWindow_Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = KNOW_CLASS_NAME;
        RegisterClassExA(&wc);
        // These globals outlive a test, so leftover names must not reach the next one.
        gCramAnswers.clear();
        gCramRuns = 0;
        HookKnowCram_Set(KnowTestCram_Run);
    }
    void TearDown() override {
        // The window is closed first, while its hook and the main window it belongs to still
        // exist.
        KnowIfOpen_Exit();
        HookKnowCram_Set(nullptr);
        DictWindowTest::TearDown();
    }
    // A bank with its book name and records.
    void Bank(const char* name, const char* book, const std::vector<Record>& records = {}) {
        ASSERT_TRUE(KnowBankCreate_File(name));
        char text[64];
        // A copy in a writable buffer, because KnowBankFill_Info cuts a long text in place.
        snprintf(text, sizeof text, "%s", book);
        ASSERT_TRUE(KnowBankFill_Info(name, text, 0));
        std::string path = TestProgram_Path("Know", name);
        HANDLE file = INVALID_HANDLE_VALUE;
        ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
        for (const Record& r : records) ASSERT_TRUE(KnowBankRecord_Append(file, r.yw.c_str(), r.zw.c_str(), r.nr.c_str()));
        BaseFile_Close(file);
    }
    // Reads a table by its own head. base is where the head starts: 0 for a working table, 304 for
    // a bank, after its information block.
    std::vector<Record> Records(const char* folder, const char* name, int base) {
        std::string b = TestHostFile_Read(TestProgram_Path(folder, name));
        std::vector<Record> out;
        // A missing file or one cut short gives no records instead of reading past the end.
        if (b.size() < (size_t)base + 32) return out;
        auto le = [&](int at, int n) {
            int v = 0;
            for (int i = n - 1; i >= 0; i--) v = v * 256 + (unsigned char)b[at + i];
            return v;
        };
        int count = le(base + 4, 3), head = le(base + 8, 2), length = le(base + 10, 2);
        // In a working table the head length is also where the data starts. In a bank the head
        // length counts from 304, so the absolute start stored at 12 is used: 433.
        int start = base == 0 ? head : le(base + 12, 3);
        auto field = [&](int at, int n) {
            std::string s = b.substr(at, n);
            while (!s.empty() && s.back() == ' ') s.pop_back();
            return s;
        };
        for (int i = 0; i < count; i++) {
            int at = start + i * length;
            // Skips the mark byte; the offsets are the same in banks and working tables, so
            // whatever a working table adds after byte 420 is ignored.
            out.push_back({field(at + 1, 60), field(at + 61, 60), field(at + 121, 300)});
        }
        return out;
    }
    void Open() {
        ASSERT_TRUE(Know_Start(main_, 135, 91));
        PlatHeadless_Pump();
        ASSERT_TRUE(gKnowWinOpen);
    }
    void Click(int x, int y) { PlatHeadless_Click(gKnowWnd, x, y); }
    // Ctrl must be down through both press and release of the mouse, as the window toggles a mark
    // on such a click.
    void CtrlClick(int x, int y) {
        PlatHeadless_Key(VK_CONTROL, true);
        Click(x, y);
        PlatHeadless_Key(VK_CONTROL, false);
    }
    // The row's XD and WJ.
    std::string Mark(int row) {
        char record[KNOW_LIST_RECORD_LEN + 1];
        // An empty string stands for a row that cannot be read, so a missing row never passes as
        // "N".
        return KnowListRow_Read(row, record) ? std::string(1, record[KNOW_LIST_XD_AT]) : "";
    }
    std::string RowCount(int row) {
        char record[KNOW_LIST_RECORD_LEN + 1];
        // Five characters with the number at the right: 2 reads as "    2".
        return KnowListRow_Read(row, record) ? std::string(record + KNOW_LIST_TM_AT, 5) : "";
    }
    int Enabled(int button) { return gKnowPush[button].Enabled; }
    // which is 0 for the English keyword, 1 for the Chinese one and 2 for the source; other
    // numbers leave the text unset.
    std::string Working(int which) {
        char text[64];
        if (which == 0) KnowDataEnglGet_Text(text);
        if (which == 1) KnowDataChinGet_Text(text);
        if (which == 2) KnowNameFromGet_Text(text);
        return text;
    }
    std::string EditText() {
        char text[400];
        GetWindowTextA(gKnowEdit, text, sizeof text);
        return text;
    }
    const PlatBoxRecord* LastBox() {
        // The pointer goes into the list of boxes, so fetch it again after another box has come
        // up.
        return PlatBoxRecords_Get().empty() ? nullptr : &PlatBoxRecords_Get().back();
    }
    // Call this before the action that opens the box.
    void Answer(int button) { PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, button); }
    // A text file in the test's folder, GBK lines joined by CR LF.
    std::string Text(const char* name, const std::string& bytes) {
        std::string path = TestProgram_Path("Temp", name);
        EXPECT_TRUE(TestHostFile_Write(path, bytes));
        return path;
    }
    void Import(const std::string& path) {
        // The path has to be queued first, because the click on the import button opens the file
        // dialog at once.
        PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, path);
        Click(290, 98);
    }
    void TypeInEnglish(const char* text) {
        // Tab opens the English keyword for editing, and what is typed replaces the keyword shown
        // there.
        PlatHeadless_PressKey(VK_TAB);
        PlatHeadless_TypeText(text);
        PlatHeadless_Pump();
    }
};

// Top edges of the four visible rows, 18 pixels apart; the tests add 5 to land inside a row.
const int kRowY[4] = {11, 29, 47, 65};

TEST_F(KnowWindowTest, NoBankLeavesEverythingDisabled) {
    Open();
    EXPECT_EQ(gKnowListCount, 0);
    for (int b : {KNOW_PUSH_FIND, KNOW_PUSH_POUR, KNOW_PUSH_PUFF, KNOW_PUSH_SAVE}) EXPECT_FALSE(Enabled(b)) << b;
    EXPECT_TRUE(Enabled(KNOW_PUSH_BACK));
    // Starts at 9 so that a count which is never written cannot pass for 0.
    DWORD rows = 9;
    ASSERT_TRUE(KnowListRows_Count(&rows));
    EXPECT_EQ(rows, 0u);
    // Pressing a disabled button does nothing.
    Click(58, 98);
    // A button that takes a press plays this sound, so its absence shows that the click was
    // ignored.
    EXPECT_EQ(Voices("IDW_BUDN"), 0);
}

TEST_F(KnowWindowTest, WorkingTablesLiveWhileOpen) {
    Bank("VubAAA.zsk", "书甲", {{"apple", "苹果", "fruit"}});
    Open();
    // A search is needed because KnowFind.tmp holds its results.
    TypeInEnglish("apple");
    Click(58, 98);  // Find
    struct Table {
        const char* name;
        int length;
    } tables[] = {{"KnowList.tmp", 79}, {"KnowData.tmp", 461}, {"KnowFind.tmp", 461}};
    for (const Table& t : tables) {
        std::string b = TestHostFile_Read(TestProgram_Path("Temp", t.name));
        ASSERT_GE(b.size(), 12u) << t.name;
        EXPECT_EQ(b[0], 0x07) << t.name;
        // The record length at offset 10, low byte first. The 461 of the two record tables are the
        // 421 of a bank record and 40 for the source.
        EXPECT_EQ((unsigned char)b[10] + 256 * (unsigned char)b[11], t.length) << t.name;
    }
    Click(459, 99);  // Back
    EXPECT_FALSE(gKnowWinOpen);
    for (const Table& t : tables) EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", t.name))) << t.name;
}

TEST_F(KnowWindowTest, MarkingRows) {
    Bank("VubAAA.zsk", "书甲");
    Bank("VubBBB.zsk", "书乙");
    Bank("VubCCC.zsk", "书丙");
    Open();
    ASSERT_EQ(gKnowListCount, 3);
    EXPECT_EQ(gKnowListCurr, 0);
    // The window opens with the first row current and marked.
    EXPECT_EQ(Mark(0) + Mark(1) + Mark(2), "YNN");
    Ctrl('A');
    EXPECT_EQ(Mark(0) + Mark(1) + Mark(2), "YYY");
    Ctrl('A');
    // With all rows marked, Ctrl+A goes back to the current row alone.
    EXPECT_EQ(Mark(0) + Mark(1) + Mark(2), "YNN");
    // A Ctrl-click on the current row toggles its mark; a plain click on it does nothing.
    CtrlClick(300, kRowY[0] + 5);
    EXPECT_EQ(Mark(0), "N");
    // Earlier clicks may have played the sound too, so its count is compared before and after.
    int presses = Voices("IDW_BUDN");
    Click(300, kRowY[0] + 5);
    EXPECT_EQ(Voices("IDW_BUDN"), presses);
    // A plain click on another row makes it current and loads its view.
    Click(300, kRowY[2] + 5);
    EXPECT_EQ(gKnowListCurr, 2);
    EXPECT_EQ(Working(2), "书丙");
    // Ctrl+Down moves the current row.
    Ctrl(VK_UP);
    EXPECT_EQ(gKnowListCurr, 1);
    // A press on a button, left before the release, does nothing.
    PlatHeadless_MouseButton(gKnowWnd, 459, 99, 1, true);
    PlatHeadless_MouseMove(gKnowWnd, 300, 300);
    PlatHeadless_MouseButton(gKnowWnd, 300, 300, 1, false);
    PlatHeadless_Pump();
    EXPECT_TRUE(gKnowWinOpen);
}

TEST_F(KnowWindowTest, NewBanks) {
    for (const char* name : {"VubAAA.zsk", "VubBBB.zsk", "VubCCC.zsk", "VubDDD.zsk"}) Bank(name, name);
    Open();
    ASSERT_EQ(gKnowListCount, 4);
    // The name the hooked dialog will give when Ctrl+Insert asks for one.
    gCramAnswers = {"VubEEE.zsk"};
    Ctrl(VK_INSERT);
    EXPECT_EQ(gCramRuns, 1);
    EXPECT_EQ(gKnowListCount, 5);
    EXPECT_EQ(gKnowListCurr, 4);
    // The new bank is row 4, below the four rows first in view, so the list has to scroll to show
    // it.
    EXPECT_EQ(gKnowListTop, 3);
    EXPECT_EQ(Working(2), "(未知书名)");
    EXPECT_EQ(Voices("VubWind.wav"), 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Know", "VubEEE.zsk")).size(), 433u);
    struct Case {
        const char* name;
        const char* text;
    } refused[] = {{"Vub\\..\\a.zsk", "\"Vub\\..\\a.zsk\"是无效的知识库文件名。"},
                   {"Vub.txt", "\"Vub.txt\"是无效的知识库文件名。"},
                   // The name is checked as typed; the message shows it without its end blanks.
                   {" VubAAB.zsk", "\"VubAAB.zsk\"是无效的知识库文件名。"},
                   {"VubAAB.zsk ", "\"VubAAB.zsk\"是无效的知识库文件名。"},
                   {"vubeee.ZSK", "已有同名的知识库文件。"}};
    for (const Case& c : refused) {
        gCramAnswers = {c.name};
        // Closes the error message; a refused name brings up exactly this box.
        Answer(IDOK);
        Ctrl(VK_INSERT);
        ASSERT_NE(LastBox(), nullptr);
        EXPECT_EQ(LastBox()->title, "[Lexamo]错误信息");
        EXPECT_EQ(LastBox()->text, c.text);
        // The last name differs from the bank made above just in letter case, and it too must add
        // no row.
        EXPECT_EQ(gKnowListCount, 5);
    }
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("", "a.zsk")));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Know", "VubAAB.zsk")));
    // A cancelled dialog creates nothing.
    Ctrl(VK_INSERT);
    EXPECT_EQ(gKnowListCount, 5);
}

TEST_F(KnowWindowTest, DeletingBanksAndTheResultsRow) {
    Bank("VubAAA.zsk", "书甲", {{"apple", "", ""}});
    Bank("VubBBB.zsk", "书乙");
    Open();
    Answer(IDCANCEL);
    Ctrl(VK_DELETE);
    EXPECT_EQ(gKnowListCount, 2);
    // The title writes the name in its own letter case, VubAaa for VubAAA.
    EXPECT_EQ(LastBox()->title, "[提示]当前知识库是VubAaa.zsk");
    Answer(IDOK);
    Ctrl(VK_DELETE);
    EXPECT_EQ(gKnowListCount, 1);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Know", "VubAAA.zsk")));
    EXPECT_EQ(Voices("VubDel.wav"), 1);
    // The bank that moves up becomes the current one and its view is loaded.
    EXPECT_EQ(Working(2), "书乙");
    // The results row goes alone: its table stays until the window closes.
    Bank("VubCCC.zsk", "书丙", {{"pear", "", ""}});
    // The new bank was written behind the window's back; opening it again reads the folder afresh.
    KnowIfOpen_Exit();
    Open();
    Ctrl('A');
    TypeInEnglish("pear");
    Click(58, 98);
    ASSERT_EQ(gKnowListCount, 3);
    // Rows 0 and 1 are the banks, row 2 the results, which become current after a search.
    ASSERT_EQ(gKnowListCurr, 2);
    Answer(IDOK);
    Ctrl(VK_DELETE);
    EXPECT_EQ(gKnowListCount, 2);
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Temp", "KnowFind.tmp")));
    // Deleting the results row must not touch the bank the results came from.
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Know", "VubCCC.zsk")));
}

TEST_F(KnowWindowTest, EscapeDropsTheEditThenCloses) {
    Bank("VubAAA.zsk", "书甲", {{"apple", "苹果", "fruit"}});
    Open();
    TypeInEnglish("pear");
    EXPECT_TRUE(gDrumEditSlot[KNOW_SLOT].active);
    // While a field is being edited, Escape ends the edit and puts the stored keyword back; with
    // no edit open, the same key closes the window.
    PlatHeadless_PressKey(VK_ESCAPE);
    EXPECT_TRUE(gKnowWinOpen);
    EXPECT_FALSE(gDrumEditSlot[KNOW_SLOT].active);
    EXPECT_EQ(Working(0), "apple");
    PlatHeadless_PressKey(VK_ESCAPE);
    EXPECT_FALSE(gKnowWinOpen);
}

TEST_F(KnowWindowTest, SavingKeywordsAndExplanation) {
    Bank("VubAAA.zsk", "书甲", {{"apple", "苹果", "fruit"}, {"boy", "男孩", ""}});
    Open();
    EXPECT_EQ(EditText(), "fruit");
    EXPECT_EQ(gKnowDataCount, 2);
    // A change of letter case alone is no change.
    PlatHeadless_PressKey(VK_TAB);
    PlatHeadless_TypeText("APPLE");
    PlatHeadless_Pump();
    EXPECT_FALSE(Enabled(KNOW_PUSH_SAVE));
    // The S joins the open edit, which now reads "APPLES" and differs in more than case.
    PlatHeadless_TypeText("S");
    PlatHeadless_Pump();
    EXPECT_TRUE(Enabled(KNOW_PUSH_SAVE));
    // Down drops the keyword's change and shows the next record.
    PlatHeadless_PressKey(VK_DOWN);
    EXPECT_EQ(gKnowDataCurr, 1);
    EXPECT_EQ(Working(0), "boy");
    // The changed keyword was never saved, so the file still has the old one.
    EXPECT_EQ(Records("Know", "VubAAA.zsk", 304)[0].yw, "apple");
    // Back to the first record, whose explanation is changed next.
    PlatHeadless_PressKey(VK_UP);
    // Typing in the explanation enables Save once it differs; Save writes NR.
    Click(200, 250);
    // End puts the caret behind "fruit", so the typed y makes "fruity".
    PlatHeadless_PressKey(VK_END);
    PlatHeadless_TypeText("y");
    PlatHeadless_Pump();
    EXPECT_TRUE(Enabled(KNOW_PUSH_SAVE));
    Click(403, 99);
    EXPECT_EQ(Records("Know", "VubAAA.zsk", 304)[0].nr, "fruity");
    EXPECT_FALSE(Enabled(KNOW_PUSH_SAVE));
    // The source is the book name: Enter saves it into the bank and its row.
    PlatHeadless_Click(gKnowWnd, 250, 370, true);
    ASSERT_EQ(gDrumEditSlot[KNOW_SLOT].fieldId, KNOW_FIELD_NAME);
    // The character is added to the name already there, hence 书甲二 below.
    PlatHeadless_TypeGbk("二");
    PlatHeadless_Pump();
    PlatHeadless_PressKey(VK_RETURN);
    PlatHeadless_Pump();
    char book[64];
    ASSERT_TRUE(KnowBankRead_Info("VubAAA.zsk", book, 0));
    EXPECT_STREQ(book, "书甲二");
    EXPECT_EQ(Working(2), "书甲二");
}

// Without the fuzzy switch the term must be a whole word: "apple" is not found in "apples". With
// the phrase switch the part of the keyword that holds the hit, bounded by marks such as ";" or
// "/", must be more than a single word: "take; go" fails and "go; take off" passes.
TEST(KnowFindWord, Match) {
    struct Case {
        const char* keyword;
        const char* term;
        int fuzzy, phrase, match;
    } cases[] = {
        {"apple pie", "apple", 0, 0, 1}, {"(apple)", "apple", 0, 0, 1},  {"Apple", "apple", 0, 0, 1},
        {"apples", "apple", 0, 0, 0},    {"pineapple", "apple", 0, 0, 0}, {"apples", "apple", 1, 0, 1},
        {"pineapple", "apple", 1, 0, 1}, {"take off", "take", 0, 1, 1},   {"take", "take", 0, 1, 0},
        {"take; go", "take", 0, 1, 0},   {"go; take off", "take", 0, 1, 1}, {"take...off", "take", 1, 1, 1},
        {"pear", "apple", 1, 0, 0},
        // A hit that begins with a separator bounds its segment there: "/take", no blank.
        {"a b/take;x", "/take", 1, 1, 0},       {"a/take off", "/take", 1, 1, 1},
    };
    for (const Case& c : cases) {
        // The matcher reads its two switches from the buttons' state, so no window is needed.
        gKnowPush[KNOW_PUSH_FUZZY].On = c.fuzzy;
        gKnowPush[KNOW_PUSH_PHRASE].On = c.phrase;
        char keyword[61];
        // Filled with blanks to 60, the way a record holds its keyword; blanks at the end must not
        // count as a phrase.
        snprintf(keyword, sizeof keyword, "%-60s", c.keyword);
        EXPECT_EQ(KnowFindWord_Match(keyword, "", c.term, ""), c.match) << c.keyword << " / " << c.term;
        EXPECT_EQ(strncmp(keyword, c.keyword, strlen(c.keyword)), 0);  // the stored keyword keeps its case
    }
    // The buttons are global; the checks below need both switches off.
    gKnowPush[KNOW_PUSH_FUZZY].On = gKnowPush[KNOW_PUSH_PHRASE].On = 0;
    // A Chinese term must begin on a character of the keyword.
    EXPECT_EQ(KnowFindWord_Match("", "苹果树", "", "果树"), 1);
    // The two bytes of the term do occur, but from byte 1, the second half of a character, so this
    // is no match.
    EXPECT_EQ(KnowFindWord_Match("", "\xB0\xA1\xB0\xA1", "", "\xA1\xB0"), 0);
    // When both terms are given, both must match; the English one alone is not enough.
    EXPECT_EQ(KnowFindWord_Match("apple", "苹果", "apple", "梨"), 0);
}

TEST_F(KnowWindowTest, SearchThroughMarkedBanks) {
    // The Chinese keyword of the record on show is the Chinese term: none here.
    Bank("VubAAA.zsk", "书甲", {{"apple pie", "", "a pie"}, {"pineapple", "菠萝", "fruit"}});
    Bank("VubBBB.zsk", "书乙", {{"Apple", "苹果", "red"}});
    Bank("VubCCC.zsk", "书丙", {{"apple", "苹果", "unmarked"}});
    Open();
    // Row 0 is marked from the start, so this click adds the second bank and leaves VubCCC out.
    CtrlClick(300, kRowY[1] + 5);
    TypeInEnglish("apple");
    EXPECT_TRUE(Enabled(KNOW_PUSH_FIND));
    Click(58, 98);
    ASSERT_EQ(gKnowListCount, 4);
    EXPECT_EQ(gKnowListCurr, 3);
    // "apple pie" and "Apple" are found; "pineapple" is no whole word and VubCCC is not marked.
    EXPECT_EQ(gKnowDataCount, 2);
    EXPECT_EQ(RowCount(3), "    2");
    // The results can be exported, but not changed or imported into.
    EXPECT_FALSE(Enabled(KNOW_PUSH_SAVE));
    EXPECT_FALSE(Enabled(KNOW_PUSH_POUR));
    EXPECT_TRUE(Enabled(KNOW_PUSH_PUFF));
    std::vector<Record> found = Records("Temp", "KnowFind.tmp", 0);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].yw, "apple pie");
    EXPECT_EQ(found[1].yw, "Apple");
    std::string b = TestHostFile_Read(TestProgram_Path("Temp", "KnowFind.tmp"));
    // Counting back from the end: one end mark, then the last record of 461, whose source begins
    // at 421, behind the fields of a bank record. It names the bank the hit came from.
    EXPECT_EQ(b.substr(b.size() - 1 - 461 + 421, 4), "书乙");
    EXPECT_EQ(Working(2), "书甲");
    EXPECT_TRUE(PlatHeadless_SavePng(gKnowWnd, (std::string(QIV_TEST_OUT) + "/know_window.png").c_str()));
    // A search without results: the results row shows 0, the terms stay.
    Click(300, kRowY[0] + 5);
    TypeInEnglish("melon");
    Click(58, 98);
    // Still four rows: the new search uses the results row again instead of adding another.
    EXPECT_EQ(gKnowListCount, 4);
    EXPECT_EQ(RowCount(3), "    0");
    EXPECT_EQ(Working(0), "melon");
    EXPECT_EQ(gKnowDataCount, 0);
}

TEST_F(KnowWindowTest, SearchStopsAtTwoHundred) {
    // Two banks of 125 make 250 hits, so the limit of 200 is reached inside the second bank.
    std::vector<Record> many(125, {"same", "", "x"});
    Bank("VubAAA.zsk", "书甲", many);
    Bank("VubBBB.zsk", "书乙", many);
    Open();
    Ctrl('A');
    TypeInEnglish("same");
    Click(58, 98);
    EXPECT_EQ(gKnowDataCount, KNOW_FIND_MAX);
    EXPECT_EQ(RowCount(2), "  200");
    EXPECT_EQ(Records("Temp", "KnowFind.tmp", 0).size(), 200u);
}

// The text form of two records: "# " leads the English keyword, "$ " the Chinese one, then come
// the lines of the explanation, and an empty line ends the record.
const char kTwo[] = "# apple\r\n$ 苹果\r\nline one\r\nline two\r\n\r\n# boy\r\n$ 男孩\r\nfirst\r\nsecond\r\n\r\n";

TEST_F(KnowWindowTest, ImportTwoRecords) {
    Bank("VubAAA.zsk", "书甲");
    Open();
    // A bank without records can be imported into but has nothing to export.
    EXPECT_TRUE(Enabled(KNOW_PUSH_POUR));
    EXPECT_FALSE(Enabled(KNOW_PUSH_PUFF));
    Import(Text("two.txt", kTwo));
    std::vector<Record> records = Records("Know", "VubAAA.zsk", 304);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].yw, "apple");
    EXPECT_EQ(records[0].zw, "苹果");
    // The line ends inside the explanation are kept, also the last one; the empty line that ends
    // the record is not.
    EXPECT_EQ(records[0].nr, "line one\r\nline two\r\n");
    EXPECT_EQ(records[1].nr, "first\r\nsecond\r\n");
    EXPECT_EQ(RowCount(0), "    2");
    EXPECT_TRUE(Enabled(KNOW_PUSH_PUFF));
    // Into a bank with records: asked first, No leaves it as it was.
    std::string before = TestHostFile_Read(TestProgram_Path("Know", "VubAAA.zsk"));
    Answer(IDNO);
    Import(Text("two.txt", kTwo));
    EXPECT_EQ(LastBox()->title, "[提示]本知识库已有2条记录");
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Know", "VubAAA.zsk")), before);
}

TEST_F(KnowWindowTest, ImportRefusesAFaultyTextWhole) {
    Bank("VubAAA.zsk", "书甲");
    // The first three texts have two good records before the faulty one, so an import that wrote
    // as it read would leave them behind. The lengths are one over the limit: 61 for the keyword,
    // 301 for the explanation.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {std::string(kTwo) + "# " + std::string(61, 'a') + "\r\nx\r\n", "下面这条关键词英文超长！"},
        {std::string(kTwo) + "# pear\r\n$ pear\r\nx\r\n", "如下关键词中文中没有汉字？"},
        {std::string(kTwo) + "# 梨\r\nx\r\n", "如下关键词英文中有非法字符！"},
        {"#\r\nx\r\n", "关键词英文标志后无内容！"},
        {"# a\r\n" + std::string(301, 'x'), "下面这条讲解内容超长！"},
    };
    Open();
    for (const Case& c : cases) {
        size_t boxes = PlatBoxRecords_Get().size();
        Answer(IDOK);
        Import(Text("bad.txt", c.text));
        // Exactly one box: reading stops at the first fault.
        ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1) << c.message;
        EXPECT_EQ(LastBox()->title, "[提示]讲解文本格式有误");
        EXPECT_EQ(LastBox()->text, c.message);
        // The good records before the fault must not be in the bank either.
        EXPECT_EQ(Records("Know", "VubAAA.zsk", 304).size(), 0u) << c.message;
    }
    // A text that does not begin with "#" is refused without a message.
    size_t boxes = PlatBoxRecords_Get().size();
    Import(Text("bad.txt", "apple\r\n"));
    EXPECT_EQ(PlatBoxRecords_Get().size(), boxes);
    EXPECT_EQ(Records("Know", "VubAAA.zsk", 304).size(), 0u);
}

TEST_F(KnowWindowTest, ImportPastTheLimitIsRefusedWhole) {
    // One place is left, and the text brings two records.
    Bank("VubAAA.zsk", "书甲", std::vector<Record>(KNOW_BANK_MAX - 1, {"x", "", ""}));
    Open();
    std::string before = TestHostFile_Read(TestProgram_Path("Know", "VubAAA.zsk"));
    // The answers are used in the order they are queued: Yes to adding to a bank with records,
    // then OK to the refusal.
    Answer(IDYES);
    Answer(IDOK);
    Import(Text("two.txt", kTwo));
    EXPECT_EQ(LastBox()->title, "[提示]不能再置入讲解文本");
    EXPECT_EQ(LastBox()->text, "本知识库最多32000条，这次置入的太多了。");
    // Even the record that would still have fitted is not written. The comparison sits inside
    // EXPECT_TRUE, so a failure does not print megabytes of file.
    EXPECT_TRUE(TestHostFile_Read(TestProgram_Path("Know", "VubAAA.zsk")) == before);
}

TEST_F(KnowWindowTest, ExportAndImportAgain) {
    Bank("VubAAA.zsk", "书甲");
    Bank("VubBBB.zsk", "书乙");
    Open();
    Import(Text("two.txt", kTwo));
    Answer(IDOK);
    Click(340, 98);  // Export
    EXPECT_EQ(LastBox()->title, "[提示]知识库转出到文本文件");
    EXPECT_EQ(LastBox()->text, "共2条已转出到KnowData.txt。");
    std::string out = TestHostFile_Read(TestProgram_Path("Know", "KnowData.txt"));
    // The exported text equals the one imported, so nothing is lost on the way through the bank.
    EXPECT_EQ(out, "# apple\r\n$ 苹果\r\nline one\r\nline two\r\n\r\n# boy\r\n$ 男孩\r\nfirst\r\nsecond\r\n\r\n");
    // Makes the empty second bank current, so the import goes there and asks no question.
    Click(300, kRowY[1] + 5);
    Import(TestProgram_Path("Know", "KnowData.txt"));
    std::vector<Record> a = Records("Know", "VubAAA.zsk", 304), b = Records("Know", "VubBBB.zsk", 304);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); i++) EXPECT_TRUE(a[i].yw == b[i].yw && a[i].zw == b[i].zw && a[i].nr == b[i].nr);
    // A second export asks before overwriting; the results add their source.
    Ctrl('A');
    TypeInEnglish("apple");
    Click(58, 98);
    // Yes to overwriting KnowData.txt, then OK to the closing message.
    Answer(IDYES);
    Answer(IDOK);
    Click(340, 98);
    // The question is the last box but one, as the closing message came after it.
    EXPECT_EQ(PlatBoxRecords_Get()[PlatBoxRecords_Get().size() - 2].title, "[提示]已有KnowData.txt文件");
    out = TestHostFile_Read(TestProgram_Path("Know", "KnowData.txt"));
    // Exported results carry an extra line with the book name after the explanation, which the
    // export of a bank does not have.
    EXPECT_EQ(out, "# apple\r\n$ 苹果\r\nline one\r\nline two\r\n    ——书甲\r\n\r\n"
                   "# apple\r\n$ 苹果\r\nline one\r\nline two\r\n    ——书乙\r\n\r\n");
}

}  // namespace
