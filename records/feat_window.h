// The study-results window "学习成绩" (class "FeatWindow", 620 by 465): the
// logged-in learner's record as pages behind nine tabs (monthly statistics,
// daily log, progress per library, three syllabus outlines, level words,
// level standard, gross vocabulary) and a tenth page, the honours, that no
// tab opens. Each page builds its working table in "\Temp\" the first time
// it is shown in one opening; closing deletes them all. Ctrl+C (or the copy
// button) writes the page into "\User\Temp.txt" and opens it in the viewer.
//
// The window keeps its buttons, list and page state in a record of its own
// in the popup layout (gFeatPop), so the help or login window may set up
// theirs while it is open. It sends WM_COMMAND 217 to the main window
// (HookMainWnd_Take) when it opens and 207 when it closes.
#pragma once

#include <string>

#include "platform/win_types.h"
#include "records/hooks_rec.h"

#define FEAT_CLASS_NAME "FeatWindow"
#define FEAT_NOTIFY_OPENED 217
#define FEAT_NOTIFY_CLOSED 207
#define FEAT_COMMAND_START 109
#define FEAT_SKIN_RESOURCE 147
#define FEAT_SCROLL_ID 406
#define FEAT_WIDTH 620
#define FEAT_HEIGHT 465

#define FEAT_PAGES 10
#define FEAT_TABS 9
// Buttons of gFeatPop.gPopPush: tabs 0 to 9 (9 never enabled), then these.
enum { FEAT_PUSH_CLOSE = 10, FEAT_PUSH_COPY = 11, FEAT_PUSH_PHONE = 12, FEAT_PUSH_MEAN = 13, FEAT_PUSH_XAT = 14 };
#define FEAT_PUSH_COUNT 15

// The page rectangle and the colours every page uses.
#define FEAT_L 134
#define FEAT_T 108
#define FEAT_R 572
#define FEAT_B 371
#define FEAT_W 438
#define FEAT_INK RGB(64, 64, 64)
#define FEAT_RED RGB(166, 0, 0)

extern HWND gFeatWnd;
extern int gFeatOpen;
extern HBITMAP gFeatSkin;
extern PopShare gFeatPop;

// ---- opening and closing ----
// Creates the window owned by owner at (115, 63) of the main window; fails
// while it is open or when its skin cannot be loaded. Reports "Feat_Start".
int Feat_Start(HWND owner);
// Runs FeatExit_Echo when open (1), else 0.
int Feat_End();
// Deletes the working tables, destroys the window, clears gFeatOpen and
// sends 207, also when freeing the skin fails. Reports "FeatExit_Echo".
int FeatExit_Echo();
// The frame's 20 ms step: hides the copy status line after 3 s.
int FeatCopyLine_Timer();
LRESULT FeatWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- shared drawing of the pages ----
void FeatBack_Restore(HDC dc, int left, int top, int right, int bottom);
int FeatPush_Draw(HDC dc, int index, int up);
void FeatPageHead_Paint(HDC dc);
void FeatPageRow_Show(HDC dc);
void FeatPageSum_Show(HDC dc);
void FeatUserLine_Paint(HDC dc);
// The list state is valid: total >= 0, first >= 0, first 0 or below total.
int FeatList_Valid();
// The rows of the list: rows per page, total and first visible row.
int& FeatList_Rows();
int& FeatList_Total();
int& FeatList_Top();
// Scroll range 0 .. max(total - 1, 0) and position first.
void FeatScroll_Set();
// The current page's painter.
void FeatPage_Paint(HDC dc);
// Right-aligned text ending at x in System20 / the Chinese size 11.
void FeatSystem20Right_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
void FeatChin11Right_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
// Passes of a time: "%ld分%02ld秒" from 60 s, else "%ld秒" (text: 48 bytes).
char* FeatSecond_Text(long seconds, char* text);
// The syllabus threshold as the pages show it.
unsigned long FeatHold_Line();
// A per-user number ("%lu"), 0 when missing or empty.
unsigned long FeatConfig_Number(const char* key);

// ---- working tables in "\Temp\" ----
// "\Temp\" + name.
int FeatTable_Path(const char* name, char* path);
int FeatTable_Exist(const char* name);
// Creates the table anew (fields and records, count and end mark) and marks
// it a working table; records holds count records of the record length
// (flag byte included).
struct DataCharField;
int FeatTable_Make(const char* name, const DataCharField* fields, int fieldCount, const std::string& records);
// Every record of the table (flag bytes included) and its record length.
int FeatTable_Load(const char* name, std::string* records, DWORD* length, DWORD* count);
DWORD FeatTable_Count(const char* name);

// ---- text exports ----
// "●" + the user's name + "同学“Lexamo”学习成绩 " + page, then "（date）" when
// dated; 0 when the name cannot be read.
int FeatExportHead_Line(const char* page, int dated, std::string* line);
// Appends the line and CR LF.
void FeatLine_Add(std::string* text, const std::string& line);
// The line without its trailing blanks.
std::string FeatTail_Cut(const std::string& line);
// Writes the text into a new file at path.
int FeatText_Write(const char* path, const std::string& text);
// Today's date, "YYYY.MM.DD".
std::string FeatToday();

// ---- developer dumps of the working tables (nothing in the program calls them) ----
// The text of a record (flag byte first) in a dump's line.
typedef std::string (*FeatDumpLine)(const char* row);
// Writes head, a line per record of the table (its number from 1 in the
// format lead, then line's text) and tail (a format of the record count,
// "%ld") as the developer dump "\Temp\" + report (DogsDevTemp_Write); 0
// when the table cannot be read or the file written.
int FeatTable_Dump(const char* table, const char* report, const std::string& head, const char* lead,
                   FeatDumpLine line, const char* tail);
// Every field of a record, the first at 1 and each of its width, each
// followed by "|".
std::string FeatFields_Bar(const char* row, const DataCharField* fields, int count);
int FeatDietTempTo_Text();
int FeatCastTempTo_Text();
int FeatRushTempTo_Text();
int FeatBeadTempTo_Text();
int FeatHonoTempTo_Text();

// ---- the pages: first showing, painting, export ----
int FeatCast_Ready();
int FeatDiet_Ready();
int FeatCastFirst_Show(HDC dc);
int FeatDietFirst_Show(HDC dc);
int FeatCastPage_Paint(HDC dc);
int FeatDietPage_Paint(HDC dc);
int FeatCastCopy_File(const char* path);
int FeatDietCopy_File(const char* path);

int FeatRushBank_Ready();
int FeatRushFirst_Show(HDC dc);
int FeatRushPage_Paint(HDC dc);
int FeatRushCopy_File(const char* path);

int FeatDageListFile_Ready();
int FeatDageListFirst_Show(HDC dc);
int FeatDageListPage_Paint(HDC dc);
int FeatDageDuanPage_Paint(HDC dc);
int FeatDageListBar_Show(HDC dc, unsigned long base, unsigned long mastered);
int FeatDageListCopy_File(const char* path);
int FeatDageDuanCopy_File(const char* path);
void FeatDageListHead_Paint(HDC dc);
int FeatDageGageFile_Ready();
int FeatDageGageFirst_Show(HDC dc);
int FeatDageGagePage_Paint(HDC dc);
int FeatDageGageCopy_File(const char* path);
void FeatDageGageHead_Paint(HDC dc);

int FeatBeadBank_Ready();
int FeatBeadBank_Count(const char* path);
int FeatBeadPage_Show(HDC dc);
int FeatBeadPage_Paint(HDC dc);
int FeatBeadCopy_File(const char* path);

int FeatHonoBank_Ready();
int FeatHonoPage_Show(HDC dc);
int FeatHonoPage_Paint(HDC dc);
int FeatHonoCopy_File(const char* path);

// Ctrl+X: the previous month's summary line into "\Temp\zzzTType.txt".
int FeatTempStudyTypeTo_Text();
// The short names of the two volumes finished last, "(a,b)", "(a)" or empty
// (text: 16 bytes).
int LoonTempLastOver_Book(char* text);
