// Nothing lost silently at start-up and exit: the default login refuses a
// personal file whose study could not be kept, with a message; journals and
// unfinished rebuilds left by a stop are dealt with before anything else;
// one program per folder; damaged fonts refused; failed stores and a
// monthly copy not made are told.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "frame/host_start.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/dogs_conf.h"
#include "core/link.h"
#include "platform/file_raise.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "platform/win_file.h"
#include "records/gate_window.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "records/loon_whole.h"
#include "tests/app/app_fixture.h"
#include "tests/platform/file_test_folder.h"
#include "tests/core/fault_sweep.h"

class HostWholeTest : public AppTest {
protected:
    void TearDown() override {
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        SetFileAttributesA(TestProgram_Path("", "User").c_str(), 0);
        AppTest::TearDown();
    }
};

static std::string UserPath() { return TestProgram_Path("User", APP_USER_FILE); }

// The configuration table made from "Vub.cfg" ahead of the start, so that
// the default login finds its entries even when the start cannot write.
static void Vcfg_Ready() {
    char path[MAX_PATH];
    ASSERT_TRUE(DogsVcfgFile_Path(path));
    ASSERT_TRUE(BaseFile_Create(path));
    ASSERT_TRUE(DogsVcfgDataSure_Exist());
}

TEST_F(HostWholeTest, TheDefaultLoginRefusesAFileWhoseStudyCouldNotBeKept) {
    const struct {
        const char* what;
        std::function<void()> spoil;
        int kind;
    } rows[] = {
        {"cut", [] { ASSERT_TRUE(TestHostFile_Write(UserPath(), TestHostFile_Read(UserPath()).substr(0, 2100))); },
         LOON_WHOLE_BROKEN},
        {"empty", [] { ASSERT_TRUE(TestHostFile_Write(UserPath(), "")); }, LOON_WHOLE_UNREAD},
        {"read-only folder",
         [] { ASSERT_TRUE(SetFileAttributesA(TestProgram_Path("", "User").c_str(), FILE_ATTRIBUTE_READONLY)); },
         LOON_WHOLE_UNSAVED},
        {"full disk", [] { BaseFileFault_TestSet(BASE_FAULT_FULL, 1); }, LOON_WHOLE_UNSAVED},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        Vcfg_Ready();
        row.spoil();
        const std::string bytes = TestHostFile_Read(UserPath());
        const int boxes = AppBox_Count();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        ASSERT_NE(AppQiv_Start(), nullptr);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        // The message is the first thing the learner sees, then the login
        // window, as for any failed default login.
        ASSERT_EQ(AppBox_Count(), boxes + 1);
        std::string title, text;
        ASSERT_TRUE(AppBox_Last(&title, &text));
        char expected[256];
        LoonWhole_Text(row.kind, APP_USER_FILE, expected, sizeof expected);
        EXPECT_EQ(title, "[提示]默认用户登录失败");
        EXPECT_EQ(text, expected);
        EXPECT_STREQ(gLoonUserFile, "");
        EXPECT_TRUE(gGateOpen);
        EXPECT_EQ(TestHostFile_Read(UserPath()), bytes);
    }
}

// A child process that runs a commit of "STOPPED!" at offset 0 of path and
// ends right after its n-th point, cleanly (seed 0) or by a power cut;
// true when it ended there.
static bool CommitStopped(const std::string& path, int n, unsigned seed) {
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        FaultStop_Set(n, seed);
        HANDLE file;
        int ok = BaseFileTrans_Begin(path.c_str()) && BaseFileOpen_READ_WRITE(path.c_str(), &file);
        if (ok) {
            BaseFileWrite_BYTE(file, 0, "STOPPED!", 8);
            BaseFile_Close(file);
            BaseFileTrans_Commit(path.c_str());
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 77;
}

// Leaves a journal beside path with the file already half changed, as a
// kill or a power cut in the middle of a commit does.
static void Journal_Leave(const std::string& path, unsigned seed) {
    const std::string old = TestHostFile_Read(path);
    for (int n = 1; n < 16; n++) {
        ASSERT_TRUE(CommitStopped(path, n, seed));
        if (TestHostFile_Exists(path + ".journal") && TestHostFile_Read(path) != old) return;
        ASSERT_TRUE(TestHostFile_Write(path, old));
        std::remove(TestHost_Path(path + ".journal").c_str());
    }
    FAIL() << "no stop left a journal beside " << path;
}

TEST_F(HostWholeTest, TheStartPlaysBackAJournalBesideEachKindOfStoredFile) {
    char conf[MAX_PATH];
    ASSERT_TRUE(DogsVcfgFile_Path(conf));
    Vcfg_Ready();
    const std::string files[] = {TestProgram_Path("Temp", "VubBook.dat"), TestProgram_Path("Module", "VubCD.dat"),
                                 conf, UserPath(), TestProgram_Path("Sentence", APP_LIBRARY)};
    std::string old[5];
    // Each kind of file left by another way of stopping.
    for (int i = 0; i < 5; i++) {
        old[i] = TestHostFile_Read(files[i]);
        Journal_Leave(files[i], kFaultStopSeeds[i % (kFaultCutSeeds + 1)]);
    }
    ASSERT_NE(AppQiv_Start(), nullptr);
    EXPECT_STREQ(gLoonUserFile, APP_USER_FILE);
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(files[i]);
        EXPECT_FALSE(TestHostFile_Exists(files[i] + ".journal"));
        // The half-done write is gone (the start may write the file itself
        // afterwards, through its own commits).
        EXPECT_NE(TestHostFile_Read(files[i]).substr(0, 8), "STOPPED!");
    }
    // Files the start reads but does not write are back byte for byte.
    EXPECT_EQ(TestHostFile_Read(files[0]), old[0]);
    EXPECT_EQ(TestHostFile_Read(files[1]), old[1]);
}

TEST_F(HostWholeTest, TheStartDeletesUnfinishedRebuilds) {
    const std::string left[] = {TestProgram_Path("Temp", "VubBook.new"), TestProgram_Path("User", "QivUse01.new"),
                                TestProgram_Path("Sentence", "Lesson02.vub.new"), TestProgram_Path("", "VubSent.new")};
    for (const std::string& path : left) ASSERT_TRUE(TestHostFile_Write(path, "half"));
    ASSERT_NE(AppQiv_Start(), nullptr);
    for (const std::string& path : left) EXPECT_FALSE(TestHostFile_Exists(path)) << path;
    EXPECT_STREQ(gLoonUserFile, APP_USER_FILE);
}

// A process standing for a first program on the folder: it holds the lock
// until killed and exits 5 once asked to raise its window.
static pid_t FirstProgram_Start() {
    return FileTestLockHolder_Start(std::string(gBaseProgramDir) + "\\" HOST_FOLDER_LOCK);
}

TEST_F(HostWholeTest, ASecondProgramOnTheFolderIsRefusedBeforeItTouchesAFile) {
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", "left.tmp"), "x"));
    const std::string user = TestHostFile_Read(UserPath());
    pid_t first = FirstProgram_Start();
    ASSERT_GT(first, 0);
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(AppQiv_Start(), nullptr);
    std::string title, text;
    ASSERT_TRUE(AppBox_Last(&title, &text));
    EXPECT_EQ(title, "[提示]Orvanta已经在运行");
    EXPECT_EQ(text, "这个文件夹里的Orvanta已经在运行了，已把它的窗口调到最前面。");
    EXPECT_EQ(HostExit_Code(), 0);  // not a refusal: the program runs
    ASSERT_TRUE(FileTestLockHolder_Ask());
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << "the first program was asked to raise its window";
    char conf[MAX_PATH];
    ASSERT_TRUE(DogsVcfgFile_Path(conf));
    EXPECT_FALSE(TestHostFile_Exists(conf));
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Temp", "left.tmp")));
    EXPECT_EQ(TestHostFile_Read(UserPath()), user);

    // Killed, the first one blocks nothing: the next start runs.
    first = FirstProgram_Start();
    ASSERT_GT(first, 0);
    kill(first, SIGKILL);
    waitpid(first, &status, 0);
    ASSERT_NE(AppQiv_Start(), nullptr);
    EXPECT_STREQ(gLoonUserFile, APP_USER_FILE);
}

// The first program, raised, ends while the start's box is up (the
// learner closed it); then the box is answered.
static pid_t gHostWholeFirst = 0;

static void FirstEnds_BoxAnswered(HWND) {
    if (gHostWholeFirst > 0 && FileTestLockHolder_Ask()) waitpid(gHostWholeFirst, nullptr, 0);
    gHostWholeFirst = 0;
    PlatHeadless_PressKey(VK_RETURN);
}

TEST_F(HostWholeTest, AStartWhoseProgramEndsBeforeItsBoxIsAnsweredRunsAsTheProgram) {
    gHostWholeFirst = FirstProgram_Start();
    ASSERT_GT(gHostWholeFirst, 0);
    PlatModalHook_Set(FirstEnds_BoxAnswered);
    const size_t before = PlatBoxRecords_Get().size();
    const bool started = AppQiv_Start() != nullptr;
    PlatModalHook_Set(nullptr);
    ASSERT_TRUE(started) << "the start ended with its box answered, the folder free";
    EXPECT_STREQ(gLoonUserFile, APP_USER_FILE);
    int runs = 0;
    for (size_t i = before; i < PlatBoxRecords_Get().size(); i++) {
        const PlatBoxRecord& box = PlatBoxRecords_Get()[i];
        if (box.title != "[提示]Orvanta已经在运行") continue;
        EXPECT_EQ(box.text, "这个文件夹里的Orvanta已经在运行了，已把它的窗口调到最前面。");
        runs++;
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(FileTestLockHolder_Raised()) << "the first program was not asked to raise its window";
}

static void Nothing_Told() {}

// The first program's close has begun (its window gone) and does not end
// within the start's wait: its box is up when the first one ends; then the
// box is answered.
static int gHostWholeClosing = -1;

static void ClosingEnds_BoxAnswered(HWND) {
    if (gHostWholeClosing >= 0) {
        close(gHostWholeClosing);
        waitpid(gHostWholeFirst, nullptr, 0);
    }
    gHostWholeClosing = -1;
    PlatHeadless_PressKey(VK_RETURN);
}

TEST_F(HostWholeTest, AStartWhoseProgramIsClosingRunsAsTheProgramOnceItHasEnded) {
    const std::string path = std::string(gBaseProgramDir) + "\\" HOST_FOLDER_LOCK;
    auto closing = [&] {
        if (!PlatFolderLock_Take(path.c_str())) return false;
        PlatRaise_Ending();
        return true;
    };
    gHostWholeFirst = FileTestChild_Start(closing, Nothing_Told, &gHostWholeClosing);
    ASSERT_GT(gHostWholeFirst, 0);
    PlatFolderLockEndWait_Set(100);
    PlatModalHook_Set(ClosingEnds_BoxAnswered);
    const size_t before = PlatBoxRecords_Get().size();
    const bool started = AppQiv_Start() != nullptr;
    PlatModalHook_Set(nullptr);
    PlatFolderLockEndWait_Set(0);
    ASSERT_TRUE(started) << "the start ended with its box answered, the program that was closing gone";
    EXPECT_STREQ(gLoonUserFile, APP_USER_FILE);
    int boxes = 0;
    for (size_t i = before; i < PlatBoxRecords_Get().size(); i++) {
        const PlatBoxRecord& box = PlatBoxRecords_Get()[i];
        EXPECT_NE(box.title, "[提示]Orvanta已经在运行") << "told that a program runs whose window is gone";
        if (box.title != "[提示]Orvanta还没有结束") continue;
        EXPECT_EQ(box.text, "这个文件夹里的Orvanta没有窗口（正在启动或正在关闭），等了十秒也没有结束。"
                            "按确定再看一次：它结束了，这里就启动Orvanta。");
        boxes++;
    }
    EXPECT_EQ(boxes, 1);
}

// Another user's read lock on the lock file (taken while the file was
// readable by all) is not the program running: the start is refused with a
// box that says whose the lock is, and that process is never signalled.
TEST_F(HostWholeTest, ALockOfAnotherUsersProcessRefusesTheStartSayingSo) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
    const std::string lock = TestProgram_Path("", HOST_FOLDER_LOCK);
    ASSERT_TRUE(TestHostFile_Write(lock, ""));
    char host[MAX_PATH * 3];
    ASSERT_TRUE(PlatHostPath_Take(lock.c_str(), host, sizeof host));
    ASSERT_EQ(chmod(host, 0644), 0);
    int stop = -1;
    pid_t other = FileTestChild_Start([&] { return FileTestForeignHolder_Ready(host); }, Nothing_Told, &stop);
    ASSERT_GT(other, 0);
    const std::string user = TestHostFile_Read(UserPath());
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(AppQiv_Start(), nullptr);
    std::string title, text;
    ASSERT_TRUE(AppBox_Last(&title, &text));
    EXPECT_EQ(title, "[提示]Orvanta运行失败");
    EXPECT_EQ(text, "软件文件夹里的锁文件Qiv.lock被另一个用户的进程占着，Orvanta不能在这里运行。");
    EXPECT_EQ(HostExit_Code(), 1);
    EXPECT_EQ(TestHostFile_Read(UserPath()), user);
    close(stop);
    int status = 0;
    waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user's process was signalled";
}

// A "Qiv.lock" that is no lock file the program made (a folder here) is no
// lock: the start is refused, saying so, with status 1, before it touches a
// file.
TEST_F(HostWholeTest, ALockFileNotTheProgramsRefusesTheStartSayingSo) {
    char host[MAX_PATH * 3];
    ASSERT_TRUE(PlatHostPath_Take(TestProgram_Path("", HOST_FOLDER_LOCK).c_str(), host, sizeof host));
    ASSERT_EQ(mkdir(host, 0700), 0);
    const std::string user = TestHostFile_Read(UserPath());
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(AppQiv_Start(), nullptr);
    std::string title, text;
    ASSERT_TRUE(AppBox_Last(&title, &text));
    EXPECT_EQ(title, "[提示]Orvanta运行失败");
    EXPECT_EQ(text, "软件文件夹里的Qiv.lock不是Orvanta建的锁文件（是文件夹、链接或另有名字的文件），请把它删掉再试。");
    EXPECT_EQ(HostExit_Code(), 1);
    EXPECT_EQ(TestHostFile_Read(UserPath()), user);
}

TEST_F(HostWholeTest, ADamagedFontFileIsRefusedAsMissing) {
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> spoil;
    } rows[] = {
        {"VubHChar.fon", [](const std::string&) { return std::string(); }},
        {"VubHChar.fon", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }},
        {"VubHChar.fon", [](const std::string& whole) { return std::string(whole.size(), '\x5A'); }},
        {"VubHChar.fon", [](const std::string& whole) { return whole.substr(0, whole.size() - 1) + " "; }},
        {"VubEChar.fon", [](const std::string&) { return std::string(); }},
        {"VubEChar.fon", [](const std::string& whole) { return whole.substr(0, 40000); }},
        {"VubEChar.fon", [](const std::string& whole) { return whole + std::string(5000, '\x3C'); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        const std::string path = TestProgram_Path("Module", row.name);
        ASSERT_TRUE(TestHostFile_Write(path, row.spoil(TestHostFile_Read(path))));
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        AppQiv_Start();
        std::string title, text;
        ASSERT_TRUE(AppBox_Last(&title, &text));
        EXPECT_EQ(title, "[提示]软件安装可能有问题");
        EXPECT_EQ(text, std::string("缺失 \\Module\\") + row.name + " 文件。");
        EXPECT_FALSE(IsWindow(gQivMainWnd));
    }
}

TEST_F(HostWholeTest, AFailedStoreIsShownOnceAndAMissedMonthlyCopyAtExit) {
    HWND wnd = AppQiv_Start();
    ASSERT_NE(wnd, nullptr);
    ASSERT_STREQ(gLoonUserFile, APP_USER_FILE);
    const int boxes = AppBox_Count();
    BaseFileFault_TestSet(BASE_FAULT_FULL, 1);
    EXPECT_EQ(LoonConfig_Save("[成绩单开闭]", "Off"), 0);
    EXPECT_EQ(AppBox_Count(), boxes);  // not inside the operation
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    PlatHeadless_Run(100);
    ASSERT_EQ(AppBox_Count(), boxes + 1);
    std::string title, text;
    ASSERT_TRUE(AppBox_Last(&title, &text));
    EXPECT_EQ(title, "[提示]学习记录没有保存");
    EXPECT_EQ(LoonConfig_Save("[成绩单开闭]", "Off"), 0);
    PlatHeadless_Run(100);
    EXPECT_EQ(AppBox_Count(), boxes + 1);

    // At exit the disk is still full: the month's copy is not made, and
    // said once.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    DestroyWindow(wnd);
    PlatHeadless_Pump();
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(AppBox_Count(), boxes + 2);
    ASSERT_TRUE(AppBox_Last(&title, &text));
    EXPECT_EQ(title, "[提示]本月备份没有做成");
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("User", "Bak\\U00_2603.dat")));
}
