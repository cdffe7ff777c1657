// Developer displays of the home page that nothing in the program calls:
// the free memory and the time since the computer started, drawn near the
// top of the main window, and the speed of a file operation written into
// "\Temp\zzzFFind.txt". The runner starts them (README).
#pragma once

#include "platform/win_gdi.h"

// The developer setting naming the file TempFileSpeed_Test reads; without
// it "\Module\QivDG.dat" of the program folder.
#define HOST_TEMP_SPEED_SETTING "speedfile"
#define HOST_TEMP_SPEED_RUNS 1000
#define HOST_TEMP_SPEED_NAME "zzzFFind.txt"

// "剩余内存 %luM" (the available physical memory in megabytes) at (340, 30).
int TempMemoryFree_Show(HDC dc);
// "电脑启动已运行 %lu:%02lu:%02lu" (hours, minutes, seconds of the tick
// count) at (120, 30). Reports "Temp_Timer".
int Temp_Timer(HDC dc);
// Times 1000 seeks (BaseFileSet_Point) in the file of the setting and
// writes the line "BaseFileSetPoint() 本函数运行%d次用时%lu毫秒" into
// "\Temp\zzzFFind.txt", then the developer pause and the viewer (both act
// in developer mode only). Fails, writing nothing, without the file.
int TempFileSpeed_Test();
