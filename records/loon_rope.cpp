// Sentences written completely right: table Rope.
#include "records/loon_rope.h"

#include <cstdio>
#include <cstring>

#include "core/func.h"
#include "library/gnaw_file.h"
#include "records/loon_study.h"

// Counts completely right writings per sentence and tells how many sentences were first achieved
// today. A success builds the key from the library and the sentence, then raises the stored count
// in place or inserts a new record through a transaction. The date is kept from the first success,
// so the day's figure is a scan for today's date, and a repeat of an older sentence does not enter
// it.
#define ROPE_LEN LOON_ROPE_RECORD_LEN
#define ROPE_NXRQ_AT 11  // date of the first success, 10
#define ROPE_NXZD_AT 21  // successes, 2
#define ROPE_TIMES_MOST 99

// The key of sentence s of a library (key: 11 bytes).
static int LoonRopeKey_Make(const char* library, int sentence, char* key) {
    char path[LOON_PATH_SIZE], libraryKey[LOON_KEY_LEN + 1];
    DWORD sentences = 0;
    key[0] = 0;
    // The sentence is checked against the library's own count: with 120 sentences, 0 to 119 pass.
    if (sentence < 0 || !LoonLibraryPath_Take(library, path) || !GnawReadRec_Num(path, "Sent", &sentences) ||
        (DWORD)sentence >= sentences || !LoonLibraryKey_Take(library, libraryKey)) {
        return 0;
    }
    char text[32];
    snprintf(text, sizeof text, "%s%4d", libraryKey, sentence);
    memcpy(key, text, LOON_ROPE_KEY_LEN + 1);  // a sentence of a library has at most four digits
    return 1;
}

// One more success of a stored sentence: its date and count are next to
// each other and written together.
static int LoonRopeTimes_Raise(const LoonTable* table, DWORD index, const char* today) {
    char both[LOON_DATE_LEN + 3], times[3];
    if (!LoonField_Read(table, index, ROPE_NXRQ_AT, LOON_DATE_LEN + 2, both)) {
        return 0;
    }
    // A stored 98 becomes 99; a stored 99 gives 100 and is written as 99 again, since the field
    // has two digits.
    long count = LoonText_Number(both + LOON_DATE_LEN, 2) + 1;
    // Only a blank date is filled; a date already there is the first success and must survive
    // later ones.
    if (both[0] == ' ') {
        memcpy(both, today, LOON_DATE_LEN);
    }
    memcpy(both + LOON_DATE_LEN, LoonNumber_Text(count < ROPE_TIMES_MOST ? count : ROPE_TIMES_MOST, 2, times), 2);
    return LoonField_Write(table, index, ROPE_NXRQ_AT, LOON_DATE_LEN + 2, both);
}

static int LoonRopeSent_Work(const char* library, int sentence, int* isNew) {
    char path[LOON_PATH_SIZE], key[LOON_ROPE_KEY_LEN + 1], today[LOON_DATE_LEN + 1];
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    if (!LoonRopeKey_Make(library, sentence, key) || !LoonCurrPath_Take(path) || !LoonToday_Take(today) ||
        !LoonTable_Open(path, "Rope", ROPE_LEN, 1, &table)) {
        return 0;
    }
    int ok = LoonKey_Seek(&table, key, LOON_ROPE_KEY_LEN, &index, &found);
    if (ok && found) {
        ok = LoonRopeTimes_Raise(&table, index, today);
    }
    DWORD count = table.count;
    LoonTable_Close(&table);
    // A full table ends here with ok still 1 and isNew left at 0; raising known sentences above
    // goes on working at the limit.
    if (!ok || found || count >= LOON_ROPE_MOST) {
        return ok;
    }
    // A new sentence: its record is inserted in its place already counting
    // the first success.
    char record[ROPE_LEN + 1];
    snprintf(record, sizeof record, " %s%s 1", key, today);
    if (!LoonTable_Begin(path, "Rope", ROPE_LEN, &table)) {
        return 0;
    }
    // Sought again to get the insert place in the new opening.
    ok = LoonKey_Seek(&table, key, LOON_ROPE_KEY_LEN, &index, &found) && !found &&
         LoonRecord_Insert(&table, index, record);
    ok = LoonTable_Finish(path, &table, ok);
    *isNew = ok;
    return ok;
}

int LoonRopeSent_Rank(const char* library, int sentence, int* isNew) {
    *isNew = 0;
    int ok = LoonRopeSent_Work(library, sentence, isNew);
    FuncFail_Report(ok, "LoonRopeSent_Rank");
    return ok;
}

struct LoonRopeToday {
    char today[LOON_DATE_LEN + 1];
    uint32_t count;
};

static int LoonRopeToday_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonRopeToday* today = (LoonRopeToday*)data;
    today->count += memcmp(bytes + ROPE_NXRQ_AT, today->today, LOON_DATE_LEN) == 0;
    return 1;
}

int LoonBeadTodaySent_Take(uint32_t* count) {
    *count = 0;
    char path[LOON_PATH_SIZE];
    LoonTable table;
    LoonRopeToday today = {};
    char date[LOON_DATE_LEN + 1];
    int ok = LoonCurrPath_Take(path) && LoonToday_Take(date) && LoonTable_Open(path, "Rope", ROPE_LEN, 0, &table);
    if (ok) {
        // The date is put into the table's stored form once, so the visitor can compare the bytes
        // of each record without decoding them.
        LoonText_Code(&table, date, LOON_DATE_LEN, today.today);
        ok = LoonTable_Scan(&table, 0, LoonRopeToday_Visit, &today);
        LoonTable_Close(&table);
    }
    *count = ok ? today.count : 0;
    FuncFail_Report(ok, "LoonBeadTodaySent_Take");
    return ok;
}
