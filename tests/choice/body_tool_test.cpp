// The developer tools of the library choice screen: its dumps and pay
// statements through the developer tool runner (screen 1 running), each
// against a file written by hand; the in-place edit in the started program:
// the name check, Enter on its three fields, the lesson-number comparison
// and the double-click rules.
#include <gtest/gtest.h>

#include <string>

#include "core/ui/drum_edit.h"
#include "core/ui/list_scroll.h"
#include "frame/body_jkname.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/choice/body_edit.h"
#include "screens/choice/body_head.h"
#include "tests/choice/body_fixture.h"
#include "tests/core/golden.h"
#include "tests/devtool/devtool_fixture.h"

namespace {

std::string Golden(const char* name) { return TestGolden_Read(std::string(CHOICE_GOLDEN_DIR) + "/" + name); }

const BodyBook kBooks[] = {
    {"Lesson01.vub", 1, 1, 6, "日常英语", "Everyday English 1", "日常英语第一课"},
    {"Lesson02.vub", 1, 2, 5, "日常英语", "Everyday English 2", "日常英语第二课"},
    {"VoaNEWS1.vub", 2, 1, 5, "新闻", "News in Brief", "新闻简报"},
};

struct Sentence {
    const char* english;
    const char* chin;
};

// The first library's sentences: a long English text, a long translation
// whose first 100 bytes split a character, an empty translation and one
// still to come.
const Sentence kSentences[] = {
    {"Good morning.", "早上好。"},
    {"This is a rather long sentence that keeps going on and on, so that the page has to wrap it at a blank "
     "before the end.",
     "A这是一个相当长的句子的译文，它一直写下去，写得很长很长，长到一行放不下，必须在某个地方折行，而且折行的地方不能把一个汉字切成两半。"},
    {"How are you?", ""},
    {"Fine, thanks.", "(译文暂无)"},
    {"Yes.", "是的。"},
    {"See you.", "再见。"},
};

}  // namespace

class BodyToolTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        ASSERT_TRUE(BodyBooks_Make(kBooks, 3));
        std::string path = Library("Lesson01.vub");
        for (int i = 0; i < 6; i++) {
            GnawCurrSent_Clear();
            snprintf(gGnawSentText, sizeof gGnawSentText, "%s", kSentences[i].english);
            snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", kSentences[i].chin);
            gGnawSentNumber = i;
            ASSERT_EQ(GnawFillOne_Sent(path.c_str(), i + 1), 1) << i;
        }
        const char* const paras[][2] = {{"正音朗读", "Tom Reed"}, {"附音朗读", "Ann Lee"}, {"译音朗读", "王芳"},
                                        {"单词朗读", "Bob"},      {"出版社", "外语出版社"}, {"授权", "授权使用"},
                                        {"主编", "李明"},         {"编辑", "张三"},         {"翻译", "赵四"},
                                        {"编辑制作", "听风工作室"}};
        for (const auto& p : paras) ASSERT_TRUE(GnawGwjmBasePara_Save(path.c_str(), p[0], p[1])) << p[0];
        ASSERT_TRUE(GnawGwjmBaseMode_Save(path.c_str(), "阅读"));
        ASSERT_TRUE(GnawGwjmBaseSize_Save(path.c_str(), 612));
        ASSERT_TRUE(GnawGwjmBaseLong_Save(path.c_str(), 125000));
        ASSERT_TRUE(GnawGwjmBaseSpeed_Save(path.c_str(), 120));
        ASSERT_TRUE(GnawFood_Sure(1));
        ASSERT_TRUE(BodyUser_Choose("Lesson01.vub"));
    }
    std::string Library(const char* name) { return TestProgram_Path("Sentence", name); }
    std::string Temp(const char* name) { return BodyTemp_Bytes(name); }
    DevtoolRun Run(const std::string& operation) { return Devtool_Run(dir_.host, {operation}); }
};

TEST_F(BodyToolTest, TheTwoTablesAsText) {
    for (const char* name : {"zzzTemp.txt", "zzzHead.txt"}) {
        DevtoolRun run = Run(std::string(name) == "zzzTemp.txt" ? "BodySortTempTo_Text" : "BodyHeadTempTo_Text");
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(Temp(name), Golden(name)) << name;
    }
}

TEST_F(BodyToolTest, TheHighlightedLibrarysPage) {
    DevtoolRun run = Run("BodyTempBookPage_Make");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Temp("Lesson01.txt"), Golden("Lesson01.txt"));
}

TEST_F(BodyToolTest, AVoaLibrarysNameOnItsPage) {
    ASSERT_TRUE(BodyUser_Choose("VoaNEWS1.vub"));
    DevtoolRun run = Run("BodyTempBookPage_Make");
    EXPECT_EQ(run.code, 0) << run.err;
    std::string page = Temp("VoaNEWS1.txt");
    EXPECT_EQ(page.substr(0, 16), ">>VoaNEWS1.vub\r\n");
    EXPECT_NE(page.find("句库文件：VOAnews1.vub　句数：5　"), std::string::npos);
}

// The highlighted library counts an empty translation as done, the chosen
// library's statement does not.
TEST_F(BodyToolTest, ThePayStatementsOfTheHighlightedAndTheChosenLibrary) {
    DevtoolRun run = Run("BodyGnawPayTo_Text");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("zzzGPays.txt"), std::string::npos) << run.out;
    EXPECT_EQ(Temp("zzzGPays.txt"), Golden("zzzGPays.txt"));
    run = Run("BodyGnawPay_Text");
    EXPECT_EQ(run.code, 0) << run.err;
    std::string text = Temp("zzzGPays.txt");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "【Lesson01.vub】 0.036千词，英文6句，译文4句");
}

TEST_F(BodyToolTest, TheRunnerOpensTheEditFieldsAndComparesTheLessonNumber) {
    for (const char* operation : {"BodyEditGust_Start", "BodyEditName_Start"}) {
        DevtoolRun run = Run(operation);
        EXPECT_EQ(run.code, 0) << operation << run.err;
    }
    DevtoolRun run = Run("BodyEditGust_Save");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("lesson = 001\nchanged = 0\n"), std::string::npos) << run.out;
    run = Devtool_Run(dir_.host, {"BodyEditName_Valid", "abc"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("reason = 1\n"), std::string::npos) << run.out;
}

// ---- the edit in the started program ----

class BodyEditTest : public BodyToolTest {
protected:
    void Start() {
        wnd_ = BodyScreen_Open();
        ASSERT_NE(wnd_, nullptr);
        ASSERT_EQ(gHostCurrScreen, 1);
        dc_ = GetDC(wnd_);
    }
    void TearDown() override {
        if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
        BodyToolTest::TearDown();
    }
    // Replaces the field's text as typed and ends it with Enter.
    void Enter(const char* text) {
        snprintf(gDrumEditSlot[0].text, sizeof gDrumEditSlot[0].text, "%s", text);
        gDrumEditSlot[0].lastKey = DRUM_KEY_ENTER;
        SendMessageA(wnd_, WM_COMMAND, DRUM_NOTIFY_END, 0);
        PlatHeadless_Pump();
    }
    int Played(const char* name) {
        int n = 0;
        for (const PlatSoundRequest& r : PlatSoundRequests_Get()) n += r.name.find(name) != std::string::npos;
        return n;
    }
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
};

TEST_F(BodyEditTest, TheNameCheckGivesItsThreeReasons) {
    Start();
    struct Case {
        const char* name;
        int reason;
    } cases[] = {
        {"abc", 1},           {"abcdefghi.vub", 1}, {".vu", 1},          {"a.vub", 0},
        {"NEW01.VUB", 0},     {"a.b.vub", 2},       {"abc.txt", 2},      {"ab?c.vub", 2},
        {"Lesson02.vub", 3},  {"abcd", 2},
    };
    for (const Case& c : cases) {
        int reason = -1;
        EXPECT_EQ(BodyEditName_Valid(c.name, &reason), c.reason == 0) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
}

TEST_F(BodyEditTest, EnterOnTheLessonNumberOnlyClosesTheField) {
    Start();
    ASSERT_EQ(BodyEditGust_Start(dc_), 1);
    EXPECT_EQ(gDrumEditSlot[0].fieldId, BODY_EDIT_GUST_FIELD);
    EXPECT_STREQ(gDrumEditSlot[0].text, "001");
    EXPECT_EQ(gDrumEditSlot[0].selStart, 0);
    EXPECT_EQ(gDrumEditSlot[0].digitsOnly, 1);
    EXPECT_EQ(gDrumEditSlot[0].x, gScreenHitRect[0].left);
    // The screen's paint frames the open field: white, then black outside.
    InvalidateRect(wnd_, nullptr, FALSE);
    PlatHeadless_Pump();
    const InclusiveRect f = gDrumEditSlot[0].rect;
    EXPECT_EQ(PlatHeadless_Pixel(wnd_, f.left - 3, f.top - 2), RGB(0, 0, 0));
    EXPECT_EQ(PlatHeadless_Pixel(wnd_, f.right + 1, f.bottom + 1), RGB(0, 0, 0));
    EXPECT_EQ(PlatHeadless_Pixel(wnd_, f.left - 2, f.top - 1), RGB(255, 255, 255));
    std::string before = TestHostFile_Read(Library("Lesson01.vub"));
    Enter("7");
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
    EXPECT_EQ(TestHostFile_Read(Library("Lesson01.vub")), before);
    EXPECT_GT(gScreenHitRect[0].left, gScreenHitRect[0].right);  // emptied again
}

TEST_F(BodyEditTest, EnterOnTheRenameFieldRenamesTheChosenLibrary) {
    Start();
    // The rename field has no opener: slot 0 filled as the name's opener
    // fills it, with the rename field's number.
    ASSERT_EQ(BodyEditName_Start(dc_), 1);
    BodyEdit_End(dc_);
    ASSERT_EQ(BodyEditName_Start(dc_), 1);
    gDrumEditSlot[0].fieldId = BODY_EDIT_RENAME_FIELD;
    Enter("  Renamed1.vub\t");
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
    EXPECT_FALSE(TestHostFile_Exists(Library("Lesson01.vub")));
    EXPECT_TRUE(TestHostFile_Exists(Library("Renamed1.vub")));
    EXPECT_STREQ(gScreenGnawFile, "Renamed1.vub");
    EXPECT_STREQ(gBodyJKname, "Renamed1.vub");
    char chosen[64] = "";
    LoonConfig_Read("[当前选中句库]", chosen);
    EXPECT_STREQ(chosen, "Renamed1.vub");
    // The library list follows the new name.
    char list[MAX_PATH];
    GnawFoodFile_Path(list);
    std::string bytes = TestHostFile_Read(list);
    EXPECT_NE(bytes.find("Renamed1.vub"), std::string::npos);
    EXPECT_EQ(bytes.find("Lesson01.vub"), std::string::npos);
    // An invalid name renames nothing.
    ASSERT_EQ(BodyEditName_Start(dc_), 1);
    gDrumEditSlot[0].fieldId = BODY_EDIT_RENAME_FIELD;
    Enter("Lesson02.vub");
    EXPECT_TRUE(TestHostFile_Exists(Library("Renamed1.vub")));
    EXPECT_STREQ(gScreenGnawFile, "Renamed1.vub");
}

TEST_F(BodyEditTest, EnterOnTheNameFieldOnlyClosesIt) {
    Start();
    ASSERT_EQ(BodyEditName_Start(dc_), 1);
    EXPECT_EQ(gDrumEditSlot[0].fieldId, BODY_EDIT_NAME_FIELD);
    EXPECT_STREQ(gDrumEditSlot[0].text, "Lesson01.vub");
    EXPECT_EQ(gDrumEditSlot[0].y, 578);
    EXPECT_LE(gDrumEditSlot[0].x, 644);
    EXPECT_EQ(gDrumEditSlot[0].pixelWidth, 148);
    Enter("Renamed1.vub");
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
    EXPECT_TRUE(TestHostFile_Exists(Library("Lesson01.vub")));
    EXPECT_FALSE(TestHostFile_Exists(Library("Renamed1.vub")));
}

TEST_F(BodyEditTest, EscAndTheRightButtonCloseTheField) {
    Start();
    ASSERT_EQ(BodyEditGust_Start(dc_), 1);
    gDrumEditSlot[0].lastKey = DRUM_KEY_ESC;
    SendMessageA(wnd_, WM_COMMAND, DRUM_NOTIFY_END, 0);
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
    ASSERT_EQ(BodyEditGust_Start(dc_), 1);
    PlatHeadless_MouseButton(wnd_, 600, 300, 2, true);
    PlatHeadless_Pump();
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
}

TEST_F(BodyEditTest, TheLessonNumberIsComparedWithTheLibrarysOwn) {
    Start();
    char lesson[8];
    int changed = -1;
    EXPECT_EQ(BodyEditGust_Save(lesson, &changed), 1);
    EXPECT_STREQ(lesson, "001");
    EXPECT_EQ(changed, 0);
    ASSERT_TRUE(GnawSingGust_Save(Library("Lesson01.vub").c_str(), 4));
    EXPECT_EQ(BodyEditGust_Save(lesson, &changed), 0);
    EXPECT_EQ(changed, 1);
    // A number below 1 in the title table: the box.
    char path[MAX_PATH];
    ASSERT_TRUE(BodyHeadFile_Path(path));
    std::string table = TestHostFile_Read(path);
    size_t at = table.find("Lesson01.vub");
    ASSERT_NE(at, std::string::npos);
    table.replace(at - 1 + GNAW_FOOD_XM_AT, 3, "  0");
    ASSERT_TRUE(TestHostFile_Write(path, table));
    int boxes = AppBox_Count();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(BodyEditGust_Save(lesson, &changed), 0);
    std::string title, text;
    ASSERT_EQ(AppBox_Count(), boxes + 1);
    AppBox_Last(&title, &text);
    EXPECT_EQ(title, "[Lexamo]新序数有误");
    EXPECT_EQ(text, "序数的范围是1～999。");
}

TEST_F(BodyEditTest, TheDoubleClickRules) {
    Start();
    // The lesson number's own rectangle: the caret moves, the click is taken.
    ASSERT_EQ(BodyEditGust_Start(dc_), 1);
    const InclusiveRect r = gScreenHitRect[0];
    gDrumEditSlot[0].selStart = -1;
    EXPECT_EQ(BodyEditMouse_Down(dc_, r.left + 1, r.top + 2), 1);
    EXPECT_EQ(gDrumEditSlot[0].active, 1);
    EXPECT_EQ(gDrumEditSlot[0].selStart, 0);  // a double click selects the text
    // Another rectangle: the field closes, the click goes on as a press.
    gScreenHitRect[2] = {130, 120, 150, 130};
    int ups = Played("IDW_BUUP");
    EXPECT_EQ(BodyEditMouse_Down(dc_, 140, 125), 0);
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
    EXPECT_EQ(Played("IDW_BUUP"), ups + 1);
    // No field open: the click in a rectangle is taken.
    gScreenHitRect[2] = {130, 120, 150, 130};
    EXPECT_EQ(BodyEditMouse_Down(dc_, 140, 125), 1);
    EXPECT_EQ(Played("IDW_BUUP"), ups + 2);
    // Outside every rectangle nothing happens.
    EXPECT_EQ(BodyEditMouse_Down(dc_, 10, 10), 0);
    EXPECT_EQ(Played("IDW_BUUP"), ups + 2);
}
