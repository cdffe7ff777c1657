// The knowledge-bank window's record view: the working record, stepping
// through the records, editing the keywords and the source in slot 1 and
// the explanation in the edit control, saving, the buttons' rules and the
// search through the marked banks.
//
// Index of this file:
// [SECTION] Names, fields and the edit slot
// [SECTION] The working record
// [SECTION] Painting the view and stepping through it
// [SECTION] Editing the drawn fields
// [SECTION] Saving
// [SECTION] The buttons' rules
// [SECTION] The search
// [SECTION] Developer dump
#include <cctype>
#include <cstdio>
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
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/link.h"
#include "core/text.h"
#include "dictionary/know_bank.h"
#include "dictionary/know_window.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"

// ---------------------------------------------------------------------------
// [SECTION] Names, fields and the edit slot

static const COLORREF kKnowInk = RGB(0, 0, 0);
static const char kKnowDataName[] = "KnowData.tmp";
static const char kKnowFindName[] = "KnowFind.tmp";
// The first three fields lie as in a bank record, so the offsets of YW, ZW and NR serve banks,
// search results and the working record alike; just the source, SM, is added.
static const DataCharField kKnowDataFields[4] = {
    {"YW", KNOW_KEY_LEN}, {"ZW", KNOW_KEY_LEN}, {"NR", KNOW_NR_LEN}, {"SM", KNOW_DATA_SM_LEN}};

// The working record's four texts.
struct KnowData {
    char yw[KNOW_KEY_LEN + 1];
    char zw[KNOW_KEY_LEN + 1];
    char nr[KNOW_NR_LEN + 1];
    char sm[KNOW_DATA_SM_LEN + 1];
};

static DrumEditSlot* KnowSlot() { return &gDrumEditSlot[KNOW_SLOT]; }

// The field slot 1 edits in this window, 0 when none.
static int KnowSlot_Field() {
    // The slot may hold an edit with an id from elsewhere; the range test keeps this window from
    // treating that one as its own.
    int id = KnowSlot()->fieldId;
    return KnowSlot()->active && id >= KNOW_FIELD_ENGL && id <= KNOW_FIELD_NAME ? id : 0;
}

static char* KnowTrim(char* text) { return TextHeadBlank_Cut(TextTailBlank_Cut(text)); }

// ---------------------------------------------------------------------------
// [SECTION] The working record

static int KnowData_Access(char* record, int write) {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Temp\\", kKnowDataName);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    if (!(write ? BaseFileOpen_READ_WRITE(path, &file) : BaseFileOpen_READ(path, &file))) return 0;
    // The working table must hold exactly one record of the expected length; anything else is
    // refused before a byte is read or written.
    int ok = Data_Stru(file, 0, &count, &length, &start) && count == 1 && length == KNOW_DATA_RECORD_LEN;
    ok = ok && (write ? BaseFile_Write(file, start, record, KNOW_DATA_RECORD_LEN)
                      : BaseFile_Read(file, start, record, KNOW_DATA_RECORD_LEN));
    BaseFile_Close(file);
    return ok;
}

static int KnowData_Take(KnowData* data) {
    char record[KNOW_DATA_RECORD_LEN + 1];
    // Cleared first, so that after a failed read the four texts are empty strings. Callers such as
    // KnowEditLoad_Text rely on this and do not look at the result.
    memset(data, 0, sizeof *data);
    if (!KnowData_Access(record, 0)) return 0;
    KnowField_Take(record, KNOW_YW_AT, KNOW_KEY_LEN, data->yw);
    KnowField_Take(record, KNOW_ZW_AT, KNOW_KEY_LEN, data->zw);
    KnowField_Take(record, KNOW_NR_AT, KNOW_NR_LEN, data->nr);
    KnowField_Take(record, KNOW_DATA_SM_AT, KNOW_DATA_SM_LEN, data->sm);
    return 1;
}

static int KnowData_Put(const KnowData& data) {
    char record[KNOW_DATA_RECORD_LEN + 1];
    record[0] = ' ';
    KnowField_Put(record, KNOW_YW_AT, KNOW_KEY_LEN, data.yw);
    KnowField_Put(record, KNOW_ZW_AT, KNOW_KEY_LEN, data.zw);
    KnowField_Put(record, KNOW_NR_AT, KNOW_NR_LEN, data.nr);
    KnowField_Put(record, KNOW_DATA_SM_AT, KNOW_DATA_SM_LEN, data.sm);
    return KnowData_Access(record, 1);
}

int KnowDataCreate_Temp() {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Temp\\", kKnowDataName);
    // The one blank record is needed, because KnowData_Access refuses a table whose count is not
    // 1.
    return FuncFail_Flag(KnowTable_Create(path, kKnowDataFields, 4, 1), "KnowDataCreate_Temp");
}

static int KnowDataField_Get(char* out, int which) {
    KnowData data;
    int ok = KnowData_Take(&data);
    // 0 is the English keyword, 1 the Chinese one, and any other value the source. kKnowFields
    // keeps the same order.
    const char* text = which == 0 ? data.yw : which == 1 ? data.zw : data.sm;
    strcpy(out, ok ? text : "");
    return ok;
}

int KnowDataEnglGet_Text(char* out) { return FuncFail_Flag(KnowDataField_Get(out, 0), "KnowDataEnglGet_Text"); }
int KnowDataChinGet_Text(char* out) { return FuncFail_Flag(KnowDataField_Get(out, 1), "KnowDataChinGet_Text"); }
int KnowNameFromGet_Text(char* out) { return FuncFail_Flag(KnowDataField_Get(out, 2), "KnowNameFromGet_Text"); }

int KnowDataKey_Save(const char* english, const char* chinese) {
    KnowData data;
    // The record is read first, so that the explanation and the source survive when the two
    // keywords are replaced.
    int ok = KnowData_Take(&data);
    if (ok) {
        snprintf(data.yw, sizeof data.yw, "%s", english);
        snprintf(data.zw, sizeof data.zw, "%s", chinese);
        ok = KnowData_Put(data);
    }
    return FuncFail_Flag(ok, "KnowDataKey_Save");
}

// The current row's table: its name, path, base, and whether it is the results table.
struct KnowTable {
    char name[13];
    char path[MAX_PATH];
    DWORD base;
    int results;
};

static int KnowCurr_Table(KnowTable* table) {
    // Fails when the list has no current table; the callers then treat the view as being without a
    // bank.
    if (!KnowListCurrBank_File(table->name) || !KnowListPath_Take(table->name, table->path)) return 0;
    table->results = strcasecmp(table->name, kKnowFindName) == 0;
    table->base = table->results ? 0 : KNOW_BANK_BASE;
    return 1;
}

int KnowDataRead_Curr() {
    KnowData data;
    memset(&data, 0, sizeof data);
    KnowTable table;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = KnowCurr_Table(&table);
    // The book name first: the file layer lets one opener hold the bank.
    char book[64];
    // A bank record has no source of its own, so the bank's book name stands in that place. A
    // results row brings the source stored with it.
    if (ok && !table.results && KnowBankRead_Info(table.name, book, 0))
        snprintf(data.sm, sizeof data.sm, "%s", TextTailBlank_Cut(TextBlankTo_Len(book, KNOW_DATA_SM_LEN)));
    ok = ok && BaseFileOpen_READ(table.path, &file);
    int read = 0;
    if (ok) {
        DWORD count = 0, length = 0, start = 0;
        if (!table.results) {
            Data_Stru(file, KNOW_BANK_BASE, &count, &length, &start);
            // A bank whose header lost its first-record offset gets it back.
            if (start != KNOW_BANK_DATA_AT) {
                BaseFile_Close(file);
                if (BaseFileOpen_READ_WRITE(table.path, &file)) {
                    KnowBankHead_Repair(file);
                    Data_Stru(file, KNOW_BANK_BASE, &count, &length, &start);
                }
            }
        } else {
            Data_Stru(file, 0, &count, &length, &start);
        }
        char record[KNOW_DATA_RECORD_LEN + 1];
        DWORD need = table.results ? KNOW_DATA_RECORD_LEN : KNOW_BANK_RECORD_LEN;
        // The index, the record length and the read must all hold before the view gets new texts.
        // In a bank, index 2 is read at 433 + 2 * 421 = 1275.
        if (gKnowDataCurr >= 0 && (DWORD)gKnowDataCurr < count && length == need &&
            BaseFile_Read(file, start + (DWORD)gKnowDataCurr * length, record, need)) {
            KnowField_Take(record, KNOW_YW_AT, KNOW_KEY_LEN, data.yw);
            KnowField_Take(record, KNOW_ZW_AT, KNOW_KEY_LEN, data.zw);
            KnowField_Take(record, KNOW_NR_AT, KNOW_NR_LEN, data.nr);
            if (table.results) KnowField_Take(record, KNOW_DATA_SM_AT, KNOW_DATA_SM_LEN, data.sm);
            read = 1;
        }
        if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    }
    // Written even when no record was read, so that the working record does not keep the texts of
    // the one before.
    KnowData_Put(data);
    return FuncFail_Flag(read, "KnowDataRead_Curr");
}

int KnowEditLoad_Text() {
    KnowData data;
    KnowData_Take(&data);
    SetWindowTextA(gKnowEdit, data.nr);
    UpdateWindow(gKnowEdit);
    // An empty explanation also gives 0, though the edit control has been brought up to date.
    return FuncFail_Flag(data.nr[0] != 0, "KnowEditLoad_Text");
}

// ---------------------------------------------------------------------------
// [SECTION] Painting the view and stepping through it

void KnowEngl_Paint(HDC dc) {
    // While slot 1 edits this field, the slot draws it; painting the stored text here would cover
    // what is being typed.
    if (KnowSlot_Field() == KNOW_FIELD_ENGL) return;
    char text[KNOW_KEY_LEN + 1];
    KnowDataField_Get(text, 0);
    KnowSkin_Restore(dc, 44, 121, 517, 139);
    DupeSystem20Text_Out(dc, 45, 122, DupeSystem20Text_Cut(text, 472, dc), kKnowInk);
}

void KnowChin_Paint(HDC dc) {
    if (KnowSlot_Field() == KNOW_FIELD_CHIN) return;
    char text[KNOW_KEY_LEN + 1];
    KnowDataField_Get(text, 1);
    KnowSkin_Restore(dc, 44, 149, 517, 166);
    DupeChin15Text_Out(dc, 45, 150, DupeChin15Text_Cut(text, 472, dc), kKnowInk);
}

void KnowSource_Paint(HDC dc) {
    if (KnowSlot_Field() == KNOW_FIELD_NAME) return;
    char text[KNOW_DATA_SM_LEN + 1];
    KnowDataField_Get(text, 2);
    KnowSkin_Restore(dc, 197, 363, 480, 378);
    DupeChin13Text_Out(dc, 198, 364, DupeChin13Text_Cut(text, 281, dc), kKnowInk);
}

void KnowNumbers_Paint(HDC dc) {
    char text[16];
    KnowSkin_Restore(dc, 2, 363, 38, 378);
    snprintf(text, sizeof text, "%d", gKnowDataCount);
    // Centred on x 19: a number 20 pixels wide starts at 19 - 10 = 9.
    DupeRoman17TText_Out(dc, 19 - DupeRoman17TText_Width(dc, text) / 2, 363, text, kKnowInk);
    KnowSkin_Restore(dc, 51, 364, 91, 378);
    // Shown counting from 1, and left blank when the table has no records.
    if (gKnowDataCurr >= 0 && gKnowDataCurr < gKnowDataCount) {
        snprintf(text, sizeof text, "%d", gKnowDataCurr + 1);
        KnowRight_Out(dc, 91, 364, text, "System16", kKnowInk);
    }
    KnowSkin_Restore(dc, 482, 363, 511, 378);
    // The length comes from the edit control and not from the record, so it follows the typing.
    int length = gKnowEdit != nullptr ? GetWindowTextLengthA(gKnowEdit) : 0;
    if (length >= 1) {
        snprintf(text, sizeof text, "%d", length);
        KnowRight_Out(dc, 510, 363, text, "Roman17T", kKnowInk);
    }
}

void KnowView_Paint(HDC dc) {
    KnowEngl_Paint(dc);
    KnowChin_Paint(dc);
    KnowSource_Paint(dc);
    KnowNumbers_Paint(dc);
}

static void KnowDataBar_Set() {
    // The bar runs from 0 to the last index: 10 records give 0 to 9, while none or one give 0 to
    // 0.
    SetScrollRange(gKnowDataBar, SB_CTL, 0, gKnowDataCount > 1 ? gKnowDataCount - 1 : 0, FALSE);
    SetScrollPos(gKnowDataBar, SB_CTL, gKnowDataCurr, TRUE);
}

// The record just read, shown whole: keywords, explanation, source, numbers.
static void KnowRecord_Show(HDC dc) {
    KnowEngl_Paint(dc);
    KnowChin_Paint(dc);
    KnowEditLoad_Text();
    KnowSource_Paint(dc);
    KnowNumbers_Paint(dc);
    // With 0 nothing is compared and Save goes off, since the view now shows what is stored.
    KnowSavePushEdit_Sync(dc, 0);
}

int KnowDataCurr_Show(HDC dc) {
    // Both are reset before anything is painted; an index left from a longer table could lie past
    // the end of this one.
    gKnowDataCount = gKnowDataCurr = 0;
    KnowCurrBank_Paint(dc);
    // The open edit belonged to the record shown before, so it is dropped and not carried over to
    // the new one.
    KnowEditDrop_End(dc);
    KnowTable table;
    int found = KnowCurr_Table(&table);
    DWORD count = 0;
    if (found && DataReadRec_Num(table.path, table.base, &count)) gKnowDataCount = (int)count;
    // Without a bank the view is emptied, so that no record of a deleted
    // bank stays on show.
    KnowDataRead_Curr();
    KnowRecord_Show(dc);
    KnowDataBar_Set();
    KnowPourPushSet_Valid(dc);
    KnowPuffPushSet_Valid(dc);
    // Tells whether the current row led to a table, even if that table has no records.
    return found;
}

int KnowData_Scroll(HDC dc, int code, int position) {
    int curr = gKnowDataCurr;
    switch (code) {
    case SB_LINEUP:
    // A page step moves one record, just like a line step, because the view shows a single record.
    case SB_PAGEUP: curr -= curr > 0 ? 1 : 0; break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: curr += curr < gKnowDataCount - 1 ? 1 : 0; break;
    case SB_THUMBTRACK: curr = position; break;
    default: return 0;
    }
    int high = gKnowDataCount > 0 ? gKnowDataCount - 1 : 0;
    // Keeps a dragged position within the table: with 10 records 15 becomes 9, and with none it
    // becomes 0.
    curr = curr < 0 ? 0 : curr > high ? high : curr;
    // A drag can report the same position again; leaving here saves reading and repainting the
    // same record.
    if (curr == GetScrollPos(gKnowDataBar, SB_CTL)) return 0;
    gKnowDataCurr = curr;
    SetScrollPos(gKnowDataBar, SB_CTL, curr, TRUE);
    // Stepping on drops an unsaved keyword or source edit. This must come before the new record is
    // read and shown, as the paint functions pass over the field that the slot still holds.
    KnowEditDrop_End(dc);
    KnowDataRead_Curr();
    KnowRecord_Show(dc);
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Editing the drawn fields

struct KnowFieldLook {
    int id, x, y, maxLength, width, chinese;
    const char* font;
    InclusiveRect hit;
};

// The row order is a rule: KnowKeyEdit_Start uses one index both for this table and for
// KnowDataField_Get. The maximum lengths equal the record fields' widths.
static const KnowFieldLook kKnowFields[3] = {
    {KNOW_FIELD_ENGL, 45, 122, KNOW_KEY_LEN, 468, 0, "System20", {45, 122, 517, 139}},
    {KNOW_FIELD_CHIN, 45, 150, KNOW_KEY_LEN, 468, 1, "MyChin15", {45, 150, 517, 166}},
    {KNOW_FIELD_NAME, 198, 364, KNOW_DATA_SM_LEN, 281, 1, "MyChin13", {197, 363, 478, 378}},
};

static void KnowSlot_Fill(const KnowFieldLook& look, const char* text) {
    DrumEditSlot* slot = KnowSlot();
    snprintf(slot->text, sizeof slot->text, "%s", text);
    slot->x = look.x;
    slot->y = look.y;
    slot->maxLength = look.maxLength;
    slot->pixelWidth = look.width;
    slot->chineseAllowed = look.chinese;
    slot->digitsOnly = 0;
    slot->phonetic = 0;
    slot->background = RGB(255, 255, 255);
    snprintf(slot->fontName, sizeof slot->fontName, "%s", look.font);
    slot->fieldId = look.id;
    // Cleared so that a Tab or Enter that ended the last edit is not acted on again by
    // KnowSlot_Notice.
    slot->lastKey = 0;
}

static int KnowKeyEdit_Start(HDC dc, int f, int x) {
    const KnowFieldLook& look = kKnowFields[f];
    if (KnowSlot_Field() == look.id) return 0;
    // The other field's text goes into the working record, not into the bank. This has to happen
    // before the new field's text is read from there.
    if (KnowSlot_Field() != 0) KnowEditKeep_End(dc);
    char text[KNOW_KEY_LEN + 1];
    KnowDataField_Get(text, f);
    KnowSlot_Fill(look, text);
    int length = (int)strlen(text);
    // Selects the whole text, both ends included: "apple" gives 0 to 4. For an empty text the
    // start is -1, meaning no selection.
    KnowSlot()->selStart = length > 0 ? 0 : -1;
    KnowSlot()->selEnd = length - 1;
    // The click is turned into a distance from the text's left edge, for the English field x - 45.
    DrumEditCursor_Locate(dc, x - look.x, KNOW_SLOT);
    // Removes the drawn text before the slot paints its own version in the same place.
    KnowSkin_Restore(dc, 44, look.y - 1, 517, look.y + 17);
    DrumEdit_Start(dc, KNOW_SLOT);
    DrumEdit_Paint(dc, KNOW_SLOT);
    return 1;
}

int KnowEnglEdit_Start(HDC dc, int x) { return KnowKeyEdit_Start(dc, 0, x); }
int KnowChinEdit_Start(HDC dc, int x) { return KnowKeyEdit_Start(dc, 1, x); }

int KnowNameEdit_Start(HDC dc) {
    if (KnowSlot_Field() == KNOW_FIELD_NAME) return 0;
    if (KnowSlot_Field() != 0) {
        KnowEditKeep_End(dc);
        KnowFindPushSet_Valid(dc);
    }
    char text[KNOW_DATA_SM_LEN + 1];
    KnowDataField_Get(text, 2);
    KnowSlot_Fill(kKnowFields[2], text);
    // Unlike the keywords, the source opens with nothing selected and the caret behind the last
    // character.
    KnowSlot()->selStart = -1;
    KnowSlot()->caret = (int)strlen(text);
    DrumEdit_Start(dc, KNOW_SLOT);
    // The cursor is off while the background and the text under it are replaced, and comes back
    // after the paint.
    Cursor_Off(dc, KNOW_SLOT);
    KnowSkin_Restore(dc, 197, 363, 480, 378);
    DrumEdit_Paint(dc, KNOW_SLOT);
    Cursor_On(dc, KNOW_SLOT);
    return 1;
}

int KnowNameHit_Test(int x, int y) {
    // A results row gathers records from several banks, so there is no single book name to edit
    // there.
    return gKnowListCount > 0 && !KnowListIsFind_Test(gKnowListCurr) && DictPoint_In(kKnowFields[2].hit, x, y);
}

static void KnowField_Repaint(HDC dc, int id) {
    if (id == KNOW_FIELD_ENGL) KnowEngl_Paint(dc);
    if (id == KNOW_FIELD_CHIN) KnowChin_Paint(dc);
    if (id == KNOW_FIELD_NAME) KnowSource_Paint(dc);
}

int KnowEditKeep_End(HDC dc) {
    int id = KnowSlot_Field();
    if (!gKnowWinOpen || id == 0) return 0;
    // A source edit is not kept here: the working record still has the old name, and the repaint
    // below brings it back. Just KnowSave_Echo stores a new one.
    if (id != KNOW_FIELD_NAME) {
        KnowData data;
        KnowData_Take(&data);
        char edited[DRUM_TEXT_SIZE];
        // Trimmed in a copy, so that the slot's own text stays as typed until the edit ends.
        snprintf(edited, sizeof edited, "%s", KnowSlot()->text);
        KnowTrim(edited);
        KnowTrim(id == KNOW_FIELD_ENGL ? data.zw : data.yw);
        // The save takes both keywords at once, so the one not being edited is passed back from
        // the record.
        KnowDataKey_Save(id == KNOW_FIELD_ENGL ? edited : data.yw, id == KNOW_FIELD_ENGL ? data.zw : edited);
    }
    // The edit must end before the repaint, because the paint functions skip a field while the
    // slot holds it.
    DrumEdit_End(dc, KNOW_SLOT, id != KNOW_FIELD_NAME);
    KnowField_Repaint(dc, id);
    KnowSavePushEdit_Sync(dc, 0);
    return 1;
}

int KnowEditDrop_End(HDC dc) {
    int id = KnowSlot_Field();
    if (!gKnowWinOpen || id == 0) return 0;
    // The working record has not been touched by the typing, so the repaint shows the text from
    // before the edit.
    DrumEdit_End(dc, KNOW_SLOT, 0);
    KnowField_Repaint(dc, id);
    KnowFindPushSet_Valid(dc);
    KnowSavePushEdit_Sync(dc, 0);
    return 1;
}

int KnowFieldBeam_Test(int x, int y) {
    return DictPoint_In(kKnowFields[0].hit, x, y) || DictPoint_In(kKnowFields[1].hit, x, y) || KnowNameHit_Test(x, y);
}

int KnowFieldMouse_Down(HDC dc, int x, int y) {
    gKnowPushDown = -1;
    int id = KnowSlot_Field();
    // A press inside the field being edited belongs to the slot, and counts as handled whatever
    // the slot answers.
    for (const KnowFieldLook& look : kKnowFields)
        if (id == look.id && DictPoint_In(look.hit, x, y)) return DrumEditMouse_Down(dc, x, y, KNOW_SLOT) || 1;
    for (int f = 0; f < 2; f++) {
        if (!DictPoint_In(kKnowFields[f].hit, x, y)) continue;
        // A press on a keyword is just remembered; editing starts when the button is released over
        // the same field. The source is not looked for here.
        gKnowPushDown = f == 0 ? KNOW_HELD_ENGL : KNOW_HELD_CHIN;
        HookPlayBack_Voice("IDW_BUDN");
        return 1;
    }
    return 0;
}

int KnowFieldMouse_Up(HDC dc, int x, int y) {
    if (KnowSlot_Field() != 0 && DrumEditMouse_Up(dc, x, y, KNOW_SLOT)) return 1;
    int held = gKnowPushDown;
    // Other values of gKnowPushDown are left as they are, for whoever set them.
    if (held != KNOW_HELD_ENGL && held != KNOW_HELD_CHIN) return 0;
    gKnowPushDown = -1;
    HookPlayBack_Voice("IDW_BUUP");
    int f = held == KNOW_HELD_ENGL ? 0 : 1;
    // Releasing the button elsewhere starts no edit, but the mouse event still counts as handled,
    // since the press began here.
    if (DictPoint_In(kKnowFields[f].hit, x, y) && KnowKeyEdit_Start(dc, f, x)) KnowFindPushSet_Valid(dc);
    return 1;
}

void KnowSlot_Notice(HDC dc, int id) {
    int field = KnowSlot_Field();
    if (field == 0) return;
    if (id == DRUM_NOTIFY_END) {
        int key = KnowSlot()->lastKey;
        if ((key == DRUM_KEY_TAB || key == DRUM_KEY_SHIFT_TAB) && field != KNOW_FIELD_NAME) {
            // With two keywords, Tab and Shift+Tab both lead to the other one. The x of 512 lies
            // near the right end of the field, which reaches 517.
            KnowKeyEdit_Start(dc, field == KNOW_FIELD_ENGL ? 1 : 0, 512);
            KnowFindPushSet_Valid(dc);
        } else if (key == DRUM_KEY_ENTER && field == KNOW_FIELD_NAME) {
            // Brings the Save button up to date first, because its state then decides whether
            // Enter saves the new name or drops an unchanged edit.
            KnowSavePushEdit_Sync(dc, 4);
            if (gKnowPush[KNOW_PUSH_SAVE].Enabled)
                KnowSave_Echo(dc);
            else
                KnowEditDrop_End(dc);
        }
        return;
    }
    // Any other notice means that the slot's text may have changed: 1 stands for the English
    // keyword, 2 for the Chinese one and 4 for the source, while 3 is the explanation.
    KnowSavePushEdit_Sync(dc, field == KNOW_FIELD_ENGL ? 1 : field == KNOW_FIELD_CHIN ? 2 : 4);
    if (field != KNOW_FIELD_NAME) KnowFindPushSet_Valid(dc);
}

void KnowEdit_Notice(HDC dc, int code) {
    if (code == EN_CHANGE) {
        KnowSavePushEdit_Sync(dc, 3);
        KnowNumbers_Paint(dc);
    } else if (code == EN_MAXTEXT) {
        HookPlayBack_Voice("VubDing.wav");
    } else if (code == EN_SETFOCUS) {
        // Ending the slot's edit when the explanation gets the focus matters for saving:
        // KnowSave_Echo takes the explanation only while the slot is not active.
        KnowEditKeep_End(dc);
        KnowFindPushSet_Valid(dc);
    }
}

// ---------------------------------------------------------------------------
// [SECTION] Saving

static void KnowEditText_Take(char* text) {
    text[0] = 0;
    // The size passed counts the final zero, so at most 300 characters come back, as many as the
    // record field holds.
    if (gKnowEdit != nullptr) GetWindowTextA(gKnowEdit, text, KNOW_NR_LEN + 1);
}

int KnowSavePushEdit_Sync(HDC dc, int which) {
    if (which < 0 || which > 4) return FuncFail_Flag(0, "KnowSavePushEdit_Sync");
    int changed = 0;
    KnowTable table;
    KnowData data;
    // Save stays off for 0, for a results row and when the working record cannot be read.
    if (which != 0 && KnowCurr_Table(&table) && !table.results && KnowData_Take(&data)) {
        char text[KNOW_NR_LEN + 2];
        const char* stored = which == 1 ? data.yw : which == 2 ? data.zw : which == 3 ? data.nr : data.sm;
        int slotWanted = which != 3;
        if (slotWanted && KnowSlot()->active) {
            snprintf(text, sizeof text, "%s", KnowSlot()->text);
            // Blanks at the ends of a keyword do not count as a change; the source is compared
            // just as it stands in the slot.
            if (which != 4) KnowTrim(text);
            changed = strcasecmp(text, stored) != 0;
        } else if (!slotWanted) {
            KnowEditText_Take(text);
            // Letter case is ignored as well, so turning "Apple" into "apple" alone does not
            // switch Save on.
            changed = strcasecmp(KnowTrim(text), stored) != 0;
        }
    }
    KnowPush_Enable(dc, KNOW_PUSH_SAVE, changed);
    return FuncFail_Flag(1, "KnowSavePushEdit_Sync");
}

int KnowSave_Echo(HDC dc) {
    KnowTable table;
    if (!KnowCurr_Table(&table) || table.results) return FuncFail_Flag(0, "KnowSave_Echo");
    int which = 3;
    char text[KNOW_NR_LEN + 2];
    // What is saved depends on the slot: while it is active its field is taken, otherwise the
    // explanation.
    if (!KnowSlot()->active) {
        KnowEditText_Take(text);
    } else {
        int id = KnowSlot_Field();
        which = id == KNOW_FIELD_ENGL ? 1 : id == KNOW_FIELD_CHIN ? 2 : 4;
        // Copied before KnowEditKeep_End, which ends the slot's edit.
        snprintf(text, sizeof text, "%s", KnowSlot()->text);
        KnowEditKeep_End(dc);
    }
    TextHeadBlank_Cut(text);
    int written = 0;
    if (which <= 3) {
        HANDLE file = INVALID_HANDLE_VALUE;
        if (gKnowDataCurr >= 0 && gKnowDataCurr < gKnowDataCount && BaseFileOpen_READ_WRITE(table.path, &file)) {
            int at = which == 1 ? KNOW_YW_AT : which == 2 ? KNOW_ZW_AT : KNOW_NR_AT;
            int width = which == 3 ? KNOW_NR_LEN : KNOW_KEY_LEN;
            char field[KNOW_NR_LEN + 1];
            KnowField_Put(field, 0, width, text);
            // Just the one field is overwritten, the rest of the record stays. For the Chinese
            // keyword of index 2 the place is 433 + 2 * 421 + 61 = 1336.
            written = BaseFile_Write(file, KNOW_BANK_DATA_AT + (DWORD)gKnowDataCurr * KNOW_BANK_RECORD_LEN + at, field,
                                     width);
            BaseFile_Close(file);
        }
    } else if (KnowBankFill_Info(table.name, text, 0)) {
        char record[KNOW_LIST_RECORD_LEN + 1];
        if (KnowListRow_Read(gKnowListCurr, record)) {
            // The list row holds its own copy of the book name, so it is changed along with the
            // bank's information field.
            KnowField_Put(record, KNOW_LIST_SM_AT, 60, text);
            KnowListRow_Write(gKnowListCurr, record);
        }
        KnowList_Paint(dc);
        KnowDataRead_Curr();
        KnowSource_Paint(dc);
        written = 1;
    }
    if (written) {
        // Reads the record back from the bank, so that the view shows what was stored, with
        // padding and cutting applied.
        KnowDataRead_Curr();
        KnowView_Paint(dc);
        if (which <= 2) KnowFindPushSet_Valid(dc);
        KnowSavePushEdit_Sync(dc, 0);
    }
    return FuncFail_Flag(1, "KnowSave_Echo");
}

// ---------------------------------------------------------------------------
// [SECTION] The buttons' rules

// The search terms: the keyword edited in slot 1 and the working record's
// other one, trimmed; both empty unless a keyword is being edited.
static int KnowFind_Terms(char* english, char* chinese) {
    english[0] = chinese[0] = 0;
    int id = KnowSlot_Field();
    if (id != KNOW_FIELD_ENGL && id != KNOW_FIELD_CHIN) return 0;
    KnowData data;
    KnowData_Take(&data);
    // Terms are cut to 60 characters, the width of the fields they are looked for in.
    snprintf(english, KNOW_KEY_LEN + 1, "%.60s", id == KNOW_FIELD_ENGL ? KnowSlot()->text : data.yw);
    snprintf(chinese, KNOW_KEY_LEN + 1, "%.60s", id == KNOW_FIELD_CHIN ? KnowSlot()->text : data.zw);
    KnowTrim(english);
    KnowTrim(chinese);
    return 1;
}

static int KnowListAny_Marked() {
    DWORD rows = 0;
    KnowListRows_Count(&rows);
    char record[KNOW_LIST_RECORD_LEN + 1];
    for (DWORD r = 0; r < rows; r++)
        if (KnowListRow_Read((int)r, record) && record[KNOW_LIST_XD_AT] == 'Y') return 1;
    return 0;
}

int KnowFindPushSet_Valid(HDC dc) {
    char english[KNOW_KEY_LEN + 1], chinese[KNOW_KEY_LEN + 1];
    int active = KnowFind_Terms(english, chinese);
    // The mark test stands last, since it reads the list row by row and is not needed once a
    // cheaper condition has failed.
    int enable = active && gKnowListCurr >= 0 && gKnowListCurr < gKnowListCount &&
                 (english[0] != 0 || chinese[0] != 0) && KnowListAny_Marked();
    KnowPush_Enable(dc, KNOW_PUSH_FIND, enable);
    return FuncFail_Flag(1, "KnowFindPushSet_Valid");
}

// The current row's record count (TM), -1 without a valid row.
static int KnowCurrRow_Count() {
    char record[KNOW_LIST_RECORD_LEN + 1];
    if (gKnowListCurr < 0 || gKnowListCurr >= gKnowListCount || !KnowListRow_Read(gKnowListCurr, record)) return -1;
    char number[6];
    // A blank TM gives 0, so -1 is left to mean that there is no valid row.
    return atoi(KnowField_Take(record, KNOW_LIST_TM_AT, 5, number));
}

int KnowPourPushSet_Valid(HDC dc) {
    KnowTable table;
    int count = KnowCurrRow_Count();
    // Needs a valid row, a bank rather than the results table, and room below the limit of 32000.
    KnowPush_Enable(dc, KNOW_PUSH_POUR, count >= 0 && KnowCurr_Table(&table) && !table.results && count < KNOW_BANK_MAX);
    return FuncFail_Flag(1, "KnowPourPushSet_Valid");
}

int KnowPuffPushSet_Valid(HDC dc) {
    int count = KnowCurrRow_Count();
    // The results table passes too, as the export can write it.
    KnowPush_Enable(dc, KNOW_PUSH_PUFF, count > 0);
    return FuncFail_Flag(1, "KnowPuffPushSet_Valid");
}

// ---------------------------------------------------------------------------
// [SECTION] The search

static int KnowIn(const char* set, char c) { return c != 0 && strchr(set, c) != nullptr; }

// A blank or "..." in the segment [left, right] of text, cut of blanks.
static int KnowSegment_IsPhrase(const char* text, int left, int right) {
    while (left <= right && text[left] == ' ') left++;
    while (right >= left && text[right] == ' ') right--;
    // With the outer blanks gone, a blank inside means several words: "take off" is a phrase and
    // "take" is not, while "not...but" is one by its dots.
    for (int i = left; i <= right; i++)
        if (text[i] == ' ' || (i + 2 <= right && strncmp(text + i, "...", 3) == 0)) return 1;
    return 0;
}

// An empty term sets no condition, and when both are given both must match. englTerm must come in
// lower case, because just the stored keyword is lowered here.
int KnowFindWord_Match(const char* english, const char* chinese, const char* englTerm, const char* chinTerm) {
    static const char delimiters[] = " \\,.:;\"!?/()=";
    static const char separators[] = "\\:;\"/=";
    // A copy is lower-cased: the results keep the keyword as it is stored.
    char lower[KNOW_KEY_LEN + 1];
    snprintf(lower, sizeof lower, "%s", english);
    for (char* c = lower; *c != 0; c++)
        if ((unsigned char)*c < 128) *c = (char)tolower((unsigned char)*c);
    int n = (int)strlen(lower);
    if (englTerm[0] != 0) {
        const char* hit = strstr(lower, englTerm);
        if (hit == nullptr) return 0;
        // s and e are the first and last character of the hit. Without the fuzzy button both
        // neighbours must be delimiters or the ends of the text: "cat" is refused in "concat" and
        // accepted in "wild cat".
        int s = (int)(hit - lower), e = s + (int)strlen(englTerm) - 1;
        if (!gKnowPush[KNOW_PUSH_FUZZY].On &&
            ((s > 0 && !KnowIn(delimiters, lower[s - 1])) || (e < n - 1 && !KnowIn(delimiters, lower[e + 1]))))
            return 0;
        // The phrase test looks at the part between separators, not at the whole keyword. In
        // "run/run out" the term "out" lies in the part "run out", which has a blank and passes;
        // in "run out/go" the term "go" fails.
        if (gKnowPush[KNOW_PUSH_PHRASE].On) {
            // A hit that begins or ends with a separator bounds the segment itself.
            int left = s, right = e;
            if (!KnowIn(separators, lower[s]))
                while (left > 0 && !KnowIn(separators, lower[left - 1])) left--;
            if (!KnowIn(separators, lower[e]))
                while (right < n - 1 && !KnowIn(separators, lower[right + 1])) right++;
            if (!KnowSegment_IsPhrase(lower, left, right)) return 0;
        }
    }
    if (chinTerm[0] != 0) {
        const char* hit = strstr(chinese, chinTerm);
        if (hit == nullptr) return 0;
        int high = 0;
        // Chinese characters take two bytes above 160 each. An odd number of them before the hit
        // means that it starts in the middle of a character, so it is not a real match.
        for (const char* c = chinese; c < hit; c++) high += (unsigned char)*c > 160;
        if (high % 2 == 1) return 0;
        // With an English term the phrase test was made above; without one the whole English
        // keyword is tested.
        if (gKnowPush[KNOW_PUSH_PHRASE].On && englTerm[0] == 0 && !KnowSegment_IsPhrase(lower, 0, n - 1)) return 0;
    }
    return 1;
}

static void KnowFindPath_Take(char* path) { LinkCurr_Dir(path, "\\Temp\\", kKnowFindName); }

// Adds the bank's matches behind those already in the results table. *total becomes the count over
// all banks so far, not this bank's share, and stays 0 on failure.
int KnowFind_Bank(const char* bank, const char* english, const char* chinese, int* total) {
    *total = 0;
    char bankPath[MAX_PATH], findPath[MAX_PATH];
    KnowFindPath_Take(findPath);
    DWORD n = 0;
    int ok = KnowBank_Path(bank, bankPath) && BaseFile_Exist(bankPath) && BaseFile_Exist(findPath) &&
             DataReadRec_Num(findPath, 0, &n) && n < KNOW_FIND_MAX;
    if (!ok) return FuncFail_Flag(0, "KnowFind_Bank");
    char source[64];
    // Read before the bank is opened below, because this call opens the same file itself.
    KnowBankRead_Info(bank, source, 0);
    HANDLE find = INVALID_HANDLE_VALUE, file = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0, findCount = 0, findLength = 0, findStart = 0;
    ok = BaseFileOpen_READ_WRITE(findPath, &find) && Data_Stru(find, 0, &findCount, &findLength, &findStart) &&
         findLength == KNOW_DATA_RECORD_LEN && BaseFileOpen_READ(bankPath, &file) &&
         Data_Stru(file, KNOW_BANK_BASE, &count, &length, &start) && length == KNOW_BANK_RECORD_LEN;
    for (DWORD i = 0; ok && i < count && n < KNOW_FIND_MAX; i++) {
        char record[KNOW_DATA_RECORD_LEN + 1], yw[KNOW_KEY_LEN + 1], zw[KNOW_KEY_LEN + 1];
        if (!(ok = BaseFile_Read(file, start + i * length, record, KNOW_BANK_RECORD_LEN))) break;
        // Copied with the padding blanks, which does no harm to the match: a blank is a delimiter
        // and is cut from the ends of a phrase part.
        memcpy(yw, record + KNOW_YW_AT, KNOW_KEY_LEN);
        yw[KNOW_KEY_LEN] = 0;
        memcpy(zw, record + KNOW_ZW_AT, KNOW_KEY_LEN);
        zw[KNOW_KEY_LEN] = 0;
        if (!KnowFindWord_Match(yw, zw, english, chinese)) continue;
        // The bank record already lies as the front of a results record, so adding the book name
        // as source completes it.
        KnowField_Put(record, KNOW_DATA_SM_AT, KNOW_DATA_SM_LEN, source);
        ok = BaseFile_Write(find, findStart + n * findLength, record, KNOW_DATA_RECORD_LEN);
        char nr[KNOW_NR_LEN + 1];
        SetWindowTextA(gKnowEdit, KnowField_Take(record, KNOW_NR_AT, KNOW_NR_LEN, nr));
        UpdateWindow(gKnowEdit);
        n++;
    }
    // The count is written once, after the last match. After a failure the header keeps the old
    // count, and the records written beyond it are not part of the table.
    ok = ok && DataFillRec_Num(find, 0, n) && Data_End(find, n, findLength, findStart);
    if (find != INVALID_HANDLE_VALUE) BaseFile_Close(find);
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    if (ok) *total = (int)n;
    return FuncFail_Flag(ok, "KnowFind_Bank");
}

int KnowFindReady_Result() {
    if (gKnowListCount <= 0) return FuncFail_Flag(0, "KnowFindReady_Result");
    char path[MAX_PATH];
    KnowFindPath_Take(path);
    // Made afresh with no records, so that results of an earlier search do not mix with the new
    // ones.
    int ok = KnowTable_Create(path, kKnowDataFields, 4, 0);
    DWORD rows = 0;
    ok = ok && KnowListRows_Count(&rows) && (int)rows == gKnowListCount;
    // The results table has to be the last row of the list, where KnowFind_Echo looks for it; it
    // is entered just when it is not there yet.
    if (ok && !KnowListIsFind_Test(gKnowListCount - 1)) {
        char name[] = "KnowFind.tmp";
        int count = gKnowListCount;
        if (KnowListRead_Info(name, &count)) gKnowListCount = count;
    }
    return FuncFail_Flag(ok, "KnowFindReady_Result");
}

static void KnowFindRow_Make(HDC dc, int r) {
    int old = gKnowListCurr;
    gKnowListCurr = r;
    // A row in view needs two rows repainted, the new one and the old one if that is visible too.
    // Otherwise the list is moved to put the row on top and painted whole.
    if (r >= gKnowListTop && r < gKnowListTop + KNOW_ROWS) {
        KnowListOne_Show(dc, r - gKnowListTop);
        if (old >= gKnowListTop && old < gKnowListTop + KNOW_ROWS) KnowListOne_Show(dc, old - gKnowListTop);
    } else {
        gKnowListTop = r;
        KnowList_Paint(dc);
    }
    KnowCurrBank_Paint(dc);
}

int KnowFind_Echo(HDC dc) {
    char english[KNOW_KEY_LEN + 1], chinese[KNOW_KEY_LEN + 1];
    // Taken before KnowEditKeep_End: once the slot's edit has ended, KnowFind_Terms would give two
    // empty terms.
    KnowFind_Terms(english, chinese);
    // KnowFindWord_Match lowers just the stored keyword, so the term is lowered here. Bytes from
    // 128 up are left alone, as they may be halves of Chinese characters.
    for (char* c = english; *c != 0; c++)
        if ((unsigned char)*c < 128) *c = (char)tolower((unsigned char)*c);
    if (english[0] == 0 && chinese[0] == 0) return 0;
    KnowEditKeep_End(dc);
    KnowFindPushSet_Valid(dc);
    KnowFindReady_Result();
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Temp\\", "KnowList.tmp");
    if (BaseFile_Exist(path)) {
        SetWindowTextA(gKnowEdit, "");
        UpdateWindow(gKnowEdit);
        gKnowListCurr = gKnowListCount - 1;
        gKnowDataCount = gKnowDataCurr = 0;
        // The results table is still empty, so this empties the working record and with it the
        // view.
        KnowDataRead_Curr();
        KnowNumbers_Paint(dc);
        KnowSource_Paint(dc);
    }
    int total = 0;
    DWORD rows = 0;
    if (KnowListRows_Count(&rows) && (int)rows == gKnowListCount) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
        char record[KNOW_LIST_RECORD_LEN + 1], name[13];
        for (int r = 0; r < gKnowListCount; r++) {
            if (!KnowListRow_Read(r, record) || record[KNOW_LIST_XD_AT] != 'Y') continue;
            // The results table is the end of the search; it must not be searched while it is
            // being filled.
            if (KnowListIsFind_Test(r)) break;
            KnowFindRow_Make(dc, r);
            int found = 0;
            if (KnowFind_Bank(KnowField_Take(record, KNOW_LIST_WJ_AT, 12, name), english, chinese, &found)) {
                // found already includes the earlier banks, so it replaces the total. A bank that
                // fails leaves the total as it was.
                total = found;
                gKnowDataCount = total;
                KnowNumbers_Paint(dc);
            }
        }
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
        gKnowListCurr = gKnowListCount - 1;
        if (KnowListRow_Read(gKnowListCurr, record)) {
            char number[8];
            snprintf(number, sizeof number, "%5d", total);
            memcpy(record + KNOW_LIST_TM_AT, number, 5);
            KnowListRow_Write(gKnowListCurr, record);
        }
    }
    HookPlayBack_Voice("VubWind.wav");
    // When the results row is out of view, the list starts one row above it: row 9 puts row 8 on
    // top.
    if (gKnowListCurr < gKnowListTop || gKnowListCurr >= gKnowListTop + KNOW_ROWS)
        gKnowListTop = gKnowListCurr > 0 ? gKnowListCurr - 1 : 0;
    KnowListBar_Update(dc);
    // Shows the first result, or empties the view and the working record when there is none.
    KnowDataCurr_Show(dc);
    if (total > 0) return FuncFail_Flag(1, "KnowFind_Echo");
    // Nothing found: the terms stay on show.
    KnowDataKey_Save(english, chinese);
    KnowEngl_Paint(dc);
    KnowChin_Paint(dc);
    return FuncFail_Flag(0, "KnowFind_Echo");
}

// ---------------------------------------------------------------------------
// [SECTION] Developer dump

void zzzKnowDataTo_Txt() {
    int flag = 0;
    // The dump is written just when the machine test succeeds and sets its flag.
    if (!DogsDevMachineOne_Test(&flag) || !flag) return;
    KnowData data;
    KnowData_Take(&data);
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Temp\\", "zzKnowDa.txt");
    FileExist_Delete(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return;
    const char* titles[4] = {"英文：", "中文：", "内容：", "出处："};
    const char* texts[4] = {data.yw, data.zw, data.nr, data.sm};
    for (int i = 0; i < 4; i++) {
        BaseFileCurr_Write(file, titles[i], (DWORD)strlen(titles[i]));
        BaseFileCurr_Write(file, texts[i], (DWORD)strlen(texts[i]));
        FileCurrWrite_Enter(file);
    }
    BaseFile_Close(file);
    DogsDevText_Open(path);
}
