// Developer displays of the home page.
#include "frame/host_temp.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "platform/win.h"

// The system's own text output, black on the window's background.
static void HostTemp_Out(HDC dc, int x, int y, const char* text) {
    // The colour stays set in dc after the return, while font and background mode are whatever dc
    // already holds. strlen counts bytes, which is the length TextOutA expects, so a double-byte
    // character counts as two.
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, x, y, text, (int)strlen(text));
}

int TempMemoryFree_Show(HDC dc) {
    uint64_t total = 0, available = 0;
    int ok = BaseGetMemory_Space(&total, &available);
    char text[64];
    // Shifting by 20 bits divides by 1048576 and drops the fraction: 3221225472 bytes show as
    // 3072M.
    snprintf(text, sizeof text, "剩余内存 %luM", (unsigned long)(available >> 20));
    if (ok) HostTemp_Out(dc, 340, 30, text);
    return FuncFail_Flag(ok, "TempMemoryFree_Show");
}

int Temp_Timer(HDC dc) {
    DWORD tick = 0;
    BaseGetTick_Count(&tick);
    unsigned long seconds = tick / 1000;
    char text[64];
    // A tick of 3725000 gives 3725 seconds, shown as 1:02:05. The 32-bit tick wraps after about
    // 49.7 days, and the hours then start again from 0.
    snprintf(text, sizeof text, "电脑启动已运行 %lu:%02lu:%02lu", seconds / 3600, seconds / 60 % 60, seconds % 60);
    HostTemp_Out(dc, 120, 30, text);
    return FuncFail_Flag(1, "Temp_Timer");
}

// The timed file: the setting's, else "\Module\QivDG.dat" (MAX_PATH bytes).
static int HostTempSpeed_Path(char* path) {
    if (DogsDevSetting_Take(HOST_TEMP_SPEED_SETTING, path) && path[0] != 0) return 1;
    return LinkCurr_Dir(path, "\\Module\\", "QivDG.dat")[0] != 0;
}

int TempFileSpeed_Test() {
    char path[MAX_PATH] = "";
    HANDLE file = INVALID_HANDLE_VALUE;
    // The tests run in this order, so the open comes last and a failure here leaves no handle to
    // close.
    if (!HostTempSpeed_Path(path) || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file))
        return FuncFail_Flag(0, "TempFileSpeed_Test");
    DWORD size = 0, start = 0, end = 0;
    int ok = BaseGetFile_Size(file, &size);
    BaseGetTick_Count(&start);
    // The remainder keeps each position inside the file: with 300 bytes, run 299 seeks to 299 and
    // run 300 to 0. An empty file seeks to 0, avoiding a division by zero.
    for (int i = 0; ok && i < HOST_TEMP_SPEED_RUNS; i++) ok = BaseFileSet_Point(file, size == 0 ? 0 : (DWORD)i % size);
    BaseGetTick_Count(&end);
    BaseFile_Close(file);
    char line[128];
    snprintf(line, sizeof line, "BaseFileSetPoint() 本函数运行%d次用时%lu毫秒\r\n", HOST_TEMP_SPEED_RUNS,
             (unsigned long)(uint32_t)(end - start));
    ok = ok && DogsDevTemp_Write(HOST_TEMP_SPEED_NAME, line);
    if (ok) TracePause_Show(line);
    return FuncFail_Flag(ok, "TempFileSpeed_Test");
}
