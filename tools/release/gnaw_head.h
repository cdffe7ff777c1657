// The catalogue stamping tool: the course catalogue's information written
// into the lesson libraries of one volume found in a release folder (the
// identity stamp's kind, volume and lesson, the parameters, the short name,
// the lesson count, the mode and the volume's cover), then the report
// "\Temp\zzzGTell.txt" of what the volume's first library now holds.
#pragma once

#include "platform/win_gdi.h"
#include "tools/release/gnaw_gust.h"

// What the caller's frame gives the tool: the sprite sheet (bitmap 141)
// that holds the volumes' covers, where the chosen library's cover stands
// on the device context, and the painter that draws it there again (may
// be null: nothing is drawn back).
struct GnawHeadFace {
    HBITMAP sprite;
    int left, top;
    int (*show)(HDC dc, int x, int y);
};
extern GnawHeadFace gGnawHeadFace;

// Stamps the volume the root folder's path names ("%s\Qiv\Sentence"), or
// for a root in the debug folder the given volume in its "Sentence"; the
// volume's cover is drawn on dc at the cover's place and read back from
// there into each library. 0 after the box "本地句库填信息须指定nOpus。"
// for a volume outside 1 to 999, else 1. Does not report.
int GnawHeadInfo_Save(HDC dc, int volume, const char* root);
// The walk over lessons 1 to 99 of a catalogued volume in the folder:
// *count the libraries whose stamp, parameters and cover (face 1: the
// volume's cover stands on dc; 0: none is stored) were all written. A
// library with a failed write gets the others and a trace line at row 280
// naming the step. Always 1.
int GnawHeadInfoOpus_Save(HDC dc, const GnawOpusInfo* info, const char* folder, int face, int* count);
// The report of the volume's first library present in the folder, with the
// number stamped set against the lesson count; 0 when no library of the
// volume is there or the report cannot be written.
int GnawHeadInfoSave_Tell(int volume, const char* folder, int stamped);
