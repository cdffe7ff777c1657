// The library picker of the maintenance screen.
#include "screens/maintenance/keep_drag.h"

#include <cstdio>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_edit.h"
#include "core/dogs_dev.h"
#include "core/ui/drag_bar.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_font.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/play_voice.h"
#include "screens/dictation/veer_temp.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_list.h"
#include "screens/maintenance/keep_menu.h"
#include "screens/maintenance/keep_para.h"
#include "screens/maintenance/keep_play.h"
#include "screens/maintenance/keep_shell.h"

// Runs the drop-down list from which the learner switches libraries. The rows live in a
// fixed-length table on disk, filled from the library catalogue, and a row is read from it again
// whenever it is drawn, so memory holds only the row count and positions. gListTwoTop is the first
// row shown, gListTwoCurr the row under the dark bar and gListTwoDown the row pressed but not yet
// released; mouse, keys and scroll bar all work on these. A click or Enter ends in KeepDrag_Enter,
// which closes the list and changes the library. The table must be filled before KeepDragWin_Open,
// which refuses fewer than two rows.
#define KEEP_DRAG_ROW_HIGH 17
#define KEEP_DRAG_TITLE_WIDTH 260
#define KEEP_DRAG_MARKED RGB(0, 0, 128)

// ZP and XM must stay neighbours in this order: the copy and the append write both at once as one
// six-byte sort key.
static const DataCharField kKeepGnawField[] = {{"JK", 12}, {"ZP", 3}, {"XM", 3}, {"XZ", 1}, {"BT", 100}};

// ---------------------------------------------------------------------------
// The picker's table

int KeepGnawCreate_File(const char* path) {
    (void)path;
    // The path argument has no effect; the table is created under its fixed name.
    return FuncFail_Flag(VeerTemp_Create(KEEP_GNAW_NAME, kKeepGnawField, 5), "KeepGnawCreate_File");
}

// Row i (from 0) of the picker's table; 0 beyond it.
static int KeepGnawRow_Read(int i, char* record) {
    VeerTable table;
    // The negative test comes before the cast to DWORD, which would turn -1 into 4294967295.
    if (i < 0 || !VeerTemp_Open(KEEP_GNAW_NAME, 0, KEEP_GNAW_RECORD_LEN, &table)) return 0;
    int ok = VeerTempRecord_Read(&table, (DWORD)i, record);
    VeerTemp_Close(&table);
    return ok;
}

// The file name of row i, trailing blanks cut (name: 13 bytes).
static int KeepGnawRowName_Take(int i, char* name) {
    char record[KEEP_GNAW_RECORD_LEN + 1];
    name[0] = 0;
    if (!KeepGnawRow_Read(i, record)) return 0;
    VeerTempField_Take(record, KEEP_GNAW_JK_AT, 12, name);
    return name[0] != 0;
}

// Rebuilds the whole table from the catalogue. If the catalogue is missing or cannot be opened, or
// the table cannot be created, it returns early and leaves the list's count and positions as they
// were.
int KeepGnawFood_Copy() {
    char food[MAX_PATH], path[MAX_PATH];
    GnawFoodFile_Path(food);
    HANDLE list = INVALID_HANDLE_VALUE;
    DWORD count = 0;
    if (!BaseFile_Exist(food) || !KeepGnawCreate_File("") || !VeerTemp_Path(KEEP_GNAW_NAME, path) ||
        !BaseFileOpen_READ(food, &list))
        return FuncFail_Flag(0, "KeepGnawFood_Copy");
    GnawFoodCount_Take(list, &count);
    // All records are appended blank first, so the loop below only overwrites records that exist.
    int ok = DataAppendSome_Blank(path, 0, (long)count);
    VeerTable table;
    ok = ok && VeerTemp_Open(KEEP_GNAW_NAME, 1, KEEP_GNAW_RECORD_LEN, &table);
    char food_record[GNAW_FOOD_RECORD_LEN + 1], row[KEEP_GNAW_RECORD_LEN + 1];
    for (DWORD n = 1; ok && n <= count; n++) {
        ok = GnawFoodRecord_Read(list, n, food_record);
        // Blanks also clear XZ, so no row carries the triangle until KeepDragMark_Set writes it.
        memset(row, ' ', KEEP_GNAW_RECORD_LEN);
        memcpy(row + KEEP_GNAW_JK_AT, food_record + GNAW_FOOD_JK_AT, 12);
        memcpy(row + KEEP_GNAW_ZP_AT, food_record + GNAW_FOOD_ZP_AT, 6);
        memcpy(row + KEEP_GNAW_BT_AT, food_record + GNAW_FOOD_YWT_AT, 100);
        // Catalogue records count from 1 and table rows from 0, hence n - 1.
        ok = ok && VeerTempRecord_Write(&table, n - 1, row);
    }
    VeerTemp_Close(&table);
    BaseFile_Close(list);
    // A copy that stops halfway counts as empty, which keeps the picker from opening on half a
    // list.
    gListTwoCount = ok ? (int)count : 0;
    gListTwoTop = 0;
    gListTwoCurr = -1;
    return FuncFail_Flag(ok, "KeepGnawFood_Copy");
}

// Adds one library's row in sort order, taking title and key from the library file itself. It does
// not look for an earlier row of the same file, so a second call would list it twice. On success
// *count is the new number of rows; gListTwoCount is left to the caller.
int KeepGnawAppend_One(const char* file, int* count) {
    *count = 0;
    char library[MAX_PATH], path[MAX_PATH], title[GNAW_PARA_VALUE_MAX + 1], key[8];
    LinkCurr_Dir(library, "\\Sentence\\", file);
    int ok = BaseFile_Exist(library) && GnawGwjmBasePara_Read(library, "英文标题", title) &&
             GnawGwjmOpusGust_Read(library, key) && VeerTemp_Path(KEEP_GNAW_NAME, path) && BaseFile_Exist(path);
    VeerTable table;
    ok = ok && VeerTemp_Open(KEEP_GNAW_NAME, 0, KEEP_GNAW_RECORD_LEN, &table);
    if (!ok) return FuncFail_Flag(0, "KeepGnawAppend_One");
    // Before the first row whose volume and lesson sort above the key.
    char record[KEEP_GNAW_RECORD_LEN + 1];
    // Stays at the end when no key sorts higher.
    DWORD place = table.count;
    for (DWORD i = 0; i < table.count && ok; i++) {
        ok = VeerTempRecord_Read(&table, i, record);
        // Only a strictly greater key stops the search, so a new row goes after those with an
        // equal key. With keys 001002, 001003 and 001005, a new 001003 gets place 2, before
        // 001005.
        if (ok && memcmp(record + KEEP_GNAW_ZP_AT, key, 6) > 0) {
            place = i;
            break;
        }
    }
    DWORD rows = table.count;
    // The table is closed around the insert, which works on the file by its path, and opened again
    // for writing with the new record in it.
    VeerTemp_Close(&table);
    // The insert counts records from 1, the table from 0: place 2 is record 3 here and row 2 in
    // the write below.
    ok = ok && DataInsert_Blank(path, 0, place + 1);
    ok = ok && VeerTemp_Open(KEEP_GNAW_NAME, 1, KEEP_GNAW_RECORD_LEN, &table);
    if (ok) {
        memset(record, ' ', KEEP_GNAW_RECORD_LEN);
        record[KEEP_GNAW_RECORD_LEN] = 0;
        // Only the bytes of the text are copied, without its terminator, so the rest of the field
        // keeps its blanks.
        memcpy(record + KEEP_GNAW_JK_AT, file, strlen(file) < 12 ? strlen(file) : 12);
        memcpy(record + KEEP_GNAW_ZP_AT, key, 6);
        memcpy(record + KEEP_GNAW_BT_AT, title, strlen(title) < 100 ? strlen(title) : 100);
        ok = VeerTempRecord_Write(&table, place, record);
        VeerTemp_Close(&table);
    }
    if (ok) *count = (int)rows + 1;
    return FuncFail_Flag(ok, "KeepGnawAppend_One");
}

int ZzzzKeepGnawFileTo_Text() {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Temp\\", "zzzTemp.txt");
    FILE* out = nullptr;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return FuncFail_Flag(0, "ZzzzKeepGnawFileTo_Text");
    (void)out;
    int ok = BaseFileCurr_Write(file, "●句库列表库(KeepGnaw.tmp)\r\n", (int)strlen("●句库列表库(KeepGnaw.tmp)\r\n"));
    const char* head = "句库文件 作品 序码 选中 英文标题\r\n";
    ok = ok && BaseFileCurr_Write(file, head, (int)strlen(head));
    char record[KEEP_GNAW_RECORD_LEN + 1], line[160];
    // There is no row count here: the first row that cannot be read ends the listing, normally the
    // one past the end.
    for (int i = 0; ok && KeepGnawRow_Read(i, record); i++) {
        // The precisions are needed because fields run into each other without a terminator. With
        // a three-digit row number a full line is 130 bytes, which fits the buffer.
        snprintf(line, sizeof line, "%3d. %.12s %.3s %.3s %c %.100s\r\n", i + 1, record + KEEP_GNAW_JK_AT,
                 record + KEEP_GNAW_ZP_AT, record + KEEP_GNAW_XM_AT, record[KEEP_GNAW_XZ_AT], record + KEEP_GNAW_BT_AT);
        ok = BaseFileCurr_Write(file, line, (int)strlen(line));
    }
    BaseFile_Close(file);
    DogsDevText_Open(path);
    return FuncFail_Flag(ok, "ZzzzKeepGnawFileTo_Text");
}

// ---------------------------------------------------------------------------
// The drawn scroll bar

int KeepDragBar_Ready() {
    int x = gScreenListX, y = gScreenListY;
    gDragBar.parts[DRAG_PART_UP].rect = {x + 260, y, x + 276, y + 12};
    gDragBar.parts[DRAG_PART_DOWN].rect = {x + 260, y + 58, x + 276, y + 68};
    gDragBar.thumbHeight = 13;
    DragBarRect_Ready();
    return 1;
}

int KeepDragBarPart_Paint(HDC dc, int part, int released) {
    if (!gDragBar.shown) return 0;
    // Pressed images lie beside the released ones in the sprite sheet, 18 pixels to the right for
    // the arrows and 15 down for the thumb: a pressed up arrow is read from x 696 instead of 678.
    int right = released ? 0 : 18, down = released ? 0 : 15;
    switch (part) {
        case DRAG_PAINT_TRACK:
            KeepSprite_Draw(dc, gDragBar.track.left, gDragBar.track.top, 678, 16, 694, 60);
            return 1;
        case DRAG_PART_UP:
        case DRAG_PART_DOWN: {
            DragBarPart& p = gDragBar.parts[part];
            p.released = released;
            if (part == DRAG_PART_UP)
                KeepSprite_Draw(dc, p.rect.left, p.rect.top, 678 + right, 3, 694 + right, 15);
            else
                KeepSprite_Draw(dc, p.rect.left, p.rect.top, 678 + right, 61, 694 + right, 71);
            return 1;
        }
        case DRAG_PART_THUMB: {
            DragBarPart& p = gDragBar.parts[part];
            p.released = released;
            KeepSprite_Draw(dc, p.rect.left, gDragBar.thumbTop, 696, 18 + down, 712, 31 + down);
            return 1;
        }
        default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Opening, closing and drawing

int KeepDragFrame_Show(HDC dc) {
    KeepSprite_Draw(dc, gScreenListX - 10, gScreenListY - 1, 408, 2, 695, 72);
    return 1;
}

// Draws one visible row, where row counts from the top of the page. A row past the end of the
// list, or one that cannot be read, gets only its background, which wipes what stood there before.
int KeepDragOneLine_Show(HDC dc, int row) {
    int x = gScreenListX, y = gScreenListY + KEEP_DRAG_ROW_HIGH * row;
    int i = gListTwoTop + row;
    char record[KEEP_GNAW_RECORD_LEN + 1];
    int filled = i < gListTwoCount && KeepGnawRow_Read(i, record);
    int marked = filled && i == gListTwoCurr;
    COLORREF ink = marked ? RGB(255, 255, 255) : RGB(0, 0, 0);
    if (marked)
        DrawFourSolid_Bar(dc, x - 9, y, x + 260, y + KEEP_DRAG_ROW_HIGH, KEEP_DRAG_MARKED);
    else
        KeepSprite_Draw(dc, x - 9, y, 409, 3 + KEEP_DRAG_ROW_HIGH * row, 678, 20 + KEEP_DRAG_ROW_HIGH * row);
    if (!filled) return 1;
    char title[101];
    VeerTempField_Take(record, KEEP_GNAW_BT_AT, 100, title);
    // Shortened to 260 pixels because the scroll bar begins at x + 260.
    DupeRoman17TText_Cut(title, KEEP_DRAG_TITLE_WIDTH, dc);
    DupeRoman17TText_Out(dc, x, y, title, ink);
    if (record[KEEP_GNAW_XZ_AT] == 'Y')
        for (int k = 0; k < 5; k++) DrawFour_Line(dc, x - 6 + k, y + 4 + k, x - 6 + k, y + 13 - k, ink);
    return 1;
}

// The number of the first row shown, right of the panel.
static void KeepDragNumber_Show(HDC dc, int draw) {
    int x = gScreenListX, y = gScreenListY;
    // The old number is wiped first; with draw 0 that is all that happens.
    QivCurrBack_Restore(dc, x + 281, y, x + 301, y + 14);
    if (!draw || gListTwoTop < 0 || gListTwoTop >= gListTwoCount) return;
    char text[16];
    snprintf(text, sizeof text, "%d", gListTwoTop + 1);
    DupeRoman17TText_Out(dc, x + 282, y, text, RGB(0, 0, 0));
}

int KeepDragPage_Show(HDC dc) {
    for (int row = 0; row < gListTwoRows; row++) KeepDragOneLine_Show(dc, row);
    KeepDragNumber_Show(dc, 1);
    return 1;
}

// Every row's mark of the library under maintenance; the marked row, or 0.
static int KeepDragMark_Set() {
    VeerTable table;
    if (!VeerTemp_Open(KEEP_GNAW_NAME, 1, KEEP_GNAW_RECORD_LEN, &table)) return 0;
    char record[KEEP_GNAW_RECORD_LEN + 1], name[16];
    int marked = -1;
    for (DWORD i = 0; i < table.count; i++) {
        if (!VeerTempRecord_Read(&table, i, record)) break;
        VeerTempField_Take(record, KEEP_GNAW_JK_AT, 12, name);
        int mine = name[0] != 0 && BodyGnawName_Same(name, gScreenGnawFile);
        if (mine && marked < 0) marked = (int)i;
        // Rows that do not match are written too, which removes the mark of the library open
        // before.
        VeerTempField_Write(&table, i, KEEP_GNAW_XZ_AT, 1, mine ? "Y" : " ");
    }
    VeerTemp_Close(&table);
    // Row 0 also stands for no match, so the caller always gets a row to start from.
    return marked < 0 ? 0 : marked;
}

int KeepDragWin_Open(HDC dc) {
    char path[MAX_PATH];
    if (gKeepDragOpen || gListTwoCount < 2 || !VeerTemp_Path(KEEP_GNAW_NAME, path) || !BaseFile_Exist(path)) return 0;
    gKeepDragOpen = 1;
    gListTwoDown = -1;
    KeepDragFrame_Show(dc);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    // Must come before the page is drawn, since each row reads its mark from the table.
    gListTwoCurr = KeepDragMark_Set();
    int top = gListTwoCurr - 1;
    // The page starts one row above the current one where it can: current row 5 gives top 4,
    // current row 0 gives top 0.
    gListTwoTop = top < 0 ? 0 : top > gListTwoCount - 1 ? gListTwoCount - 1 : top;
    // The range ends at the last row, not the last full page, so the last row can be scrolled to
    // the top with empty rows below it.
    DragBarRange_Set(gListTwoCount - 1);
    DragBarPos_Set(dc, gListTwoTop, 0);
    DragBar_Show(dc, 1);
    KeepDragPage_Show(dc);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    KeepPushValid_Set(dc, KEEP_PUSH_READ, 0);
    return 1;
}

int KeepDragWin_Close(HWND wnd, HDC dc) {
    if (!gKeepDragOpen) return 0;
    // Cleared before UpdateWindow, which has the window painted before it returns, so painting
    // that tests this flag already finds the picker closed.
    gKeepDragOpen = 0;
    DragBar_Hide(dc, 0);
    int x = gScreenListX, y = gScreenListY;
    RECT panel = {x - 10, y - 1, x + 279, y + 71};
    InvalidateRect(wnd, &panel, FALSE);
    UpdateWindow(wnd);
    // The row number stands at x + 281, outside the rectangle just repainted, and has to be wiped
    // separately.
    KeepDragNumber_Show(dc, 0);
    KeepReadPushSet_Valid(dc);
    return 1;
}

// ---------------------------------------------------------------------------
// The scroll bar's notices and the keys

// The top moved to top (held in the table): rows and bar redrawn.
static void KeepDragTop_Move(HDC dc, int top) {
    // The upper limit comes first, so that an empty list, where it gives -1, still ends at 0.
    if (top > gListTwoCount - 1) top = gListTwoCount - 1;
    if (top < 0) top = 0;
    if (top == gListTwoTop) return;
    gListTwoTop = top;
    KeepDragPage_Show(dc);
    DragBarPos_Set(dc, gListTwoTop, 1);
}

// Scrolling moves only the page and leaves gListTwoCurr alone, so the current row can end up out
// of sight; KeepDragKey_Move allows for that. Steps past either end are cut in KeepDragTop_Move:
// top 8 of 10 rows plus a page of 4 becomes 9.
int KeepDragBar_Echo(HDC dc, int id) {
    if (!gKeepDragOpen) return 0;
    int t = gListTwoTop;
    if (id == 501 && t > 0) t--;
    if (id == 502 && t < gListTwoCount - 1) t++;
    if (id == 503) t -= gListTwoRows;
    if (id == 504) t += gListTwoRows;
    if (id == 505) t = gDragBar.position;
    KeepDragTop_Move(dc, t);
    return 1;
}

// Works out a new current row (nc) and top (nt) from the old ones, then draws as little as it can.
// Returns 0 when the key cannot move anything or no row is current. The examples below take 10
// rows (n) and a page of 4 (r).
int KeepDragKey_Move(HDC dc, int key) {
    int n = gListTwoCount, t = gListTwoTop, c = gListTwoCurr, r = gListTwoRows;
    if (c < 0 || c >= n) return 0;
    int i = c - t, shown = i >= 0 && i < r;
    int nt = t, nc = c;
    if (key == VK_DOWN) {
        if (c == n - 1 && t == c) return 0;
        if (shown) {
            if (c == n - 1)
                nt = t + 1;
            else {
                nc = c + 1;
                if (i == r - 1) nt = t + 1;
            }
        } else {
            if (c < n - 1) nc = c + 1;
            // A current row out of sight is brought back by the shortest way, to the top if it was
            // above the page, to the bottom if below. From c 8 and t 0 this gives c 9 and t 6.
            nt = i < 0 ? nc : nc - (r - 1);
        }
    } else if (key == VK_UP) {
        if (c == 0 && t == 0) return 0;
        if (shown) {
            nc = c - 1 >= 0 ? c - 1 : 0;
            if (i == 0) nt = t - 1;
        } else {
            if (c > 0) nc = c - 1;
            nt = i < 0 ? nc : nc - (r - 1);
        }
    } else if (key == VK_NEXT) {
        if (c == n - 1 && t == c) return 0;
        if (shown) {
            if (c == n - 1)
                nt = n - 1;
            else if (i < r - 1)
                nc = t + r - 1 < n - 1 ? t + r - 1 : n - 1;
            else {
                nc = c + r - 1 < n - 1 ? c + r - 1 : n - 1;
                // A page step is one row less than the page, so the old bottom row becomes the new
                // top: c 3 and t 0 give c 6 and t 3.
                nt = t + r - 1 < n - 1 ? t + r - 1 : n - 1;
            }
        } else {
            nc = c + r - 1 < n - 1 ? c + r - 1 : n - 1;
            // Can go below 0 in a short list, which the limits further down correct: with 3 rows,
            // c 0 and t 1 give c 2 and t -1, shown as 0.
            nt = nc - (r - 1);
        }
    } else if (key == VK_PRIOR) {
        if (c == 0 && t == 0) return 0;
        if (shown && i > 0)
            nc = t;
        else {
            nc = c - (r - 1) > 0 ? c - (r - 1) : 0;
            // The new current row becomes the top, so from c 6 and t 6 the page starts at 3 and
            // row 6 moves to its bottom.
            nt = nc;
        }
    } else {
        return 0;
    }
    // Set before any drawing, because KeepDragOneLine_Show compares against it to place the dark
    // bar.
    gListTwoCurr = nc;
    if (nt != t) {
        if (nt > n - 1) nt = n - 1;
        if (nt < 0) nt = 0;
        gListTwoTop = nt;
        KeepDragPage_Show(dc);
        DragBarPos_Set(dc, gListTwoTop, 1);
    } else if (nc != c) {
        // The old row may be out of sight even though the top stays: c 4 with t 5 moves down to c
        // 5 and keeps t 5.
        if (c - t >= 0 && c - t < r) KeepDragOneLine_Show(dc, c - t);
        if (nc - t >= 0 && nc - t < r) KeepDragOneLine_Show(dc, nc - t);
    }
    return 1;
}

// The movement keys act when pressed and repeat while held. Enter works like a mouse button: the
// press notes the row, and the release opens it only if the same row is still current.
int KeepDragKey_Echo(HWND wnd, HDC dc, int key, int down) {
    if (!gKeepDragOpen) return 0;
    if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT) {
        if (down) KeepDragKey_Move(dc, key);
        return down;
    }
    if (key != VK_RETURN) return 0;
    int row = gListTwoCurr - gListTwoTop;
    if (down) {
        // A held Enter sends repeated presses; those after the first are swallowed here, so the
        // sound plays once. A current row out of sight cannot be pressed.
        if (gListTwoDown >= 0 || row < 0 || row >= gListTwoRows) return 1;
        gListTwoDown = row;
        PlayBack_Voice("IDW_BUDN");
        return 1;
    }
    if (gListTwoDown >= 0 && gListTwoDown == row) {
        PlayBack_Voice("IDW_BUUP");
        // Cleared before the switch, which may stop to ask the learner, so that no press is left
        // pending meanwhile.
        gListTwoDown = -1;
        KeepDrag_Enter(wnd, dc, row);
    }
    gListTwoDown = -1;
    return 1;
}

// ---------------------------------------------------------------------------
// The mouse

int KeepDragLine_Find(int x, int y, int* row) {
    *row = -1;
    for (int i = 0; i < gListTwoRows; i++) {
        int top = gScreenListY + KEEP_DRAG_ROW_HIGH * i;
        // Empty rows below the end of the list are no target.
        if (gListTwoTop + i < gListTwoCount &&
            DrawPointIn_Rect(gScreenListX - 9, top, gScreenListX + 260, top + KEEP_DRAG_ROW_HIGH, x, y)) {
            *row = i;
            return 1;
        }
    }
    return 0;
}

// A press on a row is only noted, one on an empty row is ignored, and one anywhere else closes the
// picker. The scroll bar lies outside the rows too, so its presses must be handled before this
// call.
int KeepDragMouse_Down(HWND wnd, HDC dc, int x, int y) {
    if (!gKeepDragOpen) return 0;
    gListTwoDown = -1;
    int lx = gScreenListX, ly = gScreenListY;
    if (DrawPointIn_Rect(lx - 9, ly, lx + 260, ly + 68, x, y)) {
        int row = -1;
        if (!KeepDragLine_Find(x, y, &row)) return 0;
        gListTwoDown = row;
        PlayBack_Voice("IDW_BUDN");
        return 1;
    }
    KeepDragWin_Close(wnd, dc);
    const InclusiveRect& r = gScreenPush[KEEP_PUSH_DRAG].Rect;
    // After closing, 1 is returned only for a press on the picker's own button, which tells the
    // caller that this press has done its work.
    return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y);
}

int KeepDragMouse_Up(HWND wnd, HDC dc, int x, int y) {
    if (!gKeepDragOpen || gListTwoDown < 0) return 0;
    PlayBack_Voice("IDW_BUUP");
    int row = -1, pressed = gListTwoDown;
    gListTwoDown = -1;
    // Letting go on another row or outside the list cancels the press, yet still counts as
    // handled.
    if (KeepDragLine_Find(x, y, &row) && row == pressed) {
        int old = gListTwoCurr - gListTwoTop;
        if (gListTwoCurr != gListTwoTop + row) {
            gListTwoCurr = gListTwoTop + row;
            if (old >= 0 && old < gListTwoRows) KeepDragOneLine_Show(dc, old);
            KeepDragOneLine_Show(dc, row);
        }
        KeepDrag_Enter(wnd, dc, row);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Switching

int KeepDrag_Enter(HWND wnd, HDC dc, int row) {
    if (!gKeepDragOpen || row < 0 || row >= gListTwoRows || gListTwoTop + row >= gListTwoCount) return 0;
    char name[16], path[MAX_PATH];
    // A row's name comes from a file: only a bare library name may become
    // a path.
    if (!KeepGnawRowName_Take(gListTwoTop + row, name) || !BodyGnawPath_Take(name, path) || !BaseFile_Exist(path))
        return 0;
    // Choosing the library already open skips the question but still loads it again. After a
    // refusal the picker stays open with the chosen row current.
    if (!BodyGnawName_Same(name, gScreenGnawFile)) {
        char text[64];
        snprintf(text, sizeof text, "打开%s文件？", name);
        if (!BaseMessageOkCancel_Ask("[提示]更换当前句库文件", text)) return 0;
    }
    // The picker is closed and playback stopped before the library changes. If the change then
    // fails, both stay that way and the screen is not redrawn.
    KeepDragWin_Close(wnd, dc);
    KeepPlay_Stop(dc);
    if (!KeepGnawCurr_Change(dc, name)) return FuncFail_Flag(0, "KeepDrag_Enter");
    KeepGnawAll_Show(dc);
    // An open sentence editor is closed here without asking; the sound plays only when there was
    // none to close.
    if (!KeepDupe_End()) PlayBack_Voice("VubWind.wav");
    return FuncFail_Flag(1, "KeepDrag_Enter");
}
