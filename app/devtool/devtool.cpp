// The developer tool runner: the headless backend with a bare main window,
// the hooks that need no window, the developer drives, then one operation
// of the table.
#include "app/devtool/devtool.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/devtool/devtool_rows.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/base_draw.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/hooks.h"
#include "core/hooks_mine.h"
#include "core/link.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dage_pack.h"
#include "dictionary/dage_seek.h"
#include "dictionary/hooks_dict.h"
#include "frame/host_frame.h"
#include "frame/host_start.h"
#include "frame/host_test.h"
#include "library/hooks_book.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "platform/win_file.h"
#include "platform/win_text.h"
#include "records/hooks_study.h"
#include "resources/resources.h"
#include "screens/reading/mine_book.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_ruby.h"

#define DEVTOOL_CLASS "DevtoolWindow"

static int gDevtoolYes = 0;  // message boxes answered Yes (else No)
static int gDevtoolWindow = 0;  // --window: the real window when a display is there
static int gDevtoolReal = 0;    // 1 once the real-window backend runs
static decltype(PlatBackend::modalAnswer) gDevtoolModalKept = nullptr;

static std::string Devtool_Shown(const std::string& gbk) { return PlatGbk_ToUtf8(gbk); }

void DevtoolOut_Text(const char* name, const std::string& value) {
    std::printf("%s = %s\n", name, Devtool_Shown(value).c_str());
    std::fflush(stdout);
}

void DevtoolOut_Number(const char* name, long value) {
    std::printf("%s = %ld\n", name, value);
    std::fflush(stdout);
}

static int Devtool_Refuse(const char* why, const char* what) {
    std::fprintf(stderr, "qiv_devtool: %s%s%s\n", why, what[0] != 0 ? ": " : "", what);
    return 2;
}

// ---- what the tools tell ----

static void DevtoolReport_Seen(const char* path) { DevtoolOut_Text("open", path); }

static void DevtoolTrace_Seen(int y, const char* line) {
    std::fprintf(stderr, "trace %d: %s\n", y, Devtool_Shown(line).c_str());
}

// A box nobody scripted gets the answer of --answer; each is written out.
static bool DevtoolModal_Answer(int kind, const std::string& caption, const std::string& text, int* button,
                                std::string* answer) {
    if (gDevtoolModalKept(kind, caption, text, button, answer)) return true;
    std::fprintf(stderr, "box: [%s] %s -> %s\n", Devtool_Shown(caption).c_str(), Devtool_Shown(text).c_str(),
                 gDevtoolYes ? "yes" : "no");
    if (kind == PLAT_MODAL_MESSAGE)
        *button = gDevtoolYes ? IDYES : IDNO;
    else
        *button = gDevtoolYes && kind == PLAT_MODAL_DIALOG ? IDOK : IDCANCEL;
    return true;
}

// ---- the host's clock, unless the command line fixes it ----

static DWORD DevtoolHost_Tick() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (DWORD)((uint64_t)now.tv_sec * 1000 + (uint64_t)now.tv_nsec / 1000000);
}

static bool DevtoolTime_Read(const char* text, SYSTEMTIME* time) {
    int year, month, day, hour, minute, second;
    char end = 0;
    if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &end) != 6)
        return false;
    *time = SYSTEMTIME{};
    time->wYear = (WORD)year;
    time->wMonth = (WORD)month;
    time->wDay = (WORD)day;
    time->wHour = (WORD)hour;
    time->wMinute = (WORD)minute;
    time->wSecond = (WORD)second;
    FILETIME check;
    return SystemTimeToFileTime(time, &check);
}

static bool DevtoolNumber_Read(const char* text, long* number) {
    char* end = nullptr;
    errno = 0;
    *number = std::strtol(text, &end, 10);
    return text[0] != 0 && end != nullptr && *end == 0 && errno == 0;
}

// The options before the program folder; the index of the first other
// argument, or 0 for a wrong option.
static int DevtoolOptions_Read(int argc, char** argv) {
    PlatBackend* headless = PlatHeadless_Backend();
    bool timeFixed = false, tickFixed = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; i++) {
        const char* option = argv[i];
        SYSTEMTIME time;
        long tick = 0;
        if (std::strcmp(option, "--answer=yes") == 0 || std::strcmp(option, "--answer=no") == 0) {
            gDevtoolYes = option[9] == 'y';
        } else if (std::strcmp(option, "--window") == 0) {
            gDevtoolWindow = 1;
        } else if (std::strncmp(option, "--time=", 7) == 0 && DevtoolTime_Read(option + 7, &time)) {
            PlatHeadless_SetLocalTime(time);
            timeFixed = true;
        } else if (std::strncmp(option, "--tick=", 7) == 0 && DevtoolNumber_Read(option + 7, &tick) && tick >= 0) {
            PlatHeadless_SetTick((DWORD)tick);
            tickFixed = true;
        } else {
            return 0;
        }
    }
    if (!tickFixed) headless->tickCount = DevtoolHost_Tick;
    if (!timeFixed) headless->localTime = PlatHostTime_Local;
    return i;
}

// ---- the program folder and the main window ----

static int DevtoolFolder_Take(const char* host) {
    char whole[PATH_MAX];
    if (realpath(host, whole) == nullptr) return 0;
    char program[MAX_PATH];
    if (!PlatProgramPath_Take(whole, program, sizeof program) || std::strlen(program) > DEVTOOL_FOLDER_MOST) return 0;
    std::snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program);
    DWORD attributes = GetFileAttributesA(gBaseProgramDir);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

static HWND Devtool_MainWnd() { return gQivMainWnd; }

// A bare window stands in for the main window: message boxes have their
// owner, and nothing of the frame runs (its exit would delete the reports
// of "\Temp\").
static int DevtoolWindow_Make() {
    WNDCLASSEXA form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = DefWindowProcA;
    form.hInstance = GetModuleHandleA(nullptr);
    form.lpszClassName = DEVTOOL_CLASS;
    RegisterClassExA(&form);
    gQivMainWnd = CreateWindowExA(0, DEVTOOL_CLASS, QIV_MAIN_CLASS, WS_POPUP, 0, 0, QIV_MAIN_WIDTH,
                                  QIV_MAIN_HEIGHT, nullptr, nullptr, form.hInstance, nullptr);
    HookMainWnd_Set(Devtool_MainWnd);
    return gQivMainWnd != nullptr;
}

// The drawing ground of the tools that draw and read back what they drew
// (the catalogue stamping draws each volume's cover and stores it from
// there): a memory device context of the main window's size, made at the
// first call and kept to the end of the run, and the frame's sprite sheet
// loaded as the frame loads it.
static HDC gDevtoolMemoryDC = nullptr;

HDC DevtoolMemory_DC() {
    if (gHostSpriteBmp == nullptr) BaseLoad_Bitmap(141, &gHostSpriteBmp);
    if (gDevtoolMemoryDC != nullptr) return gDevtoolMemoryDC;
    HDC screen = GetDC(gQivMainWnd);
    gDevtoolMemoryDC = CreateCompatibleDC(screen);
    HBITMAP ground = CreateCompatibleBitmap(screen, QIV_MAIN_WIDTH, QIV_MAIN_HEIGHT);
    ReleaseDC(gQivMainWnd, screen);
    if (gDevtoolMemoryDC != nullptr && ground != nullptr) SelectObject(gDevtoolMemoryDC, ground);
    return gDevtoolMemoryDC;
}

// The lookups the main window installs at start that need no window.
static void DevtoolHooks_Install() {
    HookBookDictWordVary_Set(BookDictWordVary_Take);
    HookDageStru_Set(DageStruData_Take);
    HookDageFindWord_Set(DageFindWordShot_Seek);
    HookBookRubyChin_Set(BookRubyChin_Take);
    HookLoreList_Set(BookRubyListName_Take, BookGoalPath_Take);
    HookMineBook_Set({MineCreate_Book, MineBookName_Save, MineBookSort_Save, MinePeep_Read, MinePeep_Save,
                      MineBookFile_Path, MineFindMeet_Chin});
    DogsDevTextSeen_Set(DevtoolReport_Seen);
    TraceTextSeen_Set(DevtoolTrace_Seen);
}

// ---- the program's main window, for the tools of a screen ----

// --window with a display: the real-window backend in place of the
// headless one, before any window is made.
static void DevtoolReal_Take() {
    PlatBackend* real = gDevtoolWindow ? PlatSdl_Backend() : nullptr;
    if (gDevtoolWindow && real == nullptr) std::fprintf(stderr, "qiv_devtool: no display, the window stays headless\n");
    if (real == nullptr) return;
    PlatBackend_Set(real);
    gDevtoolReal = 1;
}

// Runs what is queued for the windows, on either backend.
static void DevtoolQueue_Pump() {
    if (!gDevtoolReal) {
        PlatHeadless_Pump();
        return;
    }
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The real window stays until it is closed, as the program's does.
static void DevtoolWindow_Run() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

static int DevtoolFolder_Keep() { return 1; }  // the folder given stays the program folder

int DevtoolScreen_Open(DevtoolArgs* a, int screen) {
    if (screen < 1 || screen > QIV_SCREEN_LAST) return 0;
    DestroyWindow(gQivMainWnd);
    gQivMainWnd = nullptr;
    QivHooks_Install();
    HostDirFind_TestSet(DevtoolFolder_Keep);
    // A developer's folder may lie on any disk: the start's refusal of a
    // removable one protects learners only.
    PlatDriveType_Set(DRIVE_FIXED);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    QivClass_Register(instance);
    if (!QivWindow_Create(instance, SW_SHOWNORMAL)) return 0;
    DevtoolQueue_Pump();
    a->wnd = gQivMainWnd;
    if (a->wnd == nullptr || gHostCurrScreen != QIV_SCREEN_HOME) return 0;
    // The left menu item of the screen, pressed and released at its middle.
    const InclusiveRect& r = gHostMenuPush[screen - 1].Rect;
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(a->wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(a->wnd, WM_LBUTTONUP, 0, at);
    DevtoolQueue_Pump();
    a->dc = GetDC(a->wnd);
    return gHostCurrScreen == screen;
}

static const DevtoolRow* DevtoolRow_Find(const char* name) {
    for (const DevtoolRowTable* table = gDevtoolRowTables; table->rows; table++)
        for (int i = 0; i < *table->count; i++)
            if (std::strcmp(table->rows[i].name, name) == 0) return &table->rows[i];
    return nullptr;
}

static bool DevtoolArgs_Read(const DevtoolRow& row, int count, char** given, DevtoolArgs* args) {
    if ((size_t)count != std::strlen(row.kinds) || count > DEVTOOL_ARG_MOST) return false;
    for (int i = 0; i < count; i++) {
        bool lost = false;
        if (row.kinds[i] == 'n' && !DevtoolNumber_Read(given[i], &args->n[i])) return false;
        if (row.kinds[i] == 't') args->t[i] = PlatUtf8_ToGb(given[i], &lost);
        if (lost) return false;
    }
    return true;
}

static void Devtool_Usage() {
    std::fprintf(stderr,
                 "usage: qiv_devtool [--answer=no|yes] [--window] [--time=YYYY-MM-DDTHH:MM:SS] [--tick=N] <program folder> "
                 "<operation> [arguments...]\noperations:\n");
    for (const DevtoolRowTable* table = gDevtoolRowTables; table->rows; table++)
        for (int i = 0; i < *table->count; i++)
            std::fprintf(stderr, "  %s %s\n", table->rows[i].name, table->rows[i].kinds);
}

int Devtool_Run(int argc, char** argv) {
    PlatHeadless_Reset();
    int first = DevtoolOptions_Read(argc, argv);
    if (first == 0 || argc - first < 2) {
        Devtool_Usage();
        return 2;
    }
    const DevtoolRow* row = DevtoolRow_Find(argv[first + 1]);
    if (row == nullptr) return Devtool_Refuse("unknown operation", argv[first + 1]);
    DevtoolArgs args{};
    if (!DevtoolArgs_Read(*row, argc - first - 2, argv + first + 2, &args))
        return Devtool_Refuse("wrong arguments, expected", row->kinds[0] != 0 ? row->kinds : "none");
    if (!DevtoolFolder_Take(argv[first]))
        return Devtool_Refuse("not a program folder of at most 42 characters", argv[first]);
    DevtoolReal_Take();
    PlatBackend* headless = PlatHeadless_Backend();
    gDevtoolModalKept = headless->modalAnswer;
    headless->modalAnswer = DevtoolModal_Answer;
    PlatViewerFolder_Set(gBaseProgramDir);
    Resources_Install();
    if (!DevtoolWindow_Make()) return Devtool_Refuse("no main window", "");
    DevtoolHooks_Install();
    DogsDevDrives_Load();
    args.wnd = gQivMainWnd;
    int result = row->run(&args);
    if (args.dc != nullptr) {
        DevtoolQueue_Pump();  // what the tool posted to the main window
        ReleaseDC(args.wnd, args.dc);
        if (gDevtoolReal) DevtoolWindow_Run();
    }
    DevtoolOut_Number("result", result);
    return result != 0 ? 0 : 1;
}
