// The library menu of screen 5: a new library through the entry dialog,
// deleting the current sentence and the library, and the hint.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/base_sys.h"
#include "core/file/base_file.h"
#include "core/ui/drum_edit.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/maintenance/keep_drag.h"
#include "screens/maintenance/keep_menu.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/core/fault_sweep.h"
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

// 删除句库 with the library to show next removed by another program: the
// delete goes on to the next row of the picker whose library is there, or
// with none to the home page, in one box that says so; the next key opens
// no box of the screen's look.
TEST_F(KeepMenuTest, DeletingTheLibraryWhoseNextIsGoneShowsWhatIsThere) {
    const std::string kGone = "句库 \\Sentence\\" APP_LIBRARY " 已经删除。接着要显示的句库 \\Sentence\\" KEEP_OTHER_LIBRARY
                              " 已被删除或移走，";
    const struct {
        const char* what;
        bool third;  // a third library after the one removed
        const char* text;
    } kRows[] = {
        {"the row after it", true, "现在显示句库 \\Sentence\\Lesson03.vub。"},
        {"none left", false, "回到首页。"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        if (row.third) {
            ASSERT_FALSE(AppLibrary_Make("Lesson03.vub", 1, 3, BODY_SENT_LEAST).empty());
        }
        ASSERT_TRUE(Open());
        ASSERT_EQ(gListTwoCount, row.third ? 3 : 2);
        ASSERT_EQ(remove(TestHost_Path(TestProgram_Path("Sentence", KEEP_OTHER_LIBRARY)).c_str()), 0);
        const size_t from = PlatBoxRecords_Get().size();
        Answer(IDOK);
        Answer(IDOK);
        PushClick(KEEP_PUSH_MENU_KILL);
        PlatHeadless_Pump();
        EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Sentence", APP_LIBRARY)));
        ASSERT_EQ(PlatBoxRecords_Get().size(), from + 2) << "the question and one box";
        EXPECT_EQ(PlatBoxRecords_Get()[from + 1].title, "[提示]句库已删除");
        EXPECT_EQ(PlatBoxRecords_Get()[from + 1].text, kGone + row.text);
        EXPECT_EQ(gHostCurrScreen, row.third ? 5 : QIV_SCREEN_HOME);
        EXPECT_STREQ(gBodyJKname, row.third ? "Lesson03.vub" : "");
        if (row.third) {
            EXPECT_STREQ(gScreenGnawFile, "Lesson03.vub");
            EXPECT_EQ(gListTwoCount, 2);
        }
        Press(VK_DOWN);
        EXPECT_EQ(PlatBoxRecords_Get().size(), from + 2) << "no box at the next key";
        EXPECT_EQ(gHostCurrScreen, row.third ? 5 : QIV_SCREEN_HOME);
    }
}

// 删除句库 whose picker table is damaged (read as holding no row): nothing
// deleted, the box of a table that cannot be read.
TEST_F(KeepMenuTest, DeletingTheLibraryWithItsPickerTableDamagedSaysItCannotBeRead) {
    ASSERT_FALSE(AppLibrary_Make(KEEP_OTHER_LIBRARY, 1, 2, BODY_SENT_LEAST).empty());
    ASSERT_TRUE(Open());
    ASSERT_EQ(gListTwoCount, 2);
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", KEEP_GNAW_NAME), "damaged"));
    const size_t from = PlatBoxRecords_Get().size();
    Answer(IDOK);
    PushClick(KEEP_PUSH_MENU_KILL);
    ASSERT_EQ(PlatBoxRecords_Get().size(), from + 1);
    EXPECT_EQ(PlatBoxRecords_Get()[from].title, "[提示]删除句库失败");
    EXPECT_EQ(PlatBoxRecords_Get()[from].text, "文件 \\Temp\\" KEEP_GNAW_NAME
                                                " 读不出来（读盘时出错，或被别的程序占用）。刚才的操作没有做成，什么也没有改动。");
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Sentence", APP_LIBRARY)));
    EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
}

TEST_F(KeepMenuTest, TheHint) {
    ASSERT_TRUE(Open());
    Answer(IDOK);
    PushClick(KEEP_PUSH_MENU_HINT);
    EXPECT_EQ(BoxTitle(), "[提示]中英文标题及文件名等可修改");
    EXPECT_EQ(BoxText(), "双击各编辑项即可启动修改该内容。");
    EXPECT_EQ(gScreenPush[KEEP_PUSH_MENU_HINT].Enabled, 1);
}

namespace {

// The entry dialog takes the name it proposes; every question and message
// is answered with its first button.
void Box_Enter(HWND) {
    PlatHeadless_Pump();  // the posted start of the dialog's edit
    PlatHeadless_PressKey(VK_RETURN);
}

// A failing call of the file layer, named by its folder and file so that
// each fresh folder of a row names its own.
struct KeepMenuFault {
    int kind;  // a point kind, 0 a plain read
    const char* folder;
    const char* name;
    int which, mode;
    int error = 0;  // the system's refusal (errno) the point fails with, 0 a disk error
};

class KeepMenuFailTest : public KeepTest {
protected:
    void SetUp() override {
        KeepTest::SetUp();
        PlatModalHook_Set(Box_Enter);
        // The library shown next can be chosen: it has enough sentences.
        ASSERT_FALSE(AppLibrary_Make(KEEP_OTHER_LIBRARY, 1, 2, BODY_SENT_LEAST).empty());
        ASSERT_TRUE(Open());
    }
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        KeepTest::TearDown();
    }
    // The program folder made anew, the screen open on it.
    void Again() {
        TearDown();
        SetUp();
    }
    KeepFault Fault(const KeepMenuFault& f) {
        return {f.kind, TestProgram_Path(f.folder, f.name), f.which, f.mode};
    }
    std::string Stored() {
        char name[LOON_CONFIG_TEXT_LEN + 1] = "";
        LoonConfig_Read("[当前选中句库]", name);
        return name;
    }
    // The numbers of the plain reads of the picker's table counted so far.
    std::vector<int> TableReads() { return FaultReads_Of(BASE_READ_PLAIN, TestProgram_Path("Temp", KEEP_GNAW_NAME)); }
};

}  // namespace

// 删除句库 with one of its calls failing, from a table. A delete that fails
// says so, naming the library and the cause (one the system refuses for
// want of rights, a protection or a read-only disk said as such), and
// leaves the screen and every file as they were. A failure once the library is gone from the
// disk (its folder's sync, the picker's table) moves the screen to the
// library shown next as a delete does, the personal file naming it, and
// one box says what was not stored; the personal file's own failure is
// said by its own message, the library shown next then chosen by nobody.
// Each row is looked at again after a restart's sweep of the journals.
TEST_F(KeepMenuFailTest, EachFailingCallOfTheLibrarysDeleteIsSaidAndTheScreenShowsWhatIsThere) {
    const std::string kKept = "句库 \\Sentence\\" APP_LIBRARY " 没能删除：写入磁盘时出错。这个句库保持原样。";
    const std::string kRefused =
        "句库 \\Sentence\\" APP_LIBRARY " 没能删除：文件或文件夹不能写入（只读，或没有权限）。这个句库保持原样。";
    const std::string kGone = "句库 \\Sentence\\" APP_LIBRARY " 已经删除";
    const std::string kUnsynced = "但删除没能确保写到磁盘上（断电后它可能还在）：写入磁盘时出错";
    const std::string kUnpacked = "句库选单 \\Temp\\" KEEP_GNAW_NAME " 没能保存：写入磁盘时出错，下次打开本屏时选单里才没有它";
    const struct {
        KeepMenuFault fault;
        bool gone;
        const char* title;  // the box of the delete, nullptr none
        std::string text;
        bool chosen;  // the personal file names the library shown next
    } kRows[] = {
        {{BASE_POINT_DELETE, "Sentence", APP_LIBRARY, KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, false, "[提示]删除句库失败", kKept, false},
        {{BASE_POINT_DELETE, "Sentence", APP_LIBRARY, KEEP_FAULT_FIRST, BASE_FAULT_BROKEN}, false, "[提示]删除句库失败", kKept, false},
        // Refused by the system: no rights in the folder, a protected file,
        // a read-only disk.
        {{BASE_POINT_DELETE, "Sentence", APP_LIBRARY, KEEP_FAULT_FIRST, BASE_FAULT_FAIL, EACCES}, false,
         "[提示]删除句库失败", kRefused, false},
        {{BASE_POINT_DELETE, "Sentence", APP_LIBRARY, KEEP_FAULT_FIRST, BASE_FAULT_FAIL, EPERM}, false,
         "[提示]删除句库失败", kRefused, false},
        {{BASE_POINT_DELETE, "Sentence", APP_LIBRARY, KEEP_FAULT_FIRST, BASE_FAULT_FAIL, EROFS}, false,
         "[提示]删除句库失败", kRefused, false},
        {{BASE_POINT_FOLDER_SYNC, "Sentence", APP_LIBRARY, KEEP_FAULT_LAST, BASE_FAULT_FAIL}, true,
         "[提示]删除句库没能完全保存", kGone + "，" + kUnsynced + "。", true},
        {{BASE_POINT_FOLDER_SYNC, "Sentence", APP_LIBRARY, KEEP_FAULT_LAST, BASE_FAULT_BROKEN}, true,
         "[提示]删除句库没能完全保存", kGone + "，" + kUnsynced + "；" + kUnpacked + "。", false},
        {{BASE_POINT_JOURNAL, "Temp", KEEP_GNAW_NAME ".journal", KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, true,
         "[提示]删除句库没能完全保存", kGone + "，但" + kUnpacked + "。", true},
        {{BASE_POINT_DATA, "Temp", KEEP_GNAW_NAME, KEEP_FAULT_LAST, BASE_FAULT_FAIL}, true,
         "[提示]删除句库没能完全保存", kGone + "，但" + kUnpacked + "。", true},
        {{BASE_POINT_JOURNAL, "User", APP_USER_FILE ".journal", KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, true, nullptr, "", false},
        {{BASE_POINT_SYNC, "User", APP_USER_FILE, KEEP_FAULT_LAST, BASE_FAULT_FAIL}, true, nullptr, "", false},
    };
    // The undisturbed delete, its calls counted.
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    PushClick(KEEP_PUSH_MENU_KILL);
    std::vector<int> calls;
    for (const auto& row : kRows) calls.push_back(KeepFault_Find(Fault(row.fault)));
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_FALSE(TestHostFile_Exists(TestProgram_Path("Sentence", APP_LIBRARY)));
    for (size_t i = 0; i < std::size(kRows); i++) {
        const auto& row = kRows[i];
        Again();
        const KeepFault fault = Fault(row.fault);
        SCOPED_TRACE(KeepFault_Name(fault, calls[i]) +
                     (row.fault.error != 0 ? std::string(", refused: ") + strerror(row.fault.error) : ""));
        ASSERT_GT(calls[i], 0) << "the undisturbed delete made no such call";
        const std::string user = TestProgram_Path("User", APP_USER_FILE);
        const std::string userBefore = TestHostFile_Read(user);
        const size_t from = PlatBoxRecords_Get().size() + 1;  // after the question
        KeepFault_Set(fault, calls[i]);
        BaseFileFault_TestErrno(row.fault.error);
        PushClick(KEEP_PUSH_MENU_KILL);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        Answer(IDOK);
        PlatHeadless_Run(200);  // the frame's timer: the personal file's own message
        EXPECT_EQ(FaultSaid_Count(from, "[提示]删除句库失败") + FaultSaid_Count(from, "[提示]删除句库没能完全保存"),
                  row.title != nullptr ? 1u : 0u);
        if (row.title != nullptr) {
            EXPECT_EQ(FaultSaid_Count(from, row.title), 1u);
            for (size_t b = from; b < PlatBoxRecords_Get().size(); b++)
                if (PlatBoxRecords_Get()[b].title == row.title) {
                    EXPECT_EQ(PlatBoxRecords_Get()[b].text, row.text);
                }
        }
        EXPECT_EQ(FaultSaid_Count(from, "[提示]学习记录没有保存"), row.gone && !row.chosen ? 1u : 0u);
        EXPECT_STREQ(gScreenGnawFile, row.gone ? KEEP_OTHER_LIBRARY : APP_LIBRARY);
        EXPECT_STREQ(gBodyJKname, row.gone ? (row.chosen ? KEEP_OTHER_LIBRARY : "") : APP_LIBRARY);
        for (bool restart : {false, true}) {
            SCOPED_TRACE(restart ? "after a restart" : "in the run");
            if (restart) {
                EXPECT_EQ(BaseFileJournalAll_Recover(), 1);
            }
            EXPECT_EQ(TestHostFile_Exists(TestProgram_Path("Sentence", APP_LIBRARY)), !row.gone);
            EXPECT_EQ(Stored(), row.chosen ? KEEP_OTHER_LIBRARY : APP_LIBRARY);
            if (!row.gone || !row.chosen) {
                EXPECT_EQ(TestHostFile_Read(user), userBefore);
            }
        }
    }
}

// 新建句库 whose look at the picker's table for a free lesson cannot read
// it: one box naming the table, no library made. The look reads the
// table's header and its two rows, the first reads of the table in the
// action: each of them fails in turn.
TEST_F(KeepMenuFailTest, ANewLibraryWhoseListCannotBeReadSaysSoAndMakesNone) {
    const std::string library = TestProgram_Path("Sentence", "New001.vub");
    const KeepFault first = {0, TestProgram_Path("Temp", KEEP_GNAW_NAME), KEEP_FAULT_FIRST, BASE_FAULT_FAIL};
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    PushClick(KEEP_PUSH_MENU_BORN);
    ASSERT_TRUE(TestHostFile_Exists(library));
    const int look = KeepFault_Find(first);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_GT(look, 0);
    for (int n = look; n < look + 3; n++) {
        Again();
        const KeepFault fault = {0, TestProgram_Path("Temp", KEEP_GNAW_NAME), KEEP_FAULT_FIRST, BASE_FAULT_FAIL};
        SCOPED_TRACE(KeepFault_Name(fault, n));
        const size_t from = PlatBoxRecords_Get().size();
        KeepFault_Set(fault, n);
        PushClick(KEEP_PUSH_MENU_BORN);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        ASSERT_EQ(FaultSaid_Count(from, "[提示]新建句库失败"), 1u);
        ASSERT_EQ(PlatBoxRecords_Get().size(), from + 1);
        EXPECT_EQ(PlatBoxRecords_Get().back().text, "文件 \\Temp\\" KEEP_GNAW_NAME
                                                    " 读不出来（读盘时出错，或被别的程序占用）。刚才的操作没有做成，什么也没有改动。");
        EXPECT_FALSE(TestHostFile_Exists(library));
        EXPECT_FALSE(TestHostFile_Exists(library + ".new"));
        EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
    }
}

// 删除句库 whose read of the picker's table fails once the learner said OK
// (the table's first and second read after the question, the row of the
// library to show next): nothing is deleted, one box names the table and
// says it could not be read, and the screen, the table and the personal
// file stay as they were.
TEST_F(KeepMenuFailTest, ADeleteWhosePickerTableCannotBeReadDeletesNothing) {
    // The table's reads up to the question, the question declined; then
    // those of the undisturbed delete after it.
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    Answer(IDCANCEL);
    PushClick(KEEP_PUSH_MENU_KILL);
    ASSERT_TRUE(TestHostFile_Exists(TestProgram_Path("Sentence", APP_LIBRARY)));
    const std::vector<int> asked = TableReads();
    Again();
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    PushClick(KEEP_PUSH_MENU_KILL);
    ASSERT_FALSE(TestHostFile_Exists(TestProgram_Path("Sentence", APP_LIBRARY)));
    std::vector<int> after = TableReads();
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_GT(asked.size(), 0u);
    after.erase(after.begin(), after.begin() + (long)asked.size());
    ASSERT_GE(after.size(), 2u);
    for (size_t k : {0u, 1u}) {
        Again();
        SCOPED_TRACE(std::string(k == 0 ? "the first" : "the second") + " read of the table after the question");
        const std::string table = TestProgram_Path("Temp", KEEP_GNAW_NAME);
        const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
        const std::string user = TestProgram_Path("User", APP_USER_FILE);
        ASSERT_TRUE(TestHostFile_Exists(table) && TestHostFile_Exists(library) && TestHostFile_Exists(user));
        const std::string tableBefore = TestHostFile_Read(table), libraryBefore = TestHostFile_Read(library);
        const std::string userBefore = TestHostFile_Read(user);
        const size_t from = PlatBoxRecords_Get().size() + 1;  // after the question
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        BaseFileFault_TestRead(BASE_READ_PLAIN, after[k]);
        PushClick(KEEP_PUSH_MENU_KILL);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        PlatHeadless_Run(200);  // the frame's timer: a message of the personal file
        ASSERT_EQ(PlatBoxRecords_Get().size(), from + 1) << "one box after the question";
        EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]删除句库失败");
        EXPECT_EQ(PlatBoxRecords_Get().back().text, "文件 \\Temp\\" KEEP_GNAW_NAME
                                                    " 读不出来（读盘时出错，或被别的程序占用）。刚才的操作没有做成，什么也没有改动。");
        EXPECT_EQ(TestHostFile_Read(library), libraryBefore);
        EXPECT_EQ(TestHostFile_Read(table), tableBefore);
        EXPECT_EQ(TestHostFile_Read(user), userBefore);
        EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
        EXPECT_STREQ(gBodyJKname, APP_LIBRARY);
    }
}

namespace {

int gStoreCalls = 0;

// One store of an action into the personal file.
int Store_Counted(const char* text) {
    gStoreCalls++;
    return LoonConfig_Save("[当前选中句库]", text);
}

}  // namespace

// An action's stores into the personal file are made in its one commit:
// with that commit's transaction refused (the file held open) nothing is
// stored and the personal file's own message says the store failed; with
// it begun the stores are made and committed, and nothing is said.
TEST_F(KeepMenuFailTest, StoresIntoThePersonalFileWhoseTransactionIsRefusedStoreNothingAndAreSaid) {
    for (bool refused : {false, true}) {
        Again();
        SCOPED_TRACE(refused ? "its transaction refused" : "its transaction begun");
        const std::string user = TestProgram_Path("User", APP_USER_FILE);
        gStoreCalls = 0;
        const std::string before = TestHostFile_Read(user);
        const size_t from = PlatBoxRecords_Get().size();
        HANDLE held = INVALID_HANDLE_VALUE;
        if (refused) {
            ASSERT_TRUE(BaseFileOpen_READ(user.c_str(), &held));
        }
        EXPECT_EQ(KeepUserStore_Commit(Store_Counted, KEEP_OTHER_LIBRARY), refused ? 0 : 1);
        if (refused) {
            BaseFile_Close(held);
            Answer(IDOK);
        }
        PlatHeadless_Run(200);  // the frame's timer: the personal file's own message
        EXPECT_EQ(gStoreCalls, refused ? 0 : 1);
        EXPECT_EQ(Stored(), refused ? APP_LIBRARY : KEEP_OTHER_LIBRARY);
        EXPECT_EQ(TestHostFile_Read(user) == before, refused);
        EXPECT_EQ(FaultSaid_Count(from, "[提示]学习记录没有保存"), refused ? 1u : 0u);
        EXPECT_EQ(PlatBoxRecords_Get().size(), from + (refused ? 1u : 0u));
    }
}

// 删除句子 whose read of the library fails after the learner said Yes, from
// a table: its count of what goes with the sentence (a read outside the
// commit), a read and a page load inside the delete's transaction. Each is
// said in one box as a read of the library, never as a write, and the
// library stays as it was.
TEST_F(KeepMenuTest, ASentenceDeleteWhoseLibraryReadFailsSaysItAsARead) {
    const std::string unread = "文件 \\Sentence\\" APP_LIBRARY
                               " 读不出来（读盘时出错，或被别的程序占用）。刚才的操作没有做成，什么也没有改动。";
    const std::string unstored = "刚才的操作没能保存到文件 \\Sentence\\" APP_LIBRARY
                                 " 中：文件读不出来（读盘时出错）。这个文件保持原样，没有被改动。";
    const struct {
        const char* what;
        int kind;
        std::string text;
    } kRows[] = {
        {"the count of its clips and words", BASE_READ_PLAIN, unread},
        {"a read inside the delete's transaction", BASE_READ_HELD, unstored},
        {"a page load inside the delete's transaction", BASE_READ_PAGE, unstored},
    };
    // Six sentences without a clip or a word: one question.
    auto again = [this] {
        TearDown();
        SetUp();
        ASSERT_TRUE(Fill({{"One.", "一。", 0}, {"Two.", "二。", 0}, {"Three.", "三。", 0}, {"Four.", "四。", 0},
                          {"Five.", "五。", 0}, {"Six.", "六。", 0}},
                         {}));
        ASSERT_TRUE(Open());
    };
    // The reads of each row's kind in an undisturbed delete whose question
    // is answered so.
    auto run = [&](int answer) {
        again();
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        Answer(answer);
        PushClick(KEEP_PUSH_MENU_DELE);
        std::vector<std::vector<int>> made;
        for (const auto& row : kRows) made.push_back(FaultReads_Of(row.kind, Library()));
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        return made;
    };
    // Those up to the question, the question declined; then the first of
    // each kind after it.
    const auto asked = run(IDNO);
    ASSERT_EQ(English(0), "One.");
    const auto deleted = run(IDYES);
    ASSERT_EQ(English(0), "Two.");
    std::vector<int> first;
    for (size_t i = 0; i < std::size(kRows); i++)
        first.push_back(deleted[i].size() > asked[i].size() ? deleted[i][asked[i].size()] : 0);
    for (size_t i = 0; i < std::size(kRows); i++) {
        const auto& row = kRows[i];
        SCOPED_TRACE(row.what);
        ASSERT_GT(first[i], 0) << "the undisturbed delete made no such read after the question";
        again();
        const std::string before = TestHostFile_Read(Library());
        const size_t from = PlatBoxRecords_Get().size() + 1;  // after the question
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        BaseFileFault_TestRead(row.kind, first[i]);
        Answer(IDYES);
        Answer(IDOK);
        PushClick(KEEP_PUSH_MENU_DELE);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        ASSERT_EQ(PlatBoxRecords_Get().size(), from + 1) << "one box after the question";
        EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]删除句子失败");
        EXPECT_EQ(PlatBoxRecords_Get().back().text, row.text);
        EXPECT_EQ(TestHostFile_Read(Library()) == before, true);
        EXPECT_EQ(English(0), "One.");
        EXPECT_EQ(gListOneCount, 6);
    }
}
