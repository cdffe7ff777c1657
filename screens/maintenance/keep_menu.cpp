// The library menu of the maintenance screen.
#include "screens/maintenance/keep_menu.h"

#include <cstdio>

#include "app/body_jkname.h"
#include "app/host_face.h"
#include "app/screen_slots.h"
#include "core/dogs_dev.h"
#include "core/base_file.h"
#include "core/func.h"
#include "core/link.h"
#include "library/gnaw_sing.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_list.h"
#include "screens/maintenance/keep_para.h"
#include "screens/maintenance/keep_shell.h"

int KeepCurrBookFace_Show(HDC dc) {
    return FuncFail_Flag(DrawCurrBookFace_Show(dc, 134, 105), "KeepCurrBookFace_Show");
}

int KeepGnawCurr_Change(HDC dc, const char* name) {
    char path[MAX_PATH];
    if (KeepGnaw_Path(path)) return BodyJKcurr_Change(dc, name);
    char target[MAX_PATH];
    int volume = -1;
    LinkCurr_Dir(target, "\\Sentence\\", name);
    int ok = name[0] != 0 && BaseFile_Exist(target) && GnawSingOpus_Read(target, &volume);
    if (ok) {
        snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "%.12s", name);
        ok = HostLoadBook_Face(dc, gScreenGnawFile);
    }
    return FuncFail_Flag(ok, "BodyJKcurr_Change");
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

// ---- rows whose operations are not built yet: they leave everything as it
// was and the row normal ----
static int KeepMenuStand_Echo(HDC dc, int index) { return KeepPushMenu_Restore(dc, index); }
int KeepMenuPushBorn_Echo(HWND wnd, HDC dc, int index) { return KeepMenuStand_Echo(dc, index); }
int KeepMenuPushPour_Echo(HWND wnd, HDC dc, int index) { return KeepMenuStand_Echo(dc, index); }
int KeepMenuPushDele_Echo(HWND wnd, HDC dc, int index) { return KeepMenuStand_Echo(dc, index); }
int KeepMenuPushWave_Echo(HWND wnd, HDC dc, int index) { return KeepMenuStand_Echo(dc, index); }
int KeepMenuPushTone_Echo(HWND wnd, HDC dc, int index) { return KeepMenuStand_Echo(dc, index); }
int KeepMenuPushDeck_Echo(HWND wnd, HDC dc, int index) { return KeepMenuStand_Echo(dc, index); }
int KeepMenuPushHint_Echo(HWND wnd, HDC dc, int index) { return KeepMenuStand_Echo(dc, index); }
int KeepMenuPushTidy_Echo(HWND wnd, HDC dc, int index) { return KeepMenuStand_Echo(dc, index); }
int KeepMenuPushKill_Echo(HWND wnd, HDC dc, int index) { return KeepMenuStand_Echo(dc, index); }

// ---- the clip editor and its clips, not built yet ----
int KeepWaveRest_Show(HDC dc) { return 1; }
int KeepReceWavePush_Echo(HWND wnd, HDC dc, int k) { return 0; }
int Wave_Start(HWND owner, int x, int y) { return 0; }
int Wave_End() { return 0; }

int KeepTemp_SS() {
    int flag = 0;
    DogsDevMachineOne_Test(&flag);
    return flag;
}
