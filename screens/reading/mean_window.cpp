// The word-meaning window of the reading screen.
//
// Index of this file:
// [SECTION] State, colours and layout
// [SECTION] Fields, points and the handed-over word
// [SECTION] Drawing
// [SECTION] Candidate meanings
// [SECTION] Buttons
// [SECTION] Editing
// [SECTION] Saving
// [SECTION] Opening and closing
// [SECTION] The window's messages
#include "screens/reading/mean_window.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <vector>
#include <string>

#include "frame/body_look.h"
#include "frame/host_start.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/cursor_caret.h"
#include "core/file/data_table.h"
#include "core/dict_vubcd.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_coor.h"
#include "core/ui/sys_util.h"
#include "core/text.h"
#include "core/text_tidy.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "library/play_voice.h"
#include "library/talk_word.h"
#include "library/wave_file.h"
#include "platform/win.h"
#include "records/loon_rare.h"
#include "records/loon_yard.h"
#include "screens/dictation/veer_temp.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"

// ---------------------------------------------------------------------------
// [SECTION] State, colours and layout

int gMeanOpen = 0;
// Set inside WM_CREATE by Mean_On_Create and cleared by MeanExit_Echo before the window is
// destroyed, so a handle found here belongs to a window not yet being closed.
HWND gMeanWnd = nullptr;
WinPush gMeanPush[MEAN_PUSH_COUNT];
// What the left button went down on: -1 nothing, 0 to 2 a button, 3 to 7 a candidate row, 8 to 10
// a field. Mean_Press sets it and Mean_Release decides by it.
int gMeanPushDown = -1;
// The number of records in the candidate file, the index of the candidate in the first visible
// row, and the index of the chosen candidate, -1 when none was chosen. All three count over the
// whole list, not over the visible rows.
int gMeanChinCount = 0, gMeanChinTop = 0, gMeanChinCurr = -1;
// The id of the field in edit, 0 for none. All three fields share the one slot MEAN_SLOT, so at
// most one can be in edit, and no field id may be 0.
int gMeanEditField = 0;
// The word as it stood when the window took it over. MeanSavePush_Valid compares against it, and
// MeanGnawWord_Save hands its fresh and wave values back unchanged.
MeanStored gMeanStored;
static HWND gMeanMainWnd = nullptr;
static HWND gMeanBar = nullptr;
// The last position from WM_MOUSEMOVE, kept because WM_SETCURSOR carries no coordinates. The
// starting point (-1, -1) lies outside every field, button and row.
static POINT gMeanMouse = {-1, -1};

static const int kMeanShowId = 102;
static const COLORREF kMeanOrigInk = RGB(0, 63, 183);
static const COLORREF kMeanInk = RGB(0, 0, 0);
static const COLORREF kMeanGnawInk = RGB(96, 0, 0);
static const COLORREF kMeanChosen = RGB(203, 185, 156);
static const COLORREF kMeanEditBack = RGB(255, 255, 255);
static const int kMeanFieldCount = 3;
// Buttons, rows and fields share the one number in gMeanPushDown, so their ranges must not
// overlap: 5 is row 2 (5 - 3) and 9 is field 1 (9 - 8). More buttons or rows shift both bases by
// themselves.
static const int kMeanRowHeld = MEAN_PUSH_COUNT;            // 3 + row
static const int kMeanFieldHeld = MEAN_PUSH_COUNT + MEAN_ROWS;  // 8 + field

// The width of 40 is also what MeanChin_Read and MeanChin_Append ask for when they take the field,
// and what their 41-byte buffers are made for. A new width has to be changed in all these places.
static const DataCharField kMeanChinFields[] = {{"CY", 40}, {"SW", 1}};

// Place, areas, font and edit settings of the three fields.
struct MeanFieldLook {
    int id;
    int x, y;
    // The first rectangle is what gets wiped with the background before drawing; the second, a
    // little larger, is what the mouse is tested against.
    InclusiveRect area, hit;
    const char* font;
    int maxLength, width, chinese;
};
// The position in this table is the field number f used throughout: MeanField_Value,
// MeanField_Show and MeanEdit_Change take 0 as the word, 1 as the phonetic and 2 as the meaning,
// so the rows can't be reordered alone.
static const MeanFieldLook kMeanField[kMeanFieldCount] = {
    {MEAN_FIELD_WORD, 21, 37, {20, 37, 323, 55}, {19, 36, 329, 56}, "System20", 30, 306, 0},
    {MEAN_FIELD_PHONE, 20, 66, {20, 66, 323, 82}, {19, 65, 329, 83}, "Phone17", 32, 307, 0},
    {MEAN_FIELD_CHIN, 21, 94, {20, 93, 323, 110}, {19, 92, 329, 111}, "MyChin15", 40, 306, 1},
};

// Buttons: rectangle, sprite cell and the step to the pressed look.
struct MeanPushLook {
    InclusiveRect rect;
    int spriteX, spriteY, width, height;
};
// Indexed by the MEAN_PUSH_ constants. The cell given is the normal look; MeanPush_Show steps down
// from it for the other looks.
static const MeanPushLook kMeanPushLook[MEAN_PUSH_COUNT] = {
    {{210, 6, 261, 26}, 371, 138, 55, 24},
    {{273, 6, 324, 26}, 371, 213, 55, 24},
    {{4, 12, 16, 24}, 403, 316, 13, 13},
};

// ---------------------------------------------------------------------------
// [SECTION] Fields, points and the handed-over word

// Copies a text into a field of size bytes, cut to fit (the fields'
// texts come from edit fields no longer than the field).
static void MeanText_Put(char* out, size_t size, const char* text) {
    // At most size - 1 bytes are taken, so a 31-byte field gets up to 30 and the closing zero. The
    // size must be at least 1, since 0 - 1 would wrap to a huge bound.
    size_t n = strnlen(text, size - 1);
    memcpy(out, text, n);
    out[n] = 0;
}

static bool Mean_In(const InclusiveRect& r, int x, int y) {
    return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y) != 0;
}

// Gives -1 for an id not in the table. As gMeanEditField is 0 when nothing is in edit, callers use
// the -1 as their test for "no field in edit".
static int MeanField_Index(int id) {
    for (int i = 0; i < kMeanFieldCount; i++) {
        if (kMeanField[i].id == id) return i;
    }
    return -1;
}

// The value a field edits in the handed-over word, and its size.
static char* MeanField_Value(int f, size_t* size) {
    // Any number other than 0 and 1 ends at the meaning, also -1, so a caller must turn down a
    // negative index before asking for the value.
    switch (f) {
    case 0: *size = sizeof gFeelMeanWord.word; return gFeelMeanWord.word;
    case 1: *size = sizeof gFeelMeanWord.phonetic; return gFeelMeanWord.phonetic;
    default: *size = sizeof gFeelMeanWord.meaning; return gFeelMeanWord.meaning;
    }
}

// The dictionary form, or the word as written when it is empty.
static void MeanKey_Take(char* key) {
    MeanText_Put(key, 31, gFeelMeanWord.word[0] != 0 ? gFeelMeanWord.word : gFeelMeanWord.orig);
}

// ---------------------------------------------------------------------------
// [SECTION] Drawing

static void MeanBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    // The sprite sheet holds the empty window with its corner at (2, 138), so the window point
    // (20, 37) is copied from (22, 175). Copying a part of it back wipes whatever was drawn there,
    // and each drawing function starts that way.
    BaseDrawBmpPart_Out(dc, gFeelSpriteBmp, left, top, 2 + left, 138 + top, 2 + right, 138 + bottom);
}

static void MeanOrig_Show(HDC dc) {
    MeanBack_Restore(dc, 20, 9, 206, 28);
    char text[32];
    MeanText_Put(text, sizeof text, gFeelMeanWord.orig);
    // The limit of 185 pixels from x 21 ends at 206, the right edge of the part wiped above, so a
    // long word leaves nothing behind when the next one is shown.
    DupeSystem20Text_Out(dc, 21, 10, DupeSystem20Text_Cut(text, 185, dc), kMeanOrigInk);
}

static void MeanField_Show(HDC dc, int f) {
    const MeanFieldLook& look = kMeanField[f];
    // While a field is in edit the slot draws it, with its own text and caret. Code that ends an
    // edit therefore sets gMeanEditField to 0 before calling this, or the plain text would not
    // appear.
    if (gMeanEditField == look.id && gDrumEditSlot[MEAN_SLOT].active) {
        DrumEdit_Paint(dc, MEAN_SLOT);
        return;
    }
    MeanBack_Restore(dc, look.area.left, look.area.top, look.area.right, look.area.bottom);
    size_t size = 0;
    // The cut functions shorten the text they are given, so they work on a copy and the word to be
    // saved keeps its full length. 48 bytes hold the longest value, a meaning of 40.
    char text[48];
    MeanText_Put(text, sizeof text, MeanField_Value(f, &size));
    if (f == 2) {
        DupeChin15Text_Out(dc, look.x, look.y, DupeChin15Text_Cut(text, 302, dc), kMeanInk);
        return;
    }
    DupeFontText_Cut(text, 302, dc, look.font);
    if (f == 0) DupeSystem20Text_Out(dc, look.x, look.y, text, kMeanInk);
    if (f == 1) DupePhone17Text_Out(dc, look.x, look.y, text, kMeanInk);
}

// One candidate of "ChinList.tmp" (index from 0): its meaning and source.
static int MeanChin_Read(int index, char* meaning, int* fromGnaw) {
    // Both results are set before anything can fail, so a caller that ignores the return value
    // still finds an empty text and 0. The buffer for the meaning needs 41 bytes.
    meaning[0] = 0;
    *fromGnaw = 0;
    VeerTable table;
    char record[MEAN_CHIN_RECORD_LEN + 1];
    if (!VeerTemp_Open(MEAN_CHIN_NAME, 0, MEAN_CHIN_RECORD_LEN, &table)) return 0;
    int ok = index >= 0 && VeerTempRecord_Read(&table, (DWORD)index, record);
    VeerTemp_Close(&table);
    if (!ok) return 0;
    VeerTempField_Take(record, MEAN_CHIN_CY, 40, meaning);
    *fromGnaw = record[MEAN_CHIN_SW] == 'Y';
    return 1;
}

static void MeanChinRow_Show(HDC dc, int row) {
    // Rows are 17 pixels apart, so row 2 starts at 122 + 34 = 156. The bottom line of a row is
    // also the top line of the next, which makes the order of drawing matter where one of them has
    // the bar.
    int top = 122 + 17 * row;
    MeanBack_Restore(dc, 17, top, 316, top + 17);
    int index = gMeanChinTop + row;
    char meaning[41];
    int fromGnaw = 0;
    // The list may be scrolled until its last candidate is in the first row; the rows past the end
    // are left wiped.
    if (index >= gMeanChinCount || !MeanChin_Read(index, meaning, &fromGnaw)) return;
    if (index == gMeanChinCurr) DrawFourSolid_Bar(dc, 17, top, 316, top + 17, kMeanChosen);
    DupeChin13Text_Out(dc, 21, 124 + 17 * row, DupeChin13Text_Cut(meaning, 295, dc), fromGnaw ? kMeanGnawInk : kMeanInk);
}

static void MeanChinNum_Show(HDC dc) {
    MeanBack_Restore(dc, 20, 212, 44, 226);
    if (gMeanChinCount <= 0) return;
    char text[12];
    snprintf(text, sizeof text, "%d", gMeanChinTop + 1);
    // Shows the number of the first visible candidate, counted from 1 and set flush right at x 43:
    // a text 14 pixels wide starts at 29.
    DupeRoman17TText_Out(dc, 43 - DupeRoman17TText_Width(dc, text), 211, text, kMeanInk);
}

static void MeanChinAll_Show(HDC dc) {
    for (int row = 0; row < MEAN_ROWS; row++) MeanChinRow_Show(dc, row);
    MeanChinNum_Show(dc);
}

static void MeanLook_Show(HDC dc) {
    MeanBack_Restore(dc, 50, 212, 306, 227);
    char text[32];
    MeanText_Put(text, sizeof text, gFeelMeanWord.word);
    DupeRoman17TText_Cut(text, 255, dc);
    // Set flush right at x 305. The cut to 255 pixels keeps the start at 50 or beyond, inside the
    // part wiped above.
    DupeRoman17TText_Out(dc, 305 - DupeRoman17TText_Width(dc, text), 210, text, kMeanInk);
}

static void MeanPush_Show(HDC dc, int entry) {
    const MeanPushLook& look = kMeanPushLook[entry];
    const WinPush& push = gMeanPush[entry];
    int y = look.spriteY;
    // The core button has two looks 14 pixels apart and shows only its On state, not the press.
    // The others have three looks 25 apart, and disabled goes before pressed: the button at 138 is
    // drawn from 138, 163 when pressed and 188 when disabled.
    if (entry == MEAN_PUSH_CORE) {
        if (push.On == 0) y += 14;
    } else if (push.Enabled == 0) {
        y += 50;
    } else if (push.Up == 0) {
        y += 25;
    }
    BaseDrawBmpPart_Out(dc, gFeelSpriteBmp, push.Rect.left, push.Rect.top, look.spriteX, y,
                        look.spriteX + look.width - 1, y + look.height - 1);
}

static void Mean_Paint(HDC dc) {
    // The full background has to come first, since it covers the whole window; the parts are then
    // drawn over it.
    BaseDrawBmpPart_Out(dc, gFeelSpriteBmp, 0, 0, 2, 138, 358, 384);
    MeanOrig_Show(dc);
    for (int f = 0; f < kMeanFieldCount; f++) MeanField_Show(dc, f);
    for (int i = 0; i < MEAN_PUSH_COUNT; i++) MeanPush_Show(dc, i);
    MeanChinAll_Show(dc);
    MeanLook_Show(dc);
}

// ---------------------------------------------------------------------------
// [SECTION] Candidate meanings

int MeanCreateChin_Temp() {
    char path[MAX_PATH];
    if (VeerTemp_Path(MEAN_CHIN_NAME, path)) FileExist_Delete(path);
    return FuncFail_Report(VeerTemp_Create(MEAN_CHIN_NAME, kMeanChinFields, 2), "MeanCreateChin_Temp");
}

// Appends a meaning unless it is empty or, when `unique`, already listed
// (compared over 40 characters without regard to letter case).
static int MeanChin_Append(const char* meaning, char source, int unique) {
    char text[41];
    MeanText_Put(text, sizeof text, meaning);
    TextHeadBlank_Cut(TextTailBlank_Cut(text));
    // An empty meaning counts as success: a 0 here would end the caller's search at the first
    // record without a meaning.
    if (text[0] == 0) return 1;
    VeerTable table;
    if (!VeerTemp_Open(MEAN_CHIN_NAME, 1, MEAN_CHIN_RECORD_LEN, &table)) return 0;
    char record[MEAN_CHIN_RECORD_LEN + 1];
    int ok = 1, listed = 0;
    // Every stored record is compared until one matches. A failed read clears ok, which ends the
    // loop and also keeps the new record from being written.
    for (DWORD i = 0; ok && unique && i < table.count && !listed; i++) {
        ok = VeerTempRecord_Read(&table, i, record);
        char other[41];
        listed = ok && strcasecmp(VeerTempField_Take(record, MEAN_CHIN_CY, 40, other), text) == 0;
    }
    if (ok && !listed) {
        // The blanks fill the meaning up to its 40 bytes and take the place of a closing zero,
        // which the file doesn't hold.
        memset(record, ' ', MEAN_CHIN_RECORD_LEN);
        memcpy(record + MEAN_CHIN_CY, text, strlen(text));
        record[MEAN_CHIN_SW] = source;
        // The record goes in behind the last one before the count is raised, so a failed write
        // leaves the count, and with it the list, as it was.
        ok = VeerTempRecord_Write(&table, table.count, record) && VeerTempCount_Save(&table, table.count + 1);
        if (ok) gMeanChinCount = (int)table.count;
    }
    VeerTemp_Close(&table);
    return ok;
}

// A 30-byte key: leading blanks cut, blank-padded.
static void MeanKey_Pad(const char* key, char* padded) {
    MeanText_Put(padded, 31, key);
    TextHeadBlank_Cut(padded);
    TextBlankTo_Len(padded, 30);
}

// Walks the whole Word table of the library and lists each meaning its records give to this key.
// Equal meanings are listed once, as a word can occur in many places. The source 'Y' later gives
// these rows their own ink.
int MeanGnawWord_Find(const char* key) {
    char path[MAX_PATH], padded[31];
    if (!FeelScreenGnaw_Path(path)) return FuncFail_Report(0, "MeanGnawWord_Find");
    MeanKey_Pad(key, padded);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return FuncFail_Report(0, "MeanGnawWord_Find");
    DWORD count = 0, length = 0;
    GnawStruData_Take(file, "Word", &count, &length);
    int ok = 1;
    // Library records are counted from 1, unlike those of the candidate file, which start at 0.
    for (DWORD n = 1; ok && n <= count; n++) {
        DWORD at = 0;
        char word[31], meaning[41];
        ok = GnawRecord_At(file, 0, n, 0, &at) && BaseFileBYTE_Read(file, at + GNAW_WORD_DC_AT, word, 30) &&
             BaseFileBYTE_Read(file, at + GNAW_WORD_CY_AT, meaning, 40);
        if (!ok) break;
        // The bytes come from the file without a closing zero, so it has to be set before the
        // decoding functions see them as texts.
        word[30] = meaning[40] = 0;
        FieldSubtractWord_Decode(word);
        if (strncasecmp(word, padded, 30) != 0) continue;
        // The meaning is decoded only for a matching word. A failed append ends the search, since
        // ok is part of the loop's condition.
        ok = MeanChin_Append(FieldSubtract_Decode(meaning), 'Y', 1);
    }
    BaseFile_Close(file);
    return FuncFail_Report(ok, "MeanGnawWord_Find");
}

// True when a phonetic holds nothing between its brackets.
static bool MeanPhone_Empty(const char* phonetic) {
    char text[33];
    MeanText_Put(text, sizeof text, phonetic);
    TextHeadBlank_Cut(TextTailBlank_Cut(text));
    // "[]" is what MeanSyncFind_Dict writes when it has no phonetic, so it counts as empty like a
    // blank text.
    return text[0] == 0 || strcmp(text, "[]") == 0;
}

// True when the key is the form the word is stored under (its word as
// written when the record has no form).
static bool MeanStored_Form(const char* key) {
    char stored[31], form[31];
    MeanText_Put(stored, sizeof stored, gMeanStored.word[0] != 0 ? gMeanStored.word : gFeelMeanWord.orig);
    MeanText_Put(form, sizeof form, key);
    TextHeadBlank_Cut(TextTailBlank_Cut(stored));
    TextHeadBlank_Cut(TextTailBlank_Cut(form));
    return strcasecmp(stored, form) == 0;
}

// Sets the phonetic for the key and appends the dictionary's meanings. With "[abc]" stored, the
// stored form keeps "[abc]"; another key starts from "[]" and takes the first phonetic its
// dictionary records offer.
int MeanSyncFind_Dict(const char* key) {
    // The stored phonetic belongs to the stored form, so a save never loses
    // it; any other form, or a word stored without one, takes the
    // dictionary's.
    int kept = MeanStored_Form(key) && !MeanPhone_Empty(gMeanStored.phonetic);
    snprintf(gFeelMeanWord.phonetic, sizeof gFeelMeanWord.phonetic, "%s", kept ? gMeanStored.phonetic : "[]");
    char path[MAX_PATH], padded[31];
    LinkCurr_Dir(path, "\\Module\\", "VubCD.dat");
    // Without the dictionary file the list holds the library's own meanings alone. The phonetic
    // has been set by then, so it never stays that of an earlier key.
    if (!BaseFile_Exist(path)) return 0;
    MeanKey_Pad(key, padded);
    DWORD first = 0, count = 0, length = 0, start = 0;
    // A first record of 0 means the word has no entry and is returned as success, leaving the list
    // as it is.
    if (!DictVubCDLocate_First(padded, &first) || first == 0) return first == 0 ? 1 : 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return FuncFail_Report(0, "MeanSyncFind_Dict");
    int ok = Data_Stru(file, 0, &count, &length, &start);
    // Records are counted from 1 and those of one word are expected side by side: the loop begins
    // at the first and stops at the first with another word. Record 5 lies at start + 4 * length.
    for (DWORD n = first; ok && n <= count; n++) {
        char record[129];
        // The record must fit the buffer of 129 bytes; a longer record length ends the loop before
        // anything is read.
        if (length >= sizeof record) break;
        ok = BaseFileBYTE_Read(file, start + (n - 1) * length, record, length);
        // Two different ends: a failed read leaves ok at 0 and is reported, while another word
        // leaves it at 1 and is the normal end.
        if (!ok || strncasecmp(record + DICT_VUBCD_WORD_AT, padded, 30) != 0) break;
        char phonetic[31], meaning[41];
        memcpy(phonetic, record + DICT_VUBCD_PHONETIC_AT, 30);
        memcpy(meaning, record + DICT_VUBCD_MEANING_AT, 40);
        phonetic[30] = meaning[40] = 0;
        TextHeadBlank_Cut(TextTailBlank_Cut(phonetic));
        // The first phonetic that isn't blank wins. Once it is set, or when the stored one was
        // kept, the text is no longer "[]" and later records can't replace it.
        if (phonetic[0] != 0 && strcmp(gFeelMeanWord.phonetic, "[]") == 0)
            snprintf(gFeelMeanWord.phonetic, sizeof gFeelMeanWord.phonetic, "[%s]", phonetic);
        // Not checked for duplicates, so a meaning the library already gave may stand in the list
        // a second time, in the other ink.
        ok = MeanChin_Append(meaning, 'N', 0);
    }
    BaseFile_Close(file);
    return FuncFail_Report(ok, "MeanSyncFind_Dict");
}

static void MeanBar_Set() {
    if (gMeanBar == nullptr) return;
    // The bar's position is the index of the first visible candidate, so its range ends at count -
    // 1: with 8 candidates it runs from 0 to 7. An empty list gets the range 0 to 0.
    SetScrollRange(gMeanBar, SB_CTL, 0, gMeanChinCount > 0 ? gMeanChinCount - 1 : 0, FALSE);
    SetScrollPos(gMeanBar, SB_CTL, gMeanChinTop, TRUE);
}

// Rebuilds everything that depends on the word: the candidate file, the phonetic, the list, the
// bar and the Save button. It runs when the window opens, when another word is handed over and at
// each change of the word field.
int MeanDict_Ready(HDC dc) {
    // Reset before the file is made, so a failed creation shows an empty list and not the counts
    // of the word before.
    gMeanChinCount = gMeanChinTop = 0;
    gMeanChinCurr = -1;
    char key[31];
    MeanKey_Take(key);
    int ok = MeanCreateChin_Temp();
    if (ok) {
        // The library is searched first, which puts its meanings above the dictionary's. Neither
        // result is used: a search that fails just leaves fewer candidates.
        MeanGnawWord_Find(key);
        MeanSyncFind_Dict(key);
    }
    // The search above may have changed the phonetic, so the fields are drawn after it.
    for (int f = 0; f < kMeanFieldCount; f++) MeanField_Show(dc, f);
    MeanChinAll_Show(dc);
    MeanLook_Show(dc);
    gMeanPush[MEAN_PUSH_CORE].On = gFeelMeanWord.core ? 1 : 0;
    MeanPush_Show(dc, MEAN_PUSH_CORE);
    MeanBar_Set();
    // Comes last because the phonetic set by the search is one of the values compared with the
    // stored ones.
    MeanSavePush_Valid(dc);
    return FuncFail_Report(ok, "MeanDict_Ready");
}

// ---------------------------------------------------------------------------
// [SECTION] Buttons

static void MeanPush_Ready() {
    for (int i = 0; i < MEAN_PUSH_COUNT; i++) {
        gMeanPush[i] = WinPush{};
        gMeanPush[i].Rect = kMeanPushLook[i].rect;
        gMeanPush[i].Enabled = gMeanPush[i].Up = gMeanPush[i].On = 1;
    }
    // Nothing has been changed yet, so Save starts disabled until MeanSavePush_Valid finds a
    // difference.
    gMeanPush[MEAN_PUSH_SAVE].Enabled = 0;
    gMeanPushDown = -1;
}

// Blanks at the end don't count as a change, but letter case does. Both texts are copied, since
// the cut works in place.
static bool MeanText_Same(const char* a, const char* b) {
    char x[48], y[48];
    MeanText_Put(x, sizeof x, a);
    MeanText_Put(y, sizeof y, b);
    return strcmp(TextTailBlank_Cut(x), TextTailBlank_Cut(y)) == 0;
}

static void MeanPushSave_Set(HDC dc, int enabled) {
    // Draws on a real change alone, which saves a redraw at every key typed. The comparison needs
    // enabled to be exactly 0 or 1.
    if (gMeanPush[MEAN_PUSH_SAVE].Enabled == enabled) return;
    gMeanPush[MEAN_PUSH_SAVE].Enabled = enabled;
    MeanPush_Show(dc, MEAN_PUSH_SAVE);
}

// Save needs a word, a meaning and at least one of the four values changed. Turning the core mark
// from 1 to 0 is enough by itself; clearing the meaning turns Save off however much else has
// changed.
int MeanSavePush_Valid(HDC dc) {
    char word[31], meaning[41];
    MeanText_Put(word, sizeof word, gFeelMeanWord.word);
    MeanText_Put(meaning, sizeof meaning, gFeelMeanWord.meaning);
    TextTailBlank_Cut(word);
    TextTailBlank_Cut(meaning);
    bool changed = (gFeelMeanWord.core ? 1 : 0) != (gMeanStored.core ? 1 : 0) ||
                   !MeanText_Same(gFeelMeanWord.word, gMeanStored.word) ||
                   !MeanText_Same(gFeelMeanWord.phonetic, gMeanStored.phonetic) ||
                   !MeanText_Same(gFeelMeanWord.meaning, gMeanStored.meaning);
    int enabled = word[0] != 0 && meaning[0] != 0 && changed;
    MeanPushSave_Set(dc, enabled);
    return enabled;
}

// The release of a button: its look, and its action.
static int MeanPush_Act(HWND wnd, HDC dc, int entry) {
    PlayBack_Voice("IDW_BUUP");
    gMeanPush[entry].Up = 1;
    if (entry == MEAN_PUSH_CORE) {
        gMeanPush[entry].On = gMeanPush[entry].On ? 0 : 1;
        gFeelMeanWord.core = gMeanPush[entry].On;
        MeanSavePush_Valid(dc);
    }
    // The button is drawn in its released look before Save or Close acts, because both can destroy
    // the window.
    MeanPush_Show(dc, entry);
    if (entry == MEAN_PUSH_SAVE) return MeanSave_Execute(wnd);
    if (entry == MEAN_PUSH_CLOSE) return MeanExit_Echo();
    return 1;
}

int MeanPushKey_Down(HDC dc, int entry) {
    // A disabled button can't be pressed, and since gMeanPushDown is then left alone, the matching
    // MeanPushKey_Up does nothing either.
    if (entry < 0 || entry >= MEAN_PUSH_COUNT || gMeanPush[entry].Enabled == 0) return 0;
    gMeanPushDown = entry;
    gMeanPush[entry].Up = 0;
    MeanPush_Show(dc, entry);
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int MeanPushKey_Up(HWND wnd, HDC dc, int entry) {
    if (entry < 0 || entry >= MEAN_PUSH_COUNT || gMeanPushDown != entry) return 0;
    // Cleared before the action, which may close the window or open it for another word.
    gMeanPushDown = -1;
    return MeanPush_Act(wnd, dc, entry);
}

// ---------------------------------------------------------------------------
// [SECTION] Editing

static int MeanEditField_Start(HDC dc, int f, int x, int atEnd) {
    const MeanFieldLook& look = kMeanField[f];
    if (gMeanEditField == look.id) return 1;
    DrumEditSlot* slot = &gDrumEditSlot[MEAN_SLOT];
    // The slot is shared, so the field in edit must hand over its text before the slot is filled
    // anew. What was typed is kept here, unlike in MeanEdit_End, which puts the saved text back.
    if (gMeanEditField != 0) {
        int old = MeanField_Index(gMeanEditField);
        size_t size = 0;
        char* value = MeanField_Value(old, &size);
        MeanText_Put(value, size, slot->text);
        DrumEdit_End(dc, MEAN_SLOT, 1);
        // Set to 0 before drawing, or MeanField_Show would still leave the old field to the slot.
        gMeanEditField = 0;
        MeanField_Show(dc, old);
    }
    size_t size = 0;
    // The slot is filled completely before DrumEdit_Start; whatever isn't set here would remain
    // from the field edited before.
    MeanText_Put(slot->text, sizeof slot->text, MeanField_Value(f, &size));
    slot->x = look.x;
    slot->y = look.y;
    slot->maxLength = look.maxLength;
    slot->pixelWidth = look.width;
    slot->caret = (int)strlen(slot->text);
    slot->selStart = -1;
    slot->selEnd = -1;
    slot->chineseAllowed = look.chinese;
    slot->digitsOnly = 0;
    MeanText_Put(slot->fontName, sizeof slot->fontName, look.font);
    slot->background = kMeanEditBack;
    slot->fieldId = look.id;
    slot->lastKey = 0;
    // gMeanEditField is set after this test, so a failed start leaves no field marked as being in
    // edit.
    if (!DrumEdit_Start(dc, MEAN_SLOT)) return FuncFail_Report(0, "MeanEditField_Start");
    gMeanEditField = look.id;
    if (!atEnd) {
        // The caret goes to the clicked letter, measured from where the text starts: a click at x
        // 60 in the word field is 39 pixels into it. Without this step it stays at the end of the
        // text, as Tab wants it.
        slot->caret = DrumEditCursor_Locate(dc, x - look.x, MEAN_SLOT);
        DrumEdit_Cursor(dc, MEAN_SLOT);
    }
    DrumEdit_Paint(dc, MEAN_SLOT);
    return 1;
}

int MeanEditWord_Start(HDC dc, int x) { return MeanEditField_Start(dc, 0, x, 0); }
int MeanEditPhone_Start(HDC dc, int x) { return MeanEditField_Start(dc, 1, x, 0); }
int MeanEditChin_Start(HDC dc, int x) { return MeanEditField_Start(dc, 2, x, 0); }

// Runs at each change the slot reports and carries the typed text into the handed-over word, so
// Save and the list follow the typing.
int MeanEdit_Change(HDC dc) {
    int f = MeanField_Index(gMeanEditField);
    if (f < 0) return 0;
    size_t size = 0;
    char* value = MeanField_Value(f, &size);
    // Tidied as a copy: the slot's own text and caret stay as the learner typed them, while the
    // word gets the tidied form.
    char text[DRUM_TEXT_SIZE];
    MeanText_Put(text, sizeof text, gDrumEditSlot[MEAN_SLOT].text);
    if (f == 0) {
        TextEnglDots_Tidy(text, sizeof text);
        // The new word must be stored before MeanDict_Ready, which takes its key from there. The
        // list, the phonetic and the choice are therefore made anew as the word is typed.
        MeanText_Put(value, size, text);
        MeanLook_Show(dc);
        MeanDict_Ready(dc);
        TalkWordPlay_Wave(value);
    } else if (f == 1) {
        MeanText_Put(value, size, text);
    } else {
        MeanText_Put(value, size, TextChinPart_Tidy(text));
    }
    MeanSavePush_Valid(dc);
    return 1;
}

int MeanEdit_End(HDC dc) {
    int f = MeanField_Index(gMeanEditField);
    if (f < 0) return 0;
    size_t size = 0;
    char* value = MeanField_Value(f, &size);
    // Compared before the next line overwrites the value. MeanEdit_Change has already stored what
    // was typed, so a difference means the list was built for a word that is now taken back.
    bool changed = strcmp(value, gDrumEditSlot[MEAN_SLOT].savedText) != 0;
    MeanText_Put(value, size, gDrumEditSlot[MEAN_SLOT].savedText);
    DrumEdit_End(dc, MEAN_SLOT, 0);
    gMeanEditField = 0;
    MeanField_Show(dc, f);
    // Only the word decides the candidates and the phonetic; a phonetic or meaning taken back
    // needs no new search.
    if (f == 0 && changed) {
        MeanDict_Ready(dc);
        MeanLook_Show(dc);
    }
    MeanSavePush_Valid(dc);
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Saving

// The phonetic as stored: the text between its brackets, which it gets when
// the learner typed it without them.
static void MeanPhone_Bracket(char* phonetic, size_t size) {
    char inner[33];
    MeanText_Put(inner, sizeof inner, phonetic);
    TextHeadBlank_Cut(TextTailBlank_Cut(inner));
    size_t n = strlen(inner);
    // A text that has both brackets is kept, without its outer blanks. "abc" becomes "[abc]" and
    // an empty text becomes "[]"; the length test keeps a lone bracket from being taken for a
    // pair.
    if (n >= 2 && inner[0] == '[' && inner[n - 1] == ']') {
        MeanText_Put(phonetic, size, inner);
        return;
    }
    // At most 30 characters go between the brackets, which makes 32 in all, the length the
    // phonetic field allows.
    std::string bracketed = "[" + std::string(inner, strnlen(inner, 30)) + "]";
    MeanText_Put(phonetic, size, bracketed.c_str());
}

int MeanGnawWord_Save() {
    char path[MAX_PATH];
    // A word of a library replaced, cut or removed since the screen opened
    // is stored nowhere: the screen's run ends.
    if (!BodyLook_Held()) return 0;
    if (!FeelScreenGnaw_Path(path)) return FuncFail_Report(0, "MeanGnawWord_Save");
    const FeelMeanWord& w = gFeelMeanWord;
    // The marks are touched only when the core state differs from the stored one, so a changed
    // meaning alone leaves both records as they are.
    if ((w.core ? 1 : 0) != (gMeanStored.core ? 1 : 0)) {
        // The learner's own mark, and the core mark of this word alone in the
        // dictation record when it holds this sentence: its other words and
        // their dictation states stay as they are.
        LoonRareWord_Rank(gScreenGnawFile, w.sentence, w.place, w.core ? "Y" : "N", " ");
        LoonYardWordCore_Save(w.sentence, w.place, w.core);
    }
    // Clears what the word read last left in these shared values; all that GnawWordNext_Save is to
    // store has to be set again after it.
    GnawCurrWord_Clear();
    gGnawWordSentNumber = w.sentence;
    gGnawWordPlace = w.place;
    MeanText_Put(gGnawWordText, sizeof gGnawWordText, w.word);
    MeanText_Put(gGnawWordPhonetic, sizeof gGnawWordPhonetic, w.phonetic);
    MeanText_Put(gGnawWordChin, sizeof gGnawWordChin, w.meaning);
    MeanText_Put(gGnawWordOrig, sizeof gGnawWordOrig, w.orig);
    gGnawWordIsCore = w.core ? 1 : 0;
    // The window doesn't edit the new-word flag or the two wave values, so the stored ones are
    // handed back; without these lines the cleared values would go into the save.
    gGnawWordIsNew = gMeanStored.fresh;
    gGnawWordWaveFrom = gMeanStored.waveFrom;
    gGnawWordWaveTo = gMeanStored.waveTo;
    // Forgets any earlier failure, so the cause asked for below can only come from this save.
    BaseStoreFail_Clear();
    int ok = GnawWordNext_Save(path);
    // The window stays open with what the learner typed (the caller closes
    // it only on success).
    if (!ok && BaseStoreFail_Cause() != BASE_STORE_NONE) BaseStoreFail_Say("[提示]词义没有保存", path);
    return FuncFail_Report(ok, "MeanGnawWord_Save");
}

// A text blank-padded or cut to width into a spot record.
static void MeanSpotField_Put(char* record, int at, int width, const char* text) {
    char field[64];
    // "run" at width 30 becomes three letters and 27 blanks, and a longer text is cut at the
    // width. The closing zero stays in the local buffer, so the width must be below 64.
    snprintf(field, sizeof field, "%-*.*s", width, width, text);
    memcpy(record + at, field, (size_t)width);
}

int MeanWordSpot_Save() {
    const FeelMeanWord& w = gFeelMeanWord;
    char word[31], phonetic[33], meaning[41];
    MeanText_Put(word, sizeof word, w.word);
    TextHeadBlank_Cut(word);
    size_t n = strlen(w.phonetic);
    // Takes the outer brackets off by position, without looking at them: "[abc]" has 5 characters,
    // so 3 are taken from the second on. MeanPhone_Bracket must have run before; a text under 2
    // characters gives an empty one.
    snprintf(phonetic, sizeof phonetic, "%.*s", n >= 2 ? (int)n - 2 : 0, n >= 2 ? w.phonetic + 1 : "");
    TextHeadBlank_Cut(phonetic);
    MeanText_Put(meaning, sizeof meaning, w.meaning);
    TextHeadBlank_Cut(TextTailBlank_Cut(meaning));
    std::vector<char> records;
    // The row must lie wholly inside the loaded records: row 4 needs at least 5 of them. Otherwise
    // nothing is written and the failure is reported.
    int ok = FeelSpotAll_Load(&records) && w.row >= 0 && (size_t)(w.row + 1) * FEEL_SPOT_RECORD_LEN <= records.size();
    if (ok) {
        char* record = records.data() + (size_t)w.row * FEEL_SPOT_RECORD_LEN;
        MeanSpotField_Put(record, FEEL_SPOT_DC, 30, word);
        MeanSpotField_Put(record, FEEL_SPOT_YB, 30, phonetic);
        MeanSpotField_Put(record, FEEL_SPOT_CY, 40, meaning);
        record[FEEL_SPOT_KC] = meaning[0] != 0 ? ' ' : 'K';
        record[FEEL_SPOT_HX] = w.core ? 'Y' : 'N';
        // The whole table is written back, with the one record changed in memory.
        ok = FeelSpotAll_Save(records);
    }
    return FuncFail_Report(ok, "MeanWordSpot_Save");
}

int MeanSave_Execute(HWND wnd) {
    HDC dc = GetDC(wnd);
    MeanPushSave_Set(dc, 0);
    int f = MeanField_Index(gMeanEditField);
    // Save can be pressed with a field still in edit, so its text is taken over first and the edit
    // is closed.
    if (f >= 0) {
        size_t size = 0;
        char* value = MeanField_Value(f, &size);
        MeanText_Put(value, size, gDrumEditSlot[MEAN_SLOT].text);
        DrumEdit_End(dc, MEAN_SLOT, 1);
        gMeanEditField = 0;
        MeanField_Show(dc, f);
    }
    ReleaseDC(wnd, dc);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    // Has to come before both saves: the library stores the phonetic with its brackets, and
    // MeanWordSpot_Save takes the first and last character off.
    MeanPhone_Bracket(gFeelMeanWord.phonetic, sizeof gFeelMeanWord.phonetic);
    int ok = MeanGnawWord_Save();
    // The library goes first, and the screen's record follows only when that worked, so the screen
    // doesn't show a meaning the library lacks. The main window hears of the save before this
    // window closes.
    if (ok) {
        MeanWordSpot_Save();
        if (gMeanMainWnd != nullptr) SendMessageA(gMeanMainWnd, WM_COMMAND, MEAN_SAVED_ID, 0);
        MeanExit_Echo();
    }
    PlayBack_Voice("VubCard.wav");
    return ok;
}

// ---------------------------------------------------------------------------
// [SECTION] Opening and closing

int MeanState_Init() {
    // A word stored without a form starts with the word as written, so the field isn't empty. It
    // then differs from the stored empty form, which is enough for Save as soon as there is a
    // meaning.
    if (gFeelMeanWord.word[0] == 0) MeanText_Put(gFeelMeanWord.word, sizeof gFeelMeanWord.word, gFeelMeanWord.orig);
    gMeanChinCount = gMeanChinTop = 0;
    gMeanChinCurr = -1;
    gMeanEditField = 0;
    gMeanPushDown = -1;
    return 1;
}

// The stored values of the word as the screen read them (FeelSpotGetOne_Word).
static void MeanStored_Take() {
    gMeanStored = MeanStored{};
    MeanText_Put(gMeanStored.word, sizeof gMeanStored.word, gGnawWordText);
    MeanText_Put(gMeanStored.phonetic, sizeof gMeanStored.phonetic, gGnawWordPhonetic);
    MeanText_Put(gMeanStored.meaning, sizeof gMeanStored.meaning, gGnawWordChin);
    gMeanStored.core = gGnawWordIsCore ? 1 : 0;
    gMeanStored.fresh = gGnawWordIsNew ? 1 : 0;
    gMeanStored.waveFrom = gGnawWordWaveFrom;
    gMeanStored.waveTo = gGnawWordWaveTo;
}

// A field in edit ends without its new text, the slot goes quiet.
static void MeanEdit_Drop(HWND wnd) {
    if (gMeanEditField == 0 || wnd == nullptr) return;
    HDC dc = GetDC(wnd);
    MeanEdit_End(dc);
    ReleaseDC(wnd, dc);
}

int Mean_Start(HWND main, int x, int y) {
    int wx = x - 25, wy = y - 1;
    // The point is given in the main window's coordinates while a popup is placed in those of the
    // screen. The test of the right edge must therefore follow the conversion.
    SysMainToScreen_Coor(&wx, &wy);
    int screen = GetSystemMetrics(SM_CXSCREEN);
    if (wx + MEAN_WIDTH > screen) wx = screen - MEAN_WIDTH;
    gMeanMainWnd = main;
    // An open window is moved and filled with the new word instead of being made again, so there
    // is never a second one.
    if (gMeanOpen && gMeanWnd != nullptr) {
        MeanEdit_Drop(gMeanWnd);
        MeanStored_Take();
        MeanState_Init();
        MoveWindow(gMeanWnd, wx, wy, MEAN_WIDTH, MEAN_HEIGHT, TRUE);
        UpdateWindow(main);
        HDC dc = GetDC(gMeanWnd);
        // Drawn here because MeanDict_Ready renews everything that depends on the word except the
        // word as written.
        MeanOrig_Show(dc);
        MeanDict_Ready(dc);
        ReleaseDC(gMeanWnd, dc);
        SetFocus(gMeanWnd);
        return 1;
    }
    MeanStored_Take();
    // Set before the call because WM_CREATE arrives while CreateWindowExA is still running; a
    // failed creation takes it back. The window is made without WS_VISIBLE and shown later by the
    // command Mean_On_Create posts.
    gMeanOpen = 1;
    HWND wnd = CreateWindowExA(0, "MeanWindow", "[Lexamo]填写词义", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                               wx, wy, MEAN_WIDTH, MEAN_HEIGHT, main, nullptr, nullptr, nullptr);
    if (wnd == nullptr) {
        gMeanOpen = 0;
        return FuncFail_Report(0, "Mean_Start");
    }
    return 1;
}

// The single way out, used by Save, the close button, Escape and WM_CLOSE. A second call finds
// gMeanOpen at 0 and returns 0, so the main window gets one closing message for each opening.
int MeanExit_Echo() {
    if (!gMeanOpen) return 0;
    // Needs the window still alive, since ending an edit draws in it.
    MeanEdit_Drop(gMeanWnd);
    // The handles are copied and the shared ones cleared first, because DestroyWindow sends
    // messages before it returns, and code reached through them must find the window closed
    // already.
    HWND wnd = gMeanWnd, bar = gMeanBar;
    gMeanOpen = 0;
    gMeanWnd = gMeanBar = nullptr;
    if (bar != nullptr) DestroyWindow(bar);
    if (wnd != nullptr) DestroyWindow(wnd);
    if (gMeanMainWnd != nullptr) UpdateWindow(gMeanMainWnd);
    char path[MAX_PATH];
    if (VeerTemp_Path(MEAN_CHIN_NAME, path)) FileExist_Delete(path);
    // Sent last, when the state is cleared and the candidate file deleted, so the main window may
    // open the next word while handling it.
    if (gMeanMainWnd != nullptr) SendMessageA(gMeanMainWnd, WM_COMMAND, MEAN_CLOSE_ID, 0);
    return 1;
}

int Mean_End() { return MeanExit_Echo(); }

int MeanCursor_Timer() {
    // Without a field in edit there is no caret to blink, and the slot must not draw into this
    // window.
    if (!gMeanOpen || gMeanWnd == nullptr || gMeanEditField == 0) return 0;
    HDC dc = GetDC(gMeanWnd);
    Cursor_Timer(dc, MEAN_SLOT);
    ReleaseDC(gMeanWnd, dc);
    return 1;
}

int MeanTemp_SS() { return 1; }

// ---------------------------------------------------------------------------
// [SECTION] The window's messages

static void Mean_On_Create(HWND wnd) {
    gMeanWnd = wnd;
    MeanState_Init();
    MeanPush_Ready();
    gMeanBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 317, 120, 14, 89, wnd,
                               (void*)(intptr_t)MEAN_BAR_ID, nullptr, nullptr);
    // Posted, not sent: showing the window and searching the dictionary wait until CreateWindowExA
    // has returned.
    PostMessageA(wnd, WM_COMMAND, kMeanShowId, 0);
}

static void Mean_On_Show(HWND wnd) {
    ShowWindow(wnd, SW_SHOW);
    // Paints the window at once, so the learner sees it before the search through library and
    // dictionary has ended.
    UpdateWindow(wnd);
    HDC dc = GetDC(wnd);
    MeanDict_Ready(dc);
    ReleaseDC(wnd, dc);
    TalkWordPlay_Wave(gFeelMeanWord.word);
}

static void Mean_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    Mean_Paint(dc);
    EndPaint(wnd, &ps);
}

static void Mean_On_MinMax(MINMAXINFO* info) {
    // The frame style would let the window be resized; equal smallest and largest sizes hold it at
    // the one size the background picture has.
    info->ptMaxSize = info->ptMinTrackSize = info->ptMaxTrackSize = POINT{MEAN_WIDTH, MEAN_HEIGHT};
    info->ptMaxPosition = POINT{222, 168};
}

static void Mean_On_SetCursor() {
    int x = gMeanMouse.x, y = gMeanMouse.y;
    for (const MeanFieldLook& look : kMeanField) {
        if (Mean_In(look.hit, x, y)) {
            SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_IBEAM)));
            return;
        }
    }
    bool hand = false;
    for (int i = 0; i < MEAN_PUSH_COUNT; i++) hand = hand || (gMeanPush[i].Enabled && Mean_In(gMeanPush[i].Rect, x, y));
    // These are the rectangles MeanRow_At tests, so the hand appears where a press counts as a
    // row. Change both together.
    for (int row = 0; row < MEAN_ROWS; row++) hand = hand || Mean_In({20, 123 + 17 * row, 316, 138 + 17 * row}, x, y);
    SetCursor(hand ? gHostHandCursor : LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
}

static void Mean_On_Key(HWND wnd, int key, int down) {
    // Has to see key releases as well as presses, and before anything else, so that gBaseShiftUp
    // is right when Tab is tested below.
    BaseShiftCtrl_Key(key, down);
    HDC dc = GetDC(wnd);
    int handled = 0;
    // The field in edit gets the key first, and a key it handled isn't used again by the window:
    // an arrow used in the text doesn't scroll the list.
    if (gMeanEditField != 0) DrumEdit_Key(wnd, dc, key, down, MEAN_SLOT, &handled);
    if (down && !handled) {
        if (key == VK_DOWN || key == VK_UP || key == VK_NEXT || key == VK_PRIOR) {
            ListKey_Scroll(wnd, key, gMeanChinCount, gMeanBar);
        } else if (key == VK_TAB && gBaseShiftUp && gMeanEditField == 0) {
            MeanEditField_Start(dc, 0, 0, 1);
        } else if (key == VK_ESCAPE) {
            // Escape works in two steps: the first drops the edit, the next closes the window.
            if (gMeanEditField != 0) {
                MeanEdit_End(dc);
            } else {
                // The drawing context is given back while the window still exists, and the return
                // keeps it from being released a second time below.
                ReleaseDC(wnd, dc);
                MeanExit_Echo();
                return;
            }
        }
    }
    ReleaseDC(wnd, dc);
}

static void Mean_On_Char(HWND wnd, int character) {
    if (gMeanEditField == 0) return;
    HDC dc = GetDC(wnd);
    int handled = 0;
    DrumEdit_Char(wnd, dc, character & 0xFF, MEAN_SLOT, &handled);
    ReleaseDC(wnd, dc);
}

static void Mean_On_Command(HWND wnd, int id) {
    if (id == kMeanShowId) {
        Mean_On_Show(wnd);
        return;
    }
    if (id != DRUM_NOTIFY_CHANGE) return;  // the slot's ending keys end nothing here
    HDC dc = GetDC(wnd);
    MeanEdit_Change(dc);
    ReleaseDC(wnd, dc);
}

static void Mean_On_VScroll(HWND wnd, HWND bar, int code, int pos) {
    if (bar != gMeanBar || bar == nullptr) return;
    int top = gMeanChinTop;
    switch (code) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    // A page is 4 of the 5 visible rows, so one row stays in view for orientation.
    case SB_PAGEUP: top -= 4; break;
    case SB_PAGEDOWN: top += 4; break;
    case SB_THUMBTRACK: top = pos; break;
    default: return;
    }
    int last = gMeanChinCount > 0 ? gMeanChinCount - 1 : 0;
    top = top < 0 ? 0 : (top > last ? last : top);
    gMeanChinTop = top;
    // A scroll that changes nothing draws nothing: a line up at the top gives -1, is held at 0 and
    // equals the bar's position.
    if (top == GetScrollPos(bar, SB_CTL)) return;
    SetScrollPos(bar, SB_CTL, top, TRUE);
    HDC dc = GetDC(wnd);
    MeanChinAll_Show(dc);
    ReleaseDC(wnd, dc);
}

static void Mean_On_MouseMove(HWND wnd, int x, int y) {
    SysMouseCursor_Show();
    gMeanMouse = POINT{x, y};
    int down = gMeanPushDown;
    // Only a pressed button is watched here; held rows and fields have numbers from 3 up and are
    // tested at the release.
    if (down < 0 || down >= MEAN_PUSH_COUNT || Mean_In(gMeanPush[down].Rect, x, y)) return;
    // Leaving a pressed button cancels the press: it is drawn up again, and a later release finds
    // nothing held, even if the mouse has come back.
    gMeanPushDown = -1;
    gMeanPush[down].Up = 1;
    HDC dc = GetDC(wnd);
    MeanPush_Show(dc, down);
    ReleaseDC(wnd, dc);
}

static int MeanField_At(int x, int y) {
    for (int f = 0; f < kMeanFieldCount; f++) {
        if (Mean_In(kMeanField[f].hit, x, y)) return f;
    }
    return -1;
}

static int MeanRow_At(int x, int y) {
    for (int row = 0; row < MEAN_ROWS; row++) {
        // Each row takes 16 lines and leaves one free: row 0 covers 123 to 138 and row 1 starts at
        // 140, so y 139 belongs to no row.
        if (Mean_In({20, 123 + 17 * row, 316, 138 + 17 * row}, x, y)) return row;
    }
    return -1;
}

static void Mean_Press(HDC dc, int x, int y, int twice) {
    // A double click in the field in edit is offered to the slot first; if the slot doesn't take
    // it, it counts as an ordinary press.
    if (gMeanEditField != 0 && twice && DrumEditClick_Start(dc, x, y, MEAN_SLOT)) return;
    gMeanPushDown = -1;
    for (int i = 0; i < MEAN_PUSH_COUNT; i++) {
        if (gMeanPush[i].Enabled && Mean_In(gMeanPush[i].Rect, x, y)) {
            MeanPushKey_Down(dc, i);
            return;
        }
    }
    int row = MeanRow_At(x, y);
    if (row >= 0) {
        gMeanPushDown = kMeanRowHeld + row;
        PlayBack_Voice("IDW_BUDN");
        return;
    }
    int f = MeanField_At(x, y);
    if (f < 0) return;
    // A press in the field already in edit goes straight to the slot to place the caret. Another
    // field is only marked as held and opens at the release, in Mean_Release.
    if (kMeanField[f].id == gMeanEditField) {
        DrumEditMouse_Down(dc, x, y, MEAN_SLOT);
        return;
    }
    gMeanPushDown = kMeanFieldHeld + f;
    PlayBack_Voice("IDW_BUDN");
}

// A candidate released on its own row becomes the meaning.
static void MeanRow_Release(HDC dc, int row, int x, int y) {
    PlayBack_Voice("IDW_BUUP");
    int index = gMeanChinTop + row;
    char meaning[41];
    int fromGnaw = 0;
    // The release must be on the row that was pressed, and the row must hold a candidate;
    // otherwise the meaning and the choice stay as they were.
    if (MeanRow_At(x, y) != row || index >= gMeanChinCount || !MeanChin_Read(index, meaning, &fromGnaw)) return;
    int old = gMeanChinCurr;
    MeanText_Put(gFeelMeanWord.meaning, sizeof gFeelMeanWord.meaning, meaning);
    gMeanChinCurr = index;
    // gMeanChinCurr already points to the new choice, so the old row is drawn without its bar. The
    // new row comes second because neighbouring rows share a line, which the old row's background
    // would otherwise wipe from the bar.
    if (old >= gMeanChinTop && old < gMeanChinTop + MEAN_ROWS) MeanChinRow_Show(dc, old - gMeanChinTop);
    MeanChinRow_Show(dc, row);
    if (gMeanEditField == MEAN_FIELD_CHIN) {
        // The field in edit shows the chosen meaning and keeps it.
        MeanText_Put(gDrumEditSlot[MEAN_SLOT].text, sizeof gDrumEditSlot[MEAN_SLOT].text, meaning);
        DrumEdit_End(dc, MEAN_SLOT, 1);
        gMeanEditField = 0;
    }
    MeanField_Show(dc, 2);
    MeanPushSave_Set(dc, 1);
}

static void Mean_Release(HWND wnd, int x, int y) {
    int down = gMeanPushDown;
    // Cleared before any action, so each press is used up by one release.
    gMeanPushDown = -1;
    if (down >= 0 && down < MEAN_PUSH_COUNT) {
        HDC dc = GetDC(wnd);
        // Needs no test of the position: Mean_On_MouseMove has already cleared the held button if
        // the mouse left it.
        MeanPush_Act(wnd, dc, down);
        ReleaseDC(wnd, dc);
        return;
    }
    HDC dc = GetDC(wnd);
    if (down >= kMeanRowHeld && down < kMeanFieldHeld) {
        MeanRow_Release(dc, down - kMeanRowHeld, x, y);
    } else {
        // The slot hears of every release that wasn't a button's or a row's, also when nothing is
        // held, because a press inside the edited field leaves gMeanPushDown at -1.
        if (gMeanEditField != 0) DrumEditMouse_Up(dc, x, y, MEAN_SLOT);
        int f = down - kMeanFieldHeld;
        // The first test matters for small numbers: with nothing held, f would be -1 - 8 = -9. A
        // field opens only when it was both pressed and released.
        if (down >= kMeanFieldHeld && MeanField_At(x, y) == f) {
            PlayBack_Voice("IDW_BUUP");
            MeanEditField_Start(dc, f, x, 0);
        }
    }
    ReleaseDC(wnd, dc);
}

LRESULT MeanWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_CREATE: Mean_On_Create(wnd); return 0;
    case WM_PAINT: Mean_On_Paint(wnd); return 0;
    // Not passed on to DefWindowProcA, which would destroy the window itself; MeanExit_Echo does
    // that together with the clearing up and the message to the main window.
    case WM_CLOSE: MeanExit_Echo(); return 0;
    case WM_SETCURSOR: Mean_On_SetCursor(); return 0;
    case WM_GETMINMAXINFO: Mean_On_MinMax((MINMAXINFO*)lParam); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: Mean_On_Key(wnd, (int)wParam, msg == WM_KEYDOWN); return 0;
    case WM_CHAR: Mean_On_Char(wnd, (int)wParam); return 0;
    case PLAT_WM_CHAR_LOST: DrumEditChar_Lost(MEAN_SLOT); return 0;
    case WM_COMMAND: Mean_On_Command(wnd, LOWORD(wParam)); return 0;
    case WM_VSCROLL: Mean_On_VScroll(wnd, (HWND)lParam, LOWORD(wParam), (short)HIWORD(wParam)); return 0;
    case WM_MOUSEMOVE: Mean_On_MouseMove(wnd, x, y); return 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click comes as this message in place of WM_LBUTTONDOWN, so it
    // takes the same path; otherwise every second one of quick clicks on a button would be lost.
    case WM_LBUTTONDBLCLK: {
        HDC dc = GetDC(wnd);
        Mean_Press(dc, x, y, msg == WM_LBUTTONDBLCLK);
        ReleaseDC(wnd, dc);
        return 0;
    }
    case WM_LBUTTONUP: Mean_Release(wnd, x, y); return 0;
    // A right click anywhere in the window leaves the field in edit without its new text, as
    // Escape does.
    case WM_RBUTTONDOWN: MeanEdit_Drop(wnd); return 0;
    case WM_RBUTTONUP: return 0;
    default: return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}
