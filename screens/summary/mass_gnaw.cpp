// The library list and sentence ranges of the word summary screen.
#include "screens/summary/mass_gnaw.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/body_jkname.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_util.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/play_voice.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"
#include "frame/host_frame.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_seek.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/mass_temp.h"

// Builds a working table with one row per library, draws it as a scrolling list of five lines and
// writes ticks, word kinds and sentence ranges back into it. MassGnaw_Ready comes first: it fills
// the table and sets gListOneCount, the bound the drawing and mouse code rely on. The row state
// lives in the table, so a handler writes its field first and the drawing methods then read the
// row again. gListOneCurr and gListOneTop are table rows counted from 0, while gListOneDown is a
// visible line. Changed ticks, kinds or ranges set gMassPileStale.
#define MASS_GNAW_ROWS 5
#define MASS_GNAW_TICK_COLOUR RGB(212, 219, 225)
#define MASS_GNAW_COUNT_COLOUR RGB(224, 238, 248)
#define MASS_GNAW_INK RGB(0, 0, 0)
// Titles start at x 374, and 374 + 407 = 781 is the right edge of the row's bar.
#define MASS_GNAW_TEXT_WIDTH 407

// The widths add up to 138, and one leading byte makes the 139 of MASS_GNAW_RECORD_LEN. The
// offsets in the header follow from the same widths, JK at 1 and ZP at 1 + 12 = 13, so a changed
// width or order must be carried over to them.
static const DataCharField kGnawFields[] = {{"JK", 12}, {"ZP", 3}, {"XM", 3}, {"XD", 1}, {"JS", 4},
                                            {"JQ", 4},  {"JZ", 4}, {"QB", 1}, {"HX", 1}, {"SC", 1},
                                            {"MS", 4},  {"YW", 100}};

int MassGnawCreate_File() {
    return FuncFail_Flag(VeerTemp_Create(MASS_GNAW_NAME, kGnawFields, 12), "MassGnawCreate_File");
}

// The word kind a new row takes: core words for a vocabulary library, else
// the kind button that is on.
static void MassGnawRace_Take(const char* mode, char* kind) {
    // The three bytes are QB, HX and SC side by side. Setting HX alone makes the summary take just
    // the words marked HX, whereas a Y in QB would let every word pass.
    if (memcmp(mode, "词汇", 4) == 0) {
        memcpy(kind, " Y ", 3);
        return;
    }
    // The buttons from MASS_PUSH_ALL on stand in the order of QB, HX and SC, so button k gives
    // byte k.
    for (int k = 0; k < 3; k++) kind[k] = gScreenPush[MASS_PUSH_ALL + k].On ? 'Y' : ' ';
}

int MassGnawFood_Copy() {
    char path[MAX_PATH];
    HANDLE list = INVALID_HANDLE_VALUE;
    DWORD count = 0;
    int ok = MassGnawCreate_File() && GnawFoodFile_Path(path) && BaseFileOpen_READ(path, &list);
    std::string rows;
    if (ok) {
        ok = GnawFoodCount_Take(list, &count);
        char food[GNAW_FOOD_RECORD_LEN + 1], row[MASS_GNAW_RECORD_LEN + 1];
        // The library list counts its records from 1 and the working table its rows from 0, so
        // record n becomes row n - 1. A failed read ends the loop, and the rows gathered so far
        // are not saved.
        for (DWORD n = 1; ok && n <= count; n++) {
            ok = GnawFoodRecord_Read(list, n, food);
            memset(row, ' ', MASS_GNAW_RECORD_LEN);
            // JK, ZP and XM lie next to each other in both records, so one copy of 18 bytes moves
            // all three.
            memcpy(row + MASS_GNAW_JK_AT, food + GNAW_FOOD_JK_AT, 12 + 3 + 3);
            row[MASS_GNAW_XD_AT] = 'N';
            memcpy(row + MASS_GNAW_JS_AT, food + GNAW_FOOD_JS_AT, 4);
            // A new row covers the whole library: with 120 sentences the range starts at 1 and JZ,
            // taken from the same JS, ends it at 120.
            memcpy(row + MASS_GNAW_JQ_AT, "   1", 4);
            memcpy(row + MASS_GNAW_JZ_AT, food + GNAW_FOOD_JS_AT, 4);
            MassGnawRace_Take(food + GNAW_FOOD_MS_AT, row + MASS_GNAW_QB_AT);
            memcpy(row + MASS_GNAW_MS_AT, food + GNAW_FOOD_MS_AT, 4);
            memcpy(row + MASS_GNAW_YW_AT, food + GNAW_FOOD_YWT_AT, 100);
            rows.append(row, MASS_GNAW_RECORD_LEN);
        }
        BaseFile_Close(list);
    }
    ok = ok && MassTemp_Save(MASS_GNAW_NAME, kGnawFields, 12, rows);
    return FuncFail_Flag(ok, "MassGnawFood_Copy");
}

// Opens and closes the table on every call, so the caller gets what the last write left there. A
// negative row or a table that does not open returns 0 with record an empty string.
int MassGnawRow_Read(int row, char* record) {
    VeerTable table;
    record[0] = 0;
    if (row < 0 || !VeerTemp_Open(MASS_GNAW_NAME, 0, MASS_GNAW_RECORD_LEN, &table)) return 0;
    int ok = VeerTempRecord_Read(&table, (DWORD)row, record);
    VeerTemp_Close(&table);
    return ok;
}

// Writes width bytes of text at at of row.
static int MassGnawField_Save(int row, int at, int width, const char* text) {
    VeerTable table;
    if (row < 0 || !VeerTemp_Open(MASS_GNAW_NAME, 1, MASS_GNAW_RECORD_LEN, &table)) return 0;
    int ok = VeerTempField_Write(&table, (DWORD)row, (DWORD)at, (DWORD)width, text);
    VeerTemp_Close(&table);
    return ok;
}

// Finds the row of gBodyJKname without regard to case. A name that is not in the table is no
// failure: row stays 0 and the result is 1, so MassGnaw_Ready falls back to the first library.
int MassGnawSeek_Curr(int* row) {
    *row = 0;
    std::string rows;
    if (!MassTemp_Load(MASS_GNAW_NAME, MASS_GNAW_RECORD_LEN, &rows)) return FuncFail_Flag(0, "MassGnawSeek_Curr");
    char name[16];
    for (size_t i = 0; i * MASS_GNAW_RECORD_LEN < rows.size(); i++) {
        MassField_Take(rows.data() + i * MASS_GNAW_RECORD_LEN, MASS_GNAW_JK_AT, 12, name);
        if (strcasecmp(name, gBodyJKname) == 0) {
            *row = (int)i;
            break;
        }
    }
    return 1;
}

// The upper bound is tested here, a negative row is refused by MassGnawRow_Read, and an unknown
// mode changes nothing.
int MassGnawOneSet_Pick(int row, char mode) {
    char record[MASS_GNAW_RECORD_LEN + 1];
    int ok = (mode == 'Y' || mode == 'N' || mode == 'S') && row < gListOneCount && MassGnawRow_Read(row, record);
    if (ok) {
        char tick[2] = {mode, 0};
        if (mode == 'S') tick[0] = record[MASS_GNAW_XD_AT] == 'Y' ? 'N' : 'Y';
        ok = MassGnawField_Save(row, MASS_GNAW_XD_AT, 1, tick);
    }
    return FuncFail_Flag(ok, "MassGnawOneSet_Pick");
}

// Keeps top between 0 and gListOneCount - 1; for an empty list it becomes -1 first and then 0. The
// last row may stand on top, with blank lines below it.
static int MassGnawTop_Hold(int top) {
    if (top > gListOneCount - 1) top = gListOneCount - 1;
    return top < 0 ? 0 : top;
}

int MassGnaw_Ready(HDC dc) {
    gListOneCount = gListOneTop = gListOneCurr = 0;
    GnawFood_Sure(0);
    int ok = MassGnawFood_Copy();
    DWORD count = 0;
    char path[MAX_PATH];
    // The count is read from the table just written. It stays 0 when the copy failed, so no row is
    // ticked and the lines are drawn empty.
    if (ok && VeerTemp_Path(MASS_GNAW_NAME, path) && DataReadRec_Num(path, 0, &count)) gListOneCount = (int)count;
    if (gListOneCount >= MASS_GNAW_MANY) {
        char text[64];
        snprintf(text, sizeof text, "软件中句库已超过%d个了。", MASS_GNAW_MANY);
        BaseMessage_Show("[提示]句库有点太多了", text);
    }
    int row = 0;
    MassGnawSeek_Curr(&row);
    gListOneCurr = row;
    if (gListOneCount > 0) MassGnawOneSet_Pick(row, 'Y');
    // The current row goes on the second line where it can: row 7 gives top 6, and row 0 gives -1,
    // held at 0.
    gListOneTop = MassGnawTop_Hold(row - 1);
    ListScrollTop_Set();
    MassGnawList_Show(dc);
    MassGnawCurrMark_Show(dc);
    MassGnawCount_Show(dc);
    MassGnawRange_Show(dc);
    return FuncFail_Flag(ok, "MassGnaw_Ready");
}

// ---------------------------------------------------------------------------
// Drawing

int MassGnawLine_Show(HDC dc, int visible) {
    int top = 40 + 18 * visible, row = gListOneTop + visible;
    char record[MASS_GNAW_RECORD_LEN + 1];
    if (visible < 0 || visible >= MASS_GNAW_ROWS) return 0;
    // A line past the end of the list or with an unreadable row is wiped, so that no text of an
    // earlier scroll position stays there.
    if (row >= gListOneCount || !MassGnawRow_Read(row, record)) {
        QivCurrBack_Restore(dc, 368, top, 781, top + 17);
        return 0;
    }
    char name[16], title[104];
    MassField_Take(record, MASS_GNAW_JK_AT, 12, name);
    snprintf(title, sizeof title, "%.100s", record + MASS_GNAW_YW_AT);
    TextTailBlank_Cut(title);
    int w = DupeRoman17TText_Width(dc, name);
    // The name is measured first because the title gets what it leaves. For a name 60 wide the
    // title may take 407 - 10 - 60 - 10 = 327 and ends by x 701, 10 before the name at 711.
    DupeSystem16Text_Cut(title, MASS_GNAW_TEXT_WIDTH - 10 - w - 10, dc);
    if (record[MASS_GNAW_XD_AT] == 'Y')
        DrawFourSolid_Bar(dc, 368, top, 781, top + 17, MASS_GNAW_TICK_COLOUR);
    else
        QivCurrBack_Restore(dc, 368, top, 781, top + 17);
    DupeSystem16Text_Out(dc, 374, top + 1, title, MASS_GNAW_INK);
    DupeRoman17TText_Out(dc, 781 - 10 - w, top + 1, name, MASS_GNAW_INK);
    return 1;
}

void MassGnawList_Show(HDC dc) {
    for (int r = 0; r < MASS_GNAW_ROWS; r++) MassGnawLine_Show(dc, r);
}

void MassGnawCurrMark_Show(HDC dc) {
    QivCurrBack_Restore(dc, 346, 41, 365, 128);
    // Scrolling can move the current row out of view; the mark is then wiped and not drawn.
    int visible = gListOneCurr - gListOneTop;
    if (gListOneCount > 0 && visible >= 0 && visible < MASS_GNAW_ROWS)
        MassSprite_Draw(dc, 346, 42 + 18 * visible, 295, 2, 313, 14);
}

void MassGnawCount_Show(HDC dc) {
    QivCurrBack_Restore(dc, 252, 111, 334, 128);
    if (gListOneCount <= 0) return;
    char count[32], curr[16];
    snprintf(count, sizeof count, "(%d/%d)", gListOneTop + 1, gListOneCount);
    snprintf(curr, sizeof curr, "%d", gListOneCurr + 1);
    // The text is set from the right edge leftwards. With top 6, current row 7 and 20 libraries it
    // reads "8" and then "(7/20)".
    int x = 334 - DupeRoman17TText_Width(dc, count);
    DupeRoman17TText_Out(dc, x, 112, count, MASS_GNAW_INK);
    DupeSystem16Text_Out(dc, x - 2 - DupeSystem16Text_Width(dc, curr), 113, curr, MASS_GNAW_INK);
}

void MassGnawRange_Show(HDC dc) {
    QivCurrBack_Restore(dc, 642, 147, 676, 164);
    QivCurrBack_Restore(dc, 696, 147, 730, 164);
    QivCurrBack_Restore(dc, 735, 147, 785, 164);
    int count = 0, start = 0, end = 0;
    // The three areas are wiped before this test, so without a current row they stay blank.
    if (!MassRangeEditTake_Data(&count, &start, &end)) return;
    char text[16];
    snprintf(text, sizeof text, "%d", start);
    DupeRoman17TText_Out(dc, 644, 147, text, MASS_GNAW_INK);
    snprintf(text, sizeof text, "%d", end);
    DupeRoman17TText_Out(dc, 698, 147, text, MASS_GNAW_INK);
    snprintf(text, sizeof text, "(1-%d)", count);
    DupeRoman17TText_Out(dc, 735, 147, text, MASS_GNAW_COUNT_COLOUR);
}

void MassGnawCurrRace_Show(HDC dc) {
    char record[MASS_GNAW_RECORD_LEN + 1];
    if (!MassGnawRow_Read(gListOneCurr, record)) return;
    for (int k = 0; k < 3; k++) {
        ScreenPush& p = gScreenPush[MASS_PUSH_ALL + k];
        p.On = record[MASS_GNAW_QB_AT + k] == 'Y';
        // The button that is on cannot be pressed again, so a press always asks for another kind.
        p.Enabled = !p.On;
        MassPushOne_Show(dc, MASS_PUSH_ALL + k);
    }
}

void MassGnawCurr_Reveal(HDC dc) {
    // Only the list and its scroll bar are renewed here; MassPilePush_Echo draws the mark and the
    // counts after this call.
    if (gListOneCurr >= gListOneTop && gListOneCurr < gListOneTop + MASS_GNAW_ROWS) return;
    gListOneTop = MassGnawTop_Hold(gListOneCurr - 1);
    ListScrollTop_Set();
    MassGnawList_Show(dc);
}

// ---------------------------------------------------------------------------
// Mouse, scroll bar and keys

int MassGnawLine_Find(int x, int y, int* visible) {
    *visible = -1;
    for (int r = 0; r < MASS_GNAW_ROWS && gListOneTop + r < gListOneCount; r++) {
        if (DrawPointIn_Rect(369, 40 + 18 * r, 771, 57 + 18 * r, x, y)) {
            *visible = r;
            return 1;
        }
    }
    return 0;
}

int MassGnawLine_Down(int x, int y) {
    int visible = -1;
    gListOneDown = -1;
    if (!MassGnawLine_Find(x, y, &visible)) return 0;
    gListOneDown = visible;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int MassGnawLine_Up(HDC dc, int x, int y) {
    int pressed = gListOneDown, visible = -1;
    gListOneDown = -1;
    if (pressed < 0) return 0;
    // A release outside the pressed line changes nothing, but it still returns 1 because the press
    // belonged to this list.
    if (!MassGnawLine_Find(x, y, &visible) || visible != pressed) return 1;
    // The old line is worked out before gListOneCurr changes. It may lie outside the five lines
    // after scrolling, which MassGnawLine_Show turns away.
    int row = gListOneTop + visible, old = gListOneCurr - gListOneTop;
    MassGnawOneSet_Pick(row, 'S');
    gListOneCurr = row;
    MassGnawLine_Show(dc, old);
    MassGnawCurrMark_Show(dc);
    MassGnawCount_Show(dc);
    MassGnawRange_Show(dc);
    MassGnawCurrRace_Show(dc);
    MassGnawLine_Show(dc, visible);
    // Reads the ticks from the table, so it has to follow the toggle above.
    MassPilePush_Valid(dc);
    gMassPileStale = 1;
    PlayBack_Voice("IDW_BUUP");
    return 1;
}

int MassGnawBar_Scroll(HDC dc, HWND bar, int code, int position) {
    if (bar == nullptr || bar != gListOneBar) return 0;
    gListOneTop = MassBarTop_Take(code, position, gListOneTop, gListOneCount, MASS_GNAW_ROWS);
    // The bar still holds the old position here, so the list is redrawn only for a real move. The
    // current row stays the same, and range and kind need no redraw.
    if (gListOneTop != GetScrollPos(gListOneBar, SB_CTL)) {
        SetScrollPos(gListOneBar, SB_CTL, gListOneTop, TRUE);
        MassGnawList_Show(dc);
        MassGnawCurrMark_Show(dc);
        MassGnawCount_Show(dc);
    }
    return 1;
}

int MassGnawKey_Move(HDC dc, int key) {
    if (gListOneCurr < 0 || gListOneCurr >= gListOneCount) return 0;
    int curr = gListOneCurr, top = gListOneTop;
    // Moves the current row without ticking it, so the summary does not become stale.
    if (!ListKey_Move(key, &gListOneCurr, &gListOneTop, gListOneCount, MASS_GNAW_ROWS)) return 0;
    if (top != gListOneTop) {
        gListOneTop = MassGnawTop_Hold(gListOneTop);
        MassGnawList_Show(dc);
        ListScrollTop_Set();
    }
    MassGnawCurrMark_Show(dc);
    MassGnawCount_Show(dc);
    if (curr != gListOneCurr) {
        MassGnawRange_Show(dc);
        MassGnawCurrRace_Show(dc);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Word kind and ticks

int MassGnawRaceChange_Echo() {
    char kind[4];
    for (int k = 0; k < 3; k++) kind[k] = gScreenPush[MASS_PUSH_ALL + k].On ? 'Y' : ' ';
    kind[3] = 0;
    int ok = 1, written = 0;
    // While gBaseCtrlUp is 0 the kind goes to every row, otherwise to the current row alone.
    if (!gBaseCtrlUp) {
        for (int row = 0; ok && row < gListOneCount; row++) ok = MassGnawField_Save(row, MASS_GNAW_QB_AT, 3, kind);
        written = ok && gListOneCount > 0;
    } else {
        ok = MassGnawField_Save(gListOneCurr, MASS_GNAW_QB_AT, 3, kind);
        written = ok;
    }
    if (written) gMassPileStale = 1;
    return FuncFail_Flag(ok, "MassGnawRaceChange_Echo");
}

int MassGnawFull_Echo(HDC dc) {
    std::string rows;
    int ok = MassTemp_Load(MASS_GNAW_NAME, MASS_GNAW_RECORD_LEN, &rows);
    if (ok) {
        size_t count = rows.size() / MASS_GNAW_RECORD_LEN;
        // One unticked row is enough to tick them all; only a fully ticked table is cleared,
        // except for the current row. Y N Y becomes Y Y Y, and a second call with row 1 current
        // gives N Y N.
        int all = 1;
        for (size_t i = 0; i < count; i++) all = all && rows[i * MASS_GNAW_RECORD_LEN + MASS_GNAW_XD_AT] == 'Y';
        for (size_t i = 0; i < count; i++)
            rows[i * MASS_GNAW_RECORD_LEN + MASS_GNAW_XD_AT] = !all || (int)i == gListOneCurr ? 'Y' : 'N';
        ok = MassTemp_Rewrite(MASS_GNAW_NAME, MASS_GNAW_RECORD_LEN, 0, rows);
        gMassPileStale = 1;
        MassPilePush_Valid(dc);
    }
    return FuncFail_Flag(ok, "MassGnawFull_Echo");
}

// ---------------------------------------------------------------------------
// The range boxes

int MassRangeEditTake_Data(int* count, int* start, int* end) {
    *count = *start = *end = 0;
    char record[MASS_GNAW_RECORD_LEN + 1];
    if (gListOneCurr < 0 || gListOneCurr >= gListOneCount || !MassGnawRow_Read(gListOneCurr, record)) return 0;
    *count = (int)MassField_Number(record, MASS_GNAW_JS_AT, 4);
    *start = (int)MassField_Number(record, MASS_GNAW_JQ_AT, 4);
    *end = (int)MassField_Number(record, MASS_GNAW_JZ_AT, 4);
    return 1;
}

int MassRangeEdit_Start(HDC dc, int box) {
    // The boxes share edit slot 0, so an edit still open is cancelled before the next one starts.
    if (gDrumEditSlot[0].active) MassEdit_Cancel(dc);
    int count = 0, start = 0, end = 0;
    if ((box != 0 && box != 1) || !MassRangeEditTake_Data(&count, &start, &end)) return 0;
    char number[16];
    snprintf(number, sizeof number, "%d", box == 0 ? start : end);
    return DrumEditField_Start(dc, box == 0 ? MASS_RANGE_START_FIELD : MASS_RANGE_END_FIELD, box == 0 ? 644 : 698,
                               147, 4, 30, 1, RGB(247, 247, 247), "Roman17T", number, 1);
}

// Keeps 1 <= start <= end <= count by testing the new number against the stored other end. With 30
// to 80 of 120, a start of 90 is refused until the end has been raised. Text that is no number
// reads as 0 and is refused too.
int MassRangeEdit_Enter(HDC dc) {
    int field = gDrumEditSlot[0].fieldId, v = atoi(gDrumEditSlot[0].text);
    int count = 0, start = 0, end = 0;
    int ok = MassRangeEditTake_Data(&count, &start, &end);
    char text[8];
    // Four characters, right-aligned, fill the field exactly, as an accepted number is never above
    // the four-digit count.
    snprintf(text, sizeof text, "%4d", v);
    if (ok && field == MASS_RANGE_START_FIELD)
        ok = v >= 1 && v <= end && MassGnawField_Save(gListOneCurr, MASS_GNAW_JQ_AT, 4, text);
    else if (ok && field == MASS_RANGE_END_FIELD)
        ok = v >= start && v <= count && MassGnawField_Save(gListOneCurr, MASS_GNAW_JZ_AT, 4, text);
    else
        ok = 0;
    if (ok) {
        DrumEdit_End(dc, 0, 1);
        MassGnawRange_Show(dc);
        gMassPileStale = 1;
        return 1;
    }
    // The edit is not ended on a refused number, so the learner can correct it.
    SysMouseCursor_Show();
    BaseMessage_Show("[提示]新数据未被接受", "输入的句子范围有误。");
    return 0;
}
