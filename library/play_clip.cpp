// The clip player: clip state, temporary clip files, the end check.
#include "library/play_clip.h"

#include <cstdio>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "core/link.h"
#include "library/hooks_lib.h"
#include "library/wave_file.h"
#include "platform/win_file.h"
#include "platform/win_window.h"

int32_t gPlayTempNum = 0;
int32_t gPlayClipBusy = 0;
uint32_t gPlayClipStart = 0;
uint32_t gPlayClipLength = 0;
int32_t gPlayClipKind = 0;
int32_t gPlayClipSent = 0;

#define PLAY_TEMP_COUNT 1000

// The full path of the temporary clip file of number (path: MAX_PATH bytes).
static char* PlayTemp_Path(char* path, int number) {
    char name[PLAY_TEMP_NAME_LEN];
    snprintf(name, sizeof name, "Temp%03d.wav", number % PLAY_TEMP_COUNT);
    return LinkCurr_Dir(path, "\\Temp\\", name);
}

int PlayNextTemp_Name(char* name) {
    BaseStopWave_Play();
    char path[MAX_PATH];
    FileScratch_Delete(PlayTemp_Path(path, gPlayTempNum));
    gPlayTempNum = (gPlayTempNum + 1) % PLAY_TEMP_COUNT;
    snprintf(name, PLAY_TEMP_NAME_LEN, "Temp%03d.wav", gPlayTempNum);
    return FuncFail_Flag(1, "PlayNextTemp_Name");
}

int PlayClipSome_Start(const char* container, DWORD start, DWORD end, int kind) {
    char name[PLAY_TEMP_NAME_LEN], path[MAX_PATH];
    PlayNextTemp_Name(name);
    LinkCurr_Dir(path, "\\Temp\\", name);
    int ok = path[0] != 0 && WaveSomeCopyTo_File(container, path, start, end);
    // Idle while the new clip is prepared: the old one's sound has stopped.
    gPlayClipBusy = 0;
    gPlayClipLength = 0;
    DWORD ms = 0, now = 0;
    ok = ok && WaveFilePlay_Spend(path, &ms) && BasePlayWave_File(path);
    if (ok) {
        BaseGetTick_Count(&now);
        gPlayClipKind = kind;
        gPlayClipStart = now;
        gPlayClipLength = ms;
        gPlayClipBusy = 1;
    }
    return FuncFail_Flag(ok, "PlayClipSome_Start");
}

int PlayEnd_Timer(HWND wnd) {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    // Unsigned difference: a wrap of the tick count does no harm.
    if (gPlayClipBusy == 1 && (uint32_t)(now - gPlayClipStart) >= gPlayClipLength) {
        // Cleared first, so the screen may start the next clip from its
        // handler of the notice.
        gPlayClipBusy = 0;
        SendMessageA(wnd, WM_COMMAND, PLAY_END_NOTIFY, 0);
    }
    return 1;
}

int PlayTemp_Delete() {
    const char* dragFile = HookWaveDragFile_Take();
    if (dragFile[0] != 0) FileExist_Delete(dragFile);
    char path[MAX_PATH], name[MAX_PATH];
    FileScratch_Delete(PlayTemp_Path(path, gPlayTempNum));
    HANDLE search = INVALID_HANDLE_VALUE;
    BaseFindFirst_File(LinkCurr_Dir(path, "\\Temp\\", "Temp???.wav"), &search, name);
    int more = search != INVALID_HANDLE_VALUE;
    while (more) {
        if (name[0] != 0) FileScratch_Delete(LinkCurr_Dir(path, "\\Temp\\", name));
        more = BaseFindNext_File(search, name);
    }
    if (search != INVALID_HANDLE_VALUE) BaseFind_Close(search);
    return FuncFail_Flag(1, "PlayTemp_Delete");
}
