// The file completeness check: every edition folder (each disc of a boxed
// edition, a download edition and its trial edition) carries the fixed files
// of the official folder, byte for byte, and no developer settings.
#pragma once

#include "platform/win_types.h"

// The check with its report "\Temp\<reportName>"; in repair mode (1) every
// missing or different fixed file is replaced by its official copy and the
// developer settings are removed. 1 when it wrote the report; 0 when it
// refused the debug folder, the folder does not exist or the report cannot
// be opened.
int SoftRipeFileFull_Test(const char* folder, const char* reportName, unsigned int* count, int mode);
// One edition folder's 21 fixed files against the official folder's, then
// its developer settings "Qiv\QivDev.ini". 1 when both folders exist, else
// 0 with nothing written; the debug folder is refused with a box.
int SoftRipeSuit_Test(HANDLE report, const char* official, const char* edition, unsigned int* count, int mode);
// The files of the folder and of its "Qiv", "Qiv\Module", "Qiv\Sentence",
// "Qiv\Temp" and "Qiv\User", and the sum of their sizes, each in whole
// kilobytes. Always 1.
int SoftRipeFileSize_Take(const char* folder, int* files, DWORD* kilobytes);
