// A stop signal (Ctrl+C, a kill's TERM, a hang-up) and the layer's modal
// windows: one that waits is answered with the answer that changes nothing
// (Cancel, else No, else OK where it is the only button; the open-file
// window and a dialog their cancel), every one opened after the signal is
// answered at once without showing, and the close of the main window goes
// on once no modal loop runs. With QIV_HEADLESS_SERVER=1 every window's
// title and text go to standard error in UTF-8, with the stop's answer,
// and a pipe nobody reads any more does not end the program.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless/script.h"
#include "platform/modal_note.h"
#include "platform/win.h"
#include "tests/platform/stop_signal_saved.h"
#include "tests/platform/window_test_log.h"

namespace {

const int kStopDialog = 951;
const PlatDlgTemplate kStopTemplate = {kStopDialog, "Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                       296, 176, nullptr, 0};

// What the modal hook does at each call (shown window), in order: a signal
// to raise, or 0 to press Enter; past the list nothing.
std::vector<int> gHookActs;
int gHookCalls = 0;
bool gEntryClosed = false;

void Hook_Act(HWND) {
    size_t call = (size_t)gHookCalls++;
    if (call >= gHookActs.size()) return;
    if (gHookActs[call] != 0) {
        raise(gHookActs[call]);
    } else {
        PlatHeadless_PressKey(VK_RETURN);
    }
}

// The one-line entry dialog's way with its close: the edit given up, the
// dialog ended with its cancel (2).
INT_PTR Entry_Proc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) return 1;
    if (msg != WM_CLOSE) return 0;
    gEntryClosed = true;
    EndDialog(dialog, 2);
    return 1;
}

// A procedure that ends only by a button of its own: neither its close nor
// the manager's Cancel ends it.
INT_PTR Stubborn_Proc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG || msg == WM_CLOSE || msg == WM_COMMAND ? 1 : 0;
}

int Box_Open(HWND owner, UINT type) { return MessageBoxA(owner, "真的要删除当前整条句子？", "[提示]该句所有相关信息都将被删掉", type); }
int OkOnly_Open(HWND owner) { return Box_Open(owner, MB_OK); }
int OkCancel_Open(HWND owner) { return Box_Open(owner, MB_OKCANCEL | MB_ICONQUESTION); }
int YesNo_Open(HWND owner) { return Box_Open(owner, MB_YESNO | MB_ICONQUESTION); }

// The open-file window: 1 for a file chosen, 0 for its cancel with the
// name as it was, -1 for a cancel that changed it.
int OpenFile_Open(HWND owner) {
    char file[260] = "x.txt";
    OPENFILENAMEA ofn{};
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = "文本文件(*.txt)\0*.txt\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "[Lexamo]打开句子文本文件";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (GetOpenFileNameA(&ofn)) return 1;
    return std::strcmp(file, "x.txt") == 0 ? 0 : -1;
}

int Entry_Open(HWND owner) { return (int)DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kStopDialog), owner, Entry_Proc, 0); }
int Stubborn_Open(HWND owner) {
    return (int)DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kStopDialog), owner, Stubborn_Proc, 0);
}

class ModalStop : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        PlatScript_Reset();
        PlatDlgTemplates_Register(&kStopTemplate, 1);
        gHookActs.clear();
        gHookCalls = 0;
        gEntryClosed = false;
        PlatModalHook_Set(Hook_Act);
        main_ = Popup_Make(112, 84, 800, 600);
    }
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        PlatScript_Reset();
        HeadlessTest::TearDown();
    }
    // Dispatches all that waits, as the message loop does.
    void Queue_Run() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    // The main window took the close once and is gone.
    void Closed_Expect() {
        Queue_Run();
        EXPECT_EQ(TestLog_Count(main_, WM_CLOSE), 1);
        EXPECT_FALSE(IsWindow(main_));
    }
    StopSignalSaved signals_;
    HWND main_ = nullptr;
};

struct WaitingCase {
    const char* name;
    int (*open)(HWND owner);
    int signal;
    int answer;
};

const WaitingCase kWaitingCases[] = {
    {"OkOnly", OkOnly_Open, SIGINT, IDOK},
    {"OkCancel", OkCancel_Open, SIGTERM, IDCANCEL},
    {"YesNo", YesNo_Open, SIGHUP, IDNO},
    {"OpenFile", OpenFile_Open, SIGINT, 0},
    {"EntryDialog", Entry_Open, SIGTERM, 2},
    {"DialogThatIgnoresItsClose", Stubborn_Open, SIGINT, IDCANCEL},
};

void PrintTo(const WaitingCase& c, std::ostream* out) { *out << c.name; }

class ModalStopWaiting : public ModalStop, public ::testing::WithParamInterface<WaitingCase> {};

}  // namespace

// The signal comes while the window waits: the window ends with the answer
// that changes nothing, the main window is still there when the code that
// opened the window goes on, and its close follows.
TEST_P(ModalStopWaiting, TheWaitingWindowGetsTheAnswerThatChangesNothing) {
    gHookActs = {GetParam().signal};
    EXPECT_EQ(GetParam().open(main_), GetParam().answer);
    EXPECT_EQ(gHookCalls, 1);
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_EQ(TestLog_Count(main_, WM_CLOSE), 0);
    if (GetParam().open == Entry_Open) {
        EXPECT_TRUE(gEntryClosed);  // its own cancel
    }
    Closed_Expect();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ModalStopWaiting, ::testing::ValuesIn(kWaitingCases),
                         [](const ::testing::TestParamInfo<WaitingCase>& info) { return info.param.name; });

// After the signal, the next windows of the same action and the box the
// close itself opens are answered at once, never shown, and the close ends
// the main window.
TEST_F(ModalStop, WindowsOpenedAfterTheStopAreAnsweredAtOnce) {
    gTestHook = [](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_CLOSE) return false;
        EXPECT_EQ(MessageBoxA(wnd, "这个月的个人文件备份没有做成。", "[提示]本月备份没有做成", MB_OK), IDOK);
        DestroyWindow(wnd);
        return true;
    };
    gHookActs = {SIGTERM};
    EXPECT_EQ(OkCancel_Open(main_), IDCANCEL);
    EXPECT_EQ(YesNo_Open(main_), IDNO);
    EXPECT_EQ(OkOnly_Open(main_), IDOK);
    EXPECT_EQ(OpenFile_Open(main_), 0);
    EXPECT_EQ(Entry_Open(main_), 2);
    EXPECT_TRUE(gEntryClosed);
    EXPECT_EQ(Stubborn_Open(main_), IDCANCEL);
    EXPECT_EQ(gHookCalls, 1);  // only the first one showed
    EXPECT_TRUE(IsWindowEnabled(main_));
    Closed_Expect();
    const std::vector<PlatBoxRecord>& boxes = PlatBoxRecords_Get();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[3].title, "[提示]本月备份没有做成");
    EXPECT_EQ(boxes[3].answer, IDOK);
}

// A box opened inside a waiting window (the open-file window's refusal) is
// answered first; then the window itself gets its cancel.
TEST_F(ModalStop, ABoxInsideAWindowIsAnsweredThenTheWindow) {
    gHookActs = {0, SIGHUP};
    // The open-file window's hook press chooses "x.txt", which is missing.
    EXPECT_EQ(OpenFile_Open(main_), 0);
    EXPECT_EQ(gHookCalls, 2);
    const std::vector<PlatBoxRecord>& boxes = PlatBoxRecords_Get();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "打开");
    EXPECT_EQ(boxes[0].answer, IDOK);
    Closed_Expect();
}

namespace {

// Standard error written into a temporary file while the object lives.
struct ErrorCapture {
    ErrorCapture() : file(std::tmpfile()), saved(dup(STDERR_FILENO)) {
        if (file != nullptr) dup2(fileno(file), STDERR_FILENO);
    }
    ~ErrorCapture() { Restore(); }
    void Restore() {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }
    std::string Text() {
        std::string text;
        if (file == nullptr) return text;
        std::rewind(file);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        return text;
    }
    FILE* file;
    int saved;
};

const char* Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

TEST_F(ModalStop, WithoutAHeadlessServerNothingIsWritten) {
    if (PlatModalNote_Wanted()) GTEST_SKIP() << "the suite runs with QIV_HEADLESS_SERVER=1";
    ErrorCapture capture;
    gHookActs = {SIGINT};
    EXPECT_EQ(YesNo_Open(main_), IDNO);
    EXPECT_EQ(OpenFile_Open(main_), 0);
    capture.Restore();
    EXPECT_EQ(capture.Text(), "");
}

namespace {

// The process started with QIV_HEADLESS_SERVER=1: 0 when every window was
// written as it should be, else what went wrong on standard error.
int HeadlessServer_Run(HWND owner) {
    if (!PlatModalNote_Wanted()) {
        std::fprintf(stderr, "QIV_HEADLESS_SERVER=1 was not taken at the start\n");
        return 2;
    }
    // Into a pipe nobody reads: the write fails, the program goes on.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 3;
    close(pipeEnds[0]);
    int saved = dup(STDERR_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    gHookActs = {0, 0, SIGINT};
    int first = OkOnly_Open(owner);
    dup2(saved, STDERR_FILENO);
    if (first != IDOK) return 4;
    std::string got;
    {
        ErrorCapture capture;
        MessageBoxA(owner, "第一行\r\n第二行", "[提示]甲", MB_OK);
        MessageBoxA(owner, "下次退出时会再试。", "[提示]本月备份没有做成", MB_OKCANCEL);
        YesNo_Open(owner);
        OpenFile_Open(owner);
        Entry_Open(owner);
        capture.Restore();
        got = capture.Text();
    }
    const std::string told = " (on a display nobody sees):\n";
    const std::string stop = ": the program was asked to stop.\n";
    const std::string want =
        Utf8(u8"Qiv: box \"[提示]甲\"") + told + Utf8(u8"Qiv:   第一行\nQiv:   第二行\n") +
        Utf8(u8"Qiv: box \"[提示]本月备份没有做成\"") + told + Utf8(u8"Qiv:   下次退出时会再试。\n") +
        Utf8(u8"Qiv:   answered 取消") + stop + Utf8(u8"Qiv: box \"[提示]该句所有相关信息都将被删掉\"") + told +
        Utf8(u8"Qiv:   真的要删除当前整条句子？\n") + Utf8(u8"Qiv:   answered 否(N)") + stop +
        Utf8(u8"Qiv: open-file window \"[Lexamo]打开句子文本文件\"") + told + Utf8(u8"Qiv:   answered 取消") +
        stop + "Qiv: dialog \"Dialog\"" + told + Utf8(u8"Qiv:   answered 取消") + stop;
    if (got != want) {
        std::fprintf(stderr, "written:\n%s\nexpected:\n%s\n", got.c_str(), want.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// The launcher's X server: the variable is read at the start, so the test
// runs in a fresh process of this executable started with it (a death
// test of the re-executing kind), which exits 0 when all it wrote matches.
TEST_F(ModalStop, OnAHeadlessServerEveryWindowIsWrittenWithTheStopsAnswer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QIV_HEADLESS_SERVER", "1", 1);
    EXPECT_EXIT(std::exit(HeadlessServer_Run(main_)), ::testing::ExitedWithCode(0), "");
    unsetenv("QIV_HEADLESS_SERVER");
}
