// The library list check of an edition folder and the sync of one shipped
// file with its official copy: two pieces the configuration and the
// completeness checks write into their own open reports.
#pragma once

#include "platform/win_types.h"

// The edition's "VubBook.dat" against its libraries (on the discs of a
// boxed edition too) and the current library of its demo personal file:
// missing libraries and a current library not first or not listed are
// problems (*count); libraries present but not listed are shown, not
// counted. Never repairs. 1 when the list was read or found missing, 0 when
// it cannot be opened.
int SoftRipeBook_Test(HANDLE report, const char* folder, const char* currGnaw, unsigned int* count);
// One shipped file (name) of the destination folder against its official
// copy in the source folder; the readme's variants arrive as "安装运行.txt".
// "QivUse00.dat" is compared by size only. In repair mode (1) a wrong file is
// replaced by the official copy. Always 1; *count is 0 or 1.
int SoftRipeFile_Sync(HANDLE report, const char* name, const char* source, const char* destination,
                      unsigned int* count, int mode);
