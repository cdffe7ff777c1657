// The release checks' common ground: how a folder's path names its edition
// and volume, the folders of an edition, and the reports every check writes
// (title line, problem lines with their repair notes, the closing count).
// Paths keep their Windows form ("F:\Qiv\Debug"); the file layer maps the
// developer's drives.
#pragma once

#include "platform/win_types.h"

#define SOFT_RIPE_PATH_SIZE 260
#define SOFT_RIPE_LINE_SIZE 1024
#define SOFT_RIPE_DEBUG "F:\\Qiv\\Debug"          // itself a program folder
#define SOFT_RIPE_OFFICIAL "F:\\官方软件\\Qiv"    // the official copies of shipped files
#define SOFT_RIPE_BOXED "盒装版"
#define SOFT_RIPE_DOWN "下载版\\"
#define SOFT_RIPE_TRIAL "试用版"
#define SOFT_RIPE_GIFT "赠品"

// Repair notes, appended to a problem line before its line end.
#define SOFT_RIPE_MENDED "  ——已修补"
#define SOFT_RIPE_COPIED "  ——已拷贝"
#define SOFT_RIPE_RAISED "  ——已升级"
#define SOFT_RIPE_EMPTIED "  ——已初始"
#define SOFT_RIPE_CORRECTED "  ——已改正。"
#define SOFT_RIPE_CLEARED "  ——已清除。"

// The volume a path names (0 to 999; 0 for none, and for the digits of a
// library file name such as "L12345.vub"). Always 1.
int SoftRipePathOpus_Take(const char* path, int* volume);
// The trial-edition folder of a download-edition folder (trial:
// SOFT_RIPE_PATH_SIZE bytes): 1 with it, 1 with an empty text for the
// debug, boxed and gift folders, 0 with an empty text when the path names
// no download edition.
int SoftRipeTastPath_Take(const char* folder, char* trial);

// 1 when the folder is the debug folder itself (letter case ignored).
int SoftRipeDebug_Same(const char* folder);
// 1 when the path lies in the debug folder (holds its path as written).
int SoftRipeDebug_Within(const char* path);
// The entry checks' refusal of the debug folder itself: 1 (refused) after
// the box "路径 %s 就算了。" (text: its form with one %s) under the title;
// 0 for any other folder.
int SoftRipeDebug_Refuse(const char* folder, const char* title, const char* text);
// The sub-folder of an edition's program folder (sub: "Sentence", "Module",
// "User" or "Temp"; out: SOFT_RIPE_PATH_SIZE bytes): "<folder>\Qiv\<sub>",
// or "<folder>\<sub>" for the debug folder. 0 with an empty text when it
// does not fit.
int SoftRipeSubDir_Take(const char* folder, const char* sub, char* out);
// The Sentence folder of an edition (out: SOFT_RIPE_PATH_SIZE bytes): the
// debug folder's own for every path inside it, else as SoftRipeSubDir_Take
// gives it (0 with an empty text when it does not fit).
int SoftRipeSentDir_Take(const char* folder, char* out);
// The disc number of a boxed edition's path: the digit after "\CD"; 0 for none.
int SoftRipeDisc_Take(const char* path, int* disc);
// 1 for check and repair, 0 for check only.
int SoftRipeMode_Mend(int mode);

// ---- reports ----

// Creates "\Temp\<name>" of the program folder anew and opens it (file: -1
// on failure; path: SOFT_RIPE_PATH_SIZE bytes or nullptr).
int SoftRipeReport_Open(const char* name, HANDLE* file, char* path);
// A line and its CR LF.
int SoftRipeLine_Write(HANDLE file, const char* line);
// The title line "●<title>" (with " ——检查加修补" or " ——只检查不修补"
// when the check can repair: mode >= 0; mode < 0 for a check that cannot)
// and an empty line.
int SoftRipeTitle_Write(HANDLE file, const char* title, int mode);
// A problem line, with a note appended when the note is not empty, counted
// in *count.
int SoftRipeProblem_Write(HANDLE file, const char* line, const char* note, unsigned int* count);
// The closing lines: an empty line, "nError=%d" (with " ——有问题哦？"
// above 0) and two line ends.
int SoftRipeEnd_Write(HANDLE file, unsigned int count);
// The end of a run over the developer's slots: the fanfare after 60000 ms
// or more, else "VubDing.wav" when problems were found, else "VubEnd.wav".
int SoftRipeRun_Sound(unsigned int count, DWORD elapsed);
