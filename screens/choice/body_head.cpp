// Title list of the library choice screen.
#include "screens/choice/body_head.h"

#include <cstdio>
#include <cstring>

#include "frame/body_jkname.h"
#include "screens/choice/body_sure.h"
#include "screens/choice/body_panel.h"
#include "screens/choice/body_screen.h"
#include "screens/choice/body_sort.h"
#include "frame/screen_slots.h"
#include "frame/qiv_frame.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/play_voice.h"

// Builds a working copy of the library list in a temporary table, then paints, scrolls and selects
// from it. BodyHeadList_Ready has to run first: it copies, numbers, marks and, if asked, filters
// the table, then sets the shared slots gListOneCount, gListOneTop and gListTwoCurr. The painters
// and hit tests work from those slots and read their records from the file again each time, so
// nothing is cached in memory. Mouse, key and double-click handlers set gListTwoCurr first and
// then pass the old index to BodyHeadCurr_Change, which brings the rest of the screen into step.
#define BODY_HEAD_X 404
#define BODY_HEAD_Y 147
// Row pitch. A row's frame covers 29 of these 33 pixels, so neighbouring frames do not touch.
#define BODY_HEAD_DY 33
#define BODY_HEAD_TEXT_WIDTH 367
#define BODY_BLACK RGB(0, 0, 0)
#define BODY_WHITE RGB(255, 255, 255)

static int BodyHeadRow_Y(int row) { return BODY_HEAD_Y + BODY_HEAD_DY * row; }

int BodyHeadFile_Path(char* path) { return LinkCurr_Dir(path, "\\Temp\\", BODY_HEAD_FILE)[0] != 0; }

// Every index fails against a count of 0, so an empty list has no current title even though its
// slots stand at 0.
int BodyHeadCurr_Exist() {
    return gListOneTop >= 0 && gListOneTop < gListOneCount && gListTwoCurr >= 0 && gListTwoCurr < gListOneCount;
}

// Opens and closes the table on each call, so it sees what the last writer left there. The record
// starts as an empty string, which is what the caller holds when the index is negative or the file
// does not open.
int BodyHeadRecord_Read(int index, char* record) {
    record[0] = 0;
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (index < 0 || !BodyHeadFile_Path(path) || !BaseFileOpen_READ(path, &file)) return 0;
    // List indices count from 0, table records from 1: title 0 is record 1.
    int ok = GnawFoodRecord_Read(file, (DWORD)index + 1, record);
    BaseFile_Close(file);
    return ok;
}

char* BodyField_Take(const char* record, int at, int len, char* text) {
    // Record fields have no terminator of their own, so exactly len bytes are copied and the zero
    // is added behind them; text therefore needs len + 1 bytes.
    memcpy(text, record + at, len);
    text[len] = 0;
    return TextTailBlank_Cut(text);
}

int BodyHeadName_Take(int index, char* name) {
    name[0] = 0;
    char record[BODY_HEAD_RECORD_SIZE];
    if (!BodyHeadRecord_Read(index, record)) return 0;
    BodyField_Take(record, GNAW_FOOD_JK_AT, GNAW_FOOD_JK_LEN, name);
    return 1;
}

// The open title table for writing with its layout.
struct BodyHeadTable {
    HANDLE file;
    DWORD count, length, start;
};

// On success the caller owns the handle and must close it. On failure the handle is already closed
// here, so callers close only inside their success branch.
static int BodyHeadTable_Open(BodyHeadTable* table) {
    char path[MAX_PATH];
    *table = {INVALID_HANDLE_VALUE, 0, 0, 0};
    if (!BodyHeadFile_Path(path) || !BaseFileOpen_READ_WRITE(path, &table->file)) return 0;
    if (GnawFoodCount_Take(table->file, &table->count) &&
        DataStruPeek_Take(table->file, 0, &table->count, &table->length, &table->start))
        return 1;
    BaseFile_Close(table->file);
    return 0;
}

// The volume number of record i of the open table (zp: 4 bytes).
static int BodyHeadTable_Opus(const BodyHeadTable& table, DWORD i, char* zp) {
    // Record i begins at start + i * length; the field offset is counted from there.
    return BaseFile_Read(table.file, table.start + i * table.length + GNAW_FOOD_ZP_AT, zp, 3);
}

// Counts within each run of equal volume numbers, so titles of one volume must stand together in
// the list. Volumes 001, 001, 002 give "  1", "  2", "  1"; a volume that came back after another
// one would start at 1 again.
int BodyHeadFillSorr_Numb() {
    BodyHeadTable table;
    int ok = BodyHeadTable_Open(&table);
    if (ok) {
        char previous[4] = "   ", zp[4], number[8];
        int counter = 0;
        for (DWORD i = 0; ok && i < table.count; i++) {
            ok = BodyHeadTable_Opus(table, i, zp);
            counter = strcmp(zp, previous) != 0 ? 1 : counter + 1;
            memcpy(previous, zp, 4);
            // The remainder keeps the number within its three-byte field: 999 is written as it is,
            // 1000 as "  0".
            snprintf(number, sizeof number, "%3d", counter % 1000);
            ok = ok && BaseFile_Write(table.file, table.start + i * table.length + BODY_HEAD_NUMB_AT, number, 3);
        }
        BaseFile_Close(table.file);
    }
    return FuncFail_Flag(ok, "BodyHeadFillSorr_Numb");
}

// Needs a valid current volume before the table is even opened. Every record gets a mark, D or N,
// so marks left from an earlier volume are overwritten.
int BodyHeadMarkCurr_Sort() {
    char current[4] = "";
    BodyHeadTable table;
    int ok = BodySortZP_Take(gScreenSentCurr, current) && BodyHeadTable_Open(&table);
    if (ok) {
        char zp[4];
        for (DWORD i = 0; ok && i < table.count; i++) {
            ok = BodyHeadTable_Opus(table, i, zp) &&
                 BaseFile_Write(table.file, table.start + i * table.length + BODY_HEAD_MARK_AT,
                                strcmp(zp, current) == 0 ? "D" : "N", 1);
        }
        BaseFile_Close(table.file);
    }
    return FuncFail_Flag(ok, "BodyHeadMarkCurr_Sort");
}

// Works from the marks, so BodyHeadMarkCurr_Sort must have run before it. D here means the title
// stays; the others are flagged for removal.
int BodyHeadDelete_Else() {
    BodyHeadTable table;
    int ok = BodyHeadTable_Open(&table), deleted = 0;
    if (ok) {
        char mark[2];
        for (DWORD i = 0; ok && i < table.count; i++) {
            DWORD at = table.start + i * table.length;
            ok = BaseFile_Read(table.file, at + BODY_HEAD_MARK_AT, mark, 1);
            if (ok && mark[0] != 'D') {
                // A star in the first byte of a record flags it as deleted; the record keeps its
                // place until Data_Pack runs.
                ok = BaseFile_Write(table.file, at, "*", 1);
                deleted = 1;
            }
        }
        BaseFile_Close(table.file);
    }
    char path[MAX_PATH];
    // Packing works by path, so it waits until the handle above is closed. It is skipped when a
    // step failed or when no record was flagged.
    if (ok && deleted) ok = BodyHeadFile_Path(path) && Data_Pack(path, 0);
    return FuncFail_Flag(ok, "BodyHeadDelete_Else");
}

// The first title whose file name is the highlighted library's; 0 when none is.
static int BodyHeadHigh_Find(const BodyHeadTable& table) {
    char record[BODY_HEAD_RECORD_SIZE], name[GNAW_FOOD_JK_LEN + 1];
    for (DWORD i = 0; i < table.count; i++) {
        // A record that cannot be read ends the search, and the first title is taken as if there
        // were no match.
        if (!GnawFoodRecord_Read(table.file, i + 1, record)) break;
        if (BodyGnawName_Same(BodyField_Take(record, GNAW_FOOD_JK_AT, GNAW_FOOD_JK_LEN, name), gScreenGnawFile))
            return (int)i;
    }
    return 0;
}

int BodyHeadList_Ready() {
    // Cleared before anything can fail, so a failed build leaves an empty list and not the counts
    // of the previous one.
    gListOneCount = gListOneTop = gListTwoCurr = 0;
    char list[MAX_PATH], head[MAX_PATH];
    GnawFoodFile_Path(list);
    int ok = BaseFile_Exist(list) && BodyHeadFile_Path(head);
    if (ok) {
        FileExist_Delete(head);
        ok = BaseFile_Copy(list, head);
    }
    // The order matters: numbers and marks go into the fresh copy, and the filter below reads the
    // marks. Numbering comes before the filter, but a kept volume keeps its numbers, since they
    // count within the volume.
    ok = ok && BodyHeadFillSorr_Numb() && BodyHeadMarkCurr_Sort();
    if (ok && BodySuit_Ticked()) ok = BodyHeadDelete_Else();
    ok = ok && gScreenGnawFile[0] != 0;
    BodyHeadTable table;
    if (ok && BodyHeadTable_Open(&table)) {
        gListTwoCurr = BodyHeadHigh_Find(table);
        gListOneCount = (int)table.count;
        BaseFile_Close(table.file);
        // BodyHeadTop_Take reads the count and the current title from their slots, so both have to
        // be set before this call.
        gListOneTop = BodyHeadTop_Take();
    } else {
        ok = 0;
        gListTwoCurr = 0;
    }
    ListScrollTop_Set();
    return FuncFail_Flag(ok, "BodyHeadList_Ready");
}

// Limits an index to 0 through count - 1. With a count of 0 the upper limit is -1, which the last
// line turns into 0.
static int BodyIndex_Hold(int value, int count) {
    if (value > count - 1) value = count - 1;
    return value < 0 ? 0 : value;
}

// Leaves the page alone while the current title is in its first eight rows; otherwise the title
// moves to the second row, with one title above it. Near the end the top stops at count - rows +
// 1: with 30 titles and title index 28, 27 becomes 21, which shows indices 21 to 29 and an empty
// tenth row. A list of ten or fewer is not moved.
int BodyHeadTop_Take() {
    int top = gListOneTop, current = gListTwoCurr, count = gListOneCount, rows = BODY_HEAD_ROWS;
    if (count > rows && (current < top || current >= top + rows - 2)) {
        top = current - 1;
        if (top + rows - 1 >= count) top = count - rows + 1;
    }
    return BodyIndex_Hold(top, count);
}

// ---- painting ----

void BodyRowFrame_Paint(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    // The four sides stop three pixels short of the corners, which leaves room for the rounding.
    // For a corner at (364, 138) the pixels set below are (365, 139), (366, 139) and (365, 140).
    DrawFour_Line(dc, left, top + 3, left, bottom - 3, colour);
    DrawFour_Line(dc, right, top + 3, right, bottom - 3, colour);
    DrawFour_Line(dc, left + 3, top, right - 3, top, colour);
    DrawFour_Line(dc, left + 3, bottom, right - 3, bottom, colour);
    // Each corner is closed by three pixels one step inside it.
    const int corner[4][4] = {{left, top, 1, 1}, {right, top, -1, 1}, {left, bottom, 1, -1}, {right, bottom, -1, -1}};
    for (const auto& c : corner) {
        SetPixel(dc, c[0] + c[2], c[1] + c[3], colour);
        SetPixel(dc, c[0] + 2 * c[2], c[1] + c[3], colour);
        SetPixel(dc, c[0] + c[2], c[1] + 2 * c[3], colour);
    }
}

static void BodyHeadFrame_Paint(HDC dc, int row) {
    int y = BodyHeadRow_Y(row);
    // The white frame is also what removes the red one from a title that is no longer current, so
    // no background has to be restored for it.
    BodyRowFrame_Paint(dc, 364, y - 9, 772, y + 20, gListOneTop + row == gListTwoCurr ? BODY_DARK_RED : BODY_WHITE);
}

static void BodyHeadSortMark_Show(HDC dc, int row, char mark) {
    // The two marks stand one above the other in the sprite bitmap, each 10 by 10; a letter other
    // than D gets the upper one.
    int top = mark == 'D' ? 84 : 72;
    BaseDrawBmpPart_Out(dc, gBodySpriteBmp, 370, BodyHeadRow_Y(row) + 2, 328, top, 338, top + 10);
}

// Paints a whole row from the table. Frame and ink say different things: the frame is red for the
// current title, the ink is red for the title whose file name equals gBodyJKname.
void BodyHeadLine_Show(HDC dc, int row) {
    int y = BodyHeadRow_Y(row), index = gListOneTop + row;
    char record[BODY_HEAD_RECORD_SIZE];
    int exists = index < gListOneCount && BodyHeadRecord_Read(index, record);
    // Clears the area of the frame as well, so the frame must be painted after this, as the last
    // step.
    QivCurrBack_Restore(dc, 364, y - 10, 781, y + 22);
    if (exists) {
        char name[GNAW_FOOD_JK_LEN + 1], english[101], chinese[101], number[5];
        BodyField_Take(record, GNAW_FOOD_JK_AT, GNAW_FOOD_JK_LEN, name);
        BodyField_Take(record, GNAW_FOOD_YWT_AT, 100, english);
        BodyField_Take(record, GNAW_FOOD_ZWT_AT, 100, chinese);
        memcpy(number, record + BODY_HEAD_NUMB_AT, 3);
        // Copies the point together with its terminating zero, which the raw three-byte number
        // lacks.
        memcpy(number + 3, ".", 2);
        // With the filter on, the titles left all belong to the current volume, so the mark would
        // tell nothing.
        if (!BodySuit_Ticked()) BodyHeadSortMark_Show(dc, row, record[BODY_HEAD_MARK_AT]);
        COLORREF ink = BodyGnawName_Same(name, gBodyJKname) ? BODY_DARK_RED : BODY_BLACK;
        DupeChin11Text_Out(dc, 402 - DupeChin11Text_Width(dc, number), y + 2, number, ink);
        DupeSystem20Text_Cut(english, BODY_HEAD_TEXT_WIDTH, dc);
        int w = DupeSystem20Text_Out(dc, BODY_HEAD_X, y, english, ink);
        // The Chinese title gets what the English one leaves after a gap of 9 pixels: an English
        // width of 300 leaves 58 of the 367. Without room for it, it is left out.
        if (w + 9 < BODY_HEAD_TEXT_WIDTH) {
            DupeChin11Text_Cut(chinese, BODY_HEAD_TEXT_WIDTH - (w + 9), dc);
            DupeChin11Text_Out(dc, BODY_HEAD_X + w + 9, y + 2, chinese, ink);
        }
    }
    // An empty row keeps its white frame, so the page shows all ten places.
    BodyHeadFrame_Paint(dc, row);
}

// The counter shows the first visible title, not the current one. BodyHeadCurr_Paint puts the
// current number just left of the bracket, so top index 2, current index 4 and 28 titles read as
// 5(3/28).
void BodyHeadPage_Paint(HDC dc) {
    for (int row = 0; row < BODY_HEAD_ROWS; row++) BodyHeadLine_Show(dc, row);
    QivCurrBack_Restore(dc, 677, 117, 737, 129);
    if (gListOneCount > 0) {
        char text[24];
        snprintf(text, sizeof text, "%d/%d", gListOneTop + 1, gListOneCount);
        DupeChin11Text_Out(dc, 677, 117, "(", BODY_BLACK);
        int w = DupeChin11Text_Out(dc, 684, 117, text, BODY_BLACK);
        DupeChin11Text_Out(dc, 684 + w + 1, 117, ")", BODY_BLACK);
    }
    if (gListOneTop >= 1)
        BodyMoreMark_Show(dc, 741, 123, 1);
    else
        QivCurrBack_Restore(dc, 741, 123, 754, 130);
    if (gListOneTop + BODY_HEAD_ROWS < gListOneCount)
        BodyMoreMark_Show(dc, 741, 470, 0);
    else
        QivCurrBack_Restore(dc, 741, 470, 754, 477);
}

void BodyHeadCurr_Paint(HDC dc) {
    // Cleared before the check, so the number disappears when there is no current title.
    QivCurrBack_Restore(dc, 644, 117, 675, 128);
    if (!BodyHeadCurr_Exist()) return;
    char text[12];
    snprintf(text, sizeof text, "%d", gListTwoCurr + 1);
    DupeChin11Text_Out(dc, 674 - DupeChin11Text_Width(dc, text), 117, text, BODY_BLACK);
}

int BodyHeadLine_Find(int x, int y, int* row) {
    *row = -1;
    if (!BodyHeadCurr_Exist()) return 0;
    for (int r = 0; r < BODY_HEAD_ROWS && gListOneTop + r < gListOneCount; r++) {
        int ry = BodyHeadRow_Y(r);
        // Slightly smaller than the row frame, and rows do not meet: row 0 ends at y 166 and row 1
        // begins at 172, so a press at 169 finds no row.
        if (DrawPointIn_Rect(372, ry - 8, 778, ry + 19, x, y)) {
            *row = r;
            return 1;
        }
    }
    return 0;
}

// ---- choosing a title ----

int BodyHeadMouse_Down(HDC dc, int x, int y) {
    // Forgets a press that was never released. A press on the title already current is not taken,
    // and the caller gets 0.
    gListOneDown = -1;
    int row = -1;
    if (!BodyHeadLine_Find(x, y, &row) || gListOneTop + row == gListTwoCurr) return 0;
    gListOneDown = row;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int BodyHeadMouse_Up(HDC dc, int x, int y) {
    if (gListOneDown < 0) return 0;
    PlayBack_Voice("IDW_BUUP");
    int row = -1, pressed = gListOneDown;
    // The press is over wherever the button comes up. The title changes only if that is the
    // pressed row; the release counts as handled either way.
    gListOneDown = -1;
    if (BodyHeadLine_Find(x, y, &row) && row == pressed && gListOneTop + row != gListTwoCurr) {
        int previous = gListTwoCurr;
        gListTwoCurr = gListOneTop + row;
        BodyHeadCurr_Change(dc, previous, 1);
    }
    return 1;
}

int BodyHeadKey_Move(HDC dc, int key) {
    if (!BodyHeadCurr_Exist()) return 0;
    int previous = gListTwoCurr, current = gListTwoCurr, top = gListOneTop;
    // The move is worked out on copies, so the slots stay as they were when the key is not one for
    // the list.
    if (!ListKey_Move(key, &current, &top, gListOneCount, BODY_HEAD_ROWS)) return 0;
    // Set before the page is painted, because the row frames compare with this slot.
    gListTwoCurr = current;
    if (top != gListOneTop) {
        gListOneTop = BodyIndex_Hold(top, gListOneCount);
        BodyHeadPage_Paint(dc);
        ListScrollTop_Set();
    }
    if (current != previous) BodyHeadCurr_Change(dc, previous, 0);
    return 1;
}

// Any title row will do, the current one included, unlike BodyHeadMouse_Down.
int BodyHeadDouble_Click(HWND wnd, HDC dc, int x, int y) {
    int row = -1;
    if (!BodyHeadLine_Find(x, y, &row)) return 0;
    int previous = gListTwoCurr;
    gListTwoCurr = gListOneTop + row;
    // The first click of the pair has normally made it current already;
    // otherwise the screen follows as for any other choice, so that a
    // refused confirmation leaves it in step.
    if (gListTwoCurr != previous)
        BodyHeadCurr_Change(dc, previous, 1);
    else
        BodyCurrHead_JKcurr(dc);
    // Comes last, so that the confirmation starts with the list and panels already showing the
    // chosen title.
    BodyCurrGnaw_Sure(wnd, dc);
    return 1;
}

// Frames and volume marks of the visible rows of two volumes again.
static void BodyHeadPartSort_Show(HDC dc, const char* zpA, const char* zpB) {
    char record[BODY_HEAD_RECORD_SIZE], zp[4];
    for (int row = 0; row < BODY_HEAD_ROWS && gListOneTop + row < gListOneCount; row++) {
        if (!BodyHeadRecord_Read(gListOneTop + row, record)) continue;
        // Trimmed the same way as the two volume numbers from BodyHeadOpus_Take, so the comparison
        // below is like with like.
        BodyField_Take(record, GNAW_FOOD_ZP_AT, 3, zp);
        if (strcmp(zp, zpA) != 0 && strcmp(zp, zpB) != 0) continue;
        if (!BodySuit_Ticked()) BodyHeadSortMark_Show(dc, row, record[BODY_HEAD_MARK_AT]);
        BodyHeadFrame_Paint(dc, row);
    }
}

static void BodyHeadOpus_Take(int index, char* zp) {
    char record[BODY_HEAD_RECORD_SIZE];
    // An unreadable record gives an empty volume number.
    zp[0] = 0;
    if (BodyHeadRecord_Read(index, record)) BodyField_Take(record, GNAW_FOOD_ZP_AT, 3, zp);
}

static void BodyHeadRowOf_Frame(HDC dc, int index) {
    int row = index - gListOneTop;
    // A title off the page has no frame to repaint: with top 5, index 3 would be row -2.
    if (row >= 0 && row < BODY_HEAD_ROWS && index < gListOneCount) BodyHeadFrame_Paint(dc, row);
}

void BodyHeadCurr_Change(HDC dc, int previous, int mouse) {
    char before[4], after[4];
    // The old title's volume is noted before BodySortHead_Sync, which reports whether the volume
    // changed. If it did, the visible rows of both volumes are refreshed; if not, two frames are
    // enough.
    BodyHeadOpus_Take(previous, before);
    int changed = 0;
    BodySortHead_Sync(dc, &changed);
    if (changed) {
        BodyHeadOpus_Take(gListTwoCurr, after);
        BodyHeadPartSort_Show(dc, before, after);
    } else {
        BodyHeadRowOf_Frame(dc, previous);
        BodyHeadRowOf_Frame(dc, gListTwoCurr);
    }
    BodyHeadCurr_Paint(dc);
    // The library highlight has to follow before the two panels are painted. Both work from
    // gScreenGnawFile, and the information line paints nothing while that name differs from the
    // current title's.
    BodyCurrHead_JKcurr(dc);
    BodyCurrGnawInfo_Paint(dc);
    BodyCurrGnawPath_Paint(dc);
    // Only mouse choices pass 1 here; BodyHeadKey_Move passes 0 and leaves the button alone.
    if (mouse) BodyPushSure_Enable(dc);
}

// Does not rebuild the list itself but hands that to BodySortCurr_Change, adding only the failure
// report under its own name.
int BodySuitPush_Echo(HDC dc) { return FuncFail_Flag(BodySortCurr_Change(dc), "BodySuitPush_Echo"); }
