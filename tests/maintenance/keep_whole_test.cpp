// Every change of screen 5 kept or lost whole with the library list beside
// it: a stop at any write of a title, a sentence edit, an insert, a text
// import, a sentence delete, a clip or the removal of unreferenced audio
// restarts to exactly the state before or after, the library and its list
// agreeing; the list follows each change at once; the start-up heals what
// a stop left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/host_frame.h"
#include "app/qiv_main.h"
#include "frame/screen_slots.h"
#include "core/base_file.h"
#include "core/base_file_test.h"
#include "core/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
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

std::string Chosen() { return TestProgram_Path("Sentence", APP_LIBRARY); }
std::string List() { return TestProgram_Path("Temp", GNAW_FOOD_NAME); }
std::string Mark() { return TestProgram_Path("Temp", GNAW_FOOD_MARK_NAME); }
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
        // The list as a rebuild makes it, so that an unchanged library
        // gives the same records after a rebuild at restart.
        ASSERT_TRUE(GnawFood_Sure(1));
        gWhole = this;
    }
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        gWhole = nullptr;
        KeepTest::TearDown();
    }
    // The files an action may touch, the library list's among them.
    std::vector<std::string> Files() {
        return {Chosen(), List(), Mark(), TestProgram_Path("Temp", "VubBook.new"), TidyCopy()};
    }
    void Check(int (*op)()) {
        BookTestCrash_Check(Files(), op, [] {
            // What the start-up does first, then what the learner sees.
            BaseFileNewAll_Delete();
            KeepTidyCopyAll_Delete();
            GnawFoodMark_Heal();
            return BookTestLibrary_State(Chosen()) + "\n" + ListRecords() + (TestHostFile_Exists(Mark()) ? "mark" : "") +
                   (TestHostFile_Exists(TidyCopy()) ? "copy" : "");
        });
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
    void Clip_Ready() {
        std::string sound = KeepClipTone_Write();
        ASSERT_FALSE(sound.empty());
        PushClick(KEEP_PUSH_MENU_WAVE);
        ASSERT_NE(gWaveWnd, nullptr);
        KeepClipSpan_Drag(sound);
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

TEST_F(KeepWholeTest, AClipWithItsAudioCountsIsKeptOrLostWhole) {
    Clip_Ready();
    Check(Clip_Op);
}

// The copy left by a stop is swept at the next start, so nothing
// library-sized stays in "\Sentence\".
TEST_F(KeepWholeTest, TheRemovalOfUnreferencedAudioIsKeptOrLostWholeAndLeavesNoCopy) {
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
        if (c.op == Clip_Op) Clip_Ready();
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

}  // namespace
