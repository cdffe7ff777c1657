// The start-up choice of the current library.
#include "library/dogs_jkname.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_vers.h"
#include "library/hooks_book.h"
#include "library/hooks_lib.h"
#include "platform/win_window.h"

#define DOGS_JKNAME_LEN 31  // a setting's value with its end byte

int DogsGogoGnawFull_Kuse(const char* name, int* usable) {
    *usable = 0;
    int ok = name[0] != 0;
    if (ok) {
        // The name comes from a personal file or the list: it must name a
        // file inside "\Sentence\".
        char path[MAX_PATH];
        DWORD count = 0;
        int pass = 0;
        LinkUserName_Take(path, "\\Sentence\\", name);
        *usable = path[0] != 0 && BaseFile_Exist(path) && GnawReadRec_Num(path, "Sent", &count) &&
                  count >= DOGS_JKNAME_SENT_LEAST && GnawFullVersPass_Soft(path, &pass) && pass;
    }
    return FuncFail_Flag(ok, "DogsGogoGnawFull_Kuse");
}

// The first usable library of the list in its record order (chosen: 13
// bytes; empty when none is usable). Fails when the list cannot be read.
static int DogsJKnameList_First(char* chosen) {
    chosen[0] = 0;
    char path[MAX_PATH];
    GnawFoodFile_Path(path);
    HANDLE list = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &list)) return 0;
    DWORD count = 0;
    int ok = GnawFoodCount_Take(list, &count);
    static char record[GNAW_FOOD_RECORD_LEN + 1];
    for (DWORD n = 1; ok && n <= count && chosen[0] == 0; n++) {
        char name[GNAW_FOOD_JK_LEN + 1];
        int usable = 0;
        ok = GnawFoodRecord_Read(list, n, record);
        if (!ok) break;
        memcpy(name, record + GNAW_FOOD_JK_AT, GNAW_FOOD_JK_LEN);
        name[GNAW_FOOD_JK_LEN] = 0;
        TextTailBlank_Cut(name);
        if (name[0] != 0 && DogsGogoGnawFull_Kuse(name, &usable) && usable) strcpy(chosen, name);
    }
    BaseFile_Close(list);
    return ok;
}

// The message that the last library was replaced by chosen.
static void DogsJKnameSubstitute_Tell(const char* last, const char* chosen) {
    char path[MAX_PATH], title[128], text[128];
    LinkUserName_Take(path, "\\Sentence\\", last);
    int found = path[0] != 0 && BaseFile_Exist(path);
    snprintf(title, sizeof title, "[提示]当前句库 %s %s", last, found ? "不可用" : "没找到");
    snprintf(text, sizeof text, "找了一个 %s 为当前句库。", chosen);
    BaseMessage_Show(title, text);
}

// No usable library is left: the user is told and the program closes.
static void DogsJKname_Close(HWND wnd, const char* last) {
    char title[128], text[160];
    snprintf(title, sizeof title, "[提示]当前句库%s没找到", last);
    snprintf(text, sizeof text, "%s\\Sentence中已没有可用的句库。", gBaseProgramDir);
    BaseMessage_Show(title, text);
    SendMessageA(wnd, WM_CLOSE, 0, 0);
}

int DogsJKnameInit_Show(HWND wnd, HDC dc, int* closed) {
    *closed = 0;
    char last[DOGS_JKNAME_LEN + 1], chosen[DOGS_JKNAME_LEN + 1] = "";
    int usable = 0;
    int ok = HookLoonConfig_Read(DOGS_JKNAME_KEY, last);
    if (!ok || last[0] == 0) return FuncFail_Flag(ok, "DogsJKnameInit_Show");
    DogsGogoGnawFull_Kuse(last, &usable);
    int substitute = !usable;
    if (usable) {
        strcpy(chosen, last);
    } else {
        ok = GnawFood_Sure(0) && DogsJKnameList_First(chosen);
    }
    if (ok && chosen[0] == 0) {
        DogsJKname_Close(wnd, last);
        *closed = 1;
        return 1;
    }
    ok = ok && HookBodyJKname_Save(chosen) && HookHostLoadBook_Face(dc, chosen);
    if (ok) {
        HookHostBookFaceHead_Paint(dc);
        if (substitute) DogsJKnameSubstitute_Tell(last, chosen);
    }
    return FuncFail_Flag(ok, "DogsJKnameInit_Show");
}
