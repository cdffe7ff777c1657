// The in-place edit of the library choice screen, a developer tool: the
// current title's lesson number (field 101) or the highlighted library's
// file name (field 904; 105 renames the file) edited in edit slot 0 over
// the screen. Nothing in the program opens the field (the developer tool
// runner does); the screen's handlers below find it closed otherwise.
//
// Screen 1 leaves its hit rectangles (gScreenHitRect) empty; an opener
// marks the spot it edits as hit rectangle 0 (the lesson number of the
// information line) or 3 (the file name of the path line), and the end of
// the field empties them again.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define BODY_EDIT_GUST_FIELD 101
#define BODY_EDIT_RENAME_FIELD 105
#define BODY_EDIT_NAME_FIELD 904
#define BODY_EDIT_HIT_COUNT 6  // the hit rectangles the screen tests
#define BODY_EDIT_NAME_MOST 12

// Field 101 over hit rectangle 0: the current title's lesson number, wholly
// selected. Needs a current title.
int BodyEditGust_Start(HDC dc);
// Field 904 at y 578 over hit rectangle 3 (x at most 644): the highlighted
// library's file name, wholly selected.
int BodyEditName_Start(HDC dc);
// Command 302: Enter takes the field's text (field 105 renames the library
// when BodyEditName_Valid accepts the name) and closes it; Esc closes it.
int BodyEditEnd_Echo(HWND wnd, HDC dc);
// A new library name: 4 to 12 characters (else reason 1), ending in ".vub"
// in any case with no other "." and only file-name characters (reason 2),
// no such file in "\Sentence\" yet (reason 3). 1 with reason 0 when valid.
int BodyEditName_Valid(const char* name, int* reason);
// The current title's lesson number from "BodyHead.tmp" into lesson (4
// bytes) compared with the library's own: 1 with *changed 0 when equal;
// below 1 a message box. Writes nothing.
int BodyEditGust_Save(char* lesson, int* changed);
// Closes an open field (Esc, a right press, the screen's end); 0 when none.
int BodyEdit_End(HDC dc);
// Two outlines around the open field.
void BodyEditFrame_Paint(HDC dc);
// The hit rectangle (0 to 5) that holds (x, y).
int BodyHitRect_Find(int x, int y, int* i);
// A double click: 1 when the edit took it.
int BodyEditMouse_Down(HDC dc, int x, int y);
