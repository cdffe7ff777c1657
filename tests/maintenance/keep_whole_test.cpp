// Every change of screen 5 kept or lost whole with the library list beside
// it: a stop at any write of a title, a sentence edit, an insert, a text
// import, a sentence delete, a clip or the removal of unreferenced audio
// restarts to exactly the state before or after, the library and its list
// agreeing; the list follows each change at once; the start-up heals what
// a stop left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "app/qiv_main.h"
#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/ui/list_scroll.h"
#include "frame/body_look.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_bead.h"
#include "records/loon_config.h"
#include "records/loon_rare.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_sent.h"
#include "records/loon_user.h"
#include "records/loon_yard.h"
#include "screens/maintenance/dupe_save.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_menu.h"
#include "screens/maintenance/keep_para.h"
#include "screens/maintenance/keep_pour.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/keep_tidy.h"
#include "screens/maintenance/keep_wave.h"
#include "screens/maintenance/wave_form.h"
#include "screens/maintenance/wave_window.h"
#include "tests/library/book_fixture.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

class KeepWholeTest;
KeepWholeTest* gWhole = nullptr;
int (*gWholeOp)() = nullptr;

// The action on the files as the sweep put them back: put back for the
// run, not by another program, so the screen's look takes them as they are.
int WholeOp_Run() {
    BodyLook_Move();
    return gWholeOp();
}

std::string Chosen() { return TestProgram_Path("Sentence", APP_LIBRARY); }
std::string List() { return TestProgram_Path("Temp", GNAW_FOOD_NAME); }
std::string Mark() { return TestProgram_Path("Temp", GNAW_FOOD_MARK_NAME); }
std::string ShiftMark() { return TestProgram_Path("Temp", LOON_SENT_MARK_NAME); }
std::string User() { return TestProgram_Path("User", gLoonUserFile); }
std::string TidyCopy() {
    std::string library = Chosen();
    return library.substr(0, library.size() - 4) + ".tmp";
}

// The list's records as its readers see them.
std::string ListRecords() {
    HANDLE list = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(List().c_str(), &list)) return "no list";
    DWORD count = 0;
    GnawFoodCount_Take(list, &count);
    std::string out = std::to_string(count) + "\n";
    char record[GNAW_FOOD_RECORD_LEN + 1];
    for (DWORD n = 1; n <= count; n++)
        if (GnawFoodRecord_Read(list, n, record)) out += std::string(record, GNAW_FOOD_RECORD_LEN) + "\n";
    BaseFile_Close(list);
    return out;
}

// Every question and message is answered with Enter: yes, or OK.
void Box_Close(HWND) { PlatHeadless_PressKey(VK_RETURN); }

class KeepWholeTest : public KeepTest {
public:
    void SetUp() override {
        KeepTest::SetUp();
        PlatModalHook_Set(Box_Close);
        ASSERT_TRUE(Open());
        // The library's length counted, as every change of it leaves it:
        // an insert undone counts it again.
        ASSERT_TRUE(GnawCount_Look(Chosen().c_str()));
        // The list as a rebuild makes it, so that an unchanged library
        // gives the same records after a rebuild at restart.
        ASSERT_TRUE(GnawFood_Sure(1));
        gWhole = this;
    }
    void TearDown() override {
        // The session's message of a failed store of the personal file may
        // come at the end: it is answered too.
        KeepTest::TearDown();
        PlatModalHook_Set(nullptr);
        gWhole = nullptr;
    }
    // The files an action may touch, the library list's among them.
    std::vector<std::string> Files() {
        return {Chosen(), List(), Mark(), TestProgram_Path("Temp", "VubBook.new"), TidyCopy(), User(), ShiftMark()};
    }
    // The learner's records of every table an insert or a delete moves,
    // with the serial of the last move.
    std::string LearnerRecords() {
        const struct {
            const char* table;
            DWORD length;
        } kTables[] = {{"Rush", LOON_RUSH_RECORD_LEN}, {"Yard", LOON_YARD_RECORD_LEN}, {"Rope", LOON_ROPE_RECORD_LEN},
                       {"Rare", LOON_RARE_RECORD_LEN}, {"Bead", LOON_BEAD_RECORD_LEN}};
        std::string out;
        for (const auto& t : kTables)
            for (const std::string& r : Records(t.table, t.length, (int)t.length)) out += std::string(t.table) + r + "\n";
        char serial[LOON_CONFIG_TEXT_LEN + 1] = "";
        LoonConfig_Read(LOON_SENT_SERIAL_KEY, serial);
        return out + "serial " + serial + "\n";
    }
    // Records of the learner on sentences 2 to 4 of the library.
    void LearnerRecords_Make() {
        int isNew = 0;
        ASSERT_TRUE(LoonRushVeerCurr_Save(3));
        for (int s : {2, 3, 4}) ASSERT_TRUE(LoonRopeSent_Rank(APP_LIBRARY, s, &isNew));
        ASSERT_TRUE(LoonRareWord_Rank(APP_LIBRARY, 4, 1, "Y", "Y"));
    }
    void Check(int (*op)(), bool every = false) {
        gWholeOp = op;
        BookTestCrash_Check(Files(), WholeOp_Run, [] {
            // What the start-up does first, then what the learner sees.
            BaseFileNewAll_Delete();
            KeepTidyCopyAll_Delete();
            GnawFoodMark_Heal();
            LoonSentMark_Heal();
            return BookTestLibrary_State(Chosen()) + "\n" + ListRecords() + gWhole->LearnerRecords() +
                   (TestHostFile_Exists(Mark()) ? "mark" : "") + (TestHostFile_Exists(ShiftMark()) ? "shift mark" : "") +
                   (TestHostFile_Exists(TidyCopy()) ? "copy" : "");
        }, every);
        // The sweep leaves the files as it put them back last.
        BodyLook_Move();
    }
    void TitleType(const char* text) {
        const InclusiveRect r = gScreenHitRect[0];
        Click(r.left + 3, r.top + 4, true);
        PlatHeadless_TypeText(text);
        PlatHeadless_Pump();
    }
    // The sentence editor opened on sentence s with an English typed.
    void EditorReady(int row, int s, const char* english) {
        KeepDupe_End();
        gListOneCount = 6;
        gScreenSentCurr = s;
        Editor(row);
        EditorText(english);
    }
    HWND wnd() { return wnd_; }
    HDC dc() { return dc_; }
};

int Title_Op() {
    gWhole->TitleType("A Title Set On Screen Five");
    return KeepEdit_Save(gWhole->dc());
}

int Edit_Op() {
    gWhole->EditorReady(KEEP_PUSH_MENU_EDIT, 1, "Good morning to you all.");
    return DupeSentEditSave_Echo(gScreenGnawFile, 1);
}

int Insert_Op() {
    gWhole->EditorReady(KEEP_PUSH_MENU_INSE, 1, "A new sentence of five words.");
    return DupeSentInseSave_Echo(gScreenGnawFile, 1);
}

int Pour_Op() {
    std::string text = TestProgram_Path("Temp", "Pour.txt");
    if (!TestHostFile_Write(text, "Imported one.\r\n一\r\nImported two words.\r\n二\r\n")) return 0;
    return KeepPourSentText_Execute(gWhole->dc(), text.c_str(), gScreenGnawFile);
}

int Delete_Op() {
    gListOneCount = 6;
    gScreenSentCurr = 1;  // no clip, no word: one question
    return KeepMenuPushDele_Echo(gWhole->wnd(), gWhole->dc(), KEEP_PUSH_MENU_DELE);
}

int Clip_Op() { return KeepWaveSave_Drag(gWhole->dc(), 1, 1); }

int Tidy_Op() {
    return KeepMenuPushTidy_Echo(gWhole->wnd(), gWhole->dc(), KEEP_PUSH_MENU_TIDY);
}

TEST_F(KeepWholeTest, ATitleSetIsKeptOrLostWholeWithItsList) { Check(Title_Op); }
TEST_F(KeepWholeTest, ASentenceEditIsKeptOrLostWholeWithItsList) { Check(Edit_Op); }
TEST_F(KeepWholeTest, AnInsertIsKeptOrLostWholeWithItsList) { Check(Insert_Op); }
TEST_F(KeepWholeTest, ATextImportIsKeptOrLostWholeWithItsList) { Check(Pour_Op); }
TEST_F(KeepWholeTest, ASentenceDeleteWithItsAudioCountsIsKeptOrLostWhole) { Check(Delete_Op); }

// The learner's records follow in a commit of their own: a stop between
// the library's and theirs is mended at the next start, so the records
// always stand on the sentences they were made on. Every write is tried.
TEST_F(KeepWholeTest, ADeleteIsKeptOrLostWholeWithTheLearnersRecords) {
    LearnerRecords_Make();
    Check(Delete_Op, true);
}

TEST_F(KeepWholeTest, AnInsertIsKeptOrLostWholeWithTheLearnersRecords) {
    LearnerRecords_Make();
    Check(Insert_Op, true);
}

TEST_F(KeepWholeTest, TheLearnersRecordsFollowADeleteAndAnInsert) {
    LearnerRecords_Make();
    auto rope = [this] {
        std::string out;
        for (const std::string& r : Records("Rope", LOON_ROPE_RECORD_LEN, 10)) out += r.substr(6) + ",";
        return out;
    };
    int current = -1;
    ASSERT_TRUE(Delete_Op());  // sentence 1
    EXPECT_EQ(rope(), "   1,   2,   3,");
    ASSERT_TRUE(LoonRushVeerCurr_Read(&current));
    EXPECT_EQ(current, 2);
    ASSERT_TRUE(Insert_Op());  // after sentence 1
    EXPECT_EQ(rope(), "   1,   3,   4,");
    ASSERT_TRUE(LoonRushVeerCurr_Read(&current));
    EXPECT_EQ(current, 3);
    EXPECT_FALSE(TestHostFile_Exists(ShiftMark()));
    EXPECT_NE(LearnerRecords().find("serial 2\n"), std::string::npos);
}

TEST_F(KeepWholeTest, AClipWithItsAudioCountsIsKeptOrLostWhole) {
    ASSERT_NO_FATAL_FAILURE(ClipSpan_Ready());
    Check(Clip_Op);
}

// The copy left by a stop is swept at the next start, so nothing
// library-sized stays in "\Sentence\".
TEST_F(KeepWholeTest, TheRemovalOfUnreferencedAudioIsKeptOrLostWholeAndLeavesNoCopy) {
    // The clip is about the shortest the removal acts on: 10,000 ms of
    // 11,025 Hz 8-bit mono are 110,250 bytes, over the 0.1 MB below which it
    // says there is nothing to remove. Its length costs nothing: unreferenced
    // bytes are not copied, and the sweep's writes are the library's copy.
    DWORD start = 0, end = 0;
    ASSERT_TRUE(KeepClip_Append(Chosen(), 10000, &start, &end));
    ASSERT_TRUE(GnawDustSize_Save(Chosen().c_str(), (long)(end - start + 1)));
    Check(Tidy_Op);
}

// Screen 1 reads the list: after each change it already shows what the
// library now holds, with no stale mark left.
TEST_F(KeepWholeTest, TheListFollowsEveryChangeAtOnce) {
    const struct {
        const char* what;
        int (*op)();
    } kCases[] = {{"title", Title_Op}, {"edit", Edit_Op},     {"insert", Insert_Op},
                  {"import", Pour_Op}, {"delete", Delete_Op}, {"clip", Clip_Op}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A menu row closes the clip editor: it opens just before its clip.
        if (c.op == Clip_Op) {
            ASSERT_NO_FATAL_FAILURE(ClipSpan_Ready());
        }
        std::string before = ListRecords();
        ASSERT_TRUE(c.op());
        EXPECT_FALSE(TestHostFile_Exists(Mark()));
        std::string after = ListRecords();
        EXPECT_NE(after, before);
        ASSERT_TRUE(GnawFood_Sure(1));
        EXPECT_EQ(ListRecords(), after);
    }
}

class KeepStartTest : public KeepTest {};

// A start that finds the mark rebuilds the list by force (its check of
// names and counts alone would keep the old title), and sweeps the copies
// of a rewrite cut short.
TEST_F(KeepStartTest, AStartAfterAStopHealsTheListAndSweepsTheCopies) {
    ASSERT_TRUE(GnawFood_Sure(1));
    ASSERT_TRUE(GnawGwjmBasePara_Save(Chosen().c_str(), "英文标题", "Changed Before The Stop"));
    ASSERT_TRUE(GnawFoodMark_Set());
    ASSERT_TRUE(TestHostFile_Write(TidyCopy(), std::string(4096, 'x')));
    ASSERT_NE(AppQiv_Start(), nullptr);
    EXPECT_FALSE(TestHostFile_Exists(Mark()));
    EXPECT_FALSE(TestHostFile_Exists(TidyCopy()));
    EXPECT_NE(ListRecords().find("Changed Before The Stop"), std::string::npos);
}

// A chosen library cut short is refused at the login: the maintenance
// screen then says that a library must be chosen first, as screens 2 and 3
// do, and the home page stays.
TEST_F(KeepStartTest, WithTheChosenLibraryCutShortTheScreenSaysToChooseOne) {
    // Its tables whole, its fixed size not reached.
    ASSERT_TRUE(TestHostFile_Write(Chosen(), TestHostFile_Read(Chosen()).substr(0, GNAW_FILE_SIZE - 1)));
    Answer(IDOK);
    wnd_ = AppQiv_Start();
    ASSERT_NE(wnd_, nullptr);
    ASSERT_EQ(gBodyJKname[0], 0);
    int boxes = AppBox_Count();
    Answer(IDOK);
    Click(50, 220 + 42 * 4);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    ASSERT_EQ(AppBox_Count(), boxes + 1) << BoxTitle() << " " << BoxText() << " " << gHostCurrScreen;
    EXPECT_EQ(BoxTitle(), "[Lexamo]提示信息");
    EXPECT_EQ(BoxText(), "请先“选定课程”。");
}

// A stop between an insert's two commits: the library holds the sentence,
// the learner's records the old numbers; the start moves them before the
// learner logs in.
TEST_F(KeepStartTest, AStartAfterAStopMovesTheLearnersRecords) {
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", APP_USER_FILE);
    int isNew = 0;
    ASSERT_TRUE(LoonRopeSent_Rank(APP_LIBRARY, 4, &isNew));
    DWORD count = 0;
    ASSERT_TRUE(GnawReadRec_Num(Chosen().c_str(), "Sent", &count));
    ASSERT_TRUE(LoonSentMark_Set(APP_LIBRARY, 2, 1, count + 1));
    int record = 0;
    ASSERT_TRUE(GnawSentInsert_Blank(Chosen().c_str(), 1, 0, &record));
    ASSERT_EQ(record, 3);
    gLoonUserFile[0] = 0;
    ASSERT_NE(AppQiv_Start(), nullptr);
    EXPECT_FALSE(TestHostFile_Exists(ShiftMark()));
    EXPECT_EQ(Records("Rope", LOON_ROPE_RECORD_LEN, 10), std::vector<std::string>{"001001   5"});
}

}  // namespace
