// The login window's actions: register, log in or store a change, previous
// and next user, the change state, deleting another user's file.
#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_edit.h"
#include "core/dogs_conf.h"
#include "core/func.h"
#include "library/play_voice.h"
#include "platform/win_window.h"
#include "records/gate_user.h"
#include "records/gate_window.h"
#include "records/hooks_rec.h"
#include "records/loon_user.h"
#include "records/loon_whole.h"

static int& GateUser_Count() { return HookPopShare_Take()->gPopList[POP_LIST_TOTAL]; }
static int& GateUser_Curr() { return HookPopShare_Take()->gPopList[POP_LIST_CURR]; }

// A Yes/No box of the main window; the focus then goes back to the login
// window.
static int GateYesNo_Ask(const char* title, const char* text) {
    int yes = BaseMessageYesNo_Ask(title, text);
    if (gGateWnd != nullptr) SetFocus(gGateWnd);
    return yes;
}

// The personal file the buffer names, when it exists (path holds MAX_PATH).
static int GateFluxFile_Path(char* file, char* path) {
    GateFluxVary_Read(file, "File");
    return file[0] != 0 && LoonUserPath_Take(path, file) && BaseFile_Exist(path);
}

// A registration that could not be stored is said in one box with the
// cause of the failed store: either no personal file was made, or it was
// made and only the window's user list missed it. A file at the name of
// one not made is not the registration's (another program's, which took
// the name first) unless a failing disk kept even its removal from
// working: either way it is said to stay as it is.
static void GateRegister_Fail(const char* file, int made, int held) {
    int cause = BaseStoreFail_Cause() != BASE_STORE_NONE ? BaseStoreFail_Cause() : BASE_STORE_OTHER;
    char text[320];
    if (made)
        snprintf(text, sizeof text, "新用户的个人文件 \\User\\%s 已经建好，但登录窗口的用户名单没能写入：%s。", file,
                 BaseStoreFail_Text(cause));
    else if (held)
        snprintf(text, sizeof text, "没能建立新用户的个人文件 \\User\\%s：这个名字下已经有一个文件，它保持原样。新用户没有注册。",
                 file);
    else
        snprintf(text, sizeof text, "没能建立新用户的个人文件 \\User\\%s：%s。新用户没有注册。", file,
                 BaseStoreFail_Text(cause));
    BaseMessage_Show(made ? "[提示]用户名单没有写入" : "[提示]新用户没有注册", text);
    if (gGateWnd != nullptr) SetFocus(gGateWnd);
}

int GatePushLogin_Echo(HDC dc) {
    if (!GateYesNo_Ask("[提示]一个用户一个个人文件", "确实要注册一个新用户？")) return 1;
    char file[LOON_FILE_NAME_SIZE], path[MAX_PATH], name[GATE_NAME_LEN + 1], code[GATE_NAME_LEN + 1];
    int named = GateUserNewFile_Name(file) && LoonUserPath_Take(path, file) && !BaseFile_Exist(path);
    GateCurrName_Code(name, code);
    BaseStoreFail_Clear();
    int made = named && LoonUserNamed_Create(file, name, code), ok = made;
    sodium_memzero(code, sizeof code);
    int count = 0, curr = 0;
    ok = ok && GateUserSelf_Info(file, &count);
    if (ok) GateUser_Count() = count;
    ok = ok && GateUserSure_Curr(file, &curr);
    if (ok) {
        GateUser_Curr() = curr;
        PlayBack_Voice("VubCard.wav");
    }
    // A creation that failed leaves no file of its own at the name.
    if (named && !ok) GateRegister_Fail(file, made, BaseFile_Exist(path));
    GateUserFileName_Sync(dc);
    GatePushLogin_Valid(dc);
    GatePushEntry_Valid(dc);
    GatePushFine_Valid(dc);
    return FuncFail_Flag(ok, "GatePushLogin_Echo");
}

// The change state's Enter: the new name and password go into that file and
// its list entry. The default login is left as it is.
static int GateModify_Store(HDC dc, const char* file, const char* name, const char* code) {
    if (!LoonGateInfo_Save(file, name, code)) return 0;
    gGateModify = 0;
    GateStateMark_Paint(dc);
    int ok = GateUserModifyName_Code(file, name);
    GatePushLogin_Valid(dc);
    GatePushEntry_Valid(dc);
    PlayBack_Voice("VubCard.wav");
    return ok;
}

// The login: the default login entries are stored (a failure there is
// reported, the login goes on), then the window closes.
static int GateLogin_Enter(const char* file, const char* name) {
    int stored = DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_NAME, name) && DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_FILE, file);
    FuncFail_Report(stored, "GatePushEntry_Echo DogsVcfgEntry_Save");
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", file);
    GateExit_Echo();
    PlayBack_Voice("VubCard.wav");
    return 1;
}

// A file whose study could not be kept is not logged in: the learner is
// told which and why, and the window stays for another choice.
static int GateLogin_Sure(const char* file) {
    int ok = LoonUserLogin_Sure(file, "[提示]个人文件有问题");
    if (!ok && gGateWnd != nullptr) SetFocus(gGateWnd);
    return ok;
}

int GatePushEntry_Echo(HDC dc) {
    char file[GATE_FILE_LEN + 1], path[MAX_PATH], name[GATE_NAME_LEN + 1], code[GATE_NAME_LEN + 1];
    int ok = GateFluxFile_Path(file, path);
    GateCurrName_Code(name, code);
    if (ok && gGateModify) {
        ok = GateModify_Store(dc, file, name, code);
    } else if (ok) {
        // Only the pair's own file is ever logged in.
        char found[GATE_FILE_LEN + 1];
        ok = GateUserFind_File(name, code, found) && strcasecmp(found, file) == 0 &&
             strcasecmp(file, gLoonUserFile) != 0 && GateLogin_Sure(file) && GateLogin_Enter(file, name);
    }
    sodium_memzero(code, sizeof code);
    return FuncFail_Flag(ok, "GatePushEntry_Echo");
}

int GatePushFine_Echo(HDC dc, int index) {
    GateEdit_End(dc);
    int count = GateUser_Count();
    int& curr = GateUser_Curr();
    if (index == GATE_PUSH_PREV && curr > 0) curr--;
    if (index == GATE_PUSH_NEXT && curr < count - 1) curr++;
    int ok = GateUserEdit_Start(dc);
    if (!HookPopShare_Take()->gPopPush[index].Enabled) SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    return FuncFail_Flag(ok, "GatePushFine_Echo");
}

int GateModify_Start(HDC dc) {
    char file[GATE_FILE_LEN + 1];
    GateFluxVary_Read(file, "File");
    if (file[0] == 0) return 0;
    gGateModify = 1;
    GateStateMark_Paint(dc);
    GatePushLogin_Valid(dc);
    GatePushEntry_Valid(dc);
    return 1;
}

int GateDeleteSelf_Echo(HDC dc) {
    char file[GATE_FILE_LEN + 1], path[MAX_PATH], list[MAX_PATH];
    int ok = GateFluxFile_Path(file, path) && strcasecmp(file, gLoonUserFile) != 0 && GateUserList_Path(list) &&
             BaseFile_Exist(list);
    if (!ok) return FuncFail_Flag(0, "GateDeleteSelf_Echo");
    char text[80];
    snprintf(text, sizeof text, "真的要删除%s？", file);
    if (!GateYesNo_Ask("[提示] 啊？严重警告！", "真的要删除该用户的个人文件？") ||
        !GateYesNo_Ask("[提示]不后悔？请再次确认", text))
        return 1;
    // The entry removed is the deleted file's own, wherever the list shows.
    int index = 0;
    ok = GateUserSure_Curr(file, &index) && BaseFile_Delete(path) && Data_Delete(list, 0, (DWORD)index + 1);
    if (ok) {
        int count = --GateUser_Count();
        PlayBack_Voice("VubDel.wav");
        GateEdit_End(dc);
        int& curr = GateUser_Curr();
        if (curr > count - 1) curr = count - 1;
        if (curr < 0) curr = 0;
        GateUserEdit_Start(dc);
    }
    return FuncFail_Flag(ok, "GateDeleteSelf_Echo");
}
