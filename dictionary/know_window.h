// The knowledge-bank window "[Lexamo]句子知识库" (class "KnowWindow", 530 by
// 418): the list of the banks of "\Know\" (working table "KnowList.tmp",
// one row a bank and, after a search, the results row last), the record
// view of the current bank (working record "KnowData.tmp", the keywords
// and source drawn and edited in edit slot 1, the explanation in an
// "edit" control), saving, the search through the marked banks into
// "KnowFind.tmp", and the text import and export. A popup of the main
// window that sends it no notices. Nothing in the program opens it.
//
// Files: know_window.cpp (opening, painting, the bank list, keys, mouse,
// new and deleted banks), know_view.cpp (the record view, editing, saving,
// the buttons' rules, the search), know_pour.cpp (import and export).
#pragma once

#include "dictionary/dict_push.h"
#include "platform/win_types.h"

#define KNOW_CLASS_NAME "KnowWindow"
#define KNOW_COMMAND_START 106
#define KNOW_PUSH_COUNT 7
#define KNOW_ROWS 4
#define KNOW_SLOT 1
#define KNOW_CRAM_ID 211
#define KNOW_FIELD_ENGL 3201
#define KNOW_FIELD_CHIN 3202
#define KNOW_FIELD_NAME 3203
#define KNOW_FIND_MAX 200

enum { KNOW_PUSH_FUZZY = 0, KNOW_PUSH_PHRASE, KNOW_PUSH_FIND, KNOW_PUSH_POUR, KNOW_PUSH_PUFF, KNOW_PUSH_SAVE,
       KNOW_PUSH_BACK };
// The held index beyond the buttons: 7 + a visible row, 11 and 12 the keyword fields.
enum { KNOW_HELD_ROW = 7, KNOW_HELD_ENGL = 11, KNOW_HELD_CHIN = 12 };

// KnowList.tmp: SM (60), TM (5), XD (1), WJ (12).
#define KNOW_LIST_RECORD_LEN 79
#define KNOW_LIST_SM_AT 1
#define KNOW_LIST_TM_AT 61
#define KNOW_LIST_XD_AT 66
#define KNOW_LIST_WJ_AT 67
// KnowData.tmp and KnowFind.tmp: YW (60), ZW (60), NR (300), SM (40).
#define KNOW_DATA_RECORD_LEN 461
#define KNOW_DATA_SM_AT 421
#define KNOW_DATA_SM_LEN 40

extern int gKnowWinOpen;
extern HWND gKnowWnd;
extern HBITMAP gKnowBmp;
extern HWND gKnowListBar, gKnowDataBar, gKnowEdit;
extern int gKnowListCount, gKnowListTop, gKnowListCurr;
extern int gKnowDataCount, gKnowDataCurr;
extern DictPush gKnowPush[8];
extern int gKnowPushDown;

// ---- the window (know_window.cpp) ----
int Know_Start(HWND owner, int x, int y);
int KnowIfOpen_Exit();
int KnowExit_Echo(HWND wnd);
int KnowCursor_Timer();
LRESULT KnowWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

int KnowListCreate_Temp();
int KnowListFirst_Show(HDC dc);
int KnowListRead_Info(char* name, int* count);
int KnowListOne_Show(HDC dc, int row);
int KnowListOneIs_Set(int row, const char* code);
int KnowListCurrBank_File(char* name);  // name: 13 bytes
int KnowListAllSet_Echo();
int KnowListIsFind_Test(int row);
int KnowList_Paint(HDC dc);
int KnowListBar_Update(HDC dc);
int KnowCurrBank_Paint(HDC dc);
// A row of KnowList.tmp (79 bytes and the zero), or written back.
int KnowListRow_Read(int row, char* record);
int KnowListRow_Write(int row, const char* record);
int KnowListRows_Count(DWORD* count);
// The path of a list file: "KnowFind.tmp" in "\Temp\", every other name in "\Know\".
int KnowListPath_Take(const char* name, char* path);
int KnowCreate_Echo(HWND wnd, HDC dc);
int KnowDelete_Echo(HWND wnd, HDC dc);
int KnowBornWindow_Start(HWND wnd, const char* proposed, int* result);
// The entry dialog's callbacks for id 211.
int KnowBornCram_Paint(HDC dc);
int KnowBornCramEdit_Start(HDC dc);
int KnowPush_Paint(HDC dc, int index);
void KnowPush_Enable(HDC dc, int index, int enabled);
// The skin over an inclusive area of the window.
int KnowSkin_Restore(HDC dc, int left, int top, int right, int bottom);
// Text right-aligned to end at x.
void KnowRight_Out(HDC dc, int x, int y, const char* text, const char* font, COLORREF colour);
void zzzKnowListTo_Txt();

// ---- the record view, editing, saving and search (know_view.cpp) ----
int KnowDataCreate_Temp();
int KnowDataRead_Curr();
int KnowDataEnglGet_Text(char* out);  // 61 bytes
int KnowDataChinGet_Text(char* out);
int KnowNameFromGet_Text(char* out);  // 41 bytes
int KnowDataKey_Save(const char* english, const char* chinese);
int KnowEditLoad_Text();
int KnowDataCurr_Show(HDC dc);
int KnowData_Scroll(HDC dc, int code, int position);
int KnowEnglEdit_Start(HDC dc, int x);
int KnowChinEdit_Start(HDC dc, int x);
int KnowNameEdit_Start(HDC dc);
int KnowEditKeep_End(HDC dc);
int KnowEditDrop_End(HDC dc);
int KnowSavePushEdit_Sync(HDC dc, int which);
int KnowSave_Echo(HDC dc);
int KnowFindPushSet_Valid(HDC dc);
int KnowPourPushSet_Valid(HDC dc);
int KnowPuffPushSet_Valid(HDC dc);
int KnowFind_Echo(HDC dc);
int KnowFindReady_Result();
int KnowFind_Bank(const char* bank, const char* english, const char* chinese, int* total);
int KnowFindWord_Match(const char* english, const char* chinese, const char* englTerm, const char* chinTerm);
// The view's part of painting, pressing and releasing, and the notices.
void KnowView_Paint(HDC dc);
void KnowEngl_Paint(HDC dc);
void KnowChin_Paint(HDC dc);
void KnowSource_Paint(HDC dc);
void KnowNumbers_Paint(HDC dc);
int KnowNameHit_Test(int x, int y);
int KnowFieldMouse_Down(HDC dc, int x, int y);
int KnowFieldMouse_Up(HDC dc, int x, int y);
int KnowFieldBeam_Test(int x, int y);
void KnowSlot_Notice(HDC dc, int id);
void KnowEdit_Notice(HDC dc, int code);
void zzzKnowDataTo_Txt();

// ---- import and export (know_pour.cpp) ----
int KnowPour_Echo(HWND wnd, HDC dc);
int KnowPourFile_Choose(HWND wnd, char* path);  // path: MAX_PATH bytes
int KnowPourText_Execute(HDC dc, const char* textPath, const char* bank);
int KnowPourRecord_Take(HANDLE text, HANDLE bank, DWORD* position, int* taken, int write);
int KnowPourBlank_Skip(HANDLE text, DWORD* position, DWORD size);
int KnowPuffText_Echo(HWND wnd);
