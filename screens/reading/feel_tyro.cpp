// The personal new-word list of the reading screen, its export and notice.
#include "screens/reading/feel_tyro.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_edit.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_word.h"
#include "library/gnaw_work.h"
#include "library/play_voice.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"
#include "screens/reading/feel_push.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"
#include "screens/reading/mine_book.h"

// Shows the library words flagged 'Y' as a numbered, scrolling list and lets the user add, delete,
// export and copy them to a word book. FeelTyro_Ready builds a temporary table from the library's
// Word records, and drawing then reads its rows from that table, not from the library. Scrolling,
// clicks and the current entry meet in gListTwoTop, gListTwoCount and gListTwoCurr, where -1 means
// no current entry. Adding and deleting set the flag in the library first and bring the table and
// the screen into line afterwards, so the library decides what is listed. The export writes the
// table out as text and puts up a notice that a timer takes down.
int gFeelTyroDown = -1;

static const int kTyroLeft = 128, kTyroTop = 474, kTyroRight = 448, kTyroRow = 17;
static const COLORREF kTyroInk = RGB(0, 0, 0);
static const COLORREF kTyroCurr = RGB(192, 220, 192);
static const InclusiveRect kNoticeRect = {325, 459, 401, 470};

// The widths must agree with the lengths that FeelTyroGnaw_List copies and FeelTyroEntry_Read
// takes: change one and the others have to follow.
static const DataCharField kTyroFields[] = {{"DC", 30}, {"YB", 30}, {"CY", 40}, {"JS", 4}, {"CS", 2}};

// ---- the table ----

int FeelTyroCreate_File() {
    char path[MAX_PATH];
    // A table left from an earlier page is removed first, so the new one starts without its
    // records.
    if (VeerTemp_Path(FEEL_TYRO_NAME, path)) FileExist_Delete(path);
    return FuncFail_Report(VeerTemp_Create(FEEL_TYRO_NAME, kTyroFields, 5), "FeelTyroCreate_File");
}

// Walks the library's Word records, numbered from 1, and copies the flagged ones into the table in
// library order. The count stays 0 unless every step succeeds, so a caller never sees a partly
// filled list as a full one.
int FeelTyroGnaw_List(int* count) {
    *count = 0;
    char path[MAX_PATH];
    VeerTable table;
    HANDLE file = INVALID_HANDLE_VALUE;
    // The path is tested first, so the table is open only once both tests pass. From here on there
    // is no early return, because the table must reach VeerTemp_Close below.
    if (!FeelScreenGnaw_Path(path) || !VeerTemp_Open(FEEL_TYRO_NAME, 1, FEEL_TYRO_RECORD_LEN, &table))
        return FuncFail_Report(0, "FeelTyroGnaw_List");
    int ok = BaseFileOpen_READ(path, &file);
    DWORD words = 0, length = 0, found = 0;
    if (ok) GnawStruData_Take(file, "Word", &words, &length);
    for (DWORD n = 1; ok && n <= words; n++) {
        DWORD at = 0;
        char word[GNAW_WORD_RECORD_LEN + 1];
        ok = GnawRecord_At(file, 0, n, 0, &at) && BaseFileBYTE_Read(file, at, word, GNAW_WORD_RECORD_LEN);
        // After a failed read the continue leads back to the loop condition, where ok ends the
        // loop.
        if (!ok || word[GNAW_WORD_SC_AT] != 'Y') continue;
        char record[FEEL_TYRO_RECORD_LEN + 1], dc[31], cy[41];
        memcpy(dc, word + GNAW_WORD_DC_AT, 30);
        memcpy(cy, word + GNAW_WORD_CY_AT, 40);
        // The library fields fill their whole width with no terminator, so each copy is ended by
        // hand before the decoders and strlen treat it as a string.
        dc[30] = cy[40] = 0;
        FieldSubtractWord_Decode(dc);
        FieldSubtract_Decode(cy);
        // Blanks go in first because the copies below carry no terminator: a five-letter word
        // leaves 25 blanks in its 30-byte field.
        memset(record, ' ', FEEL_TYRO_RECORD_LEN);
        memcpy(record + FEEL_TYRO_DC, dc, strlen(dc));
        memcpy(record + FEEL_TYRO_YB, word + GNAW_WORD_YB_AT, 30);
        memcpy(record + FEEL_TYRO_CY, cy, strlen(cy));
        memcpy(record + FEEL_TYRO_JS, word + GNAW_WORD_JS_AT, 4);
        memcpy(record + FEEL_TYRO_CS, word + GNAW_WORD_CS_AT, 2);
        ok = VeerTempRecord_Write(&table, found++, record);
    }
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    // The record count is saved last and only when all writes succeeded.
    ok = ok && VeerTempCount_Save(&table, found);
    VeerTemp_Close(&table);
    if (ok) *count = (int)found;
    return FuncFail_Report(ok, "FeelTyroGnaw_List");
}

// Entry index (from 0) of the table: word, phonetic, meaning trimmed, and
// the stored sentence and position.
struct FeelTyroEntry {
    // Each text buffer is its field's width plus one byte for the terminator.
    char word[31], phonetic[31], meaning[41];
    int sentence, position;
};

// Opens and closes the table for each entry, so no handle is held between draws. The entry is
// cleared first and stays blank when 0 is returned. Only a negative index is refused before the
// table is opened, and the callers compare the index with gListTwoCount themselves.
static int FeelTyroEntry_Read(int index, FeelTyroEntry* entry) {
    *entry = FeelTyroEntry{};
    VeerTable table;
    char record[FEEL_TYRO_RECORD_LEN + 1];
    if (index < 0 || !VeerTemp_Open(FEEL_TYRO_NAME, 0, FEEL_TYRO_RECORD_LEN, &table)) return 0;
    int ok = VeerTempRecord_Read(&table, (DWORD)index, record);
    VeerTemp_Close(&table);
    if (!ok) return 0;
    VeerTempField_Take(record, FEEL_TYRO_DC, 30, entry->word);
    VeerTempField_Take(record, FEEL_TYRO_YB, 30, entry->phonetic);
    VeerTempField_Take(record, FEEL_TYRO_CY, 40, entry->meaning);
    entry->sentence = VeerTempField_Number(record, FEEL_TYRO_JS, 4);
    entry->position = VeerTempField_Number(record, FEEL_TYRO_CS, 2);
    return 1;
}

// ---- drawing ----

void FeelTyroOne_Show(HDC dc, int row) {
    // row counts from the top of the visible list, index from the start of the table: with the
    // list scrolled to 10, row 2 is entry 12 and is numbered 13.
    int index = gListTwoTop + row;
    FeelTyroEntry entry;
    if (row < 0 || row >= FEEL_TYRO_ROWS || index >= gListTwoCount || !FeelTyroEntry_Read(index, &entry)) return;
    int y = kTyroTop + kTyroRow * row + 1;
    char phonetic[40];
    snprintf(phonetic, sizeof phonetic, "/%s/", entry.phonetic);
    // 285 is the room from the word's left edge to the right end of the list, 448 - 163.
    DupeRoman17MText_Cut(entry.word, 285, dc);
    int back = kTyroLeft + 41 + DupeRoman17TText_Width(dc, entry.word);
    // The background comes back before the bar is drawn, so an entry that is no longer current
    // loses its old bar. Only the strip around the word is restored; when rows take on other
    // entries, FeelTyroList_Show has to clear the whole list.
    FeelBack_Restore(dc, kTyroLeft + 31, y + 1, back, y + 17);
    if (index == gListTwoCurr) DrawFourSolid_Bar(dc, kTyroLeft + 31, y + 1, back, y + 17, kTyroCurr);
    char number[16];
    snprintf(number, sizeof number, "%d.", index + 1);
    // Numbers are set to end at x 158, so \"9.\" and \"10.\" line up on their dots.
    DupeRoman17TText_Out(dc, 158 - DupeRoman17TText_Width(dc, number), y + 2, number, kTyroInk);
    DupeRoman17MText_Out(dc, 163, y, entry.word, kTyroInk);
    int x = 163 + DupeRoman17MText_Width(dc, entry.word) + 8;
    if (x >= kTyroRight) return;
    // An empty phonetic still gives the two slashes, a length of 2, and is left out so that the
    // meaning moves up to the word.
    if (strlen(phonetic) > 2) {
        DupePhone17Text_Cut(phonetic, kTyroRight - x, dc);
        DupePhone17Text_Out(dc, x, y + 1, phonetic, kTyroInk);
        x += DupePhone17Text_Width(dc, phonetic) + 8;
        if (x >= kTyroRight) return;
    }
    DupeChin13Text_Cut(entry.meaning, kTyroRight - x, dc);
    DupeChin13Text_Out(dc, x, y + 2, entry.meaning, kTyroInk);
}

void FeelTyroList_Show(HDC dc) {
    // The whole list area is cleared because FeelTyroOne_Show draws nothing for rows past the last
    // entry; without this they would keep their old text.
    FeelBack_Restore(dc, kTyroLeft, kTyroTop + 1, kTyroRight, 561);
    for (int row = 0; row < FEEL_TYRO_ROWS; row++) FeelTyroOne_Show(dc, row);
}

// Puts the shared list state back to empty before anything can fail. The answer 0 covers both a
// failure and a page with no flagged words, and in both cases nothing is drawn.
int FeelTyro_Ready(HDC dc) {
    gListTwoCount = gListTwoTop = 0;
    gListTwoCurr = -1;
    gListTwoRows = FEEL_TYRO_ROWS;
    gScreenListX = kTyroLeft;
    gScreenListY = kTyroTop;
    int count = 0;
    if (!FeelTyroCreate_File() || !FeelTyroGnaw_List(&count) || count == 0) return 0;
    gListTwoCount = count;
    ListScrollTopTwo_Set();
    FeelTyroList_Show(dc);
    return 1;
}

// ---- scrolling and rows ----

static int FeelTyroTop_Clamp(int top) {
    // The last entry may stand at the top of the list, so with 12 entries the top runs from 0 to
    // 11. An empty list gives 0.
    int last = gListTwoCount > 0 ? gListTwoCount - 1 : 0;
    return top < 0 ? 0 : (top > last ? last : top);
}

void FeelTyroScroll_Echo(HDC dc, HWND bar, int code, int pos) {
    // The null test matters: while gListTwoBar is null, a null bar would otherwise pass as a
    // match.
    if (bar == nullptr || bar != gListTwoBar) return;
    int top = gListTwoTop;
    switch (code) {
    case SB_LINEUP: if (top > 0) top--; break;
    case SB_LINEDOWN: if (top < gListTwoCount - 1) top++; break;
    // A page moves one row less than the list shows, which keeps one entry in view from the page
    // before.
    case SB_PAGEUP: top -= FEEL_TYRO_ROWS - 1; break;
    case SB_PAGEDOWN: top += FEEL_TYRO_ROWS - 1; break;
    case SB_THUMBTRACK: top = pos; break;
    default: return;
    }
    gListTwoTop = FeelTyroTop_Clamp(top);
    // The bar still holds the old position here, so equal values mean that nothing moved, as with
    // a line up at the top, and the redraw is skipped.
    if (gListTwoTop == GetScrollPos(bar, SB_CTL)) return;
    SetScrollPos(bar, SB_CTL, gListTwoTop, TRUE);
    FeelTyroList_Show(dc);
}

int FeelTyroRow_Which(int x, int y, int* row) {
    *row = -1;
    for (int r = 0; r < FEEL_TYRO_ROWS && gListTwoTop + r < gListTwoCount; r++) {
        int top = kTyroTop + kTyroRow * r + 1;
        // The current entry is passed over, so a click on it counts as no hit and neither sounds
        // nor redraws.
        if (gListTwoTop + r == gListTwoCurr) continue;
        // Row 0 covers y 475 to 491 and row 1 starts at 492, so neighbouring rows share no line
        // even with both ends counted.
        if (!DrawPointIn_Rect(kTyroLeft, top, kTyroRight - 1, top + kTyroRow - 1, x, y)) continue;
        *row = r;
        return 1;
    }
    return 0;
}

int FeelTyroPress_Down(int x, int y) {
    int row = -1;
    if (!FeelTyroRow_Which(x, y, &row)) return 0;
    // Holds the visible row, not the table index, until the button comes up; -1 means no press is
    // pending.
    gFeelTyroDown = row;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int FeelTyroPress_Up(HDC dc, int x, int y) {
    int down = gFeelTyroDown;
    if (down < 0) return 0;
    // Cleared before the hit test, so a release outside the row also ends the press. The answer is
    // still 1 then, because the release belonged to this list.
    gFeelTyroDown = -1;
    PlayBack_Voice("IDW_BUUP");
    int row = -1;
    // The choice is made only when the button comes up on the row where it went down.
    if (FeelTyroRow_Which(x, y, &row) && row == down) {
        FeelTyroCurrSet_Row(dc, gListTwoTop + row);
        FeelArrow_Set();
    }
    return 1;
}

static bool FeelTyroRow_Visible(int index) {
    // An index of -1 fails the first test, as the top is never below 0, so callers can pass an old
    // current entry without checking that there was one.
    return index >= gListTwoTop && index < gListTwoTop + FEEL_TYRO_ROWS && index < gListTwoCount;
}

void FeelTyroCurrSet_Row(HDC dc, int index) {
    if (index < 0 || index >= gListTwoCount) return;
    // An entry that is current but scrolled out of view goes on, so that it is brought back into
    // sight.
    if (index == gListTwoCurr && FeelTyroRow_Visible(index)) return;
    int old = gListTwoCurr;
    // Set before any drawing, because FeelTyroOne_Show compares with gListTwoCurr to decide on the
    // bar: the old row then loses it and the new one gains it.
    gListTwoCurr = index;
    if (FeelTyroRow_Visible(index)) {
        if (FeelTyroRow_Visible(old)) FeelTyroOne_Show(dc, old - gListTwoTop);
        FeelTyroOne_Show(dc, index - gListTwoTop);
        return;
    }
    // Places the entry on the second row, so the one before it shows too: entry 7 gives top 6. For
    // entry 0 the clamp turns -1 into 0.
    gListTwoTop = FeelTyroTop_Clamp(index - 1);
    if (gListTwoBar != nullptr) SetScrollPos(gListTwoBar, SB_CTL, gListTwoTop, TRUE);
    FeelTyroList_Show(dc);
}

void FeelTyroCurr_Clear(HDC dc) {
    int old = gListTwoCurr;
    gListTwoCurr = -1;
    if (FeelTyroRow_Visible(old)) FeelTyroOne_Show(dc, old - gListTwoTop);
}

// Looks for the library's present word in the table by sentence, position and spelling, ignoring
// case. A word that is not listed is no failure: the answer is then success with found 0, so
// callers have to test both.
int FeelTyroCurr_Which(int* index, int* found) {
    *index = -1;
    *found = 0;
    VeerTable table;
    if (!VeerTemp_Open(FEEL_TYRO_NAME, 0, FEEL_TYRO_RECORD_LEN, &table)) return FuncFail_Report(0, "FeelTyroCurr_Which");
    char word[31];
    snprintf(word, sizeof word, "%s", gGnawWordText);
    TextHeadBlank_Cut(TextTailBlank_Cut(word));
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        char record[FEEL_TYRO_RECORD_LEN + 1], dc[31];
        ok = VeerTempRecord_Read(&table, i, record);
        if (!ok || VeerTempField_Number(record, FEEL_TYRO_JS, 4) != gGnawWordSentNumber ||
            VeerTempField_Number(record, FEEL_TYRO_CS, 2) != gGnawWordPlace ||
            strcasecmp(VeerTempField_Take(record, FEEL_TYRO_DC, 30, dc), word) != 0)
            continue;
        *index = (int)i;
        *found = 1;
        break;
    }
    VeerTemp_Close(&table);
    return FuncFail_Report(ok, "FeelTyroCurr_Which");
}

void FeelTyroSyncSet_Curr(HDC dc) {
    int index = -1, found = 0;
    if (FeelTyroCurr_Which(&index, &found) && found) {
        FeelTyroCurrSet_Row(dc, index);
    } else {
        FeelTyroCurr_Clear(dc);
    }
}

// ---- the flag in the library ----

// A flag the library would not take (a read-only or failing disk) is said:
// the list would otherwise quietly lose or keep the word. Answers 0.
static int FeelTyroMark_Fail(const char* path) {
    if (BaseStoreFail_Cause() != BASE_STORE_NONE) BaseStoreFail_Say("[提示]生词标记没有保存", path);
    return 0;
}

// Finds the word by sentence, position and spelling and overwrites its one flag byte. The answer
// is 0 for a failed write as well as for a word that was not found; FeelTyro_Delete tells the two
// apart through BaseStoreFail_Cause.
int FeelTyroGnawSet_Mark(int sentence, int position, const char* word, int mark) {
    char path[MAX_PATH], wanted[31];
    snprintf(wanted, sizeof wanted, "%s", word);
    TextHeadBlank_Cut(TextTailBlank_Cut(wanted));
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!FeelScreenGnaw_Path(path)) return FuncFail_Report(0, "FeelTyroGnawSet_Mark");
    // Cleared so that a cause found after this point comes from this attempt and not from an
    // earlier one.
    BaseStoreFail_Clear();
    // One transaction: the library is never left half written, and the
    // run's look knows the mark for the program's own (frame/body_look.h).
    if (!BaseFileTrans_Begin(path)) return FuncFail_Report(FeelTyroMark_Fail(path), "FeelTyroGnawSet_Mark");
    if (!BaseFileOpen_READ_WRITE(path, &file)) {
        BaseFileTrans_Abort(path);
        return FuncFail_Report(FeelTyroMark_Fail(path), "FeelTyroGnawSet_Mark");
    }
    DWORD words = 0, length = 0;
    GnawStruData_Take(file, "Word", &words, &length);
    int ok = 1, found = 0;
    for (DWORD n = 1; ok && !found && n <= words; n++) {
        DWORD at = 0;
        char record[GNAW_WORD_RECORD_LEN + 1];
        ok = GnawRecord_At(file, 0, n, 0, &at) && BaseFileBYTE_Read(file, at, record, GNAW_WORD_RECORD_LEN);
        // The two numbers are compared first, so only a record at the right place has its word
        // decoded.
        if (!ok || GnawField_Number(record + GNAW_WORD_JS_AT, 4) != sentence ||
            GnawField_Number(record + GNAW_WORD_CS_AT, 2) != position)
            continue;
        char dc[31];
        memcpy(dc, record + GNAW_WORD_DC_AT, 30);
        dc[30] = 0;
        TextTailBlank_Cut(FieldSubtractWord_Decode(dc));
        if (strcasecmp(dc, wanted) != 0) continue;
        char flag = mark == 1 ? 'Y' : 'N';
        found = BaseFileWrite_BYTE(file, at + GNAW_WORD_SC_AT, &flag, 1);
        // found doubles as the result of the write, so a refused write ends the search as a
        // failure.
        ok = found;
    }
    // The file is closed before the transaction is committed or given up. A word that was not
    // found is given up too, since nothing was written.
    BaseFile_Close(file);
    if (ok && found)
        ok = BaseFileTrans_Commit(path);
    else
        BaseFileTrans_Abort(path);
    // When the word was merely not found, ok is still 1, so no message appears although the answer
    // is 0.
    if (!ok) FeelTyroMark_Fail(path);
    return FuncFail_Report(ok && found, "FeelTyroGnawSet_Mark");
}

// Changes the flag in the page's spot table, apart from the library's own. The whole table is
// loaded, the first record with this sentence and position is altered and all of it is saved; the
// word is repainted only after that. mark is the stored letter here, not the 1 or 0 that
// FeelTyroGnawSet_Mark takes.
int FeelSpotTyroModify_Show(HDC dc, int sentence, int position, char mark) {
    std::vector<char> records;
    if (!FeelSpotAll_Load(&records)) return FuncFail_Report(0, "FeelSpotTyroModify_Show");
    int row = -1, count = (int)(records.size() / FEEL_SPOT_RECORD_LEN);
    for (int i = 0; i < count && row < 0; i++) {
        char* record = records.data() + (size_t)i * FEEL_SPOT_RECORD_LEN;
        if (VeerTempField_Number(record, FEEL_SPOT_JS, 4) != sentence ||
            VeerTempField_Number(record, FEEL_SPOT_CS, 2) != position)
            continue;
        record[FEEL_SPOT_SC] = mark;
        row = i;
    }
    int ok = row >= 0 && FeelSpotAll_Save(records);
    if (ok) FeelSpotOneWord_Paint(dc, row);
    return FuncFail_Report(ok, "FeelSpotTyroModify_Show");
}

// ---- adding and deleting ----

void FeelTyro_Add(HDC dc) {
    PlayBack_Voice("VubCard.wav");
    FeelTyroGnawSet_Mark(gGnawWordSentNumber, gGnawWordPlace, gGnawWordText, 1);
    int count = 0;
    gListTwoCount = 0;
    // The table is rebuilt from the library instead of appended to, so the new word lands in
    // library order and a word already flagged is not listed twice.
    if (FeelTyroCreate_File() && FeelTyroGnaw_List(&count)) gListTwoCount = count;
    if (gListTwoCurr >= gListTwoCount) gListTwoCurr = -1;
    ListScrollTopTwo_Set();
    FeelTyroList_Show(dc);
    // The rebuild may have shifted the entries, so the current one is looked up again from the
    // present word.
    FeelTyroSyncSet_Curr(dc);
}

void FeelTyro_Delete(HDC dc) {
    FeelTyroEntry entry;
    int index = gListTwoCurr;
    // The entry is copied out now, because the steps after the question still need its word and
    // place once its record has left the table.
    if (index < 0 || index >= gListTwoCount || !FeelTyroEntry_Read(index, &entry)) return;
    char question[96];
    snprintf(question, sizeof question, "真的要删掉生词\"%s\"？", entry.word);
    if (!BaseMessageYesNo_Ask("[提示]删除生词警告信息", question)) return;
    // Looked at again after the question: the library may have changed
    // while it stood.
    if (!BodyLook_Held()) return;
    // A flag the library refused (said there) keeps the word listed, as the
    // library still has it.
    if (!FeelTyroGnawSet_Mark(entry.sentence, entry.position, entry.word, 0) && BaseStoreFail_Cause() != BASE_STORE_NONE)
        return;
    // If the pop-up is showing this very word, its push becomes valid again and its mark is
    // redrawn.
    if (gFeelPopShown && gGnawWordSentNumber == entry.sentence && gGnawWordPlace == entry.position) {
        FeelPushSet_Valid(dc, FEEL_PUSH_POP_TYRO, 1);
        FeelPopTyro_Show(dc, 1);
    }
    char path[MAX_PATH];
    // Data_Delete counts records from 1 and the list from 0, hence the + 1. The count drops only
    // when the record is really gone.
    if (VeerTemp_Path(FEEL_TYRO_NAME, path) && Data_Delete(path, 0, (DWORD)index + 1)) gListTwoCount--;
    ListScrollTopTwo_Set();
    // The old index would now point at the entry that followed the deleted one, so no entry stays
    // current.
    gListTwoCurr = -1;
    FeelTyroList_Show(dc);
    FeelSpotTyroModify_Show(dc, entry.sentence, entry.position, 'N');
    PlayBack_Voice("VubDel.wav");
}

// ---- the export ----

static int FeelTyroGive_Lines(HANDLE file, const char* gnaw, const char* output) {
    // These start empty, so a title or number that cannot be read leaves its place blank or 0 and
    // does not stop the export.
    char kind[64] = "", west[128] = "", east[128] = "", line[256];
    int volume = 0, lesson = 0;
    GnawGwjmBasePara_Read(gnaw, "分类", kind);
    GnawGwjmBasePara_Read(gnaw, "英文标题", west);
    GnawGwjmBasePara_Read(gnaw, "中文标题", east);
    GnawSingOpus_Read(gnaw, &volume);
    GnawSingGust_Read(gnaw, &lesson);
    // Each write hangs on ok, so after the first failure nothing more is written and the caller
    // drops the file.
    int ok = GnawTextLine_Write(file, "●Orvanta生词文本") && GnawTextLine_Write(file, "");
    snprintf(line, sizeof line, "书名：%s", kind);
    ok = ok && GnawTextLine_Write(file, line);
    snprintf(line, sizeof line, "句库：%s（%03d辑第%d课）", gScreenGnawFile, volume, lesson);
    ok = ok && GnawTextLine_Write(file, line);
    snprintf(line, sizeof line, "标题：%s", west);
    ok = ok && GnawTextLine_Write(file, line);
    snprintf(line, sizeof line, "　　　%s", east);
    ok = ok && GnawTextLine_Write(file, line);
    snprintf(line, sizeof line, "输出：%s", output);
    ok = ok && GnawTextLine_Write(file, line) && GnawTextLine_Write(file, "");
    // The invalid handle lets the end of the function see whether the table was opened, since an
    // earlier failure skips the opening.
    VeerTable table = {INVALID_HANDLE_VALUE, 0, 0, 0};
    ok = ok && VeerTemp_Open(FEEL_TYRO_NAME, 0, FEEL_TYRO_RECORD_LEN, &table);
    for (DWORD i = 0; ok && i < table.count; i++) {
        char record[FEEL_TYRO_RECORD_LEN + 1], meaning[41];
        ok = VeerTempRecord_Read(&table, i, record);
        memcpy(meaning, record + FEEL_TYRO_CY, 40);
        meaning[40] = 0;
        TextTailBlank_Cut(meaning);
        // The word keeps the padding of its 30-byte field, so after the 6 characters of the number
        // each meaning starts at the same column, the 37th. The precision also stops the print at
        // the field's end, where there is no terminator.
        snprintf(line, sizeof line, "%4d. %.30s%s", (int)i + 1, record + FEEL_TYRO_DC, meaning);
        ok = ok && GnawTextLine_Write(file, line);
    }
    if (table.file != INVALID_HANDLE_VALUE) VeerTemp_Close(&table);
    return ok && GnawTextLine_Write(file, "");
}

int FeelTyroGive_Text(const char* path) {
    char gnaw[MAX_PATH], tyro[MAX_PATH], building[MAX_PATH];
    if (!FeelScreenGnaw_Path(gnaw) || !VeerTemp_Path(FEEL_TYRO_NAME, tyro) || !BaseFile_Exist(tyro))
        return FuncFail_Report(0, "FeelTyroGive_Text");
    // Written whole beside the old export, then put in its place.
    snprintf(building, sizeof building, "%s.new", path);
    FileExist_Delete(building);
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(building) && BaseFileOpen_READ_WRITE(building, &file);
    if (ok) {
        // The text is given the final path, not the building one, because it names its own place
        // in the output line.
        ok = FeelTyroGive_Lines(file, gnaw, path);
        BaseFile_Close(file);
    }
    // The old export is replaced only when the new text is complete and closed; any failure before
    // this leaves it as it was.
    ok = ok && GnawFileNew_Replace(building, path);
    if (!ok) FileExist_Delete(building);
    return FuncFail_Report(ok, "FeelTyroGive_Text");
}

void FeelTyroGive_Echo(HWND main, HDC dc) {
    if (gHostCurrScreen != 3) return;
    gScreenPush[FEEL_PUSH_EXPORT].On = 1;
    FeelPushOne_Show(dc, FEEL_PUSH_EXPORT);
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\User\\", FEEL_TYRO_EXPORT);
    if (!FeelTyroGive_Text(path)) return;
    FeelNotice_Show(dc, 1);
    PlayBack_Voice("VubCard.wav");
    BaseTextOut_LEARNER(path);
    (void)main;
}

// ---- the notice ----

void FeelNotice_Init() { gScreenNotice.shown = 0; }

void FeelNotice_Paint(HDC dc) {
    if (!gScreenNotice.shown) return;
    // The sprite part is 77 by 12 pixels, both ends counted, the same as kNoticeRect, so a change
    // to one needs the other.
    BaseDrawBmpPart_Out(dc, gFeelSpriteBmp, gScreenNotice.rect.left, gScreenNotice.rect.top, 371, 381, 447, 392);
}

void FeelNotice_Show(HDC dc, int show) {
    if (show) {
        gScreenNotice.rect = kNoticeRect;
        // Must be set before the paint call, which draws nothing while shown is 0.
        gScreenNotice.shown = 1;
        FeelNotice_Paint(dc);
        DWORD tick = 0;
        BaseGetTick_Count(&tick);
        gScreenNotice.tick = tick;
        gScreenNotice.duration = FEEL_NOTICE_MS;
        return;
    }
    const InclusiveRect& r = gScreenNotice.rect;
    FeelBack_Restore(dc, r.left, r.top, r.right, r.bottom);
    gScreenNotice.shown = 0;
    // The export push was set On by FeelTyroGive_Echo and goes back together with the notice.
    gScreenPush[FEEL_PUSH_EXPORT].On = 0;
    FeelPushOne_Show(dc, FEEL_PUSH_EXPORT);
}

void FeelNotice_Timer(HDC dc) {
    if (!gScreenNotice.shown) return;
    DWORD tick = 0;
    BaseGetTick_Count(&tick);
    if (tick - gScreenNotice.tick >= gScreenNotice.duration) FeelNotice_Show(dc, 0);
}

// ---- the word book ----

int FeelTyroFillTo_Xat() {
    char path[MAX_PATH];
    MineBookFile_Path(path, gFeelWordBookName);
    if (!BaseFile_Exist(path) && (!MineCreate_Book(path) || !MineBookSort_Save(gFeelWordBookName, gFeelWordBookKind)))
        return FuncFail_Report(0, "FeelTyroFillTo_Xat");
    char gnaw[MAX_PATH];
    int volume = 0;
    if (!FeelScreenGnaw_Path(gnaw) || !GnawSingOpus_Read(gnaw, &volume)) return FuncFail_Report(0, "FeelTyroFillTo_Xat");
    // The record: word, phonetic without brackets, meaning, the volume as
    // the lesson number and the sentence and position as the order number.
    char record[MINE_RECORD_LEN + 40], phonetic[33];
    size_t n = strlen(gGnawWordPhonetic);
    // Drops the first and last byte, the brackets: a text of 5 bytes keeps the middle 3. Anything
    // shorter than 2 gives an empty phonetic.
    snprintf(phonetic, sizeof phonetic, "%.*s", n >= 2 ? (int)n - 2 : 0, n >= 2 ? gGnawWordPhonetic + 1 : "");
    // The leading blank is byte 0, so the word starts at 1, the phonetic at 31, the meaning at 61,
    // the volume at 101 and the order number at 104. Sentence 12, position 7 gives order 1207. The
    // remainders keep both numbers within their 3 and 5 digits, so the fields after them do not
    // shift.
    snprintf(record, sizeof record, " %-30.30s%-30.30s%-40.40s%3d%5d%6d%3d%-10s", gGnawWordText, phonetic, gGnawWordChin,
             volume % 1000, (gGnawWordSentNumber * 100 + gGnawWordPlace) % 100000, 0, 0, "");
    DWORD count = 0, length = 0, start = 0;
    // A book with another record length is refused, as the offsets and the write below hold only
    // for this layout.
    if (!Data_Form(path, 0, &count, &length, &start) || length != MINE_RECORD_LEN)
        return FuncFail_Report(0, "FeelTyroFillTo_Xat");
    // Its place by volume, then order number; the same key is replaced.
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return FuncFail_Report(0, "FeelTyroFillTo_Xat");
    // With no later key in the book the new record goes after the last one.
    DWORD place = count, same = 0;
    for (DWORD i = 0; i < count; i++) {
        char other[MINE_RECORD_LEN + 1];
        if (!BaseFileBYTE_Read(file, start + i * length, other, MINE_RECORD_LEN)) break;
        // Compares the 3 bytes of the volume and the 5 of the order number in one go. Both are
        // right-aligned, and a blank sorts below any digit, so byte order equals number order:
        // volume \"  3\" comes before \" 12\".
        int order = memcmp(other + 101, record + 101, 8);
        if (order == 0) same = 1;
        // The first key that is not smaller marks the place: an equal one is overwritten, a
        // greater one is pushed down by the insert.
        if (order >= 0) {
            place = i;
            break;
        }
    }
    BaseFile_Close(file);
    // Room is made only for a new key, and the file has been closed by then because the insert
    // works by path. Its record numbers start at 1, place at 0.
    if (!same && !DataInsert_Blank(path, 0, place + 1)) return FuncFail_Report(0, "FeelTyroFillTo_Xat");
    if (!BaseFileTrans_Begin(path)) return FuncFail_Report(0, "FeelTyroFillTo_Xat");
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = BaseFileWrite_BYTE(file, start + place * length, record, MINE_RECORD_LEN);
        BaseFile_Close(file);
    }
    if (!ok) BaseFileTrans_Abort(path);
    return FuncFail_Report(BaseFileTrans_Commit(path) && ok, "FeelTyroFillTo_Xat");
}
