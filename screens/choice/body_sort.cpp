// Volume list of the library choice screen.
#include "screens/choice/body_sort.h"

#include <cstdio>
#include <cstring>

#include "screens/choice/body_head.h"
#include "frame/body_jkname.h"
#include "screens/choice/body_sure.h"
#include "screens/choice/body_panel.h"
#include "screens/choice/body_screen.h"
#include "frame/host_face.h"
#include "frame/screen_slots.h"
#include "frame/qiv_frame.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/play_voice.h"

// Builds, paints and drives the volume list. BodySortList_Ready condenses the library list into a
// temporary table with one row per run of equal volume numbers, and BodySortRecord_Read opens that
// table again for each row needed. gScreenSentCurr is the current volume's index in the table and
// gListTwoTop the first visible one; the difference of the two is the row on the screen. A choice
// by mouse or key runs through BodySortCurr_Change, which picks a library of the volume and
// rebuilds the title list. BodySortHead_Sync goes the other way and moves the current volume to
// that of the highlighted library.
#define BODY_SORT_Y 325
#define BODY_SORT_DY 30
// Byte 0 of a record is the blank that BodySortRows_Fill puts there, so ZP takes bytes 1 to 3 and
// FL begins at 4.
#define BODY_SORT_ZP_AT 1
#define BODY_SORT_FL_AT 4
#define BODY_SORT_FL_WIDTH 146  // the category stops short of the marker at 309
#define BODY_BLACK RGB(0, 0, 0)

static int BodySortRow_Y(int row) { return BODY_SORT_Y + BODY_SORT_DY * row; }

int BodySortFile_Path(char* path) { return LinkCurr_Dir(path, "\\Temp\\", BODY_SORT_FILE)[0] != 0; }

int BodySortCreate_File() {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BodySortFile_Path(path);
    // A table left from before is deleted so that the new one starts empty.
    if (ok) FileExist_Delete(path);
    ok = ok && BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        int fields = 0;
        // length starts at 1 for the leading byte of a record; with fields of 3 and 30 characters
        // a record comes to 34 bytes. The fields must be written before DataHeader_Para, which is
        // given their count and the length.
        DWORD length = 1, count = 0, start = 0;
        ok = DataHeader_Empty(file, 0) && Data_Field(file, "ZP       C   3", &fields, &length) &&
             Data_Field(file, "FL       C  30", &fields, &length) && DataHeader_Para(file, 0, 0, fields, length) &&
             DataStruPeek_Take(file, 0, &count, &length, &start) && Data_End(file, 0, length, start);
        BaseFile_Close(file);
    }
    ok = ok && DataTempHard_Use(path);
    return FuncFail_Flag(ok, "BodySortCreate_File");
}

// Record row (from 0) of the volume table (record: BODY_SORT_RECORD_LEN + 1).
static int BodySortRecord_Read(int row, char* record) {
    record[0] = 0;
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (row < 0 || !BodySortFile_Path(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD count = 0, length = 0, start = 0;
    // The length test keeps the read within the caller's buffer, and the count test refuses rows
    // past the end. With records of 34 bytes, row 2 is read at start + 68.
    int ok = Data_Stru(file, 0, &count, &length, &start) && length == BODY_SORT_RECORD_LEN && (DWORD)row < count &&
             BaseFile_Read(file, start + row * length, record, length);
    BaseFile_Close(file);
    return ok;
}

// zp needs room for 4 bytes. On failure it is left as an empty text.
int BodySortZP_Take(int row, char* zp) {
    char record[BODY_SORT_RECORD_LEN + 1];
    zp[0] = 0;
    if (!BodySortRecord_Read(row, record)) return 0;
    memcpy(zp, record + BODY_SORT_ZP_AT, 3);
    zp[3] = 0;
    return 1;
}

// Appends one row per volume of the open list to the open volume table.
static int BodySortRows_Fill(HANDLE list, HANDLE sort, DWORD* rows) {
    // Compares each record with the one before it, so the list must be grouped by volume: 001,
    // 001, 002 gives two rows, but 001, 002, 001 would give three. Records of the list count from
    // 1, rows of the table from 0.
    DWORD count = 0, records = 0, length = 0, start = 0;
    int ok = GnawFoodCount_Take(list, &count) && DataStruPeek_Take(sort, 0, &records, &length, &start);
    static char record[GNAW_FOOD_RECORD_LEN + 1];
    // previous starts as three blanks, so records with a blank volume number at the head of the
    // list get no row.
    char previous[4] = "   ", row[BODY_SORT_RECORD_LEN + 1];
    for (DWORD n = 1; ok && n <= count; n++) {
        ok = GnawFoodRecord_Read(list, n, record);
        if (!ok || memcmp(record + GNAW_FOOD_ZP_AT, previous, 3) == 0) continue;
        memcpy(previous, record + GNAW_FOOD_ZP_AT, 3);
        row[0] = ' ';
        memcpy(row + BODY_SORT_ZP_AT, record + GNAW_FOOD_ZP_AT, 3);
        memcpy(row + BODY_SORT_FL_AT, record + GNAW_FOOD_FL_AT, BODY_SORT_FL_LEN);
        ok = BaseFile_Write(sort, start + records * BODY_SORT_RECORD_LEN, row, BODY_SORT_RECORD_LEN);
        records++;
    }
    // The row count and the end of the table are written once all rows are in place; if any step
    // fails, the caller is told 0 rows.
    ok = ok && DataFillRec_Num(sort, 0, records) && Data_End(sort, records, BODY_SORT_RECORD_LEN, start);
    *rows = ok ? records : 0;
    return ok;
}

// gScreenGnawFile must be set beforehand, as the current volume is found from it. If it is not
// found, the list keeps its rows, volume 0 becomes current and the result is a failure.
int BodySortList_Ready() {
    gListTwoCount = gListTwoTop = gScreenSentCurr = 0;
    char listPath[MAX_PATH], sortPath[MAX_PATH];
    GnawFoodFile_Path(listPath);
    HANDLE list = INVALID_HANDLE_VALUE, sort = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(listPath) && BodySortCreate_File() && BodySortFile_Path(sortPath) &&
             BaseFileOpen_READ(listPath, &list);
    if (ok) {
        ok = BaseFileOpen_READ_WRITE(sortPath, &sort);
        DWORD rows = 0;
        if (ok) {
            ok = BodySortRows_Fill(list, sort, &rows);
            BaseFile_Close(sort);
        }
        BaseFile_Close(list);
        // The count has to be set before BodySortCurrGnaw_Take, whose search runs up to
        // gListTwoCount. Both files are closed by then, because that search opens the table anew
        // for each row.
        gListTwoCount = (int)rows;
    }
    int row = 0;
    ok = ok && BodySortCurrGnaw_Take(&row);
    gScreenSentCurr = ok ? row : 0;
    int top = BodySortTop_Take();
    // BodySortTop_Take gives -1 for an empty list; the top then stays at the 0 set above.
    if (top >= 0) gListTwoTop = top;
    ListScrollTopTwo_Set();
    return FuncFail_Flag(ok, "BodySortList_Ready");
}

// Reads the volume number from the library's own file and searches the table for it as three-digit
// text: volume 7 is looked for as "007". Gives the first match, or -1 in *row and a failure.
int BodySortCurrGnaw_Take(int* row) {
    *row = -1;
    char path[MAX_PATH], want[8], zp[4];
    int volume = -1;
    int ok = BodyGnawPath_Take(gScreenGnawFile, path) && BaseFile_Exist(path) && GnawSingOpus_Read(path, &volume);
    if (ok) snprintf(want, sizeof want, "%03d", volume);
    for (int r = 0; ok && r < gListTwoCount && *row < 0; r++)
        if (BodySortZP_Take(r, zp) && strcmp(zp, want) == 0) *row = r;
    return FuncFail_Flag(ok && *row >= 0, "BodySortCurrGnaw_Take");
}

int BodySortTop_Take() {
    int top = gListTwoTop, current = gScreenSentCurr, count = gListTwoCount, rows = BODY_SORT_ROWS;
    if (current < 0 || current >= count) return -1;
    // The top moves only when the current volume is out of view, and then leaves one volume
    // visible above it. With 12 volumes, 5 rows and top 0, current 8 gives top 7. Going back to
    // current 0 gives -1, which is held at 0 below.
    if (count > rows && (current < top || current >= top + rows)) {
        top = current - 1;
        if (top + rows - 1 >= count) top = count - rows + 1;
    }
    if (top > count - 1) top = count - 1;
    return top < 0 ? 0 : top;
}

// Replaces the category in the current volume's row by the one read from the highlighted library's
// file. It needs a table already built and paints nothing, so callers run it before they paint the
// lists.
int BodySortCurrMust_Anew() {
    char path[MAX_PATH], kind[GNAW_PARA_VALUE_MAX + 1], sortPath[MAX_PATH];
    int row = -1;
    int ok = BodyGnawPath_Take(gScreenGnawFile, path) && GnawGwjmBasePara_Read(path, "分类", kind) &&
             BodySortCurrGnaw_Take(&row) && BodySortFile_Path(sortPath);
    HANDLE sort = INVALID_HANDLE_VALUE;
    ok = ok && BaseFileOpen_READ_WRITE(sortPath, &sort);
    if (ok) {
        // Bringing the text to the field's length can split a two-byte character. The half is
        // dropped and the text filled up again, because the write below takes exactly
        // BODY_SORT_FL_LEN bytes.
        TextBlankTo_Len(kind, BODY_SORT_FL_LEN);
        TextDoubleByte_Cut(kind);
        TextBlankTo_Len(kind, BODY_SORT_FL_LEN);
        DWORD count = 0, length = 0, start = 0;
        ok = Data_Stru(sort, 0, &count, &length, &start) && (DWORD)row < count &&
             BaseFile_Write(sort, start + row * length + BODY_SORT_FL_AT, kind, BODY_SORT_FL_LEN);
        BaseFile_Close(sort);
    }
    return FuncFail_Flag(ok, "BodySortCurrMust_Anew");
}

// ---- painting ----

void BodySortLine_Show(HDC dc, int row) {
    // row counts from the top of the visible part. Callers pass the old current volume without
    // checking that it is still in view, and this test drops it when it is not.
    if (row < 0 || row >= BODY_SORT_ROWS) return;
    int y = BodySortRow_Y(row), index = gListTwoTop + row;
    char record[BODY_SORT_RECORD_LEN + 1];
    // The background comes first, so a row past the end of the list, or one that cannot be read,
    // is left blank.
    QivCurrBack_Restore(dc, 119, y - 8, 333, y + 21);
    if (index >= gListTwoCount || !BodySortRecord_Read(index, record)) return;
    char zp[4], kind[BODY_SORT_FL_LEN + 1];
    BodyField_Take(record, BODY_SORT_ZP_AT, 3, zp);
    BodyField_Take(record, BODY_SORT_FL_AT, BODY_SORT_FL_LEN, kind);
    // Text starting at 161 and cut to 146 pixels ends at 307, clear of the marker at 309.
    DupeChin13Text_Cut(kind, BODY_SORT_FL_WIDTH, dc);
    DupeSystem16Text_Out(dc, 127, y, zp, BODY_BLACK);
    DupeChin13Text_Out(dc, 152, y, "：", BODY_BLACK);
    DupeChin13Text_Out(dc, 161, y, kind, BODY_BLACK);
    if (index != gScreenSentCurr) return;
    BodyRowFrame_Paint(dc, 120, y - 7, 327, y + 19, BODY_DARK_RED);
    // The marker has its own picture for each visible row, 14 pixels apart: row 2 takes the part
    // from y 30 to 42.
    BaseDrawBmpPart_Out(dc, gBodySpriteBmp, 309, y, 328, 2 + 14 * row, 340, 14 + 14 * row);
}

void BodySortList_Paint(HDC dc) {
    for (int row = 0; row < BODY_SORT_ROWS; row++) BodySortLine_Show(dc, row);
    QivCurrBack_Restore(dc, 275, 300, 332, 313);
    if (gListTwoCount > 0) {
        char first[12], count[12];
        snprintf(first, sizeof first, "%d", gListTwoTop + 1);
        snprintf(count, sizeof count, "%d", gListTwoCount);
        // The first number is set flush right against 300, so it grows to the left and the slash
        // stays in place. It counts the first visible volume, not the current one: top 4 of 20
        // volumes shows 5/20.
        DupeChin11Text_Out(dc, 300 - DupeChin11Text_Width(dc, first), 301, first, BODY_BLACK);
        DupeChin11Text_Out(dc, 301, 301, "/", BODY_BLACK);
        DupeChin11Text_Out(dc, 308, 301, count, BODY_BLACK);
    }
    if (gListTwoTop >= 1)
        BodyMoreMark_Show(dc, 132, 305, 1);
    else
        QivCurrBack_Restore(dc, 132, 305, 145, 312);
    if (gListTwoTop + BODY_SORT_ROWS < gListTwoCount)
        BodyMoreMark_Show(dc, 132, 470, 0);
    else
        QivCurrBack_Restore(dc, 132, 470, 145, 477);
}

// Gives a visible row, not an index into the table. The current volume is left out, so clicking it
// does nothing, and without a valid current volume no row is found at all.
int BodySortLine_Find(int x, int y, int* row) {
    *row = -1;
    if (gScreenSentCurr < 0 || gScreenSentCurr >= gListTwoCount) return 0;
    for (int r = 0; r < BODY_SORT_ROWS && gListTwoTop + r < gListTwoCount; r++) {
        int ry = BodySortRow_Y(r);
        if (gListTwoTop + r != gScreenSentCurr && DrawPointIn_Rect(126, ry - 6, 326, ry + 19, x, y)) {
            *row = r;
            return 1;
        }
    }
    return 0;
}

// ---- choosing a volume ----

int BodySortMouse_Down(HDC dc, int x, int y) {
    // Forgets an earlier press first, so a click beside the rows cannot be completed later as a
    // choice.
    gPageLifeDown = -1;
    int row = -1;
    if (!BodySortLine_Find(x, y, &row)) return 0;
    gPageLifeDown = row;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int BodySortMouse_Up(HDC dc, int x, int y) {
    if (gPageLifeDown < 0) return 0;
    PlayBack_Voice("IDW_BUUP");
    int row = -1, pressed = gPageLifeDown;
    gPageLifeDown = -1;
    // The choice counts only when the button is released on the row where it was pressed.
    if (BodySortLine_Find(x, y, &row) && row == pressed) {
        int old = gScreenSentCurr;
        gScreenSentCurr = gListTwoTop + row;
        BodySortLine_Show(dc, old - gListTwoTop);
        BodySortLine_Show(dc, row);
        BodySortCurr_Change(dc);
        BodySuitSortInfo_Paint(dc);
        // The row under the pointer is now the current one and no longer clickable, so the hand
        // gives way to the arrow.
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    }
    return 1;
}

// The upper limit is applied first, so an empty list gives -1 and then 0.
static int BodyIndex_Hold(int value, int count) {
    if (value > count - 1) value = count - 1;
    return value < 0 ? 0 : value;
}

int BodySortKey_Move(HDC dc, int key) {
    if (gScreenSentCurr < 0 || gScreenSentCurr >= gListTwoCount) return 0;
    int old = gScreenSentCurr, current = old, top = gListTwoTop;
    // Works on copies; the shared position stays untouched when the key moves nothing.
    if (!ListKey_Move(key, &current, &top, gListTwoCount, BODY_SORT_ROWS)) return 0;
    gScreenSentCurr = current;
    // A moved top shifts all rows, so the whole list and the bar are renewed; otherwise the old
    // and new current rows are enough.
    if (top != gListTwoTop) {
        gListTwoTop = BodyIndex_Hold(top, gListTwoCount);
        BodySortList_Paint(dc);
        ListScrollTopTwo_Set();
    } else if (current != old) {
        BodySortLine_Show(dc, old - gListTwoTop);
        BodySortLine_Show(dc, current - gListTwoTop);
    }
    // The title list is rebuilt only for a different volume, which spares the file work when just
    // the top has moved.
    if (current != old) {
        BodySortCurr_Change(dc);
        BodySuitSortInfo_Paint(dc);
    }
    return 1;
}

int BodySortHead_Sync(HDC dc, int* changed) {
    *changed = 0;
    BodyCurrHead_JKcurr(dc);
    int row = -1;
    // On failure the current volume and the painted list stay as they were, and *changed remains
    // 0.
    if (!BodySortCurrGnaw_Take(&row)) return FuncFail_Flag(0, "BodySortHead_Sync");
    int old = gScreenSentCurr;
    gScreenSentCurr = row;
    if (row < gListTwoTop || row >= gListTwoTop + BODY_SORT_ROWS) {
        // Puts a volume that was out of view on the third visible row: row 10 gives top 8. Rows 0
        // and 1 would give a negative top and are held at 0, and a list that fits the page starts
        // at 0.
        gListTwoTop = BodyIndex_Hold(gListTwoCount > BODY_SORT_ROWS ? row - 2 : 0, gListTwoCount);
        ListScrollTopTwo_Set();
        BodySortList_Paint(dc);
    } else if (row != old) {
        BodySortLine_Show(dc, old - gListTwoTop);
        BodySortLine_Show(dc, row - gListTwoTop);
    }
    if (row != old) {
        BodySuitSortInfo_Paint(dc);
        BodyHeadMarkCurr_Sort();
        *changed = 1;
    }
    return FuncFail_Flag(1, "BodySortHead_Sync");
}

// Gives the first library of volume zp whose file exists; a null zp accepts each volume. The
// list's order decides.
int BodyFoodFirst_Take(const char* zp, char* name) {
    name[0] = 0;
    char listPath[MAX_PATH], path[MAX_PATH];
    GnawFoodFile_Path(listPath);
    HANDLE list = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(listPath) || !BaseFileOpen_READ(listPath, &list)) return 0;
    DWORD count = 0;
    int ok = GnawFoodCount_Take(list, &count);
    static char record[GNAW_FOOD_RECORD_LEN + 1];
    for (DWORD n = 1; ok && n <= count && name[0] == 0; n++) {
        ok = GnawFoodRecord_Read(list, n, record);
        if (!ok || (zp != nullptr && memcmp(record + GNAW_FOOD_ZP_AT, zp, 3) != 0)) continue;
        BodyField_Take(record, GNAW_FOOD_JK_AT, GNAW_FOOD_JK_LEN, name);
        // Emptying name again keeps the loop going, since it ends on the first name that stays.
        if (!BodyGnawPath_Take(name, path) || !BaseFile_Exist(path)) name[0] = 0;
    }
    BaseFile_Close(list);
    return ok && name[0] != 0;
}

int BodySortFirstGnaw_Take(HDC dc) {
    char zp[4], want[8], path[MAX_PATH], name[BODY_JKNAME_SIZE] = "";
    int ok = BodySortZP_Take(gScreenSentCurr, zp);
    // A learner who has chosen no library yet gets the volume's first one.
    int chosen = ok && gBodyJKname[0] != 0;
    if (chosen) {
        int volume = -1;
        ok = BodyGnawPath_Take(gBodyJKname, path) && BaseFile_Exist(path);
        if (ok && GnawSingOpus_Read(path, &volume)) {
            snprintf(want, sizeof want, "%03d", volume);
            // The chosen library is preferred when it belongs to the selected volume; volume 12 is
            // compared as "012". If it belongs elsewhere or its volume cannot be read, name stays
            // empty and the volume's first existing library is taken.
            if (strcmp(want, zp) == 0) snprintf(name, sizeof name, "%s", gBodyJKname);
        }
    }
    if (ok && name[0] == 0) ok = BodyFoodFirst_Take(zp, name);
    ok = ok && BodyJKcurr_Change(dc, name);
    return FuncFail_Flag(ok, "BodySortFirstGnaw_Take");
}

// The highlighted library is changed first and the title list built after it. A list that fails is
// still painted as far as it goes, while the result reports the failure. The volume panels are
// left to the callers.
int BodySortCurr_Change(HDC dc) {
    if (!BodySortFirstGnaw_Take(dc)) return FuncFail_Flag(0, "BodySortCurr_Change");
    int ok = BodyHeadList_Ready();
    BodyHeadPage_Paint(dc);
    BodyHeadCurr_Paint(dc);
    BodyCurrGnawInfo_Paint(dc);
    BodyCurrGnawPath_Paint(dc);
    BodyPushSure_Enable(dc);
    return FuncFail_Flag(ok, "BodySortCurr_Change");
}

int BodyAnewPush_Echo(HWND wnd, HDC dc) {
    // While the button is disabled, BodyPush_Down passes over it, so a click cannot start a second
    // rebuild.
    BodyPushAnew_Enable(dc, 0);
    // With the counts at 0 the painting below empties both lists, so no old rows show during the
    // rebuild.
    gListOneCount = gListOneTop = gListTwoCount = gListTwoTop = 0;
    BodyLists_Paint(dc);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    GnawFood_Sure(1);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    int ok = BodySortList_Ready() && BodyHeadList_Ready() && HostLoadBook_Face(dc, gScreenGnawFile);
    // The rebuilt table has its categories from the library list again, so the current volume's
    // category is written anew before painting.
    if (ok) BodySortCurrMust_Anew();
    // Even a rebuild that stopped half-way shows the lists as far as they
    // were built, and leaves the button and the pointer usable.
    BodyLists_Paint(dc);
    BodyPushSure_Enable(dc);
    BodyPushAnew_Enable(dc, 1);
    BodyCursor_Refresh(wnd);
    return FuncFail_Flag(ok, "BodyAnewPush_Echo");
}
