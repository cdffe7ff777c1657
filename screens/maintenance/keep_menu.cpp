// The library menu of the maintenance screen.
#include "screens/maintenance/keep_menu.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <cstdio>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "screens/choice/body_sure.h"
#include "frame/host_face.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "screens/maintenance/wave_window.h"
#include "core/base_sys.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/file/base_file.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_new.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_work.h"
#include "library/play_voice.h"
#include "records/loon_sent.h"
#include "records/loon_study.h"
#include "screens/dictation/veer_temp.h"
#include "screens/maintenance/cram_owner.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_drag.h"
#include "screens/maintenance/keep_list.h"
#include "screens/maintenance/keep_para.h"
#include "screens/maintenance/keep_play.h"
#include "screens/maintenance/keep_shell.h"

int KeepCurrBookFace_Show(HDC dc) {
    return FuncFail_Flag(DrawCurrBookFace_Show(dc, 134, 105), "KeepCurrBookFace_Show");
}

static int KeepGnawName_Change(HDC dc, const char* name) {
    char path[MAX_PATH];
    if (KeepGnaw_Path(path)) return BodyJKcurr_Change(dc, name);
    char target[MAX_PATH];
    int volume = -1;
    int ok = BodyGnawPath_Take(name, target) && BaseFile_Exist(target) && GnawSingOpus_Read(target, &volume);
    if (ok) {
        snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "%.12s", name);
        ok = HostLoadBook_Face(dc, gScreenGnawFile);
    }
    return FuncFail_Flag(ok, "BodyJKcurr_Change");
}

int KeepGnawCurr_Change(HDC dc, const char* name) {
    // The look's picture of the library comes before the move reads it.
    BodyLook_Take(name);
    int ok = KeepGnawName_Change(dc, name);
    if (ok) BodyLook_Move();
    BodyLook_Drop();
    return ok;
}

int KeepGnawAll_Show(HDC dc) {
    KeepCurrBookFace_Show(dc);
    KeepTitleEng_Show(dc);
    KeepTitleChin_Show(dc);
    KeepBasePara_Show(dc);
    KeepFilePath_Show(dc);
    return KeepListFirst_Show(dc);
}

typedef int (*KeepMenuAction)(HWND wnd, HDC dc, int index);

static const KeepMenuAction kKeepMenuAction[KEEP_PUSH_MENU_LAST - KEEP_PUSH_MENU_FIRST + 1] = {
    KeepMenuPushBorn_Echo, KeepMenuPushPour_Echo, KeepMenuPushInse_Echo, KeepMenuPushEdit_Echo,
    KeepMenuPushDele_Echo, KeepMenuPushWave_Echo, KeepMenuPushTone_Echo, KeepMenuPushDeck_Echo,
    KeepMenuPushHint_Echo, KeepMenuPushTidy_Echo, KeepMenuPushKill_Echo,
};

int KeepMenuPush_Echo(HWND wnd, HDC dc, int index) {
    if (index < KEEP_PUSH_MENU_FIRST || index > KEEP_PUSH_MENU_LAST) return 0;
    return kKeepMenuAction[index - KEEP_PUSH_MENU_FIRST](wnd, dc, index);
}

// The sentence editor in its mode; its row stays open until the editor
// tells it closed (WM_COMMAND 203).
static int KeepMenuDupe_Open(HWND wnd, HDC dc, int index, int mode) {
    if (!KeepDupe_Start(wnd, 280, 340, mode)) return 0;
    return KeepPushValid_Set(dc, index, 0);
}

int KeepMenuPushInse_Echo(HWND wnd, HDC dc, int index) { return KeepMenuDupe_Open(wnd, dc, index, 0); }
int KeepMenuPushEdit_Echo(HWND wnd, HDC dc, int index) { return KeepMenuDupe_Open(wnd, dc, index, 1); }

// ---- new library (row 8) ----

#define KEEP_MENU_ERROR_TITLE "[Lexamo]错误信息"
#define KEEP_BORN_VOLUME 350

// The first n from 1 to 999 whose "New%03d.vub" is not in "\Sentence\"; 0 none.
static int KeepBornNumber_Take() {
    for (int n = 1; n <= 999; n++) {
        char name[16], path[MAX_PATH];
        snprintf(name, sizeof name, "New%03d.vub", n);
        if (!BaseFile_Exist(LinkCurr_Dir(path, "\\Sentence\\", name))) return n;
    }
    return 0;
}

// 1 when the last look for a free lesson could not read the picker's
// table: the new library fails then as a read, not as a store.
static int gKeepBornListUnread = 0;

// The first lesson of the new libraries' volume that no picker row holds; 0 none.
static int KeepBornLesson_Take() {
    VeerTable table;
    char list[MAX_PATH];
    gKeepBornListUnread = VeerTemp_Path(KEEP_GNAW_NAME, list) && BaseFile_Exist(list);
    if (!VeerTemp_Open(KEEP_GNAW_NAME, 0, KEEP_GNAW_RECORD_LEN, &table)) return 0;
    static char used[1000];
    memset(used, 0, sizeof used);
    char record[KEEP_GNAW_RECORD_LEN + 1], volume[4];
    snprintf(volume, sizeof volume, "%03d", KEEP_BORN_VOLUME);
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        ok = VeerTempRecord_Read(&table, i, record);
        if (!ok || memcmp(record + KEEP_GNAW_ZP_AT, volume, 3) != 0) continue;
        int lesson = atoi(std::string(record + KEEP_GNAW_XM_AT, 3).c_str());
        if (lesson >= 1 && lesson <= 999) used[lesson] = 1;
    }
    VeerTemp_Close(&table);
    gKeepBornListUnread = !ok;
    for (int n = 1; ok && n <= 999; n++)
        if (!used[n]) return n;
    return 0;
}

int KeepGnawNew_Stamp(const char* path) {
    int lesson = KeepBornLesson_Take();
    int ok = lesson > 0 && GnawSingKind_Save(path, "S") && GnawSingOpus_Save(path, KEEP_BORN_VOLUME) &&
             GnawSingGust_Save(path, lesson) && GnawGwjmBasePara_Save(path, "分类", "(新建句库)") &&
             GnawGwjmBaseJane_Save(path, "新建");
    return FuncFail_Flag(ok, "KeepGnawNew_Stamp");
}

static void KeepBornName_Tell(const char* name, int code) {
    char text[128];
    if (code == KEEP_NAME_LENGTH)
        snprintf(text, sizeof text, "句库文件名\"%s\"长度超限。", name);
    else if (code == KEEP_NAME_INVALID)
        snprintf(text, sizeof text, "\"%s\"句库文件名无效。", name);
    else
        snprintf(text, sizeof text, "\"%s\"与现有句库文件重名。", name);
    BaseMessage_Show(KEEP_MENU_ERROR_TITLE, text);
}

// The library made whole (titles and stamp) or not at all: its titles and
// stamp go into the ".new" file before it takes its name, so no stop
// leaves a library under its name with part of its header from before.
static int KeepBornLibrary_Make(const char* path, int n) {
    char title[32], fresh[MAX_PATH];
    snprintf(title, sizeof title, "(No Title -%03d)", n);
    int made = GnawCreateNew_Fresh(path, fresh);
    int ok = made && GnawGwjmBasePara_Save(fresh, "英文标题", title) &&
             GnawGwjmBasePara_Save(fresh, "中文标题", "（无）") && KeepGnawNew_Stamp(fresh);
    if (made && !ok) FileExist_Delete(fresh);
    return ok && GnawFileNew_Replace(fresh, path);
}

static int KeepMenuBorn_Run(HWND wnd, HDC dc) {
    int n = KeepBornNumber_Take();
    if (n == 0) return 0;
    char name[16];
    snprintf(name, sizeof name, "New%03d.vub", n);
    int result = 2;
    if (!BornWin_Start(wnd, name, &result) || gShareText[0] == 0) return 0;
    UpdateWindow(wnd);
    char file[SCREEN_GNAW_FILE_SIZE];
    snprintf(file, sizeof file, "%.12s", gShareText);
    int code = 0;
    if (result == 1 && !KeepFileName_Check(file, &code)) {
        KeepBornName_Tell(file, code);
        return 0;
    }
    char path[MAX_PATH];
    if (BaseFile_Exist(LinkCurr_Dir(path, "\\Sentence\\", file))) return 0;
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    int count = 0;
    BaseStoreFail_Clear();
    int ok = KeepBornLibrary_Make(path, n);
    if (!ok && gKeepBornListUnread)
        KeepReadFail_Say("[提示]新建句库失败", "\\Temp\\" KEEP_GNAW_NAME);
    else if (!ok)
        KeepStoreFail_Say("[提示]新建句库失败", path);
    ok = ok && KeepGnawAppend_One(file, &count);
    if (ok) gListTwoCount = count;
    if (ok) PlayBack_Voice("VubWind.wav");
    ok = ok && KeepGnawCurr_Change(dc, file);
    if (ok) KeepGnawAll_Show(dc);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    return ok;
}

int KeepMenuPushBorn_Echo(HWND wnd, HDC dc, int index) {
    KeepPushValid_Set(dc, index, 0);
    int ok = KeepMenuBorn_Run(wnd, dc);
    KeepPushMenu_Restore(dc, index);
    return FuncFail_Flag(ok, "KeepMenuPushBorn_Echo");
}

// ---- delete the current sentence (row 12) ----

#define KEEP_DELE_FAIL_TITLE "[提示]删除句子失败"

// The sentence deleted and the library's counts made again in one
// transaction, the library list marked stale around it; then the learner's
// records follow in a commit of their own, named by the shift mark before
// the library's commit (a stop in between is mended at the next start). A
// failure is told.
static int KeepDele_Write(const char* path, int i, DWORD count) {
    BaseStoreFail_Clear();
    int shiftMarked = LoonSentMark_Set(gScreenGnawFile, i, -1, count - 1);
    int marked = shiftMarked && GnawFoodMark_Set();
    int ok = marked && BaseFileTrans_Begin(path);
    if (ok) {
        ok = GnawSentDelete_Full(path, i) && GnawCount_Look(path) && GnawCountAudio_Long(path) &&
             GnawCountAudio_Speed(path);
        if (!ok) BaseFileTrans_Abort(path);
        ok = BaseFileTrans_Commit(path) && ok;
    }
    if (marked) GnawFoodMark_Done();
    // After a failed delete the mark owes nothing and only goes; a shift
    // that fails leaves it for the next start, and the personal file's own
    // message tells it.
    if (shiftMarked) LoonSentMark_Heal();
    char shiftMark[MAX_PATH];
    LoonSentMark_Path(shiftMark);
    if (!ok) KeepStoreFail_Say(KEEP_DELE_FAIL_TITLE, marked ? path : shiftMarked ? nullptr : shiftMark);
    return ok;
}

static int KeepMenuDele_Run(HDC dc) {
    char path[MAX_PATH];
    DWORD count = 0;
    int i = gScreenSentCurr;
    if (!KeepGnaw_Path(path)) return 0;
    if (!GnawReadRec_Num(path, "Sent", &count)) return !KeepLibraryReadFail_Say(KEEP_DELE_FAIL_TITLE, gScreenGnawFile);
    if (i < 0 || (DWORD)i >= count) return 0;
    if (!BaseMessageYesNo_Ask("[提示]该句所有相关信息都将被删掉", "真的要删除当前整条句子？")) return 0;
    // Each answer is looked after: the count and the delete are of the
    // library the run works on, or of nothing.
    if (!KeepGnawAsked_Sure(dc)) return 0;
    int clips = 0, words = 0;
    if (!GnawSentDelete_Info(path, i, &clips, &words))
        return !KeepLibraryReadFail_Say(KEEP_DELE_FAIL_TITLE, gScreenGnawFile);
    if (clips > 0 || words > 0) {
        char title[96];
        snprintf(title, sizeof title, "[提示]将随之丢掉%d段语音和%d个词义", clips, words);
        if (!BaseMessageYesNo_Ask(title, "请再次确认真的要删除当前句？") || !KeepGnawAsked_Sure(dc)) return 0;
    }
    if (!KeepDele_Write(path, i, count)) return 0;
    PlayBack_Voice("VubDel.wav");
    GnawReadRec_Num(path, "Sent", &count);
    gListOneCount = (int)count;
    int last = gListOneCount > 0 ? gListOneCount - 1 : 0;
    if (gScreenSentCurr > last) gScreenSentCurr = last;
    if (gListOneTop > last) gListOneTop = last;
    ListScrollTop_Set();
    KeepListPage_Fill(dc, gListOneTop);
    KeepListPage_Show(dc);
    KeepBasePara_Show(dc);
    KeepReadPushSet_Valid(dc);
    return 1;
}

int KeepMenuPushDele_Echo(HWND wnd, HDC dc, int index) {
    (void)wnd;
    KeepPushValid_Set(dc, index, 0);
    int ok = KeepMenuDele_Run(dc);
    KeepPushMenu_Restore(dc, index);
    return FuncFail_Flag(ok, "KeepMenuPushDele_Echo");
}

// ---- the clip editor (row 13) and the hint (row 16) ----

int KeepMenuPushWave_Echo(HWND wnd, HDC dc, int index) {
    // Its row stays open until the editor tells it closed (WM_COMMAND 202).
    if (!Wave_Start(wnd, 115, -65)) return 0;
    KeepPushValid_Set(dc, index, 0);
    return KeepWaveRest_Show(dc);
}

int KeepMenuPushHint_Echo(HWND wnd, HDC dc, int index) {
    (void)wnd;
    KeepPushValid_Set(dc, index, 0);
    BaseMessage_Show("[提示]中英文标题及文件名等可修改", "双击各编辑项即可启动修改该内容。");
    return KeepPushMenu_Restore(dc, index);
}

// ---- delete the library (row 18) ----

// The file name of picker row n (from 1), trailing blanks cut.
static int KeepGnawRow_Name(DWORD n, char* name) {
    name[0] = 0;
    VeerTable table;
    if (!VeerTemp_Open(KEEP_GNAW_NAME, 0, KEEP_GNAW_RECORD_LEN, &table)) return 0;
    char record[KEEP_GNAW_RECORD_LEN + 1];
    int ok = n >= 1 && n <= table.count && VeerTempRecord_Read(&table, n - 1, record);
    VeerTemp_Close(&table);
    if (!ok) return 0;
    snprintf(name, SCREEN_GNAW_FILE_SIZE, "%.12s", record + KEEP_GNAW_JK_AT);
    TextTailBlank_Cut(name);
    return 1;
}

// Stores made without their transaction could be cut apart by a stop: a
// transaction that cannot begin stores nothing, and is told as the
// personal file's failed store.
int KeepUserStore_Commit(int (*store)(const char* text), const char* text) {
    char user[LOON_PATH_SIZE];
    if (!LoonCurrPath_Take(user)) return 0;
    if (!BaseFileTrans_Begin(user)) {
        HookStoreFail_Tell(user);
        return 0;
    }
    if (store(text)) return BaseFileTrans_Commit(user);
    BaseFileTrans_Abort(user);
    return 0;
}

int KeepReadFail_Say(const char* title, const char* name) {
    char text[400];
    snprintf(text, sizeof text, "文件 %s 读不出来（读盘时出错，或被别的程序占用）。刚才的操作没有做成，什么也没有改动。",
             name);
    BaseMessage_Show(title, text);
    return 1;
}

int KeepLibraryReadFail_Say(const char* title, const char* file) {
    char shown[MAX_PATH];
    snprintf(shown, sizeof shown, "\\Sentence\\%s", file);
    return KeepReadFail_Say(title, shown);
}

#define KEEP_KILL_FAIL_TITLE "[提示]删除句库失败"
#define KEEP_KILL_PART_TITLE "[提示]删除句库没能完全保存"
#define KEEP_KILL_DONE_TITLE "[提示]句库已删除"

// The cause of the last failed store in the learner's words; a failure the
// layer gave no cause for is a disk error.
static const char* KeepStoreCause_Text() {
    int cause = BaseStoreFail_Cause();
    return BaseStoreFail_Text(cause != BASE_STORE_NONE ? cause : BASE_STORE_OTHER);
}

// A library (its file name) that is still there after its delete failed.
static void KeepKillFail_Say(const char* name) {
    char text[400];
    snprintf(text, sizeof text, "句库 \\Sentence\\%s 没能删除：%s。这个句库保持原样。", name, KeepStoreCause_Text());
    BaseMessage_Show(KEEP_KILL_FAIL_TITLE, text);
}

// A library gone from the disk whose deletion is not stored whole: its
// folder not synced (a power cut may bring it back), or the picker's table
// still holding its row until the screen opens again; and the library to
// show next (missing) gone too, the screen showing the one after it
// (shown) or, with none, the home page. One box for all, none when the
// delete went as planned.
static void KeepKillDone_Say(const char* name, int unsynced, int unpacked, const char* missing, const char* shown) {
    if (!unsynced && !unpacked && missing == nullptr) return;
    std::string text = std::string("句库 \\Sentence\\") + name + " 已经删除";
    if (unsynced) text += std::string("，但删除没能确保写到磁盘上（断电后它可能还在）：") + KeepStoreCause_Text();
    if (unpacked)
        text += std::string(unsynced ? "；" : "，但") + "句库选单 \\Temp\\" KEEP_GNAW_NAME " 没能保存：" +
                KeepStoreCause_Text() + "，下次打开本屏时选单里才没有它";
    text += "。";
    if (missing != nullptr) {
        text += std::string("接着要显示的句库 \\Sentence\\") + missing + " 已被删除或移走，";
        text += shown != nullptr ? std::string("现在显示句库 \\Sentence\\") + shown + "。" : std::string("回到首页。");
    }
    BaseMessage_Show(unsynced || unpacked ? KEEP_KILL_PART_TITLE : KEEP_KILL_DONE_TITLE, text.c_str());
}

// The picker row n of the library to delete (from 1), 0 when none has its
// name, and the number of rows; 0 when the table could not be read.
static int KeepKillRow_Find(const char* table, DWORD* n, DWORD* rows) {
    *n = 0;
    if (!DataReadRec_Num(table, 0, rows)) return 0;
    char name[SCREEN_GNAW_FILE_SIZE];
    for (DWORD i = 1; i <= *rows && *n == 0; i++) {
        if (!KeepGnawRow_Name(i, name)) return 0;
        if (strcasecmp(name, gScreenGnawFile) == 0) *n = i;
    }
    return 1;
}

// The libraries that may be shown once row n of rows is deleted, read
// before it goes: the row before it (the one after the first), then the
// rows after that one and round. 0 when the table could not be read.
static int KeepKillNext_Read(DWORD n, DWORD rows, std::vector<std::string>* names) {
    const DWORD first = n > 1 ? n - 1 : 2;
    char name[SCREEN_GNAW_FILE_SIZE];
    for (DWORD k = 0; k < rows; k++) {
        DWORD row = (first - 1 + k) % rows + 1;
        if (row == n) continue;
        if (!KeepGnawRow_Name(row, name)) return 0;
        names->push_back(name);
    }
    return 1;
}

// The picker's table that could not be read: nothing is deleted, since
// the screen would not know the library to show next. A table read as
// empty or without the library's row is one damaged.
static int KeepKillUnread_Say() {
    KeepReadFail_Say(KEEP_KILL_FAIL_TITLE, "\\Temp\\" KEEP_GNAW_NAME);
    return 0;
}

static int KeepMenuKill_Run(HWND wnd, HDC dc) {
    char table[MAX_PATH], path[MAX_PATH];
    VeerTemp_Path(KEEP_GNAW_NAME, table);
    if (gListTwoCount < 2 || !BaseFile_Exist(table) || !KeepGnaw_Path(path)) return 0;
    DWORD n = 0, rows = 0;
    if (!KeepKillRow_Find(table, &n, &rows) || n == 0) return KeepKillUnread_Say();
    if (rows < 2) return 0;
    char text[96];
    snprintf(text, sizeof text, "真的要删除句库 %s 文件？", gScreenGnawFile);
    if (!BaseMessageOkCancel_Ask("[提示]文本和语音都将被删掉", text)) return 1;
    // The file deleted is the one the run works on, as the question found
    // it (a library opened cut included), or none.
    if (!BodyLook_Held()) return 0;
    std::vector<std::string> names;
    if (!KeepKillNext_Read(n, rows, &names)) return KeepKillUnread_Say();
    BaseStoreFail_Clear();
    int unsynced = !BaseFile_Delete(path);
    if (unsynced && BaseFile_Exist(path)) {
        KeepKillFail_Say(gScreenGnawFile);
        return 0;
    }
    PlayBack_Voice("VubDel.wav");
    // The library shown next: the first of them still there.
    const char* next = nullptr;
    char nextPath[MAX_PATH];
    for (const std::string& name : names)
        if (next == nullptr && BodyGnawPath_Take(name.c_str(), nextPath) && BaseFile_Exist(nextPath))
            next = name.c_str();
    int chosen = strcasecmp(gScreenGnawFile, gBodyJKname) == 0;
    int unpacked = !Data_Delete(table, 0, n);
    DataReadRec_Num(table, 0, &rows);
    // The deleted library can be chosen no longer: the one shown now is,
    // or none when it cannot be, so that the learner can always leave.
    if (chosen && !(next != nullptr && KeepUserStore_Commit(BodyJKname_Save, next))) gBodyJKname[0] = 0;
    char deleted[SCREEN_GNAW_FILE_SIZE];
    snprintf(deleted, sizeof deleted, "%s", gScreenGnawFile);
    KeepKillDone_Say(deleted, unsynced, unpacked, next != names[0].c_str() ? names[0].c_str() : nullptr, next);
    gListTwoCount = (int)rows;
    // With no library left to show, the screen ends on the home page.
    if (next == nullptr) {
        QivScreen_End(wnd, dc, 1);
        return 0;
    }
    if (!KeepGnawCurr_Change(dc, next)) return 0;
    return KeepGnawAll_Show(dc) && !unsynced && !unpacked;
}

int KeepMenuPushKill_Echo(HWND wnd, HDC dc, int index) {
    KeepPushValid_Set(dc, index, 0);
    int ok = KeepMenuKill_Run(wnd, dc);
    if (gHostCurrScreen == 5) KeepPushMenu_Restore(dc, index);
    return FuncFail_Flag(ok, "KeepMenuPushKill_Echo");
}

int KeepTemp_SS() {
    int flag = 0;
    DogsDevMachineOne_Test(&flag);
    return flag;
}
