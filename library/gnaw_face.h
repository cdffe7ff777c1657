// The library's cover picture and the smaller checks of a library. The
// cover is 100 by 144 pixels at offset 4712448: the 20-byte tag
// "#ZoqBmp 100x144 BF  ", then 144 rows from the top, 100 pixels from the
// left, each blue, green, red. A library holds a cover exactly when those
// 20 bytes are the tag.
//
// Operations return 1 or 0 and clear their outputs first.
#pragma once

#include "platform/win_types.h"

#define GNAW_FACE_WIDTH 100
#define GNAW_FACE_HEIGHT 144
#define GNAW_FACE_TAG "#ZoqBmp 100x144 BF  "
#define GNAW_FACE_TAG_LEN 20

// Stores the 100 x 144 pixels of dc from (left, top) as the cover, as one
// transaction of the library; a pixel that cannot be read is stored white.
// Does not report.
int GnawBookFace_Save(HDC dc, const char* path, int left, int top);
// Draws the cover with its top-left corner at (left, top); fails, drawing
// nothing, for a library without one.
int GnawBookFaceLoad_Show(HDC dc, const char* path, int left, int top);
// *present = 1 when the library holds a cover.
int GnawBookFaceGet_InBmp(const char* path, int* present);
// *length = "篇幅" and *without = the words still without a meaning
// ("篇幅" minus the Word records that have one); both -1 until known.
int GnawWordTearInfo_Read(const char* path, int* length, int* without);
// Word records of sentence i (0 to the count - 1) of an open library. Does
// not report.
int GnawSentWordNum_Count(HANDLE file, int i, int* count);
// Sentences with a translation other than "(译文暂无)". Does not report.
int GnawSentChinHave_Count(const char* path, int* count);
// *usable = 1 and path (MAX_PATH bytes) the library's full path when the
// file name is a library of "\Sentence\"; else 0 and an empty path. 1 in
// both cases.
int GnawJKname_Ready(const char* name, char* path, int* usable);
// The check of a screen working on a library (name) at its start and before
// each action that reads it: 1 with its full path when it is there and
// whole; else 0 after what a screen's start says of it: a damaged file said
// (once a run, GnawWhole_Sure), then "请先“选定课程”。". Does not report.
int GnawJKname_Sure(const char* name, char* path);
// Repairs a library of volume 999 with at most 10 sentences: volume 900,
// and when its kind cannot be read, kind "X" and no voice-3 clips if any
// is damaged. Always 1; does not report.
int GnawOpus999_Mend(const char* path);
// The module's developer hook: 1 while developer flag one is on.
int GnawTemp_SS();
