// Start-up and exit of the main window, driven headless.
#include <gtest/gtest.h>

#include <functional>

#include "frame/body_jkname.h"
#include "frame/host_start.h"
#include "frame/host_test.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "help/help_window.h"
#include "core/file/base_file.h"
#include "core/dogs_conf.h"
#include "core/dogs_dev_test.h"
#include "core/func.h"
#include "core/link.h"
#include "platform/headless/headless.h"
#include "platform/win_file.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "tests/app/app_fixture.h"

#include <cstdio>
#include <cstring>

// Starts the main window headless and checks what the start leaves behind: the window, the
// logged-in user, the library, the configuration, the recorded message boxes and the exit code.
// Each test first shapes the install, the configuration or the folder path, then calls
// AppQiv_Start and reads the globals, boxes and files. Answers to expected messages are queued
// before that call, because the boxes open inside it. The table-driven tests rebuild the whole
// fixture for each row, so no row sees the state of the one before.
class HostStartTest : public AppTest {};

TEST_F(HostStartTest, LateStartLogsInTheLastUserWithHisLibrary) {
    // Counted before the start, so a box opened during an ordinary start shows up as a difference
    // below.
    int boxes = AppBox_Count();
    HWND wnd = AppQiv_Start();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_STREQ(gLoonUserFile, APP_USER_FILE);
    EXPECT_STREQ(gBodyJKname, APP_LIBRARY);
    EXPECT_EQ(AppBox_Count(), boxes);
    // The configuration table was made from "Vub.cfg" and counted this run.
    char value[32] = "";
    EXPECT_TRUE(DogsVcfgEntry_Take(DOGS_VCFG_RUN_COUNT, value));
    EXPECT_STREQ(value, "1");
    // Centred on the 1024 by 768 screen, under its own title.
    bool shown = false;
    std::string title;
    RECT client = {};
    ASSERT_TRUE(PlatHeadless_HostWindow(wnd, &shown, &title, &client));
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, "Orvanta");
    // The margins give the client size: 1024 - 2 * 112 = 800 wide and 768 - 2 * 84 = 600 high.
    EXPECT_EQ(client.left, 112);
    EXPECT_EQ(client.top, 84);
    // Every mark succeeded, so the row of marks is gone again.
    EXPECT_EQ(gHostLateAllOk, 1);
    EXPECT_EQ(PlatHeadless_Pixel(wnd, 712, 569), AppBack_Pixel(712, 569));
    EXPECT_TRUE(PlatHeadless_SavePng(wnd, QIV_TEST_OUT "/home_demo_open.png"));
}

// ---- refusals of the start-up ----

struct RefusalCase {
    const char* name;
    // Runs on a freshly built install, just before the start.
    std::function<void()> spoil;
    const char* title;
    // A function rather than a string, because the first case's text contains gBaseProgramDir,
    // which must be read after that row's start and not when the table is built.
    std::function<std::string()> text;
};

// The ASSERT only leaves this helper: a failed removal is recorded, but the calling case runs on.
static void AppHost_Remove(const char* sub, const char* name) {
    ASSERT_EQ(std::remove(TestHost_Path(TestProgram_Path(sub, name)).c_str()), 0);
}

static std::string AppText_Fixed(const char* text) { return text; }

TEST_F(HostStartTest, EachRefusalShowsItsMessageClosesAndChangesNoFile) {
    const RefusalCase cases[] = {
        {"no executable", [] { AppHost_Remove("", "Qiv"); }, "[提示]程序检测出的当前路径不对",
         [] { return std::string("当前路径 ") + gBaseProgramDir + " 下未找着Qiv.exe。"; }},
        {"no folder",
         [] {
             // The library goes first because std::remove deletes a directory only when it is
             // empty.
             AppHost_Remove("Sentence", APP_LIBRARY);
             AppHost_Remove("", "Sentence");
         },
         "[提示]软件安装可能有问题", [] { return AppText_Fixed("可执行文件下未找到 \\Sentence 文件夹。"); }},
        {"no fixed file", [] { AppHost_Remove("Module", "VubCD.dat"); }, "[提示]软件安装可能有问题",
         [] { return AppText_Fixed("缺失 \\Module\\VubCD.dat 文件。"); }},
        {"no personal file", [] { AppHost_Remove("User", APP_USER_FILE); }, "[提示]软件安装可能有问题",
         [] { return AppText_Fixed("缺失个人文件 \\User\\QivUse??.dat 。"); }},
        {"no usable library", [] { AppHost_Remove("Sentence", APP_LIBRARY); },
         "[提示]句库文件夹\\Sentence中没找到可用的句库",
         [] { return AppText_Fixed("购买、下载或拷贝点新句库(*.vub)再试试。"); }},
        {"a CD", [] { PlatDriveType_Set(DRIVE_CDROM); }, "[提示]请将软件装入硬盘",
         [] { return AppText_Fixed("本软件不便在光盘上直接运行。"); }},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once before the test body, so each row begins by
        // tearing that one down; the last row's fixture is left to the framework.
        TearDown();
        SetUp();
        c.spoil();
        // Planted so that the check at the end of the row can tell whether the exit cleaned the
        // folder.
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", "left.tmp"), "x"));
        // Read after the spoiling, so the later comparison covers only what the start itself did
        // to the personal file.
        std::string user = TestHostFile_Read(TestProgram_Path("User", APP_USER_FILE));
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        // A refusal has shown its message: in developer mode no failure
        // report follows it.
        DogsDevFlags_TestSet(1);
        AppQiv_Start();
        DogsDevFlags_TestSet(0);
        EXPECT_EQ(gFuncFailCount, 0u);
        // Starts at -1 so that the 0 expected below must come from a quit message that was really
        // posted.
        int code = -1;
        EXPECT_TRUE(PlatHeadless_QuitTaken(&code));
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(IsWindow(gQivMainWnd));
        std::string title, text;
        ASSERT_TRUE(AppBox_Last(&title, &text));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(text, c.text());
        char conf[MAX_PATH];
        ASSERT_TRUE(DogsVcfgFile_Path(conf));
        // The refusal comes before the configuration file is created, so none may exist
        // afterwards.
        EXPECT_FALSE(TestHostFile_Exists(conf));
        EXPECT_EQ(TestHostFile_Read(TestProgram_Path("User", APP_USER_FILE)), user);
        EXPECT_EQ(gLoonUserFile[0], 0);
        // The exit cleans "\Temp\" on a fixed disk only.
        EXPECT_EQ(TestHostFile_Exists(TestProgram_Path("Temp", "left.tmp")), std::string(c.name) == "a CD");
    }
}

TEST_F(HostStartTest, AFolderOfExactly42CharactersStarts) {
    // A deeper folder of the test's own, made up to the longest length.
    std::string deep = gBaseProgramDir;
    // Padding can only lengthen the path, so the fixture's folder must be at most 40 characters
    // long. One of 30 gets the backslash and eleven letters: 30 + 1 + 11 = 42.
    deep += "\\";
    while (deep.size() < 42) deep += "d";
    ASSERT_TRUE(CreateDirectoryA(deep.c_str()));
    // The program folder is redirected before the install is made and the window started, so both
    // work in the deeper folder.
    snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", deep.c_str());
    for (const char* sub : {"Module", "Sentence", "Temp", "User"})
        ASSERT_TRUE(CreateDirectoryA((deep + "\\" + sub).c_str()));
    ASSERT_TRUE(AppInstall_Make());
    HWND wnd = AppQiv_Start();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(strlen(gBaseProgramDir), 42u);
    EXPECT_STREQ(gLoonUserFile, APP_USER_FILE);
}

// AppLongDir_Take has no parameters, so the test hands it the path through this buffer.
static char gAppLongDir[64];
static int AppLongDir_Take() {
    strcpy(gBaseProgramDir, gAppLongDir);
    return 1;
}

TEST_F(HostStartTest, AFolderOf43CharactersIsRefusedBeforeTheWindowExists) {
    // The literal has 42 characters: 5 for the leading folder, 26 letters, 10 digits and the x.
    // The loop adds a single y to reach 43, one more than the longest accepted length.
    snprintf(gAppLongDir, sizeof gAppLongDir, "%s", "\\tmp\\abcdefghijklmnopqrstuvwxyz0123456789x");
    while (strlen(gAppLongDir) < 43) strcat(gAppLongDir, "y");
    HostDirFind_TestSet(AppLongDir_Take);
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(AppQiv_Start(), nullptr);
    std::string title, text;
    ASSERT_TRUE(AppBox_Last(&title, &text));
    EXPECT_EQ(title, "[提示]Orvanta运行失败");
    EXPECT_EQ(text, std::string("软件安装路径") + gAppLongDir + "...太深了！");
    // Shown before the main window was stored: it has no owner.
    EXPECT_EQ(PlatBoxRecords_Get().back().owner, nullptr);
}

// ---- the default login ----

TEST_F(HostStartTest, TheDefaultLoginTakesTheLastUserOrOpensTheLoginWindow) {
    const struct {
        const char* what;
        const char* fileName;  // of the personal file made
        const char* userName;  // stored in it
        const char* vcfgName;  // the configuration's last user
        // May differ from fileName: the first row's old prefix must still find the file, the last
        // row names a file that was not made.
        const char* vcfgFile;
        const char* logged;    // gLoonUserFile after the start
        const char* box;       // text of the message, or null
    } rows[] = {
        {"old prefix", "QivUse03.dat", "Anna Lee", "Anna Lee", "vubUse03.dat", "QivUse03.dat", nullptr},
        {"name case", "QivUse04.dat", "Anna Lee", "ANNA LEE", "QivUse04.dat", "QivUse04.dat", nullptr},
        {"other name", "QivUse05.dat", "Anna Lee", "Bob", "QivUse05.dat", "", "个人文件的姓名对不上。"},
        {"no file", "QivUse06.dat", "Anna Lee", "Anna Lee", "QivUse07.dat", "", "个人文件QivUse07.dat没找到。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(AppUser_Make(row.fileName, row.userName, APP_LIBRARY));
        ASSERT_TRUE(AppVcfg_Make(row.vcfgName, row.vcfgFile));
        if (row.box != nullptr) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        HWND wnd = AppQiv_Start();
        // Unlike the refusals of the start-up, a failed login leaves the main window open.
        ASSERT_NE(wnd, nullptr);
        EXPECT_STREQ(gLoonUserFile, row.logged);
        char file[32] = "";
        DogsVcfgEntry_Take(DOGS_VCFG_LOGIN_FILE, file);
        if (row.box == nullptr) {
            // The configuration must now hold the name really used: in the first row
            // "vubUse03.dat" has become "QivUse03.dat".
            EXPECT_STREQ(file, row.logged);
            EXPECT_STREQ(gBodyJKname, APP_LIBRARY);
        } else {
            std::string title, text;
            ASSERT_TRUE(AppBox_Last(&title, &text));
            EXPECT_EQ(title, "[提示]默认用户登录失败");
            EXPECT_EQ(text, row.box);
            EXPECT_EQ(gBodyJKname[0], 0);
            EXPECT_EQ(gHostLateAllOk, 0);  // mark 5 failed: the marks stay
        }
    }
}

TEST_F(HostStartTest, TheQuickStartHelpOpensForTheFirstThreeRuns) {
    // An empty count stands for a file without the entry: the help opens and 1 is stored. From 2
    // it opens and stores 3; at 3 it stays shut and the count no longer rises.
    const struct {
        const char* before;
        int opens;
        const char* after;
    } rows[] = {{"", 1, "1"}, {"2", 1, "3"}, {"3", 0, "3"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.before);
        TearDown();
        SetUp();
        std::string path = TestProgram_Path("User", APP_USER_FILE);
        if (row.before[0] != 0) {
            // Written by path, since no user is logged in before the start.
            ASSERT_TRUE(LoonConfig_Rank(path.c_str(), "[快速入门弹出次数]", row.before));
        }
        AppQiv_Start();
        EXPECT_EQ(gHelpOpen, row.opens);
        char value[32] = "";
        LoonConfigPath_Read(path.c_str(), "[快速入门弹出次数]", value);
        EXPECT_STREQ(value, row.after);
    }
}
