// The knowledge-bank window: opening and closing, painting, the bank list,
// keys and mouse, new and deleted banks, the entry dialog's callbacks.
//
// Index of this file:
// [SECTION] State, layout and device contexts
// [SECTION] Drawing helpers
// [SECTION] The list's working table
// [SECTION] Painting the list
// [SECTION] Building the list
// [SECTION] Moving in the list
// [SECTION] New and deleted banks
// [SECTION] Opening, closing and painting the window
// [SECTION] Keys
// [SECTION] Mouse
// [SECTION] Commands, scrolling and the window's messages
// [SECTION] Developer dump
#include "dictionary/know_window.h"

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/cursor_caret.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/ui/hooks_ui.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_coor.h"
#include "core/text.h"
#include "dictionary/hooks_know.h"
#include "dictionary/know_bank.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
// ---------------------------------------------------------------------------
// [SECTION] State, layout and device contexts


int gKnowWinOpen = 0;
// Set at the start of WM_CREATE, so it is valid before CreateWindowExA returns. KnowExit_Echo
// clears it before destroying the window.
HWND gKnowWnd = nullptr;
// Holds the background and, to its right, the push and marker sprites. It is null while no skin is
// loaded, and the painters here test for that.
HBITMAP gKnowBmp = nullptr;
HWND gKnowListBar = nullptr, gKnowDataBar = nullptr, gKnowEdit = nullptr;
// Count is the number of rows in KnowList.tmp. Top and Curr are zero-based rows of that table, not
// screen lines; both are 0 for an empty list, so code that uses them must still compare them with
// Count.
int gKnowListCount = 0, gKnowListTop = 0, gKnowListCurr = 0;
int gKnowDataCount = 0, gKnowDataCurr = 0;
DictPush gKnowPush[8];
// Holds -1 when nothing is held, a push index while a push is down, or KNOW_HELD_ROW plus the
// screen line while a list row is down. Press, move and release all share it.
int gKnowPushDown = -1;

#define KNOW_WIDTH 530
#define KNOW_HEIGHT 418

static const char kKnowTitle[] = "[Lexamo]句子知识库";
static const char kKnowFindName[] = "KnowFind.tmp";
static const char kKnowFindBook[] = "《查询结果库》(临时)";
static const char kKnowListName[] = "KnowList.tmp";
// The order must follow the KNOW_PUSH_ constants and match kKnowSpriteTop, since one index serves
// all three.
static const InclusiveRect kKnowPushRect[KNOW_PUSH_COUNT] = {{104, 93, 144, 108}, {155, 93, 195, 108},
                                                            {46, 88, 71, 111},   {279, 88, 304, 111},
                                                            {335, 88, 360, 111}, {391, 88, 416, 111},
                                                            {447, 88, 472, 111}};
// Top edge of each push's sprites in the skin bitmap; the sprites for its states lie side by side
// from x 545.
static const int kKnowSpriteTop[KNOW_PUSH_COUNT] = {2, 19, 70, 95, 120, 145, 170};
static const COLORREF kKnowInk = RGB(0, 0, 0);

// Every DC taken here has to go back through KnowDc_Give while gKnowWnd still names the window.
static HDC KnowDc_Take() { return GetDC(gKnowWnd); }
static void KnowDc_Give(HDC dc) { ReleaseDC(gKnowWnd, dc); }

// ---------------------------------------------------------------------------
// [SECTION] Drawing helpers

int KnowSkin_Restore(HDC dc, int left, int top, int right, int bottom) {
    // Source and target use the same corner, so a patch lines up with the background that
    // Know_On_Paint draws from 0,0. Without a skin nothing is drawn and the result is 0.
    return gKnowBmp != nullptr && BaseDrawBmpPart_Out(dc, gKnowBmp, left, top, left, top, right, bottom);
}

// x is the right edge: the text's width is measured in the chosen font and subtracted. Any font
// name other than System16 is drawn as Roman17T.
void KnowRight_Out(HDC dc, int x, int y, const char* text, const char* font, COLORREF colour) {
    if (strcmp(font, "System16") == 0)
        DupeSystem16Text_Out(dc, x - DupeSystem16Text_Width(dc, text), y, text, colour);
    else
        DupeRoman17TText_Out(dc, x - DupeRoman17TText_Width(dc, text), y, text, colour);
}

int KnowPush_Paint(HDC dc, int index) {
    const DictPush& push = gKnowPush[index];
    if (gKnowBmp == nullptr) return 0;
    int toggle = index <= KNOW_PUSH_PHRASE;
    // Picks the sprite column. A toggle adds 17 when held down and 34 when off, so one that is off
    // and held gives 51 and starts at x 596. For the other pushes disabled wins over held: 54 for
    // disabled, 27 for down, 0 for up.
    int shift = toggle ? (!push.Up ? 17 : 0) + (!push.On ? 34 : 0) : (!push.Enabled ? 54 : !push.Up ? 27 : 0);
    int width = toggle ? 15 : 25, height = toggle ? 15 : 23, top = kKnowSpriteTop[index];
    return BaseDrawBmpPart_Out(dc, gKnowBmp, push.Rect.left, push.Rect.top, 545 + shift, top, 545 + shift + width,
                               top + height);
}

void KnowPush_Enable(HDC dc, int index, int enabled) {
    // An unchanged state is not painted again, so callers may set it as often as they like without
    // flicker.
    if (gKnowPush[index].Enabled == enabled) return;
    gKnowPush[index].Enabled = enabled;
    KnowPush_Paint(dc, index);
}

// ---------------------------------------------------------------------------
// [SECTION] The list's working table

int KnowListPath_Take(const char* name, char* path) {
    // The path is emptied first because the return value is read from it: a path still empty at
    // the end means failure.
    path[0] = 0;
    // The results table is a working file in Temp, while the banks lie in Know. The name is
    // compared without regard to letter case.
    if (strcasecmp(name, kKnowFindName) == 0)
        LinkCurr_Dir(path, "\\Temp\\", kKnowFindName);
    else
        LinkUserName_Take(path, "\\Know\\", name);
    return path[0] != 0;
}

static void KnowListTemp_Path(char* path) { LinkCurr_Dir(path, "\\Temp\\", kKnowListName); }

// Makes the table anew with no rows. The four fields hold the title, the number of entries, the
// selection flag and the file name; their widths add up to 78 bytes, and KnowListRead_Info puts
// one more byte in front of them.
int KnowListCreate_Temp() {
    static const DataCharField fields[4] = {{"SM", 60}, {"TM", 5}, {"XD", 1}, {"WJ", 12}};
    char path[MAX_PATH];
    KnowListTemp_Path(path);
    return FuncFail_Flag(KnowTable_Create(path, fields, 4, 0), "KnowListCreate_Temp");
}

int KnowListRows_Count(DWORD* count) {
    char path[MAX_PATH];
    KnowListTemp_Path(path);
    return DataReadRec_Num(path, 0, count);
}

// Reads (write 0) or writes (1) row of KnowList.tmp.
static int KnowListRow_Access(int row, char* record, int write) {
    // The file is opened and closed for every row, so no copy is kept in memory and a repaint
    // shows what the table holds at that moment.
    char path[MAX_PATH];
    KnowListTemp_Path(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    if (!(write ? BaseFileOpen_READ_WRITE(path, &file) : BaseFileOpen_READ(path, &file))) return 0;
    // A row outside the table or a table with another record length is refused before any byte is
    // moved; otherwise the caller's fixed buffer would not fit the record.
    int ok = Data_Stru(file, 0, &count, &length, &start) && row >= 0 && (DWORD)row < count &&
             length == KNOW_LIST_RECORD_LEN;
    // Row 0 begins at start, the first byte after the table's header. The value is used only once
    // the checks above have passed.
    DWORD at = start + (DWORD)row * KNOW_LIST_RECORD_LEN;
    ok = ok && (write ? BaseFile_Write(file, at, record, KNOW_LIST_RECORD_LEN)
                      : BaseFile_Read(file, at, record, KNOW_LIST_RECORD_LEN));
    BaseFile_Close(file);
    return ok;
}

// The record is blanked and terminated before the read, so the caller has a usable string even on
// failure. The buffer needs KNOW_LIST_RECORD_LEN + 1 bytes.
int KnowListRow_Read(int row, char* record) {
    memset(record, ' ', KNOW_LIST_RECORD_LEN);
    record[KNOW_LIST_RECORD_LEN] = 0;
    return KnowListRow_Access(row, record, 0);
}

int KnowListRow_Write(int row, const char* record) { return KnowListRow_Access(row, (char*)record, 1); }

// A row that cannot be read gives 0, the same answer as an ordinary bank, so callers need no range
// check of their own.
int KnowListIsFind_Test(int row) {
    char record[KNOW_LIST_RECORD_LEN + 1], name[13];
    return KnowListRow_Read(row, record) &&
           strcasecmp(KnowField_Take(record, KNOW_LIST_WJ_AT, 12, name), kKnowFindName) == 0;
}

// Appends a record to KnowList.tmp; *count is the new row count.
static int KnowListRow_Append(const char* record, int* count) {
    char path[MAX_PATH];
    KnowListTemp_Path(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD n = 0, length = 0, start = 0;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    // The record goes directly behind the last one, and the header's count is raised only after
    // that write succeeded. If the write fails, the table still has its old n rows.
    int ok = Data_Stru(file, 0, &n, &length, &start) && length == KNOW_LIST_RECORD_LEN &&
             BaseFile_Write(file, start + n * length, record, length) && DataFillRec_Num(file, 0, n + 1) &&
             Data_End(file, n + 1, length, start);
    BaseFile_Close(file);
    // On failure *count keeps the caller's value.
    if (ok) *count = (int)n + 1;
    return ok;
}

// Adds one row for the file and rewrites name in the caller's buffer with the letter case used for
// display. *count changes only when the row was appended.
int KnowListRead_Info(char* name, int* count) {
    char path[MAX_PATH], book[64];
    DWORD records = 0;
    // The results table has its header at offset 0, a bank has it at KNOW_BANK_BASE, so this flag
    // decides where the record count is read as well as which title is used.
    int results = strcasecmp(name, kKnowFindName) == 0;
    int ok = KnowListPath_Take(name, path) && BaseFile_Exist(path) &&
             DataReadRec_Num(path, results ? 0 : KNOW_BANK_BASE, &records);
    if (ok) {
        if (results)
            snprintf(book, sizeof book, "%s", kKnowFindBook);
        else if (!KnowBankRead_Info(name, book, 0))
            book[0] = 0;
        // Bytes from 161 up are left alone because they belong to two-byte Chinese characters.
        // Together with the two lines below this turns VUBAAA.ZSK into VubAaa.zsk: all small, then
        // capitals at positions 0 and 3.
        for (char* c = name; *c != 0; c++)
            if ((unsigned char)*c < 161) *c = (char)tolower((unsigned char)*c);
        if (name[0] != 0 && (unsigned char)name[0] < 161) name[0] = (char)toupper((unsigned char)name[0]);
        if (strlen(name) > 3 && (unsigned char)name[3] < 161) name[3] = (char)toupper((unsigned char)name[3]);
        char record[KNOW_LIST_RECORD_LEN + 1], number[8];
        record[0] = ' ';
        KnowField_Put(record, KNOW_LIST_SM_AT, 60, book);
        // The number is right-aligned in its five-byte field, so 12 is stored as three blanks and
        // 12. The painter strips the blanks again.
        snprintf(number, sizeof number, "%5d", (int)records);
        memcpy(record + KNOW_LIST_TM_AT, number, 5);
        // A new row starts unselected; KnowListFirst_Show then selects the first bank itself.
        record[KNOW_LIST_XD_AT] = 'N';
        KnowField_Put(record, KNOW_LIST_WJ_AT, 12, results ? kKnowFindName : name);
        ok = KnowListRow_Append(record, count);
    }
    return FuncFail_Flag(ok, "KnowListRead_Info");
}

// Takes Y to select, N to clear and S to switch; any other code fails without touching the table.
int KnowListOneIs_Set(int row, const char* code) {
    char record[KNOW_LIST_RECORD_LEN + 1];
    int ok = (strcmp(code, "Y") == 0 || strcmp(code, "N") == 0 || strcmp(code, "S") == 0) &&
             KnowListRow_Read(row, record);
    if (ok) {
        // With S a row holding Y becomes N, and a row holding anything else becomes Y.
        record[KNOW_LIST_XD_AT] = code[0] == 'S' ? (record[KNOW_LIST_XD_AT] == 'Y' ? 'N' : 'Y') : code[0];
        ok = KnowListRow_Write(row, record);
    }
    return FuncFail_Flag(ok, "KnowListOneIs_Set");
}

// Gives the current row's file name, provided the file is still on disk. On failure name is left
// empty; the caller's buffer must hold 13 bytes.
int KnowListCurrBank_File(char* name) {
    name[0] = 0;
    char record[KNOW_LIST_RECORD_LEN + 1], file[13], path[MAX_PATH];
    int ok = gKnowListCurr >= 0 && gKnowListCurr < gKnowListCount && KnowListRow_Read(gKnowListCurr, record) &&
             KnowField_Take(record, KNOW_LIST_WJ_AT, 12, file)[0] != 0 && KnowListPath_Take(file, path) &&
             BaseFile_Exist(path);
    if (ok) strcpy(name, file);
    return FuncFail_Flag(ok, "KnowListCurrBank_File");
}

// Ctrl+A switches between two states. If every bank is selected, all but the current one are
// cleared; otherwise all are selected. With five banks all at Y and row 2 current, row 2 alone
// stays at Y.
int KnowListAllSet_Echo() {
    DWORD rows = 0;
    int ok = KnowListRows_Count(&rows) && (int)rows == gKnowListCount && gKnowListCount > 0;
    if (ok) {
        // The results row is not a bank and takes no selection. Testing the last row is enough
        // because the list keeps it at the end.
        int banks = gKnowListCount - (KnowListIsFind_Test(gKnowListCount - 1) ? 1 : 0);
        int all = 1;
        char record[KNOW_LIST_RECORD_LEN + 1];
        for (int r = 0; r < banks; r++) all = all && KnowListRow_Read(r, record) && record[KNOW_LIST_XD_AT] == 'Y';
        // When the results row is the current one, the first bank is the one that stays selected.
        int keep = gKnowListCurr < banks ? gKnowListCurr : 0;
        for (int r = 0; r < banks; r++) KnowListOneIs_Set(r, all && r != keep ? "N" : "Y");
    }
    return FuncFail_Flag(ok, "KnowListAllSet_Echo");
}

// ---------------------------------------------------------------------------
// [SECTION] Painting the list

int KnowListOne_Show(HDC dc, int row) {
    // row is a line on the screen, not a row of the table; the table row is worked out from it and
    // gKnowListTop.
    if (row < 0 || row >= KNOW_ROWS) return 0;
    int y = 11 + 18 * row, r = gKnowListTop + row;
    char record[KNOW_LIST_RECORD_LEN + 1];
    // A line past the end of the list, or one that cannot be read, is wiped back to the
    // background. This clears leftovers after scrolling or deleting.
    if (r >= gKnowListCount || !KnowListRow_Read(r, record)) {
        KnowSkin_Restore(dc, 126, y - 2, 505, y + 15);
        return 1;
    }
    int marked = record[KNOW_LIST_XD_AT] == 'Y';
    // The band is filled afresh in both cases, since the text is drawn over it and old letters
    // would show through.
    if (marked)
        DrawFourSolid_Bar(dc, 126, y - 2, 505, y + 15, RGB(192, 220, 192));
    else
        KnowSkin_Restore(dc, 126, y - 2, 505, y + 15);
    char count[6], book[61], name[13];
    KnowField_Take(record, KNOW_LIST_TM_AT, 5, count);
    KnowRight_Out(dc, 185, y, TextHeadBlank_Cut(count), "System16", kKnowInk);
    KnowField_Take(record, KNOW_LIST_SM_AT, 60, book);
    // The title is cut to 210 pixels so that it does not run into the file name at the right.
    DupeChin13Text_Out(dc, 189, y, DupeChin13Text_Cut(book, 210, dc), kKnowInk);
    KnowField_Take(record, KNOW_LIST_WJ_AT, 12, name);
    // The results row shows dashes because its file is a working table and not a bank the user can
    // name.
    KnowRight_Out(dc, 501, y - 2, strcasecmp(name, kKnowFindName) == 0 ? "----   " : name, "Roman17T", kKnowInk);
    // The current row's marker comes from the skin in two versions, one for the plain background
    // and one for the selected bar. It is drawn last, on top of the band.
    if (r == gKnowListCurr && gKnowBmp != nullptr)
        BaseDrawBmpPart_Out(dc, gKnowBmp, 126, y + 1, 613, marked ? 16 : 2, 631, marked ? 28 : 14);
    return 1;
}

// Shows the first visible row and the total, such as 1(12). The total is placed first against x
// 118, and its measured width decides where the other number ends.
static void KnowListHead_Paint(HDC dc) {
    KnowSkin_Restore(dc, 58, 10, 118, 26);
    if (gKnowListTop < 0 || gKnowListTop >= gKnowListCount) return;
    char text[16];
    snprintf(text, sizeof text, "(%d)", gKnowListCount);
    int width = DupeRoman17TText_Width(dc, text);
    KnowRight_Out(dc, 118, 10, text, "Roman17T", kKnowInk);
    snprintf(text, sizeof text, "%d", gKnowListTop + 1);
    KnowRight_Out(dc, 118 - width - 2, 11, text, "Roman17T", kKnowInk);
}

int KnowCurrBank_Paint(HDC dc) {
    KnowSkin_Restore(dc, 81, 65, 113, 81);
    // With an empty list both indexes are 0 and fail the test against the count, so the field
    // stays blank.
    if (gKnowListTop < 0 || gKnowListTop >= gKnowListCount || gKnowListCurr < 0 || gKnowListCurr >= gKnowListCount)
        return 1;
    char text[16];
    snprintf(text, sizeof text, "%d", gKnowListCurr + 1);
    KnowRight_Out(dc, 113, 65, text, "System16", kKnowInk);
    return 1;
}

int KnowList_Paint(HDC dc) {
    KnowListHead_Paint(dc);
    for (int r = 0; r < KNOW_ROWS; r++) KnowListOne_Show(dc, r);
    return 1;
}

// Brings a row number into the list: 5 of 5 rows becomes 4, and a negative one becomes 0. An empty
// list also gives 0.
static int KnowClamp(int value, int count) {
    int high = count > 0 ? count - 1 : 0;
    return value < 0 ? 0 : value > high ? high : value;
}

// To be called after gKnowListCount has changed: it pulls the top and current rows back into range
// and repaints the list.
int KnowListBar_Update(HDC dc) {
    // The range has to be set before the position, because the scroll bar limits a position to the
    // range it has. The bar is redrawn once, by SetScrollPos.
    SetScrollRange(gKnowListBar, SB_CTL, 0, gKnowListCount > 1 ? gKnowListCount - 1 : 0, FALSE);
    gKnowListTop = KnowClamp(gKnowListTop, gKnowListCount);
    gKnowListCurr = KnowClamp(gKnowListCurr, gKnowListCount);
    SetScrollPos(gKnowListBar, SB_CTL, gKnowListTop, TRUE);
    KnowList_Paint(dc);
    return 1;
}

// The row on screen (0 to 3) of list row r, -1 when it is not visible.
static int KnowListScreen_Row(int r) { return r >= gKnowListTop && r < gKnowListTop + KNOW_ROWS ? r - gKnowListTop : -1; }

// ---------------------------------------------------------------------------
// [SECTION] Building the list

int KnowListFirst_Show(HDC dc) {
    gKnowListCount = gKnowListTop = gKnowListCurr = 0;
    int ok = KnowListCreate_Temp();
    char pattern[MAX_PATH], name[MAX_PATH], last[MAX_PATH] = "";
    LinkCurr_Dir(pattern, "\\Know\\", "*.zsk");
    HANDLE search = INVALID_HANDLE_VALUE;
    // A folder without banks is no failure: the result then tells only whether the working table
    // was made.
    if (!ok || !BaseFindFirst_File(pattern, &search, name) || search == INVALID_HANDLE_VALUE)
        return FuncFail_Flag(ok, "KnowListFirst_Show");
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    do {
        // Names that differ only in letter case are one bank to the file
        // layer: listed once.
        if (name[0] == 0 || strcasecmp(name, last) == 0) continue;
        snprintf(last, sizeof last, "%s", name);
        int count = 0;
        // A file that cannot be read as a bank is left out, and the search goes on.
        if (!KnowListRead_Info(name, &count)) continue;
        gKnowListCount = count;
        int row = count - 1;
        // Rows appear while the search is running. When the page is full, the new row becomes the
        // top of a fresh page: with four lines, row 4 sets the top to 4 and stands alone on the
        // screen.
        if (row < gKnowListTop + KNOW_ROWS) {
            KnowListOne_Show(dc, row - gKnowListTop);
        } else {
            gKnowListTop = row;
            KnowList_Paint(dc);
        }
    } while (BaseFindNext_File(search, name));
    BaseFind_Close(search);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    // The search may have left the view on a later page, so the list returns to its start before
    // the final paint.
    gKnowListTop = 0;
    if (gKnowListCount > 0) KnowListOneIs_Set(gKnowListCurr, "Y");
    KnowListBar_Update(dc);
    // Comes after the first bank has been selected, so that the pushes are set for the finished
    // list.
    KnowFindPushSet_Valid(dc);
    return FuncFail_Flag(1, "KnowListFirst_Show");
}

// ---------------------------------------------------------------------------
// [SECTION] Moving in the list

static void KnowListRows_Redraw(HDC dc, int a, int b) {
    // Rows scrolled out of view give -1 and are not painted; the same row given twice is painted
    // once.
    if (KnowListScreen_Row(a) >= 0) KnowListOne_Show(dc, KnowListScreen_Row(a));
    if (b != a && KnowListScreen_Row(b) >= 0) KnowListOne_Show(dc, KnowListScreen_Row(b));
}

static void KnowListCurr_Make(HDC dc, int row) {
    // The old row is kept so that it can be repainted without its marker after the current row has
    // moved.
    int old = gKnowListCurr;
    gKnowListCurr = row;
    KnowListRows_Redraw(dc, old, row);
    KnowCurrBank_Paint(dc);
    KnowDataCurr_Show(dc);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
}

static void KnowListKey_Move(HDC dc, int key) {
    // ListKey_Move works on copies, so the shared state stays as it was when the key moves
    // nothing.
    int curr = gKnowListCurr, top = gKnowListTop, old = gKnowListCurr, oldTop = gKnowListTop;
    if (gKnowListCurr < 0 || gKnowListCurr >= gKnowListCount ||
        !ListKey_Move(key, &curr, &top, gKnowListCount, KNOW_ROWS))
        return;
    gKnowListCurr = curr;
    // A changed top shifts every line and needs the full page; otherwise it is enough to repaint
    // the row left and the row entered.
    if (top != oldTop) {
        gKnowListTop = KnowClamp(top, gKnowListCount);
        KnowList_Paint(dc);
        SetScrollPos(gKnowListBar, SB_CTL, gKnowListTop, TRUE);
    } else {
        KnowListRows_Redraw(dc, old, curr);
    }
    KnowCurrBank_Paint(dc);
    // The bank's entries are shown anew only when another bank has become current.
    if (curr != old) KnowDataCurr_Show(dc);
}

// Moves the view only; the current row stays where it is and may scroll out of sight.
static void KnowList_Scroll(HDC dc, int code, int position) {
    int top = gKnowListTop;
    switch (code) {
    case SB_LINEUP: top -= top > 0 ? 1 : 0; break;
    case SB_LINEDOWN: top += top < gKnowListCount - 1 ? 1 : 0; break;
    case SB_PAGEUP: top -= KNOW_ROWS; break;
    // The step may overshoot, as the clamp below puts it right: with 10 rows and top 8, a page
    // down gives 12 and then 9.
    case SB_PAGEDOWN: top += KNOW_ROWS; break;
    case SB_THUMBTRACK: top = position; break;
    default: return;
    }
    top = KnowClamp(top, gKnowListCount);
    // Nothing is painted when neither the bar nor the list would move, as at either end.
    if (top == GetScrollPos(gKnowListBar, SB_CTL) && top == gKnowListTop) return;
    gKnowListTop = top;
    SetScrollPos(gKnowListBar, SB_CTL, top, TRUE);
    KnowList_Paint(dc);
    KnowCurrBank_Paint(dc);
}

// ---------------------------------------------------------------------------
// [SECTION] New and deleted banks

int KnowBornWindow_Start(HWND wnd, const char* proposed, int* result) {
    *result = 2;
    gQivMousePos = {0, 0};
    // gShareText carries the proposed name into the dialog and the typed name back out, so it must
    // be read before anything else uses it.
    snprintf(gShareText, sizeof gShareText, "%s", proposed);
    int ended = HookKnowCram_Run(wnd);
    // Two endings count as proper: 1 with a name, and 2 with an empty text. Any other pairing
    // fails and leaves *result at 2.
    int ok = (ended == 1 && gShareText[0] != 0) || (ended == 2 && gShareText[0] == 0);
    if (ok) *result = ended;
    return FuncFail_Flag(ok, "KnowBornWindow_Start");
}

int KnowBornCram_Paint(HDC dc) {
    DrawFourSolid_Bar(dc, 0, 0, 275, 142, RGB(192, 192, 192));
    HookCramEditFrame_Draw(dc, 17, 45, 247, 68);
    DupeChin15Text_Out(dc, 18, 18, "新知识库文件名：", kKnowInk);
    return 1;
}

int KnowBornCramEdit_Start(HDC dc) {
    DrumEditSlot* slot = &gDrumEditSlot[KNOW_SLOT];
    // The dialog uses the same edit slot as the main window, which is why KnowCreate_Echo ends a
    // running edit before opening it.
    if (slot->active) return 0;
    DupeSystem20Text_Out(dc, 20, 48, gShareText, kKnowInk);
    // The text is held to 12 bytes, the width of the file name field in the list.
    snprintf(slot->text, sizeof slot->text, "%.12s", gShareText);
    int length = (int)strlen(slot->text);
    slot->x = 20;
    slot->y = 48;
    slot->maxLength = 12;
    slot->pixelWidth = 224;
    slot->chineseAllowed = 0;
    slot->digitsOnly = 0;
    slot->phonetic = 0;
    slot->background = RGB(255, 255, 255);
    snprintf(slot->fontName, sizeof slot->fontName, "%s", "System20");
    // The whole proposal starts out selected: for VubAAA.zsk the selection runs from 0 to 9 with
    // the caret at 10. An empty text gives -1 at both ends, meaning no selection.
    slot->selStart = length > 0 ? 0 : -1;
    slot->selEnd = length - 1;
    slot->caret = length;
    slot->fieldId = KNOW_CRAM_ID;
    slot->lastKey = 0;
    return DrumEdit_Start(dc, KNOW_SLOT);
}

// Moves the new row (the last) before a results row standing just above
// it, so that the results row stays the last one.
static int KnowListBank_Settle(int count) {
    // Returns the row where the new bank ends up. With five rows and the results row at 3, the
    // bank moves from 4 to 3 and the result is 3; without a results row it stays last.
    if (count < 2 || !KnowListIsFind_Test(count - 2)) return count - 1;
    char bank[KNOW_LIST_RECORD_LEN + 1], find[KNOW_LIST_RECORD_LEN + 1];
    // Both records are read before either is written, otherwise the first write would destroy the
    // one still needed.
    if (!KnowListRow_Read(count - 1, bank) || !KnowListRow_Read(count - 2, find) ||
        !KnowListRow_Write(count - 2, bank) || !KnowListRow_Write(count - 1, find))
        return count - 1;
    return count - 2;
}

int KnowCreate_Echo(HWND wnd, HDC dc) {
    // An open edit is closed with its text kept, which frees the slot the name dialog needs.
    if (gDrumEditSlot[KNOW_SLOT].active) {
        KnowEditKeep_End(dc);
        KnowFindPushSet_Valid(dc);
    }
    int result = 2;
    // Cancelling the dialog leaves the text empty and ends here, before any file is touched.
    if (!KnowBornWindow_Start(wnd, "VubAAA.zsk", &result) || gShareText[0] == 0) return FuncFail_Flag(0, "KnowCreate_Echo");
    // Repaints the area the dialog covered at once, before a message box or the file work holds
    // things up.
    UpdateWindow(wnd);
    // The name is checked as typed, blanks and all; only the message shows
    // it without the blanks at its ends.
    char name[sizeof gShareText + 1], path[MAX_PATH];
    snprintf(name, sizeof name, "%s", gShareText);
    if (!KnowBankName_Valid(name)) {
        char text[sizeof name + 40];
        snprintf(text, sizeof text, "\"%s\"是无效的知识库文件名。", TextHeadBlank_Cut(TextTailBlank_Cut(name)));
        BaseMessage_Show("[Lexamo]错误信息", text);
        return FuncFail_Flag(0, "KnowCreate_Echo");
    }
    KnowBank_Path(name, path);
    if (BaseFile_Exist(path)) {
        BaseMessage_Show("[Lexamo]错误信息", "已有同名的知识库文件。");
        return FuncFail_Flag(0, "KnowCreate_Echo");
    }
    // A bank that could not be written whole is taken away, not listed.
    if (!KnowBankCreate_File(name)) {
        FileExist_Delete(path);
        BaseMessage_Show("[Lexamo]错误信息", "知识库文件建立失败。");
        return FuncFail_Flag(0, "KnowCreate_Echo");
    }
    // Starts from the present count, so a failed read leaves the number of rows unchanged.
    int count = gKnowListCount;
    if (KnowListRead_Info(name, &count)) gKnowListCount = count;
    HookPlayBack_Voice("VubWind.wav");
    gKnowListCurr = KnowListBank_Settle(gKnowListCount);
    if (gKnowListCurr < 0) gKnowListCurr = 0;
    // The view starts one row above the new bank, so that its neighbour is visible too; row 0 has
    // none above it.
    gKnowListTop = gKnowListCurr > 0 ? gKnowListCurr - 1 : 0;
    KnowListBar_Update(dc);
    KnowCurrBank_Paint(dc);
    KnowDataCurr_Show(dc);
    return FuncFail_Flag(1, "KnowCreate_Echo");
}

// Removes row from KnowList.tmp: the later rows move up, the file is cut.
static int KnowListRow_Remove(int row) {
    DWORD rows = 0;
    char record[KNOW_LIST_RECORD_LEN + 1], path[MAX_PATH];
    int ok = KnowListRows_Count(&rows) && row >= 0 && (DWORD)row < rows;
    // Going upwards, each row is copied before it is overwritten. Removing row 1 of 5 copies 2 to
    // 1, 3 to 2 and 4 to 3, after which the count becomes 4.
    for (DWORD r = (DWORD)row + 1; ok && r < rows; r++) ok = KnowListRow_Read((int)r, record) && KnowListRow_Write((int)r - 1, record);
    KnowListTemp_Path(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    ok = ok && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = Data_Stru(file, 0, &count, &length, &start) && DataFillRec_Num(file, 0, rows - 1) &&
             Data_End(file, rows - 1, length, start);
        BaseFile_Close(file);
        // The file is closed before its size is changed through the path. One byte is kept behind
        // the last record, beyond the rows themselves.
        ok = ok && BaseFileChange_Size(path, start + (rows - 1) * length + 1);
    }
    return ok;
}

int KnowDelete_Echo(HWND wnd, HDC dc) {
    char name[13];
    if (!KnowListCurrBank_File(name)) return FuncFail_Flag(0, "KnowDelete_Echo");
    char title[64];
    snprintf(title, sizeof title, "[提示]当前知识库是%s", name);
    if (!BaseMessageOkCancelWin_Ask(wnd, title, "真的要删除当前知识库文件？"))
        return FuncFail_Flag(0, "KnowDelete_Echo");
    // For the results row no file is deleted here; the row just leaves the list, and the working
    // file goes when the window closes.
    if (strcasecmp(name, kKnowFindName) != 0) {
        char path[MAX_PATH];
        KnowListPath_Take(name, path);
        // A bank that stays on the disk keeps its row.
        if (!BaseFile_Delete(path)) {
            BaseMessage_Show("[Lexamo]错误信息", "知识库文件删除失败。");
            return FuncFail_Flag(0, "KnowDelete_Echo");
        }
    }
    HookPlayBack_Voice("VubDel.wav");
    int ok = KnowListRow_Remove(gKnowListCurr);
    DWORD rows = 0;
    // The count is read back from the table instead of being lowered by one, so it agrees with the
    // file even when the removal failed.
    if (KnowListRows_Count(&rows)) gKnowListCount = (int)rows;
    // Clamping also finds the next current bank: the row that moved up takes the place, or, if row
    // 4 of 5 was deleted, row 3 becomes current.
    KnowListBar_Update(dc);
    KnowCurrBank_Paint(dc);
    KnowDataCurr_Show(dc);
    return FuncFail_Flag(ok, "KnowDelete_Echo");
}

// ---------------------------------------------------------------------------
// [SECTION] Opening, closing and painting the window

int Know_Start(HWND owner, int x, int y) {
    // The state is global, so there can be one such window at a time.
    if (gKnowWinOpen) return 0;
    SysMainToScreen_Coor(&x, &y);
    HWND wnd = CreateWindowExA(0, KNOW_CLASS_NAME, kKnowTitle,
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, x, y,
                               KNOW_WIDTH, KNOW_HEIGHT, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (wnd == nullptr) return 0;
    // WM_CREATE has already run inside CreateWindowExA, so the window handle and child controls
    // were set up before this flag.
    gKnowWinOpen = 1;
    return 1;
}

int KnowIfOpen_Exit() {
    if (!gKnowWinOpen) return 0;
    KnowExit_Echo(gKnowWnd);
    return 1;
}

// Always completes: a skin that cannot be freed must not leave a window
// without its working tables open.
int KnowExit_Echo(HWND wnd) {
    if (gDrumEditSlot[KNOW_SLOT].active) {
        HDC dc = KnowDc_Take();
        // The edit is ended while the window still exists, because it needs a DC of that window.
        DrumEdit_End(dc, KNOW_SLOT, 0);
        KnowDc_Give(dc);
    }
    for (const char* name : {kKnowListName, "KnowData.tmp", kKnowFindName}) {
        char path[MAX_PATH];
        LinkCurr_Dir(path, "\\Temp\\", name);
        FileExist_Delete(path);
    }
    for (HWND* child : {&gKnowListBar, &gKnowDataBar, &gKnowEdit}) {
        if (*child != nullptr) DestroyWindow(*child);
        *child = nullptr;
    }
    int ok = gKnowBmp == nullptr || DeleteObject(gKnowBmp);
    // Cleared straight after the delete, so a paint arriving late finds no skin and draws nothing.
    gKnowBmp = nullptr;
    // The handle is saved and the globals are reset before DestroyWindow, since that call sends
    // messages to the window procedure while it runs.
    HWND own = gKnowWnd != nullptr ? gKnowWnd : wnd;
    gKnowWnd = nullptr;
    gKnowWinOpen = 0;
    gKnowPushDown = -1;
    if (own != nullptr) DestroyWindow(own);
    return FuncFail_Flag(ok, "KnowExit_Echo");
}

int KnowCursor_Timer() {
    // The caret needs the timer only while an edit is open in this window.
    if (!gKnowWinOpen || !gDrumEditSlot[KNOW_SLOT].active) return 0;
    HDC dc = KnowDc_Take();
    int ok = Cursor_Timer(dc, KNOW_SLOT);
    KnowDc_Give(dc);
    return ok;
}

static void KnowPush_Init() {
    // Entries beyond the real pushes get an empty rectangle. All start up, on and enabled, and the
    // lines below make the exceptions.
    for (int i = 0; i < 8; i++) gKnowPush[i] = {i < KNOW_PUSH_COUNT ? kKnowPushRect[i] : InclusiveRect{0, 0, 0, 0}, 1, 1, 1};
    gKnowPush[KNOW_PUSH_FUZZY].On = gKnowPush[KNOW_PUSH_PHRASE].On = 0;
    // Relies on the constants from KNOW_PUSH_FIND to KNOW_PUSH_SAVE following one another. These
    // pushes stay disabled until later code enables them.
    for (int i = KNOW_PUSH_FIND; i <= KNOW_PUSH_SAVE; i++) gKnowPush[i].Enabled = 0;
    gKnowPushDown = -1;
}

static HWND KnowChild_Make(HWND wnd, const char* kind, DWORD style, int x, int y, int width, int height, int id) {
    // For a child window the menu argument carries the control's id.
    return CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, wnd, (void*)(intptr_t)id,
                           GetModuleHandleA(nullptr), nullptr);
}

static int Know_On_Create(HWND wnd) {
    // Stored first, because the DC helpers and everything called from here on work through this
    // global.
    gKnowWnd = wnd;
    gKnowBmp = nullptr;
    if (!BaseLoad_Bitmap(157, &gKnowBmp)) return FuncFail_Flag(0, "Know_On_Create");
    char folder[MAX_PATH];
    snprintf(folder, sizeof folder, "%s\\Know", gBaseProgramDir);
    TextAll_Replace(folder, "\\\\", "\\");
    if (!BaseDir_Exist(folder)) BaseCreate_Dir(folder);
    // These globals outlive the window, so values from an earlier opening must not carry over.
    gKnowListCount = gKnowListTop = gKnowListCurr = gKnowDataCount = gKnowDataCurr = 0;
    KnowDataCreate_Temp();
    KnowPush_Init();
    // Both bars have the id 401; Know_On_VScroll tells them apart by their handles.
    gKnowListBar = KnowChild_Make(wnd, "scrollbar", SBS_VERT, 506, 7, 14, 74, 401);
    gKnowDataBar = KnowChild_Make(wnd, "scrollbar", SBS_VERT, 12, 156, 14, 203, 401);
    gKnowEdit = KnowChild_Make(wnd, "edit", ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL, 43, 177, 475, 180, -1);
    SendMessageA(gKnowEdit, EM_LIMITTEXT, KNOW_NR_LEN, 0);
    // Posted and not called, so that creation finishes before the banks are read. Know_On_Command
    // passes it on to Know_On_Ready.
    PostMessageA(wnd, WM_COMMAND, KNOW_COMMAND_START, 0);
    return FuncFail_Flag(1, "Know_On_Create");
}

static void Know_On_Ready(HWND wnd) {
    // Forces the pending paint now, so the background is in place before the rows are drawn over
    // it one by one.
    UpdateWindow(wnd);
    HDC dc = KnowDc_Take();
    KnowListFirst_Show(dc);
    KnowCurrBank_Paint(dc);
    KnowDataCurr_Show(dc);
    KnowDc_Give(dc);
}

static void Know_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    // Without a skin nothing is drawn, but BeginPaint and EndPaint still run; otherwise Windows
    // would keep sending WM_PAINT.
    if (gKnowBmp != nullptr) {
        BaseDrawBmpPart_Out(dc, gKnowBmp, 0, 0, 0, 0, KNOW_WIDTH, KNOW_HEIGHT);
        // Stops before KNOW_PUSH_BACK, which keeps whatever the skin shows at its place until it
        // is pressed.
        for (int i = 0; i < KNOW_PUSH_BACK; i++) KnowPush_Paint(dc, i);
        KnowList_Paint(dc);
        KnowCurrBank_Paint(dc);
        if (gDrumEditSlot[KNOW_SLOT].active) DrumEdit_Paint(dc, KNOW_SLOT);
        KnowView_Paint(dc);
    }
    EndPaint(wnd, &ps);
}

// ---------------------------------------------------------------------------
// [SECTION] Keys

static int KnowCtrl_Held() { return gBaseCtrlUp == 0; }

static void Know_On_Key(HWND wnd, int key, int down) {
    // Records Ctrl before the tests below ask for it through KnowCtrl_Held.
    BaseShiftCtrl_Key(key, down);
    HDC dc = KnowDc_Take();
    int handled = 0;
    if (gDrumEditSlot[KNOW_SLOT].active) DrumEdit_Key(wnd, dc, key, down, KNOW_SLOT, &handled);
    int arrows = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
    // Commands act when the key is released, with Ctrl still held, so holding the key down cannot
    // repeat them. The arrows act on the press and do repeat.
    if (!down && KnowCtrl_Held() && key == VK_DELETE) {
        KnowDelete_Echo(wnd, dc);
        SetFocus(wnd);
    } else if (!down && KnowCtrl_Held() && key == VK_INSERT) {
        KnowCreate_Echo(wnd, dc);
        SetFocus(wnd);
    } else if (down && arrows && !KnowCtrl_Held()) {
        // Plain arrows scroll the entries, and with Ctrl they move through the bank list.
        ListKey_Scroll(wnd, key, gKnowDataCount, gKnowDataBar);
    } else if (down && arrows) {
        KnowListKey_Move(dc, key);
    } else if (!down && KnowCtrl_Held() && key == 'A') {
        KnowListAllSet_Echo();
        KnowList_Paint(dc);
    } else if (!down && key == VK_TAB && !gDrumEditSlot[KNOW_SLOT].active) {
        KnowEnglEdit_Start(dc, 517);
        KnowFindPushSet_Valid(dc);
    }
    // Given back before Escape is handled, because closing destroys the window the DC belongs to.
    KnowDc_Give(dc);
    if (down && key == VK_ESCAPE) {
        // Escape works in two steps: it first drops an open edit, and closes the window only when
        // none is open.
        if (gDrumEditSlot[KNOW_SLOT].active) {
            HDC edit = KnowDc_Take();
            KnowEditDrop_End(edit);
            KnowDc_Give(edit);
        } else {
            KnowExit_Echo(wnd);
        }
    }
}

static void Know_On_Char(HWND wnd, int character) {
    BaseShiftCtrl_Sync();
    if (!gDrumEditSlot[KNOW_SLOT].active) return;
    HDC dc = KnowDc_Take();
    int handled = 0;
    DrumEdit_Char(wnd, dc, character, KNOW_SLOT, &handled);
    KnowDc_Give(dc);
}

// ---------------------------------------------------------------------------
// [SECTION] Mouse

static int KnowRowHit_Take(int x, int y) {
    for (int row = 0; row < KNOW_ROWS; row++) {
        int top = 11 + 18 * row;
        // Lines without a bank do not count as hit. The area starts at x 146, to the right of
        // where the band and the marker begin.
        if (gKnowListTop + row < gKnowListCount && DictPoint_In({146, top - 2, 500, top + 15}, x, y)) return row;
    }
    return -1;
}

static void Know_On_MouseMove(int x, int y) {
    // Saved for WM_SETCURSOR, which brings no coordinates.
    gQivMousePos = {x, y};
    int i = gKnowPushDown;
    // Leaving a held push cancels it, and returning does not press it again. A held row is ignored
    // here; its release compares the line instead.
    if (i < 0 || i >= KNOW_PUSH_COUNT || DictPoint_In(gKnowPush[i].Rect, x, y)) return;
    gKnowPushDown = -1;
    gKnowPush[i].Up = 1;
    HDC dc = KnowDc_Take();
    KnowPush_Paint(dc, i);
    KnowDc_Give(dc);
}

static int KnowRow_Press(int x, int y) {
    int row = KnowRowHit_Take(x, y);
    if (row < 0) return 0;
    int r = gKnowListTop + row;
    // With Ctrl the press is meant to switch the selection, which the results row does not have.
    // Without Ctrl it would make the row current, so a row that already is needs nothing.
    if (KnowCtrl_Held() ? KnowListIsFind_Test(r) : r == gKnowListCurr) return 0;
    gKnowPushDown = KNOW_HELD_ROW + row;
    HookPlayBack_Voice("IDW_BUDN");
    return 1;
}

static void Know_On_LButtonDown(HWND wnd, int x, int y, int twice) {
    HDC dc = KnowDc_Take();
    int taken = twice && gDrumEditSlot[KNOW_SLOT].active && DrumEditClick_Start(dc, x, y, KNOW_SLOT);
    // A double click on the name counts as taken whether or not the edit could start, so it does
    // not fall through to the pushes or rows.
    if (!taken && twice && KnowNameHit_Test(x, y)) taken = KnowNameEdit_Start(dc) || 1;
    int i = taken ? -1 : DictPush_Find(gKnowPush, KNOW_PUSH_COUNT, x, y);
    if (i >= 0) {
        taken = 1;
        gKnowPushDown = i;
        gKnowPush[i].Up = 0;
        KnowPush_Paint(dc, i);
        HookPlayBack_Voice("IDW_BUDN");
    }
    // Each later target is tried only if no earlier one took the press: edit, name, push, row,
    // then the fields.
    if (!taken) taken = KnowRow_Press(x, y);
    if (!taken) KnowFieldMouse_Down(dc, x, y);
    KnowDc_Give(dc);
}

static int KnowPush_Release(HWND wnd, HDC dc) {
    int i = gKnowPushDown;
    if (i < 0 || i >= KNOW_PUSH_COUNT) return 0;
    // Toggles change state on release, so a press that is dragged away leaves them as they were.
    if (i <= KNOW_PUSH_PHRASE) gKnowPush[i].On = !gKnowPush[i].On;
    gKnowPush[i].Up = 1;
    KnowPush_Paint(dc, i);
    HookPlayBack_Voice("IDW_BUUP");
    // Cleared before the action runs, since an action may take over the message flow with a window
    // of its own.
    gKnowPushDown = -1;
    switch (i) {
    case KNOW_PUSH_FIND: KnowFind_Echo(dc); break;
    case KNOW_PUSH_POUR: KnowPour_Echo(wnd, dc); break;
    case KNOW_PUSH_PUFF: KnowPuffText_Echo(wnd); break;
    case KNOW_PUSH_SAVE: KnowSave_Echo(dc); break;
    // The caller closes the window itself after giving back its DC; -1 asks for that.
    case KNOW_PUSH_BACK: return -1;
    default: break;
    }
    return 1;
}

static int KnowRow_Release(HDC dc, int x, int y) {
    int held = gKnowPushDown - KNOW_HELD_ROW;
    if (held < 0 || held >= KNOW_ROWS) return 0;
    gKnowPushDown = -1;
    // Releasing over another line cancels the press but still counts as handled, so the fields do
    // not receive it.
    if (KnowRowHit_Take(x, y) != held) return 1;
    int r = gKnowListTop + held;
    // Ctrl is read again here, so its state at the release decides between switching the selection
    // and changing the current bank.
    if (KnowCtrl_Held()) {
        if (KnowListIsFind_Test(r)) return 1;
        KnowListOneIs_Set(r, "S");
        KnowListOne_Show(dc, held);
        KnowFindPushSet_Valid(dc);
    } else {
        if (r == gKnowListCurr) return 1;
        KnowListCurr_Make(dc, r);
    }
    HookPlayBack_Voice("IDW_BUUP");
    return 1;
}

static void Know_On_LButtonUp(HWND wnd, int x, int y) {
    SetFocus(wnd);
    HDC dc = KnowDc_Take();
    int done = KnowPush_Release(wnd, dc);
    if (done == 0) done = KnowRow_Release(dc, x, y);
    if (done == 0) KnowFieldMouse_Up(dc, x, y);
    KnowDc_Give(dc);
    // Comes last: once the window is destroyed, its DC could no longer be given back.
    if (done == -1) KnowExit_Echo(wnd);
}

static void Know_On_SetCursor(int x, int y) {
    int row = KnowRowHit_Take(x, y);
    if (KnowFieldBeam_Test(x, y))
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_IBEAM)));
    else if (DictPush_Find(gKnowPush, KNOW_PUSH_COUNT, x, y) >= 0 || (row >= 0 && gKnowListTop + row != gKnowListCurr))
        SetCursor(HookDictHand_Take());
    else
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
}

// ---------------------------------------------------------------------------
// [SECTION] Commands, scrolling and the window's messages

static void Know_On_Command(HWND wnd, WPARAM wParam, LPARAM lParam) {
    HDC dc = KnowDc_Take();
    // A control's notice carries its handle in lParam and its code in the high word. It is tested
    // first so that the low word is compared with commands only for other senders.
    if (gKnowEdit != nullptr && (HWND)lParam == gKnowEdit)
        KnowEdit_Notice(dc, HIWORD(wParam));
    else if (LOWORD(wParam) == KNOW_COMMAND_START)
        Know_On_Ready(wnd);
    else if (LOWORD(wParam) == DRUM_NOTIFY_END || LOWORD(wParam) == DRUM_NOTIFY_CHANGE)
        KnowSlot_Notice(dc, LOWORD(wParam));
    KnowDc_Give(dc);
}

static void Know_On_VScroll(HWND bar, int code, int position) {
    HDC dc = KnowDc_Take();
    if (bar == gKnowListBar) KnowList_Scroll(dc, code, position);
    if (bar == gKnowDataBar) KnowData_Scroll(dc, code, position);
    KnowDc_Give(dc);
}

static void Know_On_MinMax(MINMAXINFO* info) {
    // Equal minimum and maximum sizes keep the window fixed although its style has a sizing frame;
    // the skin fits this one size.
    info->ptMinTrackSize = {KNOW_WIDTH, KNOW_HEIGHT};
    info->ptMaxTrackSize = {KNOW_WIDTH, KNOW_HEIGHT};
    info->ptMaxSize = {KNOW_WIDTH, KNOW_HEIGHT};
    info->ptMaxPosition = {135, 91};
}

LRESULT KnowWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The casts to short keep the sign, as client coordinates can be negative.
    int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    switch (message) {
    case WM_CREATE: Know_On_Create(wnd); return 0;
    case WM_PAINT: Know_On_Paint(wnd); return 0;
    case WM_CLOSE: KnowExit_Echo(wnd); return 0;
    case WM_SETCURSOR:
        // Messages passed up from the child controls go to the default handling, so the edit box
        // keeps its own cursor.
        if ((HWND)wParam != wnd) return DefWindowProcA(wnd, message, wParam, lParam);
        Know_On_SetCursor(gQivMousePos.x, gQivMousePos.y);
        // A result of 1 tells Windows that the cursor is set; otherwise it would put the class
        // cursor back.
        return 1;
    case WM_GETMINMAXINFO: Know_On_MinMax((MINMAXINFO*)lParam); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: Know_On_Key(wnd, (int)wParam, message == WM_KEYDOWN); return 0;
    case WM_CHAR: Know_On_Char(wnd, (int)wParam); return 0;
    case PLAT_WM_CHAR_LOST: DrumEditChar_Lost(KNOW_SLOT); return 0;
    case WM_COMMAND: Know_On_Command(wnd, wParam, lParam); return 0;
    case WM_VSCROLL: Know_On_VScroll((HWND)lParam, LOWORD(wParam), (short)HIWORD(wParam)); return 0;
    case WM_MOUSEMOVE: Know_On_MouseMove(x, y); return 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives in place of a button-down message, so both share
    // one handler and quick clicks on a push are not lost.
    case WM_LBUTTONDBLCLK: Know_On_LButtonDown(wnd, x, y, message == WM_LBUTTONDBLCLK); return 0;
    case WM_LBUTTONUP: Know_On_LButtonUp(wnd, x, y); return 0;
    case WM_RBUTTONDOWN: {
        HDC dc = KnowDc_Take();
        KnowEditDrop_End(dc);
        KnowDc_Give(dc);
        return 0;
    }
    case WM_RBUTTONUP: return 0;
    default: return DefWindowProcA(wnd, message, wParam, lParam);
    }
}

// ---------------------------------------------------------------------------
// [SECTION] Developer dump

void zzzKnowListTo_Txt() {
    int flag = 0;
    // Nothing is written unless the test both succeeds and sets the flag.
    if (!DogsDevMachineOne_Test(&flag) || !flag) return;
    char path[MAX_PATH], text[256];
    LinkCurr_Dir(path, "\\Temp\\", "zzKnowLi.txt");
    FileExist_Delete(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD rows = 0;
    if (!BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return;
    BaseFileCurr_Write(file, "书名 条目数 选定 文件名", (DWORD)strlen("书名 条目数 选定 文件名"));
    FileCurrWrite_Enter(file);
    FileCurrWrite_Enter(file);
    KnowListRows_Count(&rows);
    for (DWORD r = 0; r < rows; r++) {
        char record[KNOW_LIST_RECORD_LEN + 1], name[13];
        if (!KnowListRow_Read((int)r, record)) break;
        // The fields stand side by side without terminators, so the precisions 60 and 5 stop each
        // one at its own end.
        snprintf(text, sizeof text, "%.60s%.5s %c %s", record + KNOW_LIST_SM_AT, record + KNOW_LIST_TM_AT,
                 record[KNOW_LIST_XD_AT], KnowField_Take(record, KNOW_LIST_WJ_AT, 12, name));
        BaseFileCurr_Write(file, text, (DWORD)strlen(text));
        FileCurrWrite_Enter(file);
    }
    BaseFile_Close(file);
    DogsDevText_Open(path);
}
