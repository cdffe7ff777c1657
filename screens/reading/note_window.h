// The note editor of the reading screen: a small window in which the
// learner writes or clears the explanation (kind 1, up to 300 bytes) or the
// note (kind 2, up to 200 bytes) of the current sentence. A multi-line
// edit control takes the text; six display lines above it show it as the
// viewer will; save, delete and close are entries 0 to 2 of gWinPush. The
// texts live in "NoteEdit.tmp" (record 1 as stored, record 2 as edited)
// until the save writes the library.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define NOTE_TEMP_NAME "NoteEdit.tmp"
#define NOTE_TEXT_LEN 300
#define NOTE_LINE_LEN 60
#define NOTE_LINE_MOST 6
#define NOTE_EXPLAIN_LEN 300
#define NOTE_NOTE_LEN 200
#define NOTE_KIND_EXPLAIN 1
#define NOTE_KIND_NOTE 2
#define NOTE_WIDTH 515
#define NOTE_HEIGHT 278
#define NOTE_EDIT_ID 1
#define NOTE_CLOSE_ID 204  // WM_COMMAND to the main window, the saved flag in the high word

// Record offsets of "NoteEdit.tmp" (byte 0 is the deletion flag).
enum {
    NOTE_TEMP_QB = 1,
    NOTE_TEMP_H1 = 301,  // H1 .. H6, 60 bytes each
    NOTE_TEMP_RECORD_LEN = 661,
};

extern int gNoteOpen;
extern int gNoteKind;
// 1 after a save that failed, until the editor closes: its close then asks
// before the text is dropped.
extern int gNoteSaveFailed;
extern HWND gNoteWnd, gNoteEditWnd;

int Note_Start(HWND main, int kind);
int Note_End(int saved);
// The screen's close (its end, the viewer's opening), which does not ask:
// after a failed save of a text that still differs from the stored one it
// then says that the change is dropped. 1 when the editor was open.
int NoteIfOpen_Exit();
// The close button and the close box: after a failed save of a text that
// still differs from the stored one, asks first (No keeps the editor open);
// then Note_End with 0. Answers 0 when the editor stays open.
int NoteClose_Echo();
LRESULT NoteWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- buttons (gWinPush entries 0 save, 1 delete, 2 close) ----
int NotePush_Ready();
int NotePush_Paint(HDC dc, int entry);
int NotePush_Down(HDC dc, int x, int y);
int NotePush_Up(HWND wnd);
int NotePush_Move(HDC dc, int x, int y);
int NotePushSet_Valid(HDC dc, int entry, int enabled);

// ---- the working table ----
int NoteTempCreate_File();
int NoteTemp_Ready();
int NoteTempEdit_Save();
int NoteTempText_Load();
int NoteTempLine_Save();
int NoteTempLine_Paint(HDC dc);
int NoteTempLineUpdate_Show(HDC dc);
int NotePushSet_Save(HDC dc);
int NotePushSet_Delete(HDC dc);
int NoteTextChange_Echo(HDC dc);
int NoteEditDelete_Echo(HDC dc);
int NoteEditSave_Echo();
// The page's explanation or note marks of a sentence after a save of a
// text of length bytes.
int NoteSentRank_Update(int sentence, int kind, int length);

// Breaks a text into at most six display lines of at most 60 bytes:
// lengths[i] is the length of line i from where the line before it ended,
// -1 for a line the text does not have. Answers the number of lines.
int NoteTextLine_Break(const char* text, int* lengths);
// Line i of a text as broken (control bytes as blanks, leading blanks cut);
// 0 when the text has no line i. out holds 61 bytes.
int NoteTextLine_Take(const char* text, const int* lengths, int i, char* out);
