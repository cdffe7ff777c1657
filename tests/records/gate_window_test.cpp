// The login window driven as a person would: typing, Tab, Enter, F2, F3,
// Ctrl+E, Ctrl+D, Esc, clicks, the Yes/No boxes answered from a script.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/base_sys.h"
#include "core/ui/cursor_caret.h"
#include "core/file/data_table.h"
#include "core/dogs_conf.h"
#include "core/ui/drum_edit.h"
#include "core/field_scram.h"
#include "core/text.h"
#include "platform/file_watch.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/gate_user.h"
#include "records/gate_window.h"
#include "records/hooks_rec.h"
#include "records/loon_code.h"
#include "records/loon_code_test.h"
#include "records/loon_maint.h"
#include "records/loon_user.h"
#include "tests/core/file/data_test_util.h"
#include "tests/core/fault_sweep.h"
#include "tests/records/gate_fixture.h"

// The configuration table, empty and sound.
static void ConfTable_Make() {
    char path[MAX_PATH];
    DogsVcfgFile_Path(path);
    ASSERT_TRUE(DataTestTable_Make(path, DataTestTwoFields(), {}));
    ASSERT_TRUE(DogsVcfgDataSure_Exist());
}

static std::string Conf(const char* key) {
    char value[31];
    DogsVcfgEntry_Take(key, value);
    return value;
}

TEST_F(GateWindowTest, WithNoUserRegisterWaitsForANameAndThreeCharacters) {
    Open();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(gGateEdit, 0);
    for (int b : {GATE_PUSH_REGISTER, GATE_PUSH_ENTER, GATE_PUSH_PREV, GATE_PUSH_NEXT}) EXPECT_FALSE(Enabled(b)) << b;
    EXPECT_TRUE(Enabled(GATE_PUSH_EXIT));
    Type("Li");
    Press(VK_TAB);
    EXPECT_EQ(gGateEdit, 1);
    Type("ab");
    EXPECT_FALSE(Enabled(GATE_PUSH_REGISTER));
    Type("c");
    EXPECT_TRUE(Enabled(GATE_PUSH_REGISTER));
    EXPECT_FALSE(Enabled(GATE_PUSH_ENTER));
    EXPECT_EQ(File(), "");
}

TEST_F(GateWindowTest, FaceButtonsAndMarkComeFromTheSheet) {
    Open();
    int sx = 0, sy = 0;
    ASSERT_TRUE(SheetAt(5, 5, &sx, &sy));
    EXPECT_EQ(sx, 422);
    EXPECT_EQ(sy, 330);
    // Register disabled: 52 rows lower; Exit enabled and up.
    ASSERT_TRUE(SheetAt(24, 101, &sx, &sy));
    EXPECT_EQ(sx, 299);
    EXPECT_EQ(sy, 263);
    ASSERT_TRUE(SheetAt(148, 101, &sx, &sy));
    EXPECT_EQ(sx, 411);
    EXPECT_EQ(sy, 211);
    // Previous disabled (32 rows lower); the mark outside the change state.
    ASSERT_TRUE(SheetAt(191, 16, &sx, &sy));
    EXPECT_EQ(sx, 467);
    EXPECT_EQ(sy, 231);
    ASSERT_TRUE(SheetAt(185, 80, &sx, &sy));
    EXPECT_EQ(sx, 505);
    EXPECT_EQ(sy, 236);
    // A press holds a button in its pressed look until the release.
    PlatHeadless_MouseButton(gGateWnd, 150, 105, 1, true);
    PlatHeadless_Pump();
    ASSERT_TRUE(SheetAt(148, 101, &sx, &sy));
    EXPECT_EQ(sy, 237);
    EXPECT_EQ(GateTestVoice_Count("IDW_BUDN"), 1);
    // Moving off releases it without closing the window.
    PlatHeadless_MouseMove(gGateWnd, 10, 10);
    ASSERT_TRUE(SheetAt(148, 101, &sx, &sy));
    EXPECT_EQ(sy, 211);
    PlatHeadless_MouseButton(gGateWnd, 10, 10, 1, false);
    PlatHeadless_Pump();
    EXPECT_TRUE(gGateOpen);
}

TEST_F(GateWindowTest, RegisterCreatesTheLowestFreeFileAndEnterLogsIn) {
    ConfTable_Make();
    ASSERT_FALSE(RecTestUser_Make("QivUse00.dat", "Wang", "wang1").empty());
    Open();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Name(), "Wang");
    EXPECT_TRUE(Enabled(GATE_PUSH_PREV) == 0 && Enabled(GATE_PUSH_NEXT) == 0);
    // Typing replaces the whole name, which starts selected.
    Type("Li");
    Press(VK_RETURN);
    Type("Secret");
    ASSERT_TRUE(Enabled(GATE_PUSH_REGISTER));
    Answer({1});
    Press(VK_F2);
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("User", "QivUse01.dat")));
    EXPECT_EQ(File(), "QivUse01.dat");
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Curr(), 1);
    EXPECT_FALSE(Enabled(GATE_PUSH_REGISTER));
    EXPECT_TRUE(Enabled(GATE_PUSH_ENTER));
    EXPECT_TRUE(gGateOpen);
    EXPECT_EQ(GateTestVoice_Count("VubCard.wav"), 1);
    PlatHeadlessModal box;
    ASSERT_TRUE(PlatHeadless_ModalLast(&box));
    EXPECT_EQ(box.caption, "[提示]一个用户一个个人文件");
    Press(VK_F3);
    EXPECT_FALSE(gGateOpen);
    EXPECT_STREQ(gLoonUserFile, "QivUse01.dat");
    EXPECT_EQ(GateTestNotices(), std::vector<int>{206});
    EXPECT_EQ(Conf(DOGS_VCFG_LOGIN_NAME), "Li");
    EXPECT_EQ(Conf(DOGS_VCFG_LOGIN_FILE), "QivUse01.dat");
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "GateUser.tmp")));
}

TEST_F(GateWindowTest, RegisterAnsweredNoCreatesNothing) {
    Open();
    Type("Li\tabc");
    Answer({0});
    Press(VK_F2);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("User", "QivUse00.dat")));
    EXPECT_TRUE(Enabled(GATE_PUSH_REGISTER));
}

TEST_F(GateWindowTest, AFailedCreationLeavesNoFileAndRegisterAvailable) {
    // Something in the way of the temporary container makes creation fail.
    std::filesystem::create_directory(TestHost_Path(TestProgram_Path("User", "QivUse00.new")));
    Open();
    Type("Li\tabc");
    Answer({1});
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    Press(VK_F2);
    ASSERT_EQ(PlatBoxRecords_Get().size(), 2u);
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]新用户没有注册");
    EXPECT_TRUE(RecTest_Holds(PlatBoxRecords_Get().back().text, "\\User\\QivUse00.dat"));
    EXPECT_TRUE(gGateOpen);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("User", "QivUse00.dat")));
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(File(), "");
    EXPECT_TRUE(Enabled(GATE_PUSH_REGISTER));
    EXPECT_EQ(Name(), "Li");
    EXPECT_EQ(Code(), "abc");
}

// A registration whose store fails, at any of its writes or from a full
// disk on, says so in one box that tells the truth: no file and nothing
// registered, or a file made that only the window's list lacks; with the
// cause of the failed store. A full disk says it is full.
TEST_F(GateWindowTest, AFailedRegistrationSaysWhatWasMadeAndWhy) {
    // About the messages of each run's failure: its verifier hashed at the
    // least cost.
    LoonCodeCost_TestCheap();
    auto prepare = [&] { RegisterTyped(); };
    auto act = [&] { RegisterAnswered(); };
    auto check = [&] {
        const auto& boxes = PlatBoxRecords_Get();
        const bool exists = TestHostFile_Exists(TestProgram_Path("User", "QivUse00.dat"));
        if (exists && Count() == 1) {
            EXPECT_EQ(boxes.size(), 1u) << "a registration that worked says nothing";
            return true;
        }
        EXPECT_EQ(boxes.size(), 2u);
        if (boxes.size() != 2u) return false;
        EXPECT_EQ(boxes.back().title, exists ? "[提示]用户名单没有写入" : "[提示]新用户没有注册");
        EXPECT_TRUE(RecTest_Holds(boxes.back().text, "\\User\\QivUse00.dat"));
        int causes = 0;
        for (int cause : {BASE_STORE_NOROOM, BASE_STORE_NOWRITE, BASE_STORE_OTHER, BASE_STORE_NOREAD})
            causes += boxes.back().text.find(BaseStoreFail_Text(cause)) != std::string::npos;
        EXPECT_EQ(causes, 1) << boxes.back().text;
        EXPECT_EQ(Count(), 0);
        EXPECT_TRUE(gGateOpen);
        return false;
    };
    prepare();
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    act();
    const int writes = BaseFileFault_TestCount();
    ASSERT_TRUE(check());
    FaultSweep_Run(writes, prepare, act, check);
    // Each page load of its transactions failing fails it just so, said as
    // a read.
    EXPECT_GT(FaultLoads_Run(prepare, act,
                             [&] {
                                 EXPECT_FALSE(check());
                                 EXPECT_TRUE(RecTest_Holds(PlatBoxRecords_Get().back().text,
                                                           BaseStoreFail_Text(BASE_STORE_NOREAD)));
                             }),
              0);

    prepare();
    BaseFileFault_TestSet(BASE_FAULT_FULL, 1);
    act();
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_FALSE(check());
    EXPECT_EQ(PlatBoxRecords_Get().back().text, "没能建立新用户的个人文件 \\User\\QivUse00.dat：磁盘已满，没有空间了。新用户没有注册。");
}

namespace {

// Where another program's file appears: the name the registration's rename
// is about to take.
std::string gGateAppearAt;

bool GateAppear_Before(const PlatFileChange* change) {
    if (change->kind == PLAT_CHANGE_RENAME && change->target != nullptr && gGateAppearAt == change->target)
        TestHostFile_Write(gGateAppearAt, "theirs");
    return true;
}

// How a row of the registration's failures is brought about.
enum GateFailWay { GATE_READ_FAILS, GATE_NAME_TAKEN, GATE_RENAME_UNSYNCED };

}  // namespace

// A registration that fails on a read of its file says it as a read; one
// whose name is taken by another program's file just before its rename
// leaves that file as it was; one whose rename went through and whose
// folder's sync failed leaves no file at the name. Each: its temporary
// file gone, one box after the question, nobody listed.
TEST_F(GateWindowTest, AFailedRegistrationRemovesOnlyItsOwnFileAndSaysAReadAsARead) {
    LoonCodeCost_TestCheap();
    // Each run's program folder is its own: the files by their names in it.
    auto fresh = [] { return TestProgram_Path("User", "QivUse00.new"); };
    auto made = [] { return TestProgram_Path("User", "QivUse00.dat"); };
    const std::string unmade = "没能建立新用户的个人文件 \\User\\QivUse00.dat：";
    const struct {
        const char* what;
        GateFailWay way;
        const char* file;  // the file read, for a read that fails (in "\\User\\")
        const char* title;
        std::string text;
        const char* left;  // what the name holds after, null for nothing
    } kRows[] = {
        {"the read of the padding's end back", GATE_READ_FAILS, "QivUse00.new", "[提示]新用户没有注册",
         unmade + "文件读不出来（读盘时出错）。新用户没有注册。", nullptr},
        {"the read of the name back", GATE_READ_FAILS, "QivUse00.dat", "[提示]用户名单没有写入",
         "新用户的个人文件 \\User\\QivUse00.dat 已经建好，但登录窗口的用户名单没能写入：文件读不出来（读盘时出错）。", ""},
        {"a file at the name before the rename", GATE_NAME_TAKEN, nullptr, "[提示]新用户没有注册",
         unmade + "这个名字下已经有一个文件，它保持原样。新用户没有注册。", "theirs"},
        {"the rename's folder sync failing", GATE_RENAME_UNSYNCED, nullptr, "[提示]新用户没有注册",
         unmade + "写入磁盘时出错。新用户没有注册。", nullptr},
    };
    // The undisturbed registration: the first read of each file and the
    // first folder sync after the rename, by their numbers.
    RegisterTyped();
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    RegisterAnswered();
    ASSERT_EQ(Count(), 1);
    auto firstRead = [](const char* file) {
        const std::vector<int> found = FaultReads_Of(BASE_READ_PLAIN, TestProgram_Path("User", file));
        return found.empty() ? 0 : found.front();
    };
    int sync = 0, kind = 0;
    bool renamed = false;
    const char* path = "";
    for (int n = 1; sync == 0 && BaseFileFault_TestPoint(n, &kind, &path); n++) {
        renamed = renamed || (kind == BASE_POINT_RENAME && fresh() == path);
        if (renamed && kind == BASE_POINT_FOLDER_SYNC) sync = n;
    }
    std::vector<int> reads;
    for (const auto& row : kRows) reads.push_back(row.way == GATE_READ_FAILS ? firstRead(row.file) : 0);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_GT(sync, 0);
    for (size_t i = 0; i < std::size(kRows); i++) {
        const auto& row = kRows[i];
        SCOPED_TRACE(row.what);
        RegisterTyped();
        if (row.way == GATE_READ_FAILS) {
            ASSERT_GT(reads[i], 0) << "the undisturbed registration made no such read";
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            BaseFileFault_TestRead(BASE_READ_PLAIN, reads[i]);
        } else if (row.way == GATE_NAME_TAKEN) {
            gGateAppearAt = made();
            PlatFileWatch_Set({GateAppear_Before, nullptr});
        } else {
            BaseFileFault_TestSet(BASE_FAULT_FAIL, sync);
        }
        RegisterAnswered();
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        PlatFileWatch_Set({nullptr, nullptr});
        const auto& boxes = PlatBoxRecords_Get();
        ASSERT_EQ(boxes.size(), 2u) << "the question and one box";
        EXPECT_EQ(boxes.back().title, row.title);
        EXPECT_EQ(boxes.back().text, row.text);
        EXPECT_FALSE(TestHostFile_Exists(fresh()));
        EXPECT_EQ(TestHostFile_Exists(made()), row.left != nullptr);
        if (row.left != nullptr && row.left[0] != 0) {
            EXPECT_EQ(TestHostFile_Read(made()), row.left);
        }
        EXPECT_EQ(Count(), 0);
    }
}

TEST_F(GateWindowTest, LoginWithoutConfigurationStillSucceeds) {
    ASSERT_FALSE(RecTestUser_Make("QivUse00.dat", "Li", "abc").empty());
    Open();
    Press(VK_TAB);
    Type("ABC");
    EXPECT_EQ(File(), "QivUse00.dat");
    ASSERT_TRUE(Enabled(GATE_PUSH_ENTER));
    // With the mouse: press and release over Enter.
    Click(100, 110);
    EXPECT_FALSE(gGateOpen);
    EXPECT_STREQ(gLoonUserFile, "QivUse00.dat");
}

TEST_F(GateWindowTest, TheLoggedInUserSeesTheFileButCannotEnterAgain) {
    ASSERT_FALSE(RecTestUser_Make("QivUse00.dat", "Li", "abc").empty());
    ASSERT_FALSE(RecTestUser_Make("QivUse01.dat", "Wang", "xyz").empty());
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "QivUse01.dat");
    Open();
    EXPECT_EQ(Curr(), 1);
    EXPECT_EQ(Name(), "Wang");
    Press(VK_TAB);
    Type("XYZ");
    EXPECT_EQ(File(), "QivUse01.dat");
    EXPECT_FALSE(Enabled(GATE_PUSH_ENTER));
    EXPECT_FALSE(Enabled(GATE_PUSH_REGISTER));
    // A wrong password identifies nobody.
    Type("Q");
    EXPECT_EQ(File(), "");
    EXPECT_TRUE(Enabled(GATE_PUSH_REGISTER));
}

TEST_F(GateWindowTest, PreviousAndNextFollowTheEntries) {
    ASSERT_FALSE(RecTestUser_Make("QivUse00.dat", "A", "aaa").empty());
    ASSERT_FALSE(RecTestUser_Make("QivUse01.dat", "B", "bbb").empty());
    Open();
    EXPECT_FALSE(Enabled(GATE_PUSH_PREV));
    EXPECT_TRUE(Enabled(GATE_PUSH_NEXT));
    Click(195, 35);
    EXPECT_EQ(Curr(), 1);
    EXPECT_EQ(Name(), "B");
    EXPECT_FALSE(Enabled(GATE_PUSH_NEXT));
    // The button just used is disabled: the arrow.
    EXPECT_EQ(PlatHeadless_CursorShape(), IDC_ARROW);
    Click(195, 20);
    EXPECT_EQ(Name(), "A");
    EXPECT_FALSE(Enabled(GATE_PUSH_PREV));
    // The pointer over a field is the beam, over an enabled button the hand.
    PlatHeadless_MouseMove(gGateWnd, 100, 25);
    EXPECT_EQ(PlatHeadless_CursorShape(), IDC_IBEAM);
    PlatHeadless_MouseMove(gGateWnd, 150, 110);
    EXPECT_EQ(PlatHeadless_CursorShape(), IDC_HAND);
}

TEST_F(GateWindowTest, ClicksMoveBetweenTheFields) {
    Open();
    Type("Li");
    Click(120, 55);
    EXPECT_EQ(gGateEdit, 1);
    Type("abc");
    Click(120, 27);
    EXPECT_EQ(gGateEdit, 0);
    EXPECT_EQ(Name(), "Li");
    EXPECT_EQ(Code(), "abc");
    EXPECT_EQ(GateTestVoice_Count("IDW_BUUP"), 2);
}

TEST_F(GateWindowTest, ChangeNameAndPasswordKeepsTheDefaultLogin) {
    ConfTable_Make();
    ASSERT_TRUE(DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_NAME, "Other"));
    ASSERT_TRUE(DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_FILE, "QivUse05.dat"));
    ASSERT_FALSE(RecTestUser_Make("QivUse00.dat", "Li", "abc").empty());
    Open();
    Press(VK_TAB);
    Type("abc");
    ASSERT_EQ(File(), "QivUse00.dat");
    Ctrl('E');
    EXPECT_EQ(gGateModify, 1);
    int sx = 0, sy = 0;
    ASSERT_TRUE(SheetAt(185, 80, &sx, &sy));
    EXPECT_EQ(sy, 225);
    // The pair still identifies a user: Enter waits for a new one.
    EXPECT_FALSE(Enabled(GATE_PUSH_ENTER));
    Press(VK_TAB);
    Type("Zhao");
    EXPECT_TRUE(Enabled(GATE_PUSH_ENTER));
    Press(VK_TAB);
    Type("xyz9");
    Press(VK_F3);
    EXPECT_TRUE(gGateOpen);
    EXPECT_EQ(gGateModify, 0);
    EXPECT_STREQ(gLoonUserFile, "");
    char name[21];
    ASSERT_TRUE(LoonGateInfo_Read("QivUse00.dat", name));
    EXPECT_STREQ(name, "Zhao");
    char file[16];
    ASSERT_TRUE(GateUserFind_File("zhao", "XYZ9", file));
    EXPECT_STREQ(file, "QivUse00.dat");
    ASSERT_TRUE(GateUserFind_File("Li", "abc", file));
    EXPECT_STREQ(file, "");
    EXPECT_EQ(Conf(DOGS_VCFG_LOGIN_NAME), "Other");
    EXPECT_EQ(Conf(DOGS_VCFG_LOGIN_FILE), "QivUse05.dat");
    // Now the new pair logs in.
    EXPECT_TRUE(Enabled(GATE_PUSH_ENTER));
}

TEST_F(GateWindowTest, EscLeavesTheChangeStateThenCloses) {
    ASSERT_FALSE(RecTestUser_Make("QivUse00.dat", "Li", "abc").empty());
    Open();
    Type("\tabc");
    Ctrl('E');
    ASSERT_EQ(gGateModify, 1);
    Press(VK_ESCAPE);
    EXPECT_EQ(gGateModify, 0);
    EXPECT_TRUE(gGateOpen);
    EXPECT_TRUE(GateTestNotices().empty());
    Press(VK_ESCAPE);
    EXPECT_FALSE(gGateOpen);
    EXPECT_EQ(GateTestNotices(), std::vector<int>{206});
}

// Keys are answered from the checks made so far; a new pair is checked on
// the second timer step after the last key (the first one sees that typing
// went on), and a pair checked before (or just stored) is answered at once.
TEST_F(GateWindowTest, TypingNeverWaitsForAHashWhichRunsWhenTypingPauses) {
    ASSERT_FALSE(RecTestUser_Make("QivUse00.dat", "Li", "abcd").empty());
    Open();
    Press(VK_TAB);
    PlatHeadless_TypeText("abc");
    EXPECT_FALSE(Enabled(GATE_PUSH_REGISTER));
    PlatHeadless_Run(20);
    EXPECT_FALSE(Enabled(GATE_PUSH_REGISTER));
    PlatHeadless_Run(20);
    EXPECT_TRUE(Enabled(GATE_PUSH_REGISTER));  // no user has this pair
    EXPECT_FALSE(Enabled(GATE_PUSH_ENTER));
    PlatHeadless_TypeText("d");
    EXPECT_TRUE(Enabled(GATE_PUSH_ENTER));
    EXPECT_EQ(File(), "QivUse00.dat");
    PlatHeadless_PressKey(VK_BACK);
    EXPECT_TRUE(Enabled(GATE_PUSH_REGISTER));
    EXPECT_EQ(File(), "");
}

// A quick Ctrl+E: all four key events are waiting before the first is
// handled, so the state of Ctrl must be the one of each message's moment.
TEST_F(GateWindowTest, AQuickCtrlEWhoseKeysAllWaitStillEntersTheChangeState) {
    ASSERT_FALSE(RecTestUser_Make("QivUse00.dat", "Li", "abc").empty());
    Open();
    Type("\tabc");
    const struct {
        int kind;
        int vk;
    } keys[] = {{PLAT_IN_KEY_DOWN, VK_CONTROL}, {PLAT_IN_KEY_DOWN, 'E'}, {PLAT_IN_KEY_UP, 'E'}, {PLAT_IN_KEY_UP, VK_CONTROL}};
    for (const auto& key : keys) {
        PlatInput in = {};
        in.kind = key.kind;
        in.vk = key.vk;
        PlatHeadless_Input(in);
    }
    PlatHeadless_Pump();
    EXPECT_EQ(gGateModify, 1);
    EXPECT_EQ(gBaseCtrlUp, 1);
}

TEST_F(GateWindowTest, CtrlEWithoutAKnownPairDoesNothing) {
    Open();
    Type("Li\tabc");
    Ctrl('E');
    EXPECT_EQ(gGateModify, 0);
}

TEST_F(GateWindowTest, CtrlDOnTheOwnFileAsksNothing) {
    ASSERT_FALSE(RecTestUser_Make("QivUse00.dat", "Li", "abc").empty());
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "QivUse00.dat");
    Open();
    Type("\tabc");
    int boxes = PlatHeadless_ModalCount();
    Ctrl('D');
    EXPECT_EQ(PlatHeadless_ModalCount(), boxes);
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("User", "QivUse00.dat")));
}

TEST_F(GateWindowTest, CtrlDDeletesOnlyAfterTwoYesAndRemovesThatFilesEntry) {
    ASSERT_FALSE(RecTestUser_Make("QivUse00.dat", "A", "aaa").empty());
    ASSERT_FALSE(RecTestUser_Make("QivUse01.dat", "B", "bbb").empty());
    ASSERT_FALSE(RecTestUser_Make("QivUse02.dat", "C", "ccc").empty());
    Open();
    ASSERT_EQ(Curr(), 0);
    // The current entry shows A; the typed pair names B.
    Type("B\tbbb");
    ASSERT_EQ(File(), "QivUse01.dat");
    Answer({1, 0});
    Ctrl('D');
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("User", "QivUse01.dat")));
    EXPECT_EQ(Count(), 3);
    Answer({1, 1});
    Ctrl('D');
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("User", "QivUse01.dat")));
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(GateTestVoice_Count("VubDel.wav"), 1);
    int index = -1;
    EXPECT_FALSE(GateUserSure_Curr("QivUse01.dat", &index));
    ASSERT_TRUE(GateUserSure_Curr("QivUse00.dat", &index));
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(GateUserSure_Curr("QivUse02.dat", &index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Curr(), 0);
    EXPECT_EQ(Name(), "A");
    PlatHeadlessModal box;
    ASSERT_TRUE(PlatHeadless_ModalLast(&box));
    EXPECT_EQ(box.text, "真的要删除QivUse01.dat？");
}

TEST_F(GateWindowTest, DeletingTheLastAndTheOnlyEntry) {
    ASSERT_FALSE(RecTestUser_Make("QivUse00.dat", "A", "aaa").empty());
    ASSERT_FALSE(RecTestUser_Make("QivUse01.dat", "B", "bbb").empty());
    Open();
    Click(195, 35);
    ASSERT_EQ(Curr(), 1);
    Type("\tbbb");
    Answer({1, 1});
    Ctrl('D');
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Curr(), 0);
    EXPECT_EQ(Name(), "A");
    Type("\taaa");
    Answer({1, 1});
    Ctrl('D');
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Curr(), 0);
    EXPECT_EQ(Name(), "");
    // Register offers the lowest number again.
    Type("N\tnnn");
    Answer({1});
    Press(VK_F2);
    EXPECT_EQ(File(), "QivUse00.dat");
}

TEST_F(GateWindowTest, NinetyNineUsersKeepRegisterDisabled) {
    for (int n = 0; n < 99; n++) {
        char name[16];
        snprintf(name, sizeof name, "QivUse%02d.dat", n);
        std::string bytes(1100, 'x');
        char field[21] = "U";
        TextBlankTo_Len(field, 20);
        FieldSubtract_Code(field);
        bytes.replace(1024, 20, field, 20);
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("User", name), bytes));
    }
    Open();
    EXPECT_EQ(Count(), 99);
    Type("New\tabc");
    EXPECT_FALSE(Enabled(GATE_PUSH_REGISTER));
}

TEST_F(GateWindowTest, CaretBlinksOnTheFramesTimer) {
    Open();
    ASSERT_TRUE(CursorIs_On(1));
    PlatHeadless_Run(700);
    int hidden = gCursorCaret[1].hidden;
    PlatHeadless_Run(600);
    EXPECT_NE(gCursorCaret[1].hidden, hidden);
}

TEST_F(GateWindowTest, SecondStartIsRefusedAndCloseBoxCloses) {
    Open();
    EXPECT_FALSE(Gate_Start(main_));
    PlatHeadless_CloseWindow(gGateWnd);
    PlatHeadless_Pump();
    EXPECT_FALSE(gGateOpen);
    EXPECT_EQ(GateTestNotices(), std::vector<int>{206});
    EXPECT_FALSE(Gate_End());
}

// No trace of a password: the personal file, the monthly copy, the list
// while the window is open, and the clipboard after copying from the
// password field and logging in.
TEST_F(GateWindowTest, NoPasswordCanBeReadBack) {
    const char* password = "Qwerty77";
    Open();
    Type("Li\t");
    Type(password);
    Answer({1});
    Press(VK_F2);
    ASSERT_EQ(File(), "QivUse00.dat");
    std::string list = ListBytes();
    // Select the typed password and try to copy it.
    PlatHeadless_Click(gGateWnd, 120, 55, true);
    Ctrl('C');
    std::string clipboard;
    bool held = PlatHeadless_Clipboard(&clipboard);
    Press(VK_F3);
    ASSERT_STREQ(gLoonUserFile, "QivUse00.dat");
    ASSERT_TRUE(LoonUserMonthAuto_Copy());
    std::string user = TestHostFile_Read(TestProgram_Path("User", "QivUse00.dat"));
    std::string copy = TestHostFile_Read(TestProgram_Path("User\\Bak", "U00_2603.dat"));
    ASSERT_EQ(copy.size(), 7731000u);
    // Every reversible form a field of the program could take.
    std::vector<std::string> forms = {password, "qwerty77", "QWERTY77", RecTestOldCode(password)};
    for (auto code : {FieldTable_Code, FieldTableTwo_Code, FieldTableThree_Code, FieldSubtractWord_Code}) {
        char text[11];
        snprintf(text, sizeof text, "%s", password);
        TextBlankTo_Len(text, 10);
        code(text);
        forms.push_back(std::string(text, strlen(password)));
    }
    for (const std::string& form : forms) {
        EXPECT_FALSE(RecTest_Holds(user, form));
        EXPECT_FALSE(RecTest_Holds(copy, form));
        EXPECT_FALSE(RecTest_Holds(list, form));
        EXPECT_FALSE(held && RecTest_Holds(clipboard, form));
    }
    std::string after;
    if (PlatHeadless_Clipboard(&after)) {
        EXPECT_EQ(after.find("werty"), std::string::npos);
    }
    // The memory the window typed into is wiped when it closes.
    EXPECT_EQ(std::string(gDrumEditSlot[1].text).find("werty"), std::string::npos);
}
