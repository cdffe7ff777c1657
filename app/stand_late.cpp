// Weak stand-ins of services that neighbouring folders are still building;
// a real definition anywhere in the program replaces each of them.
#include "app/stand_late.h"

#include <cstdio>

#include "core/base_file.h"
#include "core/base_sys.h"
#include "core/link.h"
#include "library/hooks_book.h"
#include "library/hooks_lib.h"
#include "records/loon_config.h"

#define STAND_WEAK __attribute__((weak))

// No login window yet: it cannot be opened.
STAND_WEAK int gGateOpen = 0;
STAND_WEAK int Gate_Start(HWND owner) { return 0; }
STAND_WEAK int Gate_End() { return 0; }
STAND_WEAK int Gate_Timer() { return 1; }
STAND_WEAK LRESULT GateWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// No study records yet: nothing to make sure of, nothing studied.
STAND_WEAK int LoonRushTempSort_Sure() { return 1; }
STAND_WEAK int LoonRushJKname_Sure() { return 1; }
STAND_WEAK int LoonYardJKname_Sure() { return 1; }
STAND_WEAK int LoonDietJKname_Sure() { return 1; }
STAND_WEAK int LoonRushOverBook_Take(int* books, int* passes) {
    *books = *passes = 0;
    return 1;
}
STAND_WEAK int LoonDietBang_Read(int year, int month, int day, uint32_t* sums) {
    for (int i = 0; i < 6; i++) sums[i] = 0;
    return 1;
}
STAND_WEAK int LoonDietMonthMark_Take(int year, int month, uint32_t* score) {
    *score = 0;
    return year >= 1980 && year <= 2036 && month >= 1 && month <= 12;
}

// No syllabus words yet: nothing mastered.
STAND_WEAK int Dawn_Init() { return 1; }
STAND_WEAK int DawnLoonHold_Count(uint32_t* count) {
    *count = 0;
    return 1;
}
STAND_WEAK int DawnLevel_Name(uint32_t count, char* text) {
    snprintf(text, 31, "%s", "没水平");
    return 1;
}
STAND_WEAK int LoonUserFullDawn_Sure(const char* path) { return 1; }
STAND_WEAK int DawnTemp_SS() { return 0; }

// No library upgrades or covers of their own yet.
STAND_WEAK int GnawVersAuto_Anew() { return 1; }
STAND_WEAK int GnawBookFaceGet_InBmp(const char* path, int* flag) {
    *flag = 0;
    return BaseFile_Exist(path);
}
STAND_WEAK int GnawBookFaceLoad_Show(HDC dc, const char* path, int x, int y) { return 0; }
STAND_WEAK int GnawTemp_SS(HDC dc) { return 0; }

// The start-up choice: the stored library when it can be chosen, else the
// first library of "\Sentence\" that can, with a message; none closes the
// program.
STAND_WEAK int DogsJKnameInit_Show(HWND wnd, HDC dc, int* quit) {
    *quit = 0;
    char stored[32] = "";
    if (!HookLoonConfig_Read("[当前选中句库]", stored) || stored[0] == 0) return 0;
    int ok = HookBodyJKname_Save(stored);
    if (!ok) {
        char pattern[MAX_PATH], name[MAX_PATH];
        LinkCurr_Dir(pattern, "\\Sentence\\", "*.vub");
        HANDLE search;
        BaseFindFirst_File(pattern, &search, name);
        if (search != INVALID_HANDLE_VALUE) {
            do ok = name[0] != 0 && HookBodyJKname_Save(name);
            while (!ok && BaseFindNext_File(search, name));
            BaseFind_Close(search);
        }
        if (!ok) {
            char text[160];
            snprintf(text, sizeof text, "%s\\Sentence中已没有可用的句库。", gBaseProgramDir);
            BaseMessage_Show("[提示]当前句库没找到", text);
            SendMessageA(wnd, WM_CLOSE, 0, 0);
            *quit = 1;
            return 1;
        }
        char text[160];
        snprintf(text, sizeof text, "找了一个 %s 为当前句库。", name);
        BaseMessage_Show("[提示]当前句库不可用", text);
        ok = 1;
        snprintf(stored, sizeof stored, "%s", name);
    }
    HookHostLoadBook_Face(dc, stored);
    HookHostBookFaceHead_Paint(dc);
    return ok;
}
