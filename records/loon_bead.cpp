// Words learned: table Bead.
#include "records/loon_bead.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/func.h"
#include "core/text.h"
#include "library/gnaw_word.h"
#include "records/hooks_rec.h"
#include "records/loon_study.h"

// Keeps the history of the words a learner writes: each writing updates the word's record in table
// Bead or appends a new one, and two counts are read from the same table. LoonBeadWordWool_Save
// wraps the work function, which gathers the current word's texts, scans for the word, and then
// either rewrites one record or appends inside a transaction. Fields are stored in coded form, so
// the scans code the text they look for once and compare stored bytes, while an update works on
// the decoded record.
#define BEAD_LEN LOON_BEAD_RECORD_LEN
#define BEAD_RQ_AT 1
#define BEAD_XS_AT 11
#define BEAD_YB_AT 45
#define BEAD_YB_LEN 30
#define BEAD_CY_AT 75
#define BEAD_CY_LEN 40
#define BEAD_NXZC_AT 129
// The largest numbers that fit the fields of 4 and 3 digits; one more digit would run into the
// next field.
#define BEAD_RIGHT_MOST 9999
#define BEAD_WRONG_MOST 999

// The current word's texts, blank-padded to their fields.
struct LoonBeadWord {
    char word[LOON_BEAD_DC_LEN + 1];
    char phonetic[BEAD_YB_LEN + 1];
    char meaning[BEAD_CY_LEN + 1];
};

// A text blank-padded or cut to width (out: width + 1 bytes), never inside
// a double-byte character.
static void LoonBeadText_Put(char* out, const char* text, int width) {
    char wide[GNAW_WORD_TEXT_LEN + GNAW_WORD_CHIN_LEN + 8];
    snprintf(wide, sizeof wide, "%s", text);
    TextBlankTo_Len(wide, width);
    // The extra byte takes the terminator along.
    memcpy(out, wide, (size_t)width + 1);
}

static int LoonBeadWord_Take(LoonBeadWord* word) {
    char text[GNAW_WORD_TEXT_LEN + GNAW_WORD_ORIG_LEN + 8];
    // The choice looks at the first byte only: a gGnawWordText made of blanks is still taken, and
    // then fails below as empty.
    snprintf(text, sizeof text, "%s", gGnawWordText[0] != 0 ? gGnawWordText : gGnawWordOrig);
    TextTailBlank_Cut(text);
    if (text[0] == 0) {
        return 0;
    }
    LoonBeadText_Put(word->word, text, LOON_BEAD_DC_LEN);
    LoonBeadText_Put(word->phonetic, gGnawWordPhonetic, BEAD_YB_LEN);
    LoonBeadText_Put(word->meaning, gGnawWordChin, BEAD_CY_LEN);
    return 1;
}

// The word in its stored forms with every letter small and every letter
// capital: a stored word is the same word, letter case aside, when each of
// its bytes is one of the two.
struct LoonBeadFind {
    char small[LOON_BEAD_DC_LEN + 1];
    char capital[LOON_BEAD_DC_LEN + 1];
    DWORD index;
    int found;
};

static void LoonBeadFind_Make(const LoonTable* table, const char* word, LoonBeadFind* find) {
    char small[LOON_BEAD_DC_LEN + 1], capital[LOON_BEAD_DC_LEN + 1];
    // Runs one past the field so that both copies get the terminator.
    for (int i = 0; i <= LOON_BEAD_DC_LEN; i++) {
        small[i] = (char)tolower((unsigned char)word[i]);
        capital[i] = (char)toupper((unsigned char)word[i]);
    }
    LoonText_Code(table, small, LOON_BEAD_DC_LEN, find->small);
    LoonText_Code(table, capital, LOON_BEAD_DC_LEN, find->capital);
    find->index = 0;
    find->found = 0;
}

// Returning 1 lets the scan go on; 0 ends it at the first match, with its index left in find.
static int LoonBeadWord_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonBeadFind* find = (LoonBeadFind*)data;
    const char* stored = bytes + LOON_BEAD_DC_AT;
    // Each byte may match either form: for "lead", a stored "Lead" fits the capital form at L and
    // the small form after it. This needs a coding in which a stored byte does not depend on its
    // neighbours.
    for (int i = 0; i < LOON_BEAD_DC_LEN; i++) {
        if (stored[i] != find->small[i] && stored[i] != find->capital[i]) {
            return 1;
        }
    }
    find->index = index;
    find->found = 1;
    return 0;
}

// One more writing of a known word, in its decoded record.
static void LoonBeadRecord_Count(char* record, int right, const LoonBeadWord& word, const char* today,
                                 int* firstRight) {
    char number[8];
    if (right) {
        // The count stops at its limit: 9998 becomes 9999, and 9999 stays. It can therefore be 1
        // only on the first right writing.
        long times = LoonText_Number(record + LOON_BEAD_NXZD_AT, 4) + 1;
        times = times < BEAD_RIGHT_MOST ? times : BEAD_RIGHT_MOST;
        memcpy(record + LOON_BEAD_NXZD_AT, LoonNumber_Text(times, 4, number), 4);
        *firstRight = times == 1;
        // A blank first byte stands for an empty field. A date once set stays, so writing an old
        // word again does not make it one of today's.
        if (record[BEAD_RQ_AT] == ' ') {
            memcpy(record + BEAD_RQ_AT, today, LOON_DATE_LEN);
        }
    } else {
        long times = LoonText_Number(record + BEAD_NXZC_AT, 3) + 1;
        memcpy(record + BEAD_NXZC_AT, LoonNumber_Text(times < BEAD_WRONG_MOST ? times : BEAD_WRONG_MOST, 3, number), 3);
    }
    // Fills an empty phonetic, and below an empty meaning, from the current word; text already
    // stored is kept.
    if (record[BEAD_YB_AT] == ' ') {
        memcpy(record + BEAD_YB_AT, word.phonetic, BEAD_YB_LEN);
    }
    if (record[BEAD_CY_AT] == ' ') {
        memcpy(record + BEAD_CY_AT, word.meaning, BEAD_CY_LEN);
    }
}

// The words met today at the end of the table, counted back from the last
// (today: the date in its stored form).
struct LoonBeadTail {
    char today[LOON_DATE_LEN + 1];
    long count;
};

static int LoonBeadTail_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonBeadTail* tail = (LoonBeadTail*)data;
    // The first other date ends the count: with the last dates A, B, B and today B, the result is
    // 2. A record of today that lies before another date is not reached.
    if (memcmp(bytes + BEAD_RQ_AT, tail->today, LOON_DATE_LEN) != 0) {
        return 0;
    }
    tail->count++;
    return 1;
}

static long LoonBeadTodayTail_Count(const LoonTable* table, const char* today) {
    LoonBeadTail tail = {};
    // Coded once here, so the visitor compares stored bytes without decoding each record.
    LoonText_Code(table, today, LOON_DATE_LEN, tail.today);
    return LoonTable_ScanBack(table, LoonBeadTail_Visit, &tail) ? tail.count : 0;
}

// The record of a word met for the first time.
static void LoonBeadRecord_Make(const LoonBeadWord& word, int right, long sequence, const char* key,
                                const char* today, char* record) {
    char xs[8], jx[8], cx[8];
    // Places the word at 15, the phonetic at 45, the meaning at 75, ten blanks from 115, the right
    // count at 125 and the wrong count at 129. The positions hold only because every text comes
    // padded to its width; a shorter one would shift all that follows.
    snprintf(record, BEAD_LEN + 1, " %s%s%s%s%s          %s%s%s%s%s%c%c", today, LoonNumber_Text(sequence, 4, xs),
             word.word, word.phonetic, word.meaning, right ? "   1" : "   0", right ? "  0" : "  1", key,
             LoonNumber_Text(gGnawWordSentNumber, 4, jx), LoonNumber_Text(gGnawWordPlace, 2, cx),
             gGnawWordIsCore ? 'Y' : ' ', gGnawWordIsNew ? 'Y' : ' ');
    TextBlankTo_Len(record, BEAD_LEN);
}

static int LoonBeadWordWool_Work(int right, int* firstRight) {
    char path[LOON_PATH_SIZE], library[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1], today[LOON_DATE_LEN + 1];
    char record[BEAD_LEN + 1];
    LoonBeadWord word;
    LoonTable table;
    const char* name = HookBodyJKname_Take();
    // The table is opened as the last step of the chain, so a failure here leaves nothing to
    // close.
    if (!LoonLibraryPath_Take(name, library) || !LoonCurrPath_Take(path) || !LoonBeadWord_Take(&word) ||
        !LoonLibraryKey_Take(name, key) || !LoonToday_Take(today) || !LoonTable_Open(path, "Bead", BEAD_LEN, 1, &table)) {
        return 0;
    }
    LoonBeadFind find;
    LoonBeadFind_Make(&table, word.word, &find);
    int ok = LoonTable_Scan(&table, 0, LoonBeadWord_Visit, &find);
    if (ok && find.found) {
        // The record changes in one write.
        ok = LoonRecord_Read(&table, find.index, record);
        LoonBeadRecord_Count(record, right, word, today, firstRight);
        ok = ok && LoonRecord_Write(&table, find.index, record);
    }
    DWORD count = table.count;
    // Closed on both ways out, because an append opens the table afresh through LoonTable_Begin.
    LoonTable_Close(&table);
    if (!ok || find.found) {
        return ok;
    }
    // The limit stops only new words; known words are still counted in a full table.
    if (count >= LOON_BEAD_MOST || !LoonTable_Begin(path, "Bead", BEAD_LEN, &table)) {
        return 0;
    }
    // The sequence number continues today's run at the end of the table: after three words today,
    // the new one gets 4.
    LoonBeadRecord_Make(word, right, LoonBeadTodayTail_Count(&table, today) + 1, key, today, record);
    // The record goes just behind the last one, and the count grows only after that write
    // succeeded, so the count never covers an unwritten record.
    ok = LoonRecord_Write(&table, table.count, record) && LoonTableCount_Save(&table, table.count + 1);
    // Once LoonTable_Begin has succeeded this must run on failure too; ok tells it the outcome.
    ok = LoonTable_Finish(path, &table, ok);
    *firstRight = ok && right;
    return ok;
}

int LoonBeadWordWool_Save(int right, int* firstRight) {
    *firstRight = 0;
    int ok = LoonBeadWordWool_Work(right, firstRight);
    // LoonBeadRecord_Count may have set firstRight before the write failed, so it is cleared
    // again.
    if (!ok) {
        *firstRight = 0;
    }
    FuncFail_Report(ok, "LoonBeadWordWool_Save");
    return ok;
}

// Counts today's words (learned 0) or the learned words (learned 1),
// comparing stored dates with today's and a blank date in stored form.
struct LoonBeadCount {
    char today[LOON_DATE_LEN + 1];
    char blank[LOON_DATE_LEN + 1];
    int learned;
    uint32_t count;
};

static int LoonBeadCount_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonBeadCount* count = (LoonBeadCount*)data;
    if (!count->learned) {
        // The comparison adds 1 or 0, and the scan always goes on to the end.
        count->count += memcmp(bytes + BEAD_RQ_AT, count->today, LOON_DATE_LEN) == 0;
        return 1;
    }
    char times[5];
    LoonText_Decode(table, bytes + LOON_BEAD_NXZD_AT, 4, times);
    // Both tests are needed: a word written only wrong has a date, but its right count is 0.
    count->count += memcmp(bytes + BEAD_RQ_AT, count->blank, LOON_DATE_LEN) != 0 && LoonText_Number(times, 4) != 0;
    return 1;
}

static int LoonBead_Count(int learned, uint32_t* count, const char* name) {
    *count = 0;
    char path[LOON_PATH_SIZE], today[LOON_DATE_LEN + 1];
    LoonTable table;
    LoonBeadCount counter = {};
    counter.learned = learned;
    // The open comes last, so there is a table to close only when ok is 1.
    int ok = LoonCurrPath_Take(path) && LoonToday_Take(today) && LoonTable_Open(path, "Bead", BEAD_LEN, 0, &table);
    if (ok) {
        // Coding needs the open table, so the date cannot be prepared earlier.
        LoonText_Code(&table, today, LOON_DATE_LEN, counter.today);
        LoonText_Code(&table, "", LOON_DATE_LEN, counter.blank);
        ok = LoonTable_Scan(&table, 0, LoonBeadCount_Visit, &counter);
        LoonTable_Close(&table);
    }
    *count = ok ? counter.count : 0;
    FuncFail_Report(ok, name);
    return ok;
}

int LoonBeadTodayWord_Take(uint32_t* count) { return LoonBead_Count(0, count, "LoonBeadTodayWord_Take"); }

int LoonBeadWordTake_Bead(uint32_t* count) { return LoonBead_Count(1, count, "LoonBeadWordTake_Bead"); }
