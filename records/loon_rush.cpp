// Library progress: table Rush.
//
// Index of this file:
// [SECTION] Finding a library's record
// [SECTION] The chosen library's record
// [SECTION] Order after login
// [SECTION] Position, mode, span and time
// [SECTION] Pass bookkeeping
// [SECTION] Finished volumes
#include "records/loon_rush.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_opus.h"
#include "library/gnaw_para.h"
#include "records/hooks_rec.h"
#include "records/loon_study.h"

// Keeps a progress record per library: position, mode, the span of sentences written in the
// current pass, its seconds and the history of finished passes. LoonRushJKname_Sure creates or
// renews the chosen library's record; the small savers change fields in place through
// LoonRushRecord_Open, while a written sentence grows the span and may close a pass in one record
// write. The pass counts then feed the finished-volume figures, which go through a work table in
// Temp. That last walk needs the records in key order, which the sort after login restores.
#define RUSH_LEN LOON_RUSH_RECORD_LEN
#define RUSH_FREE_SLOT "              0"  // 14 blanks and "0": a history slot not used yet

// ---------------------------------------------------------------------------
// [SECTION] Finding a library's record

// The user's file and table Rush, and the record of a library found by a
// scan in table order (*found 0 when it has none).
static int LoonRushRecord_Find(const char* library, int write, char* path, LoonTable* table, DWORD* index,
                               int* found) {
    char key[LOON_KEY_LEN + 1];
    *index = 0;
    *found = 0;
    if (!LoonCurrPath_Take(path) || !LoonLibraryKey_Take(library, key) ||
        !LoonTable_Open(path, "Rush", RUSH_LEN, write, table)) {
        return 0;
    }
    // On success the table stays open even with *found 0, so every caller that gets 1 must close
    // it; a failed scan closes it here.
    if (!LoonKey_Scan(table, key, LOON_KEY_LEN, index, found)) {
        LoonTable_Close(table);
        return 0;
    }
    return 1;
}

// As LoonRushRecord_Find, failing (with the file closed) when the library
// has no record.
static int LoonRushRecord_Open(const char* library, int write, char* path, LoonTable* table, DWORD* index) {
    int found = 0;
    if (!LoonRushRecord_Find(library, write, path, table, index, &found)) {
        return 0;
    }
    if (!found) {
        LoonTable_Close(table);
        return 0;
    }
    return 1;
}

// A number written into a decoded record in memory.
static void LoonRushNumber_Put(char* record, int at, int width, long value) {
    char text[16];
    // memcpy copies width digits and no terminator, so the field behind it in the record stays
    // intact; the buffer limits width to 15.
    memcpy(record + at, LoonNumber_Text(value, (DWORD)width, text), (size_t)width);
}

// The number count of lessons of a volume that the catalogue knows; the
// volumes of libraries made by users and of developer tests count 100.
static int LoonRushVolume_Lessons(int volume, int hundredRule) {
    if (hundredRule && (volume == 350 || volume == 900)) {
        return 100;
    }
    int count = 0;
    GnawOpusJall_Take(volume, &count);
    return count;
}

// ---------------------------------------------------------------------------
// [SECTION] The chosen library's record

// The title: the category cut to 16 bytes, a blank, the English title cut
// so that the whole ends at 27 bytes, and "..." (title: 31 bytes).
static void LoonRushTitle_Make(const char* library, char* title) {
    char kind[GNAW_PARA_VALUE_MAX + 2] = {0}, english[GNAW_PARA_VALUE_MAX + 2] = {0};
    GnawGwjmBasePara_Read(library, "分类", kind);
    GnawGwjmBasePara_Read(library, "英文标题", english);
    // A cut at byte 16 can split a double-byte character, so TextDoubleByte_Cut must follow the
    // cut before anything is appended.
    kind[16] = 0;
    TextDoubleByte_Cut(kind);
    snprintf(title, LOON_RUSH_BT_LEN + 1, "%s ", kind);
    // The room left depends on the category: 16 bytes and the blank leave 10 for the English
    // title, and no category leaves 26. The dots then bring the longest title to 30 bytes; they
    // are added to short titles too.
    english[27 - strlen(title)] = 0;
    TextDoubleByte_Cut(english);
    strcat(title, english);
    strcat(title, "...");
    TextBlankTo_Len(title, LOON_RUSH_BT_LEN);
}

// The new record of the library at path with file name name and key key.
static int LoonRushRecord_Make(const char* path, const char* name, const char* key, const char* today,
                               char* record) {
    DWORD sentences = 0;
    if (!GnawReadRec_Num(path, "Sent", &sentences)) {
        return 0;
    }
    char file[16], title[LOON_RUSH_BT_LEN + 1], mode[8] = {0}, count[8], lessons[8];
    int volumeLessons = 0;
    snprintf(file, sizeof file, "%s", name);
    TextBlankTo_Len(file, 12);
    LoonRushTitle_Make(path, title);
    GnawGwjmBaseMode_Read(path, mode);
    // A count of 0 is stored when none is read here; LoonRushLesson_Visit treats 0 as missing and
    // tries the catalogue at a later renewal.
    GnawGwjmBaseJall_Read(path, &volumeLessons);
    LoonNumber_Text((long)sentences, 4, count);
    LoonNumber_Text(volumeLessons, 3, lessons);
    // The fixed text holds position 0 in 4 bytes, passes 0 in 2, both span ends -1 in 4 each and
    // seconds 0 in 5. The widths must match the LOON_RUSH_ offsets, as the readers go by position
    // alone. Mode "词汇" starts as H, which is mode 2, and every other as Q, mode 1.
    snprintf(record, RUSH_LEN + 1, " %s%s%s%s   0 0  -1  -1    0%s%s%s%s%s%s%s   0%s       %s", key, file, title,
             count, RUSH_FREE_SLOT, RUSH_FREE_SLOT, RUSH_FREE_SLOT, RUSH_FREE_SLOT, RUSH_FREE_SLOT,
             strcmp(mode, "词汇") == 0 ? "H" : "Q", today, count, lessons);
    TextBlankTo_Len(record, RUSH_LEN);
    return 1;
}

static int LoonRushLesson_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    char zs[4], zp[4];
    LoonText_Decode(table, bytes + LOON_RUSH_ZS_AT, 3, zs);
    if (LoonText_Number(zs, 3) != 0) {
        return 1;
    }
    LoonText_Decode(table, bytes + LOON_RUSH_ZP_AT, 3, zp);
    int lessons = LoonRushVolume_Lessons((int)LoonText_Number(zp, 3), 1);
    // The range keeps the number within its three digits. A failed write is noted through data
    // while 1 is still returned, so the other records get their turn and LoonRushLesson_Repair
    // fails at the end.
    if (lessons >= 1 && lessons <= 999 && !LoonFieldNum_Write(table, index, LOON_RUSH_ZS_AT, 3, lessons)) {
        *(int*)data = 0;
    }
    return 1;
}

// Fills the lesson count of every record that has none from the catalogue.
static int LoonRushLesson_Repair(const LoonTable* table) {
    int ok = 1;
    return LoonTable_Scan(table, 0, LoonRushLesson_Visit, &ok) && ok;
}

static int LoonRushJKname_Work() {
    char path[LOON_PATH_SIZE], library[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1], today[LOON_DATE_LEN + 1];
    const char* name = HookBodyJKname_Take();
    LoonTable table;
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, "Rush", RUSH_LEN, 0, &table)) {
        return 0;
    }
    DWORD count = table.count;
    LoonTable_Close(&table);
    // The limit comes first: at 2000 records not even a known library is renewed.
    if (count >= LOON_RUSH_MOST || !LoonLibraryPath_Take(name, library) || !LoonLibraryKey_Take(name, key) ||
        !LoonToday_Take(today) || !LoonTable_Begin(path, "Rush", RUSH_LEN, &table)) {
        return 0;
    }
    DWORD index = 0;
    int found = 0;
    int ok = LoonKey_Seek(&table, key, LOON_KEY_LEN, &index, &found);
    if (ok && found) {
        // A known library gets today's date; its position, span and history stay. The repair
        // covers the whole table, not just this record, and its failure fails the operation too.
        ok = LoonField_Write(&table, index, LOON_RUSH_RQ_AT, LOON_DATE_LEN, today) && LoonRushLesson_Repair(&table);
    } else if (ok) {
        char record[RUSH_LEN + 1];
        ok = LoonRushRecord_Make(library, name, key, today, record) && LoonRecord_Insert(&table, index, record);
    }
    return LoonTable_Finish(path, &table, ok);
}

int LoonRushJKname_Sure() {
    int ok = LoonRushJKname_Work();
    FuncFail_Report(ok, "LoonRushJKname_Sure");
    return ok;
}

// ---------------------------------------------------------------------------
// [SECTION] Order after login

// Every stored record of the table, for the sort.
static char gLoonRushAll[(LOON_RUSH_MOST + 8) * RUSH_LEN + 1];

struct LoonRushOrder {
    long key[LOON_RUSH_MOST + 8];
    DWORD place[LOON_RUSH_MOST + 8];
    int sorted;
};
static LoonRushOrder gLoonRushOrder;

static int LoonRushKey_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonRushOrder* order = (LoonRushOrder*)data;
    char key[LOON_KEY_LEN + 1];
    LoonText_Decode(table, bytes + LOON_RUSH_ZP_AT, LOON_KEY_LEN, key);
    order->key[index] = LoonText_Number(key, LOON_KEY_LEN);
    order->place[index] = index;
    // Equal keys count as sorted; only a drop such as 101002 followed by 101001 asks for a
    // rewrite.
    if (index > 0 && order->key[index] < order->key[index - 1]) {
        order->sorted = 0;
    }
    return 1;
}

// Writes the records in the order of gLoonRushOrder.place, moved as stored
// bytes. A stable sort gives the order that exchanging neighbours would.
static int LoonRushOrder_Write(LoonTable* table) {
    DWORD count = table->count;
    // All records are read before the first write, because a slot may be overwritten while its old
    // record is still needed further on.
    if (!BaseFileBYTE_Read(table->file, table->dataAt, gLoonRushAll, count * RUSH_LEN)) {
        return 0;
    }
    // For keys 5, 3, 4 place becomes 1, 2, 0: slot 0 receives old record 1, slot 1 old record 2
    // and slot 2 old record 0. Equal keys keep their old order.
    std::stable_sort(gLoonRushOrder.place, gLoonRushOrder.place + count,
                     [](DWORD a, DWORD b) { return gLoonRushOrder.key[a] < gLoonRushOrder.key[b]; });
    for (DWORD i = 0; i < count; i++) {
        if (gLoonRushOrder.place[i] != i &&
            !BaseFileWrite_BYTE(table->file, table->dataAt + i * RUSH_LEN,
                                gLoonRushAll + gLoonRushOrder.place[i] * RUSH_LEN, RUSH_LEN)) {
            return 0;
        }
    }
    return 1;
}

static int LoonRushTempSort_Work() {
    char path[LOON_PATH_SIZE];
    LoonTable table;
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, "Rush", RUSH_LEN, 0, &table)) {
        return 0;
    }
    // The order lives in a static object, so a drop found by an earlier call must be cleared here.
    gLoonRushOrder.sorted = 1;
    // The size test comes first since the visitor writes key[index] and place[index] without a
    // check; the arrays hold 8 entries beyond the limit.
    int ok = table.count <= LOON_RUSH_MOST + 8 && LoonTable_Scan(&table, 0, LoonRushKey_Visit, &gLoonRushOrder);
    LoonTable_Close(&table);
    if (!ok || gLoonRushOrder.sorted) {
        return ok;
    }
    if (!LoonTable_Begin(path, "Rush", RUSH_LEN, &table)) {
        return 0;
    }
    return LoonTable_Finish(path, &table, LoonRushOrder_Write(&table));
}

int LoonRushTempSort_Sure() {
    int ok = LoonRushTempSort_Work();
    FuncFail_Report(ok, "LoonRushTempSort_Sure");
    return ok;
}

// ---------------------------------------------------------------------------
// [SECTION] Position, mode, span and time

static int LoonRushVeerCurr_Work(int sentence) {
    char path[LOON_PATH_SIZE], today[LOON_DATE_LEN + 1];
    LoonTable table;
    DWORD index = 0;
    if (sentence < 0 || !LoonRushRecord_Open(HookBodyJKname_Take(), 1, path, &table, &index)) {
        return 0;
    }
    long stored = 0;
    // Sentences count from 0, so a record of 120 accepts 0 to 119. The limit is the count in the
    // record, not the one in the library file, and no field is written until both the limit and
    // today's date have passed.
    int ok = LoonFieldNum_Read(&table, index, LOON_RUSH_JS_AT, 4, &stored) && sentence < stored &&
             LoonToday_Take(today) && LoonFieldNum_Write(&table, index, LOON_RUSH_NXJX_AT, 4, sentence) &&
             LoonField_Write(&table, index, LOON_RUSH_RQ_AT, LOON_DATE_LEN, today);
    LoonTable_Close(&table);
    return ok;
}

int LoonRushVeerCurr_Save(int sentence) {
    int ok = LoonRushVeerCurr_Work(sentence);
    FuncFail_Report(ok, "LoonRushVeerCurr_Save");
    return ok;
}

static int LoonRushVeerCurrRead_Work(int* sentence) {
    char path[LOON_PATH_SIZE], library[LOON_PATH_SIZE];
    const char* name = HookBodyJKname_Take();
    LoonTable table;
    DWORD index = 0, sentences = 0;
    int found = 0;
    if (!LoonRushRecord_Find(name, 0, path, &table, &index, &found)) {
        return 0;
    }
    long stored = 0;
    int ok = !found || LoonFieldNum_Read(&table, index, LOON_RUSH_NXJX_AT, 4, &stored);
    LoonTable_Close(&table);
    // A library without a record is no failure: the caller has set the sentence to 0 already.
    if (!ok || !found) {
        return ok;
    }
    // The library may have become shorter since the position was saved: a stored 150 in a library
    // of 120 sentences is returned as 119.
    if (stored < 0 || !LoonLibraryPath_Take(name, library) || !GnawReadRec_Num(library, "Sent", &sentences)) {
        return 0;
    }
    *sentence = (int)std::min(stored, (long)sentences - 1);
    return 1;
}

int LoonRushVeerCurr_Read(int* sentence) {
    *sentence = 0;
    int ok = LoonRushVeerCurrRead_Work(sentence);
    if (!ok) {
        *sentence = 0;
    }
    FuncFail_Report(ok, "LoonRushVeerCurr_Read");
    return ok;
}

static const char kLoonRushModes[] = "QHS";  // modes 1, 2 and 3

int LoonRushVeerForm_Save(const char* library, int mode) {
    char path[LOON_PATH_SIZE], letter[2] = {0};
    LoonTable table;
    DWORD index = 0;
    int ok = mode >= 1 && mode <= 3 && LoonRushRecord_Open(library, 1, path, &table, &index);
    if (ok) {
        letter[0] = kLoonRushModes[mode - 1];
        ok = LoonField_Write(&table, index, LOON_RUSH_NXFS_AT, 1, letter);
        LoonTable_Close(&table);
    }
    FuncFail_Report(ok, "LoonRushVeerForm_Save");
    return ok;
}

int LoonRushVeerForm_Read(const char* library, int* mode) {
    *mode = 1;
    char path[LOON_PATH_SIZE], letter[2];
    LoonTable table;
    DWORD index = 0;
    int ok = LoonRushRecord_Open(library, 0, path, &table, &index);
    if (ok) {
        ok = LoonField_Read(&table, index, LOON_RUSH_NXFS_AT, 1, letter);
        LoonTable_Close(&table);
        // strchr also finds the terminating zero, so an empty letter must be excluded or it would
        // give mode 4. A letter outside the string falls back to mode 1 without failing the call.
        const char* at = ok && letter[0] != 0 ? strchr(kLoonRushModes, letter[0]) : nullptr;
        *mode = at != nullptr ? (int)(at - kLoonRushModes) + 1 : 1;
    }
    FuncFail_Report(ok, "LoonRushVeerForm_Read");
    return ok;
}

int LoonRushVeerSpan_Read(const char* library, int* first, int* last) {
    *first = -1;
    *last = -1;
    char path[LOON_PATH_SIZE];
    LoonTable table;
    DWORD index = 0;
    if (!LoonRushRecord_Open(library, 0, path, &table, &index)) {
        return 0;
    }
    long from = 0, to = 0;
    // A span of -1 and -1, as a new record or a finished pass has, returns 0 with both results
    // left at -1. This reader reports nothing, so the return value alone tells that there is no
    // span.
    int ok = LoonFieldNum_Read(&table, index, LOON_RUSH_NXZX_AT, 4, &from) &&
             LoonFieldNum_Read(&table, index, LOON_RUSH_NXZD_AT, 4, &to) && from >= 0 && to >= from;
    LoonTable_Close(&table);
    if (ok) {
        *first = (int)from;
        *last = (int)to;
    }
    return ok;
}

int LoonRushVeerTime_Save(const char* library, DWORD seconds) {
    char path[LOON_PATH_SIZE];
    LoonTable table;
    DWORD index = 0;
    int ok = LoonRushRecord_Open(library, 1, path, &table, &index);
    if (ok) {
        long stored = 0;
        // Time adds up over the pass: 340 stored and 25 more give 365. A negative stored value
        // counts as 0. LoonRushPass_Finish moves the sum to the history and starts again at 0.
        ok = LoonFieldNum_Read(&table, index, LOON_RUSH_NXYS_AT, 5, &stored) &&
             LoonFieldNum_Write(&table, index, LOON_RUSH_NXYS_AT, 5, std::max(stored, 0L) + (long)seconds);
        LoonTable_Close(&table);
    }
    FuncFail_Report(ok, "LoonRushVeerTime_Save");
    return ok;
}

// ---------------------------------------------------------------------------
// [SECTION] Pass bookkeeping

// The span after sentence s: it grows only by a neighbour of either end;
// a short span away from the start begins again at sentence 0.
static void LoonRushSpan_Grow(long s, long* first, long* last) {
    if (*first < 0 || *last < 0) {
        *first = *last = s;
        return;
    }
    // With span 4 to 6, sentence 3 gives 3 to 6, sentence 7 gives 4 to 7, and 5 or 9 changes
    // nothing.
    if (s == *first - 1) {
        *first = s;
    }
    if (s == *last + 1) {
        *last = s;
    }
    // This must come after the neighbour tests: span 1 to 2 with sentence 0 has by now become 0 to
    // 2 and is kept. Span 5 to 6 restarts as 0 to 0, while 4 to 6 is too long to be given up.
    if (*last - *first <= 1 && *first > 0 && s == 0) {
        *first = *last = 0;
    }
}

// A finished pass in a decoded record: its date and seconds in the first
// free history slot (the history keeps five), one more pass, no span and
// no time.
static void LoonRushPass_Finish(char* record, const char* today) {
    for (int slot = 0; slot < LOON_RUSH_SLOTS; slot++) {
        char* at = record + LOON_RUSH_NXJD_AT + slot * LOON_RUSH_SLOT_LEN;
        // A blank first date byte marks a free slot, as RUSH_FREE_SLOT sets it. Slots fill in
        // order, so pass n stands in slot n - 1; from the sixth pass on none is free and only the
        // count rises.
        if (at[0] == ' ') {
            memcpy(at, today, LOON_DATE_LEN);
            // The seconds must be copied before the field is set to 0 below.
            memcpy(at + LOON_DATE_LEN, record + LOON_RUSH_NXYS_AT, 5);
            break;
        }
    }
    long passes = LoonText_Number(record + LOON_RUSH_NXZW_AT, 2);
    LoonRushNumber_Put(record, LOON_RUSH_NXZW_AT, 2, std::min(passes + 1, (long)LOON_RUSH_PASS_MOST));
    LoonRushNumber_Put(record, LOON_RUSH_NXZX_AT, 4, -1);
    LoonRushNumber_Put(record, LOON_RUSH_NXZD_AT, 4, -1);
    LoonRushNumber_Put(record, LOON_RUSH_NXYS_AT, 5, 0);
}

static int LoonRushVeerSent_Work(const char* library, int sentence) {
    char path[LOON_PATH_SIZE], file[LOON_PATH_SIZE], today[LOON_DATE_LEN + 1], record[RUSH_LEN + 1];
    DWORD sentences = 0, index = 0;
    LoonTable table;
    if (sentence < 0 || !LoonLibraryPath_Take(library, file) || !GnawReadRec_Num(file, "Sent", &sentences) ||
        !LoonToday_Take(today) || !LoonRushRecord_Open(library, 1, path, &table, &index)) {
        return 0;
    }
    int ok = LoonRecord_Read(&table, index, record);
    long stored = ok ? LoonText_Number(record + LOON_RUSH_JS_AT, 4) : 0;
    // The library's own count wins over a stale one.
    if (ok && stored != (long)sentences && sentences > 0) {
        stored = (long)sentences;
        // Changed in memory as well as in the file: the whole-record write below would otherwise
        // put the stale count back.
        LoonRushNumber_Put(record, LOON_RUSH_JS_AT, 4, stored);
        // Written on its own, since the record is not written again when the span stays the same.
        ok = LoonFieldNum_Write(&table, index, LOON_RUSH_JS_AT, 4, stored);
    }
    ok = ok && stored >= 1 && sentence < stored;
    long first = ok ? LoonText_Number(record + LOON_RUSH_NXZX_AT, 4) : 0;
    long last = ok ? LoonText_Number(record + LOON_RUSH_NXZD_AT, 4) : 0;
    long oldFirst = first, oldLast = last;
    LoonRushSpan_Grow(sentence, &first, &last);
    // When the span stays the same nothing more is written, not even the date.
    if (ok && (first != oldFirst || last != oldLast)) {
        LoonRushNumber_Put(record, LOON_RUSH_NXZX_AT, 4, first);
        LoonRushNumber_Put(record, LOON_RUSH_NXZD_AT, 4, last);
        // With 120 sentences the pass is complete at span 0 to 119. LoonRushPass_Finish then
        // replaces the span just put into the record by -1 and -1, so the next pass may begin at
        // any sentence. A library of one sentence finishes a pass with each successful save.
        if (first == 0 && last == stored - 1) {
            LoonRushPass_Finish(record, today);
        }
        memcpy(record + LOON_RUSH_RQ_AT, today, LOON_DATE_LEN);
        // One write of the whole record: the span, the history and the pass
        // count never disagree after an interruption.
        ok = LoonRecord_Write(&table, index, record);
    }
    LoonTable_Close(&table);
    return ok;
}

int LoonRushVeerSent_Save(const char* library, int sentence) {
    int ok = LoonRushVeerSent_Work(library, sentence);
    FuncFail_Report(ok, "LoonRushVeerSent_Save");
    return ok;
}

static void LoonRushRife_Part(const char* text, int width, char* out) {
    char part[16];
    // The precision stops the copy at width bytes, which is needed because a slot lies inside the
    // record with no terminator of its own.
    snprintf(part, sizeof part, "%.*s", width, text);
    TextBlankTo_Len(part, 10);
    strcat(out, part);
}

int LoonRushLastRife_Take(char* text) {
    text[0] = 0;
    char path[LOON_PATH_SIZE], record[RUSH_LEN + 1];
    LoonTable table;
    DWORD index = 0;
    int ok = LoonRushRecord_Open(HookBodyJKname_Take(), 0, path, &table, &index);
    if (ok) {
        ok = LoonRecord_Read(&table, index, record);
        LoonTable_Close(&table);
    }
    long passes = ok ? LoonText_Number(record + LOON_RUSH_NXZW_AT, 2) : 0;
    // No finished pass counts as a failure here and is reported, with text left empty.
    ok = ok && passes > 0;
    if (ok) {
        char number[24];
        snprintf(number, sizeof number, "%ld", passes);
        LoonRushRife_Part(number, 10, text);
        // Pass 3 is in slot 2. Beyond five passes the history holds no entry for the last one, so
        // seconds and date both show "--".
        const char* slot = record + LOON_RUSH_NXJD_AT + (passes - 1) * LOON_RUSH_SLOT_LEN;
        LoonRushRife_Part(passes <= LOON_RUSH_SLOTS ? slot + LOON_DATE_LEN : "--", 5, text);
        LoonRushRife_Part(passes <= LOON_RUSH_SLOTS ? slot : "--", LOON_DATE_LEN, text);
    }
    FuncFail_Report(ok, "LoonRushLastRife_Take");
    return ok;
}

// ---------------------------------------------------------------------------
// [SECTION] Finished volumes

// Work table rows: JS volume "%03d", JKZS lessons, JKKW lessons with a
// finished pass, ZXBS fewest passes, KWBS whole-volume completions.
#define GULP_RECORD_LEN 16
// Offsets count from the lead byte: 1 for it and 3 for JS put JKZS at 4, and each later field
// stands 3 further, up to the record length of 16.
#define GULP_JKZS_AT 4
#define GULP_JKKW_AT 7
#define GULP_ZXBS_AT 10
#define GULP_KWBS_AT 13

static const char* const kLoonGulpFields[] = {"JS       C   3", "JKZS     C   3", "JKKW     C   3", "ZXBS     C   3",
                                              "KWBS     C   3"};

static int LoonRushGulp_Create(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) {
        return 0;
    }
    int fields = 0;
    DWORD length = 1, count = 0, stored = 0, start = 0;
    // The order matters: the fields first, then the header values that need their number and the
    // record length, then the start of the data, taken back from the file for Data_End.
    int ok = DataHeader_Empty(file, 0);
    for (const char* field : kLoonGulpFields) {
        ok = ok && Data_Field(file, field, &fields, &length);
    }
    ok = ok && DataHeader_Para(file, 0, 0, fields, length) && DataStruPeek_Take(file, 0, &count, &stored, &start) &&
         Data_End(file, 0, length, start);
    BaseFile_Close(file);
    return ok && DataTempHard_Use(path);
}

// The work table opened, with its structure.
static int LoonRushGulp_Open(const char* path, int write, HANDLE* file, DWORD* count, DWORD* start) {
    DWORD length = 0;
    if (!BaseFile_Exist(path) || !(write ? BaseFileOpen_READ_WRITE(path, file) : BaseFileOpen_READ(path, file))) {
        return 0;
    }
    if (!Data_Stru(*file, 0, count, &length, start) || length != GULP_RECORD_LEN) {
        BaseFile_Close(*file);
        return 0;
    }
    return 1;
}

static long LoonRushGulp_Number(HANDLE file, DWORD start, DWORD row, int at) {
    char text[4] = {0};
    // Row 2, field JKKW is read at start + 2 * 16 + 7, so 39 bytes past the start of the data.
    BaseFile_Read(file, start + row * GULP_RECORD_LEN + (DWORD)at, text, 3);
    return LoonText_Number(text, 3);
}

int LoonRushGulpLine_Add(const char* path, int volume, int lessons, int count, int least) {
    // Volume 0 is refused, and LoonRushGulpWalk_Line relies on that. The table is created with its
    // first row, so a walk without rows leaves no file.
    if (volume < 1 || volume > 999 || (!BaseFile_Exist(path) && !LoonRushGulp_Create(path))) {
        return 0;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD rows = 0, start = 0;
    if (!LoonRushGulp_Open(path, 1, &file, &rows, &start)) {
        return 0;
    }
    char row[GULP_RECORD_LEN + 8], a[4], b[4], c[4];
    // The text would be 17 bytes; the size given cuts it to 16 and leaves KWBS as three blanks
    // until LoonRushGulpOver_Fill.
    snprintf(row, GULP_RECORD_LEN + 1, " %03d%s%s%s    ", volume, LoonNumber_Text(lessons, 3, a),
             LoonNumber_Text(count, 3, b), LoonNumber_Text(least, 3, c));
    int ok = BaseFile_Write(file, start + rows * GULP_RECORD_LEN, row, GULP_RECORD_LEN) &&
             DataFillRec_Num(file, 0, rows + 1) && Data_End(file, rows + 1, GULP_RECORD_LEN, start);
    BaseFile_Close(file);
    return ok;
}

int LoonRushGulpOver_Fill(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD rows = 0, start = 0;
    if (!LoonRushGulp_Open(path, 1, &file, &rows, &start)) {
        return 0;
    }
    int ok = 1;
    for (DWORD row = 0; ok && row < rows; row++) {
        long all = LoonRushGulp_Number(file, start, row, GULP_JKZS_AT);
        long done = LoonRushGulp_Number(file, start, row, GULP_JKKW_AT);
        char over[4];
        // With 60 lessons that all have a pass and fewest passes 2, the whole volume was completed
        // twice; with 59 of 60 the result is 0 whatever the fewest.
        LoonNumber_Text(done == all ? LoonRushGulp_Number(file, start, row, GULP_ZXBS_AT) : 0, 3, over);
        ok = BaseFile_Write(file, start + row * GULP_RECORD_LEN + GULP_KWBS_AT, over, 3);
    }
    BaseFile_Close(file);
    return ok;
}

int LoonRushGulpOver_Take(const char* path, int* volumes, int* completions) {
    *volumes = 0;
    *completions = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD rows = 0, start = 0;
    if (!LoonRushGulp_Open(path, 0, &file, &rows, &start)) {
        return 0;
    }
    for (DWORD row = 0; row < rows; row++) {
        long over = LoonRushGulp_Number(file, start, row, GULP_KWBS_AT);
        if (over > 0) {
            *volumes += 1;
            *completions += (int)over;
        }
    }
    BaseFile_Close(file);
    return 1;
}

// The walk over the records in key order, one row per volume with passes.
struct LoonRushGulpWalk {
    const char* path;
    int volume, lessons, count, least;
    int rows;
};

static void LoonRushGulpWalk_Line(LoonRushGulpWalk* walk) {
    // The first call comes with the starting volume 0, which is refused and so leaves rows at 0.
    if (LoonRushGulpLine_Add(walk->path, walk->volume, walk->lessons, walk->count, walk->least)) {
        walk->rows++;
    }
}

static int LoonRushGulp_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonRushGulpWalk* walk = (LoonRushGulpWalk*)data;
    char text[4];
    LoonText_Decode(table, bytes + LOON_RUSH_NXZW_AT, 2, text);
    int passes = (int)LoonText_Number(text, 2);
    // A library without a finished pass is skipped and does not pull the fewest passes down to 0;
    // the missing lesson shows only as JKKW below JKZS.
    if (passes == 0) {
        return 1;
    }
    LoonText_Decode(table, bytes + LOON_RUSH_ZP_AT, 3, text);
    int volume = (int)LoonText_Number(text, 3);
    // A change of volume ends a row, so records of one volume must be neighbours; out of order a
    // volume would get two rows. Passes 3, 0 and 2 within one volume give count 2 and least 2.
    if (volume != walk->volume) {
        LoonRushGulpWalk_Line(walk);
        // The lesson count of the volume is taken from its first record with passes, or from the
        // catalogue, without the rule of 100, when that record holds 0.
        LoonText_Decode(table, bytes + LOON_RUSH_ZS_AT, 3, text);
        int lessons = (int)LoonText_Number(text, 3);
        *walk = LoonRushGulpWalk{walk->path, volume, lessons != 0 ? lessons : LoonRushVolume_Lessons(volume, 0), 1,
                                 passes, walk->rows};
    } else {
        walk->count++;
        walk->least = std::min(walk->least, passes);
    }
    return 1;
}

static int LoonRushOverBook_Work(int* volumes, int* completions) {
    char path[LOON_PATH_SIZE], gulp[LOON_PATH_SIZE];
    LoonTable table;
    if (!LoonCurrPath_Take(path) || LinkCurr_Dir(gulp, "Temp", "zzzLGulp.tmp")[0] == 0) {
        return 0;
    }
    // Rows are appended to an existing file, so a table left by an earlier call would be counted
    // again.
    FileExist_Delete(gulp);
    if (!LoonTable_Open(path, "Rush", RUSH_LEN, 0, &table)) {
        return 0;
    }
    LoonRushGulpWalk walk = {gulp, 0, 0, 0, 32000, 0};
    int ok = LoonTable_Scan(&table, 0, LoonRushGulp_Visit, &walk);
    LoonTable_Close(&table);
    if (!ok) {
        return 0;
    }
    // The visitor writes a row only on meeting the next volume, so the last one is still pending
    // after the scan.
    LoonRushGulpWalk_Line(&walk);
    // No library with a finished pass: nothing finished, and no work table.
    if (walk.rows == 0) {
        return 1;
    }
    return LoonRushGulpOver_Fill(gulp) && LoonRushGulpOver_Take(gulp, volumes, completions);
}

int LoonRushOverBook_Take(int* volumes, int* completions) {
    *volumes = 0;
    *completions = 0;
    int ok = LoonRushOverBook_Work(volumes, completions);
    if (!ok) {
        *volumes = *completions = 0;
    }
    FuncFail_Report(ok, "LoonRushOverBook_Take");
    return ok;
}

int LoonRushGulpTempTo_Text() {
    char gulp[LOON_PATH_SIZE], out[LOON_PATH_SIZE];
    HANDLE file = INVALID_HANDLE_VALUE, text = INVALID_HANDLE_VALUE;
    DWORD rows = 0, start = 0;
    // Depends on the work table that LoonRushOverBook_Take left behind; without one it returns 0.
    if (LinkCurr_Dir(gulp, "Temp", "zzzLGulp.tmp")[0] == 0 || LinkCurr_Dir(out, "Temp", "zzzLGOut.tmp")[0] == 0 ||
        !LoonRushGulp_Open(gulp, 0, &file, &rows, &start)) {
        return 0;
    }
    int ok = BaseFile_Create(out) && BaseFileOpen_READ_WRITE(out, &text);
    if (ok) {
        const char* head = " 册号    课数       已学课数   最少遍数   全册遍数";
        ok = BaseFileCurr_Write(text, head, (DWORD)strlen(head)) && FileCurrWrite_Enter(text);
        for (DWORD row = 0; ok && row < rows; row++) {
            char bytes[GULP_RECORD_LEN + 1] = {0}, line[80];
            ok = BaseFile_Read(file, start + row * GULP_RECORD_LEN, bytes, GULP_RECORD_LEN);
            // The same test as in LoonRushGulpOver_Fill, made on the digits as text, which works
            // because both fields were written at width 3 by LoonNumber_Text.
            int whole = memcmp(bytes + GULP_JKZS_AT, bytes + GULP_JKKW_AT, 3) == 0;
            snprintf(line, sizeof line, " %.3s    %.3s       %.3s%s%.3s       %.3s", bytes + 1, bytes + GULP_JKZS_AT,
                     bytes + GULP_JKKW_AT, whole ? "       " : " x     ", bytes + GULP_ZXBS_AT, bytes + GULP_KWBS_AT);
            ok = ok && BaseFileCurr_Write(text, line, (DWORD)strlen(line)) && FileCurrWrite_Enter(text);
        }
        BaseFile_Close(text);
    }
    BaseFile_Close(file);
    // The dump is written whatever the mode; only a developer's machine shows it.
    if (ok) DogsDevText_Open(out);
    return ok;
}
