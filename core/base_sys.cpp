// System services that are not files.
#include "core/base_sys.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/link.h"
#include "core/ui/sys_coor.h"
#include "core/text.h"
#include "platform/win.h"
#include "platform/win_text.h"

int gBaseMouseLeftDown = 0;
int gBaseShiftUp = 1;
int gBaseCtrlUp = 1;
char gShareText[301] = "";

int BaseGetTick_Count(DWORD* ticks) {
    *ticks = GetTickCount();
    return 1;
}

int BaseGetCurr_Date(char* text) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char made[32];
    snprintf(made, sizeof made, "%04d.%02d.%02d", now.wYear, now.wMonth, now.wDay);
    memcpy(text, made, 11);
    return FuncFail_Flag(1, "BaseGetCurr_Date");
}

int BaseGetCurr_Time(char* text) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char made[32];
    snprintf(made, sizeof made, "%02d:%02d'%02d\"", now.wHour, now.wMinute, now.wSecond);
    memcpy(text, made, 10);
    return FuncFail_Flag(1, "BaseGetCurr_Time");
}

int BaseGetMemory_Space(uint64_t* total, uint64_t* available) {
    MEMORYSTATUS status = {};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    *total = status.dwTotalPhys;
    *available = status.dwAvailPhys;
    return FuncFail_Flag(status.dwTotalPhys > 0, "BaseGetMemory_Space");
}

int BaseGetScreen_Size(int* width, int* height) {
    *width = GetSystemMetrics(SM_CXSCREEN);
    *height = GetSystemMetrics(SM_CYSCREEN);
    return *width > 0 && *height > 0;
}

int BaseMouseLeft_State(int mode, int value) {
    gBaseMouseLeftDown = mode == 1 ? BaseMouseLeftDown_Test() : value;
    return 1;
}

int BaseMouseLeftDown_Test() { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? 1 : 0; }

int BaseShiftCtrl_Key(int virtualKey, int down) {
    if (virtualKey != VK_SHIFT && virtualKey != VK_CONTROL) return 0;
    int* flag = virtualKey == VK_SHIFT ? &gBaseShiftUp : &gBaseCtrlUp;
    *flag = down ? 0 : 1;
    BaseShiftCtrl_Sync();
    return 1;
}

// The keyboard state as of the message being handled, not the physical
// one: a quick Ctrl+E is physically over before its E is handled.
int BaseShiftCtrl_Sync() {
    gBaseShiftUp = (GetKeyState(VK_SHIFT) & 0x8000) ? 0 : 1;
    gBaseCtrlUp = (GetKeyState(VK_CONTROL) & 0x8000) ? 0 : 1;
    return 1;
}

int BasePlayWave_File(const char* path) {
    return BaseFile_Exist(path) && sndPlaySoundA(path, SND_ASYNC | SND_NODEFAULT);
}

int BasePlayWave_Res(const char* name) {
    return PlaySoundA(name, GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT) != 0;
}

int BasePlayWave_Alias(const char* name) { return PlaySoundA(name, nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT) != 0; }

int BaseStopWave_Play() {
    PlaySoundA(nullptr, nullptr, 0);
    return 1;
}

// A modal box owned by owner; the owner is repainted at once afterwards,
// since the box covered part of it. 0 (reported) when the box could not be
// opened.
static int BaseBox_Ask(HWND owner, const char* title, const char* text, UINT type) {
    int answer = MessageBoxA(owner, text, title, type);
    if (owner != nullptr) UpdateWindow(owner);
    FuncFail_Report(answer != 0, "BaseBox_Ask");
    return answer;
}

int BaseMessage_Show(const char* title, const char* text) {
    BaseBox_Ask(HookMainWnd_Take(), title, text, MB_OK);
    return 1;
}

// The host's own spelling of a program path, in the boxes' GBK; the path
// as given when the host has none.
static std::string BaseHost_Path(const char* path) {
    char host[MAX_PATH * 3];
    if (!PlatHostPath_Take(path, host, sizeof host)) return path;
    return PlatUtf8_ToGb(host);
}

// The learner asked to see the text: when no viewer shows it, the file is
// there all the same, and the learner must learn where.
static void BaseTextOutFail_Say(const char* path, const char* cause) {
    std::string text = std::string(cause) + "文本已存入：\n" + BaseHost_Path(path) + "\n（GBK编码）";
    char copy[MAX_PATH * 3];
    if (PlatShellCopy_Left(copy, sizeof copy)) text += "\nUTF-8编码的副本：\n" + PlatUtf8_ToGb(copy);
    BaseMessage_Show("[提示]文本没能打开", text.c_str());
}

// The learner's text whose viewer is still watched for a failing end.
static char gBaseTextShown[MAX_PATH] = "";

int BaseTextOut_LEARNER(const char* path) {
    gBaseTextShown[0] = 0;
    int ok = BaseFile_Exist(path) &&
             (intptr_t)ShellExecuteA(HookMainWnd_Take(), "open", "NOTEPAD.EXE", path, nullptr, SW_SHOWNORMAL) > 32;
    if (ok) snprintf(gBaseTextShown, sizeof gBaseTextShown, "%s", path);
    if (!ok && BaseFile_Exist(path)) BaseTextOutFail_Say(path, "没有找到能打开文本的程序。");
    return FuncFail_Report(ok, "BaseTextOut_LEARNER");
}

int BaseTextOutLate_Check() {
    char failed[MAX_PATH];
    if (gBaseTextShown[0] == 0 || !PlatShellViewer_Failed(failed, sizeof failed)) return 0;
    // Another text opened since (a developer dump) is not the learner's.
    int mine = strcasecmp(failed, gBaseTextShown) == 0;
    gBaseTextShown[0] = 0;
    if (mine) BaseTextOutFail_Say(failed, "打开文本的程序没能打开它。");
    return mine;
}

int BaseMessageOkCancel_Ask(const char* title, const char* text) {
    return BaseMessageOkCancelWin_Ask(HookMainWnd_Take(), title, text);
}

int BaseMessageYesNo_Ask(const char* title, const char* text) {
    return BaseMessageYesNoWin_Ask(HookMainWnd_Take(), title, text);
}

// A question whose box could not be opened was not answered: it takes the
// answer that changes nothing (Cancel, No).
int BaseMessageOkCancelWin_Ask(HWND owner, const char* title, const char* text) {
    int answer = BaseBox_Ask(owner, title, text, MB_OKCANCEL | MB_ICONQUESTION);
    return answer != 0 && answer != IDCANCEL;
}

int BaseMessageYesNoWin_Ask(HWND owner, const char* title, const char* text) {
    int answer = BaseBox_Ask(owner, title, text, MB_YESNO | MB_ICONQUESTION);
    return answer != 0 && answer != IDNO;
}

// Closes up the text over every byte below 32.
static void BaseControl_Remove(char* text) {
    char* to = text;
    for (const char* from = text; *from; from++)
        if ((unsigned char)*from >= 32) *to++ = *from;
    *to = 0;
}

int BaseClipboardText_Take(HWND owner) {
    gShareText[0] = 0;
    if (!OpenClipboard(owner)) return 0;
    HANDLE block = IsClipboardFormatAvailable(CF_TEXT) ? GetClipboardData(CF_TEXT) : nullptr;
    const char* text = block != nullptr ? (const char*)GlobalLock(block) : nullptr;
    if (text == nullptr) {
        CloseClipboard();
        return 0;
    }
    size_t length = strnlen(text, 251);
    memcpy(gShareText, text, length > 250 ? 250 : length);
    gShareText[length > 250 ? 250 : length] = 0;
    GlobalUnlock(block);
    CloseClipboard();
    // The cut at 250 bytes keeps whole double-byte characters.
    if (length > 250) TextDoubleByte_Cut(gShareText);
    BaseControl_Remove(gShareText);
    return 1;
}

int BaseClipboardText_Put(HWND owner, const char* text) {
    size_t length = strlen(text);
    if (length == 0) return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    char* copy = block != nullptr ? (char*)GlobalLock(block) : nullptr;
    if (copy == nullptr) {
        if (block != nullptr) GlobalFree(block);
        return 0;
    }
    memcpy(copy, text, length + 1);
    GlobalUnlock(block);
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return 0;
    }
    EmptyClipboard();
    int ok = SetClipboardData(CF_TEXT, block) != nullptr;
    if (!ok) GlobalFree(block);
    CloseClipboard();
    return ok;
}

int BaseCurrDrive_IsHard(int* flag) {
    // The program folder has no drive letter: the type is asked of the
    // folder itself.
    UINT type = GetDriveTypeA(gBaseProgramDir);
    *flag = type == DRIVE_FIXED || type == DRIVE_NO_ROOT_DIR;
    return 1;
}

int BaseTestDrive_Ready(char letter, int* ready) {
    char root[4] = {letter, ':', '\\', 0};
    *ready = GetFileAttributesA(root) != INVALID_FILE_ATTRIBUTES;
    return FuncFail_Flag(1, "BaseTestDrive_Ready");
}

int BaseGetCursor_Pos(int* x, int* y) {
    *x = 0;
    *y = 0;
    POINT point;
    int ok = GetCursorPos(&point);
    if (ok) {
        *x = point.x;
        *y = point.y;
        SysScreenToMain_Coor(x, y);
    }
    return FuncFail_Flag(ok, "BaseGetCursor_Pos");
}
