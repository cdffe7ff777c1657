// The developer tool runner: the headless backend with a bare main window,
// the hooks that need no window, the developer drives, then one operation
// of the table.
#include "app/devtool/devtool.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/devtool/devtool_rows.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/file/file_text.h"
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
#include "platform/sdl/sdl_display.h"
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

void DevtoolErr_Text(const std::string& text) {
    std::fprintf(stderr, "qiv_devtool: %s\n", Devtool_Shown(text).c_str());
}

static int Devtool_Refuse(const char* why, const char* what) {
    std::fprintf(stderr, "qiv_devtool: %s%s%s\n", why, what[0] != 0 ? ": " : "", what);
    return 2;
}

// ---- what the tools tell ----

// A developer dump is told here first; when developer mode then opens it
// in the viewer, the viewer's request for the same path is not told twice.
static std::string gDevtoolToldLast;

static void DevtoolReport_Seen(const char* path) {
    DevtoolOut_Text("open", path);
    gDevtoolToldLast = path;
}

// Every other text a tool opens in the viewer (its reports); the runner
// starts no viewer.
static void DevtoolViewer_Seen(const char* path) {
    if (gDevtoolToldLast == path) {
        gDevtoolToldLast.clear();
        return;
    }
    DevtoolOut_Text("open", path);
}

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

// A decimal number from least to most: the operations take the program's
// 32-bit numbers, so a number beyond them is refused, never wrapped.
static bool DevtoolNumber_Read(const char* text, long long least, long long most, long long* number) {
    char* end = nullptr;
    errno = 0;
    *number = std::strtoll(text, &end, 10);
    return text[0] != 0 && end != nullptr && *end == 0 && errno == 0 && *number >= least && *number <= most;
}

// The options before the program folder; the index of the first other
// argument, or minus the index of a wrong option.
static int DevtoolOptions_Read(int argc, char** argv) {
    PlatBackend* headless = PlatHeadless_Backend();
    bool timeFixed = false, tickFixed = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; i++) {
        const char* option = argv[i];
        SYSTEMTIME time;
        long long tick = 0;
        if (std::strcmp(option, "--answer=yes") == 0 || std::strcmp(option, "--answer=no") == 0) {
            gDevtoolYes = option[9] == 'y';
        } else if (std::strcmp(option, "--window") == 0) {
            gDevtoolWindow = 1;
        } else if (std::strncmp(option, "--time=", 7) == 0 && DevtoolTime_Read(option + 7, &time)) {
            PlatHeadless_SetLocalTime(time);
            timeFixed = true;
        } else if (std::strncmp(option, "--tick=", 7) == 0 && DevtoolNumber_Read(option + 7, 0, UINT32_MAX, &tick)) {
            PlatHeadless_SetTick((DWORD)tick);
            tickFixed = true;
        } else {
            return -i;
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
    BaseTextOutSeen_Set(DevtoolViewer_Seen);
    TraceTextSeen_Set(DevtoolTrace_Seen);
}

// ---- the program's main window, for the tools of a screen ----

// --window with a display: the real-window backend in place of the
// headless one, before any window is made.
static void DevtoolReal_Take() {
    PlatBackend* real = gDevtoolWindow ? PlatSdl_Backend() : nullptr;
    // A driver that needs no display would keep a screen tool's window
    // open for ever, for nobody.
    if (real != nullptr && !PlatSdlDisplay_Shown()) real = nullptr;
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

// The number kinds of the rows: an operation's parameter of a signed or an
// unsigned 32-bit type, and what a number beyond it is told.
struct DevtoolNumberKind {
    char kind;
    long long least, most;
    const char* refusal;
};
static const DevtoolNumberKind kDevtoolNumberKinds[] = {
    {'n', INT32_MIN, INT32_MAX, "not a number from -2147483648 to 2147483647"},
    {'u', 0, UINT32_MAX, "not a number from 0 to 4294967295"},
};

static const DevtoolNumberKind* DevtoolNumberKind_Find(char kind) {
    for (const DevtoolNumberKind& k : kDevtoolNumberKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// The arguments as the row's kinds say: -1 when they are all there and
// right, else the index of the first wrong one (the count when there are
// too few or too many).
static int DevtoolArgs_Read(const DevtoolRow& row, int count, char** given, DevtoolArgs* args) {
    if ((size_t)count != std::strlen(row.kinds) || count > DEVTOOL_ARG_MOST) return count;
    for (int i = 0; i < count; i++) {
        bool lost = false;
        long long number = 0;
        const DevtoolNumberKind* kind = DevtoolNumberKind_Find(row.kinds[i]);
        if (kind != nullptr && !DevtoolNumber_Read(given[i], kind->least, kind->most, &number)) return i;
        args->n[i] = (long)number;
        if (row.kinds[i] == 't') args->t[i] = PlatUtf8_ToGb(given[i], &lost);
        if (lost) return i;
    }
    return -1;
}

// ---- the developer settings, said before the tool runs ----

static void DevtoolSetting_Say(int number, const std::string& what) {
    std::fprintf(stderr, "qiv_devtool: %s line %d: %s\n", DOGS_DEV_SETTINGS, number, Devtool_Shown(what).c_str());
}

// Bytes no settings text holds: control bytes other than the tab, and
// anything that is not a whole GBK character.
static bool DevtoolSetting_Binary(const std::string& line) {
    for (size_t i = 0; i < line.size(); i++) {
        unsigned char c = (unsigned char)line[i], next = i + 1 < line.size() ? (unsigned char)line[i + 1] : 0;
        if ((c < 0x20 && c != '\t') || c == 0x7F || c == 0x80 || c == 0xFF) return true;
        if (c < 0x80) continue;
        if (next < 0x40 || next == 0x7F || next == 0xFF) return true;
        i++;
    }
    return false;
}

namespace {
struct DevtoolSetting {
    int number;
    std::string name, value;  // blanks around them removed
};
struct DevtoolSettings {
    std::vector<DevtoolSetting> lines;  // the lines that are settings
};
}  // namespace

static std::string DevtoolText_Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A line of the settings file: what is wrong with it said, the settings
// kept for the second look.
static int DevtoolSetting_Line(void* context, int number, const std::string& line) {
    DevtoolSettings* settings = (DevtoolSettings*)context;
    std::string text = DevtoolText_Trim(line);
    if (line.size() > FILE_LINE_MOST) {
        DevtoolSetting_Say(number, "longer than 301 characters, passed over");
    } else if (DevtoolSetting_Binary(line)) {
        DevtoolSetting_Say(number, "binary bytes, passed over");
    } else if (text.empty() || text[0] == ';' || text[0] == '#') {
    } else if (text.find('=') == std::string::npos) {
        DevtoolSetting_Say(number, "no \"=\", passed over: " + text);
    } else {
        DevtoolSetting s = {number, DevtoolText_Trim(text.substr(0, text.find('='))),
                            DevtoolText_Trim(text.substr(text.find('=') + 1))};
        if (s.name.empty())
            DevtoolSetting_Say(number, "no name before \"=\", passed over");
        else if (s.value.empty())
            DevtoolSetting_Say(number, s.name + " has an empty value");
        else if (s.value.size() >= DOGS_DEV_PATH_SIZE)
            DevtoolSetting_Say(number, s.name + ": value too long for a path, passed over");
        else
            settings->lines.push_back(s);
    }
    return 1;
}

static bool DevtoolSetting_Drive(const std::string& name) {
    return name.size() == 2 && name[1] == ':' && std::isalpha((unsigned char)name[0]);
}

// A drive line's host folder: absolute, there, and a folder.
static bool DevtoolDrive_Sure(const DevtoolSetting& s) {
    if (!PlatDevDriveFolder_Fit(s.value.c_str())) {
        DevtoolSetting_Say(s.number, s.name + " must map to an absolute host folder without \"..\" (not " + s.value + ")");
        return false;
    }
    if (BaseDir_Exist(s.value.c_str())) return true;
    DevtoolSetting_Say(s.number, s.name + (BaseFile_Exist(s.value.c_str()) ? " maps to a file, not a folder: "
                                                                            : " maps to a missing folder: ") + s.value);
    return false;
}

// Says every damaged or odd line of the settings, before the tool runs:
// the tool itself would only fail, or worse, find nothing and succeed.
static void DevtoolSettings_Say() {
    DevtoolSettings settings;
    if (!DogsDevLine_Each(DevtoolSetting_Line, &settings)) return;
    bool mapped[26] = {};
    for (const DevtoolSetting& s : settings.lines)
        if (DevtoolSetting_Drive(s.name) && DevtoolDrive_Sure(s)) mapped[(s.name[0] | 0x20) - 'a'] = true;
    for (const DevtoolSetting& s : settings.lines) {
        const std::string& v = s.value;
        if (DevtoolSetting_Drive(s.name) || v.size() < 2 || v[1] != ':' || !std::isalpha((unsigned char)v[0])) continue;
        if (!mapped[(v[0] | 0x20) - 'a'])
            DevtoolSetting_Say(s.number, s.name + ": " + v + " is on the unmapped drive " + v.substr(0, 2));
        else if (GetFileAttributesA(v.c_str()) == INVALID_FILE_ATTRIBUTES)
            DevtoolSetting_Say(s.number, s.name + ": " + v + " is not there");
    }
}

static void Devtool_Usage() {
    std::fprintf(stderr,
                 "usage: qiv_devtool [--answer=no|yes] [--window] [--time=YYYY-MM-DDTHH:MM:SS] [--tick=N] <program folder> "
                 "<operation> [arguments...]\noperations:\n");
    for (const DevtoolRowTable* table = gDevtoolRowTables; table->rows; table++)
        for (int i = 0; i < *table->count; i++)
            std::fprintf(stderr, "  %s %s\n", table->rows[i].name, table->rows[i].kinds);
}

// The program folder is this runner's alone while the tool runs: the
// program, or another runner, on it at the same time would write the same
// files. Its holder is not disturbed.
static int DevtoolFolder_Hold() {
    char lock[MAX_PATH];
    std::snprintf(lock, sizeof lock, "%s\\" HOST_FOLDER_LOCK, gBaseProgramDir);
    return PlatFolderLock_Hold(lock);
}

// Why the folder could not be held, as the lock's refusal tells it: a lock
// of another user's is said as that, not as the program at work.
static const char* DevtoolFolder_Refusal() {
    switch (PlatFolderLock_Refusal()) {
    case PLAT_LOCK_FOREIGN_HOLDER:
        return "the program folder's lock (" HOST_FOLDER_LOCK ") is held by another user's process";
    case PLAT_LOCK_FOREIGN_FILE:
        return "the program folder's lock file (" HOST_FOLDER_LOCK ") is another user's";
    case PLAT_LOCK_STRANGE_FILE:
        return "the program folder's " HOST_FOLDER_LOCK " is not a lock file the program made (a folder, a link or a file of two names)";
    case PLAT_LOCK_UNOPENED:
        return "the program folder's lock file (" HOST_FOLDER_LOCK ") can be neither made nor opened";
    case PLAT_LOCK_UNNAMED_HOLDER:
        return "the program folder's lock (" HOST_FOLDER_LOCK ") is held by a process no id here names (another pid namespace's, or an open file's lock)";
    default:
        return "the program folder is in use by the program or another runner";
    }
}

int Devtool_Run(int argc, char** argv) {
    PlatHeadless_Reset();
    int first = DevtoolOptions_Read(argc, argv);
    if (first < 0) return Devtool_Refuse("wrong option", argv[-first]);
    if (argc - first < 2) {
        Devtool_Usage();
        return 2;
    }
    const DevtoolRow* row = DevtoolRow_Find(argv[first + 1]);
    if (row == nullptr) return Devtool_Refuse("unknown operation", argv[first + 1]);
    DevtoolArgs args{};
    const int count = argc - first - 2, wrong = DevtoolArgs_Read(*row, count, argv + first + 2, &args);
    if (wrong == count)
        return Devtool_Refuse("wrong number of arguments, expected", row->kinds[0] != 0 ? row->kinds : "none");
    if (wrong >= 0) {
        const DevtoolNumberKind* kind = DevtoolNumberKind_Find(row->kinds[wrong]);
        return Devtool_Refuse(kind != nullptr ? kind->refusal : "not convertible to the program's text", argv[first + 2 + wrong]);
    }
    if (!DevtoolFolder_Take(argv[first]))
        return Devtool_Refuse("not a program folder of at most 42 characters", argv[first]);
    if (!DevtoolFolder_Hold()) return Devtool_Refuse(DevtoolFolder_Refusal(), argv[first]);
    DevtoolReal_Take();
    PlatBackend* headless = PlatHeadless_Backend();
    gDevtoolModalKept = headless->modalAnswer;
    headless->modalAnswer = DevtoolModal_Answer;
    PlatViewerFolder_Set(gBaseProgramDir);
    Resources_Install();
    if (!DevtoolWindow_Make()) return Devtool_Refuse("no main window", "");
    DevtoolHooks_Install();
    DogsDevDrives_Load();
    DevtoolSettings_Say();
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
