// Start-up and exit of the frame.
#include "frame/host_start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "frame/bang_news.h"
#include "frame/body_jkname.h"
#include "frame/host_face.h"
#include "frame/host_frame.h"
#include "frame/host_home.h"
#include "frame/host_test.h"
#include "frame/host_timer.h"
#include "frame/qiv_frame.h"
#include "library/dogs_jkname.h"
#include "library/gnaw_face.h"
#include "library/gnaw_food.h"
#include "library/gnaw_upgrade.h"
#include "records/dawn_level.h"
#include "records/gate_window.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_sent.h"
#include "records/loon_yard.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_conf.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/ui/drag_bar.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/sys_util.h"
#include "core/text.h"
#include "core/trace.h"
#include "platform/file_raise.h"
#include "library/gnaw_file.h"
#include "library/gnaw_vers.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "records/feat_window.h"
#include "records/inch_window.h"
#include "records/loon_config.h"
#include "records/loon_maint.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"
#include "records/loon_whole.h"
#include "dictionary/know_window.h"
#include "frame/shop_window.h"
#include "frame/with_window.h"
#include "tools/release/temp_code.h"

HBITMAP gHostBackBmp = nullptr;
HBITMAP gHostSpriteBmp = nullptr;
HCURSOR gHostHandCursor = nullptr;
int gHostLateAllOk = 0;
int gHostExiting = 0;
int gHostFolderOwned = 0;
// The start was refused: the program cannot run in its folder, or as it
// was found there (another start of the user's on the folder is no
// refusal).
static int gHostRefused = 0;

#define HOST_TIMER_ID 20
#define HOST_TIMER_MS 20
#define HOST_HELP_FAST_MAX 3

// The executable as the platform names it: no extension on this host.
#define HOST_EXE_PATTERN "%s\\Qiv"

static HostDirFindFunc gHostDirFind = nullptr;
void HostDirFind_TestSet(HostDirFindFunc func) { gHostDirFind = func; }

static int HostDir_Find() { return gHostDirFind != nullptr ? gHostDirFind() : BaseGetCurr_Dir(); }

int HostLoad_Resource(HWND wnd) {
    int ok = BaseLoad_Bitmap(130, &gHostBackBmp) && BaseLoad_Bitmap(141, &gHostSpriteBmp) &&
             SetTimer(wnd, HOST_TIMER_ID, HOST_TIMER_MS, nullptr) != 0 && BaseLoad_Cursor(143, &gHostHandCursor);
    FuncFail_Report(ok, "HostLoad_Resource");
    return ok;
}

// The window-open flags of every secondary window.
static void HostOpenFlags_Clear() {
    const QivWindowSet& set = gQivWindowSet;
    *set.MeanOpen = *set.WaveOpen = *set.DupeOpen = gKnowWinOpen = 0;
    gGateOpen = gFeatOpen = *set.HelpOpen = *set.IdeaOpen = 0;
    gWithOpen = gShopOpen = *set.YokeOpen = gInchOpen = 0;
    *set.CramEditOn = *set.WaveDragReady = 0;
    gBangOpen = 0;
}

// Shows why the start-up ends, and closes the program.
static void HostStart_Close(HWND wnd, const char* title, const char* text) {
    BaseMessage_Show(title, text);
    SendMessageA(wnd, WM_CLOSE, 0, 0);
}

// Shows a refusal of the start-up and closes the program, which then ends
// with status 1.
static void HostRefuse_Close(HWND wnd, const char* title, const char* text) {
    gHostRefused = 1;
    HostStart_Close(wnd, title, text);
}

// The program folder is found and fits the program's paths; else the start
// is refused, with the folder as far as the box holds it, or with the
// reason the executable's path cannot be spelt. No path is ever built from
// an empty folder: as root, "\\Qiv.lock" would be made at the host's root.
static int HostDir_Sure(HWND wnd) {
    int found = HostDir_Find();
    if (found && gBaseProgramDir[0] != 0 && strlen(gBaseProgramDir) <= HOST_DIR_MAX) return 1;
    static const char head[] = "软件安装路径", tail[] = "...太深了！";
    char folder[MAX_PATH] = "", text[160];
    if (found) {
        snprintf(folder, sizeof folder, "%s", gBaseProgramDir);
    } else if (GetModuleFileNameA(folder, sizeof folder) == 0) {
        // The executable is there: what the layer cannot give is its path
        // in the program's coding.
        HostRefuse_Close(wnd, "[提示]Orvanta运行失败",
                         "软件安装路径里有程序的编码（GB2312）没有的字符，或文件夹名里有\\，请把软件装到别的文件夹。");
        return 0;
    } else if (char* name = strrchr(folder, '\\')) {
        *name = 0;
    }
    // The folder's start, cut between two characters, where the box's
    // text has no room for all of it.
    const int room = (int)(sizeof text - sizeof head - sizeof tail + 1);
    folder[room] = 0;
    TextDoubleByte_Cut(folder);
    snprintf(text, sizeof text, "%s%.*s%s", head, room, folder, tail);
    HostRefuse_Close(wnd, "[提示]Orvanta运行失败", text);
    return 0;
}

// This process owns the program folder: the lock file in it is held until
// the process ends.
static int HostFolder_Own() {
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\" HOST_FOLDER_LOCK, gBaseProgramDir);
    gHostFolderOwned = PlatFolderLock_Take(path);
    return gHostFolderOwned;
}

// The box of a program of the user's that holds the folder: its window
// raised, or it did not answer, or it has no window and did not end in
// time (its close under way, or its start); null for any other refusal of
// the folder's lock.
static const char* HostFolderRuns_Text(int refusal) {
    if (refusal == PLAT_LOCK_RAISED) return "这个文件夹里的Orvanta已经在运行了，已把它的窗口调到最前面。";
    if (refusal == PLAT_LOCK_RUNS) return "这个文件夹里的Orvanta已经在运行了。";
    if (refusal == PLAT_LOCK_WINDOWLESS)
        return "这个文件夹里的Orvanta没有窗口（正在启动或正在关闭），等了十秒也没有结束。按确定再看一次：它结束了，这里就启动Orvanta。";
    return nullptr;
}

// What the lock file or its holder is, as the box of any other refusal of
// the folder's lock says it.
static const char* HostFolderLock_Text(int refusal) {
    switch (refusal) {
    case PLAT_LOCK_FOREIGN_HOLDER:
        return "软件文件夹里的锁文件Qiv.lock被另一个用户的进程占着，Orvanta不能在这里运行。";
    case PLAT_LOCK_FOREIGN_FILE:
        return "软件文件夹里的锁文件Qiv.lock是另一个用户的，Orvanta不能在这里运行。";
    case PLAT_LOCK_STRANGE_FILE:
        return "软件文件夹里的Qiv.lock不是Orvanta建的锁文件（是文件夹、链接或另有名字的文件），请把它删掉再试。";
    case PLAT_LOCK_UNNAMED_HOLDER:
        return "软件文件夹里的锁文件Qiv.lock被一个这里查不到的进程占着（在容器里或别的电脑上运行的Orvanta，或别的用户的进程）。"
               "请先结束它；确实没有在运行时，删掉Qiv.lock再启动。";
    case PLAT_LOCK_HELPER:
        return "软件文件夹正被开发工具的运行器占用着，Orvanta不能同时运行。请等运行器结束后再启动。";
    default:
        return "软件文件夹里的锁文件Qiv.lock既建不了也打不开（软件文件夹可能不许写入），Orvanta不能在这里运行。";
    }
}

// The start found the folder held: a program of the user's there is said
// in a box, and once the box is answered the lock is tried again, since
// that program may have ended meanwhile (the learner closed it, or its
// close was under way): the start then goes on as the program (1). One
// that still runs is said once, and the start ends; any other holder
// refuses the start.
static int HostFolderHeld_Wait(HWND wnd) {
    int told = 0;
    for (;;) {
        int refusal = PlatFolderLock_Refusal();
        const char* runs = HostFolderRuns_Text(refusal);
        if (runs == nullptr) {
            HostRefuse_Close(wnd, "[提示]Orvanta运行失败", HostFolderLock_Text(refusal));
            return 0;
        }
        int windowless = refusal == PLAT_LOCK_WINDOWLESS;
        if (told && !windowless) {
            SendMessageA(wnd, WM_CLOSE, 0, 0);
            return 0;
        }
        told = told || !windowless;
        BaseMessage_Show(windowless ? "[提示]Orvanta还没有结束" : "[提示]Orvanta已经在运行", runs);
        if (HostFolder_Own()) return 1;
    }
}

int HostExit_Code() { return gHostRefused ? 1 : 0; }

int Host_Start(HWND wnd) {
    gHostExiting = 0;
    gHostRefused = 0;
    gHostFolderOwned = 0;
    if (!HostLoad_Resource(wnd)) {
        FuncFail_Report(0, "Host_Start");
        return 0;
    }
    if (!HostDir_Sure(wnd)) {
        FuncFail_Report(0, "Host_Start");
        return 0;
    }
    // Two programs on one folder would play back, and so undo, each other's
    // journals: a second one leaves before it touches a file.
    if (!HostFolder_Own() && !HostFolderHeld_Wait(wnd)) {
        FuncFail_Report(0, "Host_Start");
        return 0;
    }
    // Developer tools inside the program reach the developer drives too.
    if (DogsDevMode_Test()) DogsDevDrives_Load();
    gHostCurrScreen = QIV_SCREEN_HOME;
    gScreenPushCount = 0;
    SysCursorCount_Reset();
    HostMenuPush_Ready();
    HostSysPush_Ready();
    HostRoofPush_Ready();
    HostScreenPush_Ready();
    DrumEdit_Init();
    gBodyJKname[0] = 0;
    GnawStruSite_Init();
    gBaseShiftUp = 1;
    gBaseCtrlUp = 1;
    gLoonUserFile[0] = 0;
    LoonStoreFail_Forget();
    DragBar_Init();
    Dawn_Init();
    HostOpenFlags_Clear();
    gHostBookFaceDC = nullptr;
    gFuncFailCount = 0;
    gHostPushDown = -1;
    FuncFail_Report(1, "Host_Start");
    return 1;
}

int HostLateStep_Paint(HDC dc, int step, int ok) {
    if (step < 0 || step > 10) return 0;
    if (step == 0) gHostLateAllOk = 1;
    if (!ok) gHostLateAllOk = 0;
    if (step == 10) {
        if (gHostLateAllOk == 1) QivCurrBack_Restore(dc, 709, 565, 790, 574);
        return 1;
    }
    int left = 649 + 6 * step, top = ok ? 311 : 321;
    return BaseDrawBmpPart_Out(dc, gHostSpriteBmp, 710 + 6 * step, 565, left, top, left + 4, top + 8);
}

// The program's own executable in its folder.
static int HostSoftExe_Exist() {
    char pattern[MAX_PATH];
    snprintf(pattern, sizeof pattern, HOST_EXE_PATTERN, gBaseProgramDir);
    FilePathSlash_Fold(pattern);
    return BaseFile_Exist(pattern);
}

// The first folder of the installation that is missing, or null.
static const char* HostSoftDir_Missing() {
    static const char* const folders[] = {"Module", "Sentence", "Temp", "User"};
    for (const char* folder : folders) {
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s\\%s", gBaseProgramDir, folder);
        if (!BaseDir_Exist(path)) return folder;
    }
    return nullptr;
}

// The first fixed file of the installation that is missing, or null. A
// font file that is not laid out as its readers expect counts as missing:
// it would show blank or garbled text.
static const char* HostSoftFile_Missing() {
    static const struct {
        const char* name;
        int (*whole)();
    } files[] = {{"\\Module\\QivDG.dat", nullptr},    {"\\Module\\Vub.cfg", nullptr},
                 {"\\Module\\VubCD.dat", nullptr},    {"\\Module\\VubCChar.fon", nullptr},
                 {"\\Module\\VubEChar.fon", DupeEngFile_Whole}, {"\\Module\\VubHChar.fon", DupeChinFile_Whole},
                 {"\\Temp\\VubBook.dat", nullptr}};
    for (const auto& file : files) {
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s%s", gBaseProgramDir, file.name);
        if (!BaseFile_Exist(path) || (file.whole != nullptr && !file.whole())) return file.name;
    }
    return nullptr;
}

// Whether a search of pattern in the sub-folder finds a name that accept
// takes (given the name's path).
static int HostSoftFind_Any(const char* subFolder, const char* pattern, int (*accept)(const char* path)) {
    char search[MAX_PATH], name[MAX_PATH];
    LinkCurr_Dir(search, subFolder, pattern);
    HANDLE find;
    BaseFindFirst_File(search, &find, name);
    int found = 0;
    if (find != INVALID_HANDLE_VALUE) {
        do {
            char path[MAX_PATH];
            found = name[0] != 0 && LinkCurr_Dir(path, subFolder, name)[0] != 0 && accept(path);
        } while (!found && BaseFindNext_File(find, name));
        BaseFind_Close(find);
    }
    return found;
}

// Any personal file found counts.
static int HostSoftUser_Accept(const char*) { return 1; }

// A library this program reads.
static int HostSoftGnaw_Accept(const char* path) {
    int pass = 0;
    return GnawFullVersPass_Soft(path, &pass) && pass;
}

// At least one personal file in "\User\".
static int HostSoftUser_Exist() { return HostSoftFind_Any("\\User\\", "QivUse??.dat", HostSoftUser_Accept); }

// At least one library of "\Sentence\" that this program reads.
static int HostSoftGnaw_Exist() { return HostSoftFind_Any("\\Sentence\\", "*.vub", HostSoftGnaw_Accept); }

int HostSoftPathPass_Test(HWND wnd, int* failed) {
    *failed = 1;
    char text[200];
    const char* missing;
    if (!HostSoftExe_Exist()) {
        snprintf(text, sizeof text, "当前路径 %s 下未找着Qiv.exe。", gBaseProgramDir);
        HostRefuse_Close(wnd, "[提示]程序检测出的当前路径不对", text);
    } else if ((missing = HostSoftDir_Missing()) != nullptr) {
        snprintf(text, sizeof text, "可执行文件下未找到 \\%s 文件夹。", missing);
        HostRefuse_Close(wnd, "[提示]软件安装可能有问题", text);
    } else if ((missing = HostSoftFile_Missing()) != nullptr) {
        snprintf(text, sizeof text, "缺失 %s 文件。", missing);
        HostRefuse_Close(wnd, "[提示]软件安装可能有问题", text);
    } else if (!HostSoftUser_Exist()) {
        HostRefuse_Close(wnd, "[提示]软件安装可能有问题", "缺失个人文件 \\User\\QivUse??.dat 。");
    } else if (!HostSoftGnaw_Exist()) {
        HostRefuse_Close(wnd, "[提示]句库文件夹\\Sentence中没找到可用的句库", "购买、下载或拷贝点新句库(*.vub)再试试。");
    } else {
        *failed = 0;
    }
    FuncFail_Report(1, "HostSoftPathPass_Test");
    return 1;
}

// The configuration table's file is created empty when it is missing, so
// that its repair can fill it.
static int HostVcfg_Sure() {
    char path[MAX_PATH];
    if (!DogsVcfgFile_Path(path)) return 0;
    if (!BaseFile_Exist(path) && !BaseFile_Create(path)) return 0;
    return DogsVcfgDataSure_Exist() && DogsVcfgData_Update();
}

// The screens' working files (the temporary sounds and the working tables
// of "\Temp\"): gone at an orderly exit and, after a stop, at the next start.
static void HostWorkFiles_Delete() {
    PlayTemp_Delete();
    HostTempFile_Clean();
}

// Says, once for each file whose journal the sweep found damaged, that the
// file may be half written; for a personal file also which copy of
// "\User\Bak\" to put in its place.
static void HostJournalBad_Say() {
    char path[MAX_PATH];
    while (BaseFileJournalBad_Take(path)) {
        char name[MAX_PATH], own[MAX_PATH], copyName[LOON_FILE_NAME_SIZE], copy[MAX_PATH], more[200];
        more[0] = 0;
        FileNamePath_Take(path, name);
        if (LoonUserPath_Take(own, name) && strcasecmp(own, path) == 0) {
            LoonMonth_CopyName(name, copyName);
            if (BaseFile_Exist(LinkCurr_Dir(copy, "\\User\\Bak\\", copyName)))
                snprintf(more, sizeof more, "可以换上本月的备份 \\User\\Bak\\%s。", copyName);
            else
                snprintf(more, sizeof more, "可以换上 \\User\\Bak\\ 中的备份。");
        }
        BaseFileJournalBad_Say("[提示]文件可能不完整", path, more);
    }
}

int Host_Late(HWND wnd, HDC dc) {
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    HostLateStep_Paint(dc, 0, 1);
    // What a stop part-way through a write left behind: every journal goes
    // back into its file, and unfinished rebuilds are dropped, before any
    // file is checked or read.
    BaseFileJournalAll_Recover();
    BaseFileNewAll_Delete();
    // A stop inside the rewrite of a library left its copy; a stop after a
    // library changed left the library list behind it (its stale mark),
    // and after an insert or a delete the learner's records (their shift
    // mark).
    gQivWindowSet.KeepTidyCopyAllDelete();
    GnawFoodMark_Heal();
    LoonSentMark_Heal();
    int hard = 0;
    BaseCurrDrive_IsHard(&hard);
    if (!hard) {
        // A refusal that closes the program has said all there is to say.
        HostRefuse_Close(wnd, "[提示]请将软件装入硬盘", "本软件不便在光盘上直接运行。");
        return 0;
    }
    // This process owns the folder (Host_Start): no other copy uses them.
    HostWorkFiles_Delete();
    HostJournalBad_Say();
    HostCreateBook_Face(dc);
    int failed = 1;
    HostSoftPathPass_Test(wnd, &failed);
    if (failed) return 0;
    HostLateStep_Paint(dc, 1, 1);
    int errors = 0;
    int ok = HostVcfg_Sure();
    errors += !ok;
    HostLateStep_Paint(dc, 2, ok);
    ok = GnawVersAuto_Anew();
    errors += !ok;
    HostLateStep_Paint(dc, 3, ok);
    ok = LoonUserVersAll_Work();
    errors += !ok;
    HostLateStep_Paint(dc, 4, ok);
    int loggedIn = 0;
    HostGate_Entry(wnd, dc, &loggedIn);
    HostLateStep_Paint(dc, 5, loggedIn);
    if (loggedIn) {
        int quit = 0;
        ok = HostGate_Later(wnd, dc, &quit);
        HostLateStep_Paint(dc, 6, ok);
        if (quit) return 1;
    }
    HostLogo_Start(dc);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    HostLateStep_Paint(dc, 10, 1);
    if (loggedIn) HostHelpFast_Door(wnd);
    TempCodeBak_Copy();
    if (errors > 0) TraceText_Show(580, errors, "nError HostLate");
    FuncFail_Report(1, "Host_Late");
    return 1;
}

int HostGate_Entry(HWND wnd, HDC dc, int* loggedIn) {
    *loggedIn = 0;
    char name[64] = "", file[64] = "";
    if (DogsVcfgEntry_Take(DOGS_VCFG_LOGIN_NAME, name) && name[0] != 0 &&
        DogsVcfgEntry_Take(DOGS_VCFG_LOGIN_FILE, file) && file[0] != 0) {
        TextTailBlank_Cut(name);
        TextTailBlank_Cut(file);
        if (strncasecmp(file, "Vub", 3) == 0) {
            memcpy(file, "Qiv", 3);
            DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_FILE, file);
        }
        char path[MAX_PATH] = "";
        // A name from data becomes a path only when it is a personal file name.
        if (LoonUserFile_Valid(file)) LinkCurr_Dir(path, "\\User\\", file);
        if (path[0] != 0 && BaseFile_Exist(path)) {
            char stored[32] = "";
            if (!LoonGateInfo_Read(file, stored)) {
                char text[256];
                LoonWhole_Text(LOON_WHOLE_UNREAD, file, text, sizeof text);
                BaseMessage_Show("[提示]默认用户登录失败", text);
            } else if (strcasecmp(stored, name) != 0) {
                BaseMessage_Show("[提示]默认用户登录失败", "个人文件的姓名对不上。");
            } else if (LoonUserLogin_Sure(file, "[提示]默认用户登录失败")) {
                snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", file);
                *loggedIn = 1;
            }
        } else {
            char text[120];
            snprintf(text, sizeof text, "个人文件%s没找到。", file);
            BaseMessage_Show("[提示]默认用户登录失败", text);
        }
    }
    if (!*loggedIn) {
        Gate_Start(wnd);
        HostRoofItem_Enable(dc, "登录", 0);
    }
    FuncFail_Report(1, "HostGate_Entry");
    return 1;
}

int HostGate_Later(HWND wnd, HDC dc, int* quit) {
    *quit = 0;
    LoonRushTempSort_Sure();
    HostHint_Paint(dc);
    LoonUserStart_Sure();
    int ok = DogsJKnameInit_Show(wnd, dc, quit);
    if (!ok) {
        FuncFail_Report(0, "HostGate_Later");
        return 0;
    }
    if (*quit) return 1;
    char path[MAX_PATH];
    ok = LoonUserFullDawn_Sure(LinkCurr_Dir(path, "\\User\\", gLoonUserFile));
    if (!ok) {
        FuncFail_Report(0, "HostGate_Later");
        return 0;
    }
    PlaySwitch_Read();
    BangNewsFirst_Init();
    BangNews_Paint(dc);
    FuncFail_Report(1, "HostGate_Later");
    return 1;
}

int HostHelpFast_Door(HWND wnd) {
    char value[32] = "";
    LoonConfig_Read("[快速入门弹出次数]", value);
    int count = value[0] != 0 ? atoi(value) : 0;
    if (count < HOST_HELP_FAST_MAX) {
        if (!gQivWindowSet.HelpStart(wnd, "快速入门")) {
            FuncFail_Report(0, "HostHelpFast_Door");
            return 0;
        }
        PlayBack_Voice("VubWind.wav");
        snprintf(value, sizeof value, "%d", count + 1);
        LoonConfig_Save("[快速入门弹出次数]", value);
    }
    FuncFail_Report(1, "HostHelpFast_Door");
    return 1;
}

// Deletes every file of "\Temp\" that matches pattern.
static void HostTempMatch_Delete(const char* pattern) {
    char path[MAX_PATH], name[MAX_PATH];
    LinkCurr_Dir(path, "\\Temp\\", pattern);
    HANDLE search;
    BaseFindFirst_File(path, &search, name);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (name[0] != 0 && LinkCurr_Dir(path, "\\Temp\\", name)[0] != 0) BaseFile_Delete(path);
    } while (BaseFindNext_File(search, name));
    BaseFind_Close(search);
}

int HostTempFile_Clean() {
    HostTempMatch_Delete("*.tmp");
    HostTempMatch_Delete("zz*.txt");
    return 1;
}

int Host_End(HWND wnd) {
    gHostExiting = 1;
    // The window is going: a start from now on is told so, and waits for
    // this process's end rather than for a window to come up.
    PlatRaise_Ending();
    HostWindowAll_Close(wnd);
    int hard = 0;
    BaseCurrDrive_IsHard(&hard);
    // A start refused for another one on the folder leaves its files alone.
    if (hard && gHostFolderOwned) {
        HostWorkFiles_Delete();
        if (gLoonUserFile[0] != 0) {
            LoonConfig_Save("[成绩单开闭]", "On");
            LoonConfig_Save("[成绩单选钮]", "4");
            LoonStoreFail_Show();
            if (!LoonUserMonthAuto_Copy())
                BaseMessage_Show("[提示]本月备份没有做成",
                                 "这个月的个人文件备份（\\User\\Bak 中）没有做成：磁盘空间不够，或个人文件有问题。下次退出时会再试。");
        }
    }
    int ok = DeleteObject(gHostBackBmp);
    if (ok) gHostBackBmp = nullptr;
    ok = ok && DeleteObject(gHostSpriteBmp);
    if (ok) gHostSpriteBmp = nullptr;
    ok = ok && HostDeleteBook_Face();
    ok = ok && KillTimer(wnd, HOST_TIMER_ID);
    ok = ok && DestroyCursor(gHostHandCursor);
    if (ok) gHostHandCursor = nullptr;
    FuncFail_Report(ok, "Host_End");
    return ok;
}

// The login window has closed: what follows a login, or the end of the
// program when nobody is logged in. Ignored while the program is exiting.
static int HostGate_Closed(HWND wnd, HDC dc) {
    if (gHostExiting) return 1;
    if (gHostCurrScreen == QIV_SCREEN_HOME) HostRoofItem_Enable(dc, "登录", 1);
    if (gLoonUserFile[0] == 0) {
        SendMessageA(wnd, WM_CLOSE, 0, 0);
        return 0;
    }
    UpdateWindow(wnd);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    int quit = 0;
    HostGate_Later(wnd, dc, &quit);
    return 1;
}

int HostStart_Command(HWND wnd, HDC dc, int id) {
    if (id == 101) {
        Host_Late(wnd, dc);
        return 1;
    }
    if (id == 206) return HostGate_Closed(wnd, dc);
    return 0;
}
