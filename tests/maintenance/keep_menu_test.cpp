// The library menu of screen 5: a new library through the entry dialog,
// deleting the current sentence and the library, and the hint.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/base_sys.h"
#include "core/ui/drum_edit.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/core/fixture.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

std::function<void(HWND)> gDrive;

void Drive_Hook(HWND box) {
    char title[64] = {};
    GetWindowTextA(box, title, sizeof title);
    if (std::string(title) != "[Lexamo]创建句库文件") return;
    PlatHeadless_Pump();  // the posted start of the edit
    if (gDrive) gDrive(box);
}

class KeepMenuTest : public KeepTest {
protected:
    void SetUp() override {
        KeepTest::SetUp();
        gDrive = nullptr;
        PlatModalHook_Set(Drive_Hook);
    }
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        gDrive = nullptr;
        KeepTest::TearDown();
    }
    // Row 8 with the name typed over the proposed one (empty: OK at once).
    std::string Born(const char* typed) {
        std::string proposed;
        gDrive = [&proposed, typed](HWND) {
            proposed = gDrumEditSlot[1].text;
            if (typed[0] != 0) PlatHeadless_TypeText(typed);
            PlatHeadless_PressKey(VK_RETURN);
        };
        PushClick(KEEP_PUSH_MENU_BORN);
        return proposed;
    }
    std::string Para(const char* file, const char* key) {
        char text[128] = {};
        GnawGwjmBasePara_Read(TestProgram_Path("Sentence", file).c_str(), key, text);
        return text;
    }
};

}  // namespace

TEST_F(KeepMenuTest, ANewLibraryTakesTheFirstFreeNameAndLesson) {
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Sentence", "New001.vub"), "x"));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Born(""), "New002.vub");
    EXPECT_STREQ(gScreenGnawFile, "New002.vub");
    EXPECT_EQ(Para("New002.vub", "英文标题"), "(No Title -002)");
    EXPECT_EQ(Para("New002.vub", "中文标题"), "（无）");
    EXPECT_EQ(Para("New002.vub", "分类"), "(新建句库)");
    std::string path = TestProgram_Path("Sentence", "New002.vub");
    char kind[8] = {};
    int volume = 0;
    GnawSingKind_Read(path.c_str(), kind);
    GnawSingOpus_Read(path.c_str(), &volume);
    EXPECT_STREQ(kind, "S");
    EXPECT_EQ(volume, 350);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_MENU_BORN].Enabled, 1);  // the row back to normal
    // The next one, named by the learner: the next lesson of volume 350.
    EXPECT_EQ(Born("Mine.vub"), "New003.vub");
    EXPECT_STREQ(gScreenGnawFile, "Mine.vub");
    EXPECT_EQ(Para("Mine.vub", "英文标题"), "(No Title -003)");
    int lessons[2] = {};
    GnawSingGust_Read(path.c_str(), &lessons[0]);
    GnawSingGust_Read(TestProgram_Path("Sentence", "Mine.vub").c_str(), &lessons[1]);
    EXPECT_EQ(lessons[0], 1);
    EXPECT_EQ(lessons[1], 2);
    EXPECT_EQ(gListTwoCount, 4);
}

TEST_F(KeepMenuTest, RefusedNamesCreateNothing) {
    ASSERT_TRUE(Open());
    struct Case {
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {"abc", "句库文件名\"abc\"长度超限。"},
        {"abcd.txt", "\"abcd.txt\"句库文件名无效。"},
        {"lesson02.vub", "\"lesson02.vub\"与现有句库文件重名。"},
    };
    for (const Case& c : cases) {
        Answer(IDOK);
        Born(c.typed);
        EXPECT_EQ(BoxTitle(), "[Lexamo]错误信息") << c.typed;
        EXPECT_EQ(BoxText(), c.text) << c.typed;
        EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY) << c.typed;
    }
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Sentence", "New001.vub")));
    // Cancelled: nothing either.
    gDrive = [](HWND) { PlatHeadless_PressKey(VK_ESCAPE); };
    PushClick(KEEP_PUSH_MENU_BORN);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Sentence", "New001.vub")));
}

TEST_F(KeepMenuTest, DeletingASentenceAsksOnceOrTwice) {
    ASSERT_TRUE(Fill({{"One.", "一。", 0}, {"Two words.", "二。", 1}, {"Three.", "三。", 0}, {"Four.", "四。", 0},
                      {"Five.", "五。", 0}, {"Six.", "六。", 0}},
                     {{1, 0, "two", "two", "二"}}));
    ASSERT_TRUE(Open());
    // Sentence 1 has a clip and a word: a second question, and No keeps it.
    Press(VK_DOWN);
    ASSERT_EQ(gScreenSentCurr, 1);
    Answer(IDYES);
    Answer(IDNO);
    PushClick(KEEP_PUSH_MENU_DELE);
    EXPECT_EQ(BoxTitle(), "[提示]将随之丢掉1段语音和1个词义");
    EXPECT_EQ(BoxText(), "请再次确认真的要删除当前句？");
    EXPECT_EQ(English(1), "Two words.");
    Answer(IDYES);
    Answer(IDYES);
    PushClick(KEEP_PUSH_MENU_DELE);
    EXPECT_EQ(English(1), "Three.");
    EXPECT_EQ(gListOneCount, 5);
    EXPECT_TRUE(Words().empty());
    // Sentence 0 has neither: one question.
    Press(VK_UP);
    size_t boxes = PlatBoxRecords_Get().size();
    Answer(IDYES);
    PushClick(KEEP_PUSH_MENU_DELE);
    EXPECT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    EXPECT_EQ(BoxTitle(), "[提示]该句所有相关信息都将被删掉");
    EXPECT_EQ(BoxText(), "真的要删除当前整条句子？");
    EXPECT_EQ(English(0), "Three.");
    // The last sentence deleted: the current one is the new last.
    for (int i = 0; i < 3; i++) Press(VK_DOWN);
    ASSERT_EQ(gScreenSentCurr, 3);
    Answer(IDYES);
    PushClick(KEEP_PUSH_MENU_DELE);
    EXPECT_EQ(gListOneCount, 3);
    EXPECT_EQ(gScreenSentCurr, 2);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_MENU_DELE].Enabled, 1);
}

// The first row's deletion opens the next; a single library stays; the
// chosen one deleted makes the one shown next the chosen one, so the
// learner can leave.
TEST_F(KeepMenuTest, DeletingTheLibrary) {
    // The library shown next can be chosen: it has enough sentences.
    ASSERT_FALSE(AppLibrary_Make(KEEP_OTHER_LIBRARY, 1, 2, BODY_SENT_LEAST).empty());
    ASSERT_TRUE(Open());
    ASSERT_EQ(gListTwoCount, 2);
    Answer(IDCANCEL);
    PushClick(KEEP_PUSH_MENU_KILL);
    EXPECT_EQ(BoxTitle(), "[提示]文本和语音都将被删掉");
    EXPECT_EQ(BoxText(), "真的要删除句库 " APP_LIBRARY " 文件？");
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Sentence", APP_LIBRARY)));
    Answer(IDOK);
    PushClick(KEEP_PUSH_MENU_KILL);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Sentence", APP_LIBRARY)));
    EXPECT_STREQ(gScreenGnawFile, KEEP_OTHER_LIBRARY);
    EXPECT_EQ(gListTwoCount, 1);
    // The one left is never deleted.
    size_t boxes = PlatBoxRecords_Get().size();
    PushClick(KEEP_PUSH_MENU_KILL);
    EXPECT_EQ(PlatBoxRecords_Get().size(), boxes);
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Sentence", KEEP_OTHER_LIBRARY)));
    // The chosen library is gone: the learner still leaves the screen.
    Press(VK_ESCAPE);
    EXPECT_EQ(gHostCurrScreen, -1);
    EXPECT_STREQ(gBodyJKname, KEEP_OTHER_LIBRARY);  // the one shown next is chosen
}

TEST_F(KeepMenuTest, TheHint) {
    ASSERT_TRUE(Open());
    Answer(IDOK);
    PushClick(KEEP_PUSH_MENU_HINT);
    EXPECT_EQ(BoxTitle(), "[提示]中英文标题及文件名等可修改");
    EXPECT_EQ(BoxText(), "双击各编辑项即可启动修改该内容。");
    EXPECT_EQ(gScreenPush[KEEP_PUSH_MENU_HINT].Enabled, 1);
}
