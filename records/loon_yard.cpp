// The per-word state of the current sentence: table Yard.
#include "records/loon_yard.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/func.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "records/hooks_rec.h"
#include "records/hooks_study.h"
#include "records/loon_rare.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"

#define YARD_LEN LOON_YARD_RECORD_LEN
#define YARD_WORDS LOON_YARD_WORDS_MOST

// ---------------------------------------------------------------------------
// Finding the chosen library's record

// The user's table Yard and the first record of the chosen library in table
// order; fails (the file closed) when it has none.
static int LoonYardRecord_Open(int write, LoonTable* table, DWORD* index) {
    // The three preconditions run in order and the table is opened last, so a failure in this
    // first test leaves nothing to close.
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1];
    int found = 0;
    if (!LoonCurrPath_Take(path) || !LoonLibraryKey_Take(HookBodyJKname_Take(), key) ||
        !LoonTable_Open(path, "Yard", YARD_LEN, write, table)) {
        return 0;
    }
    // A scan that fails and a scan that finds no record end the same way here. On success the
    // table stays open, and the caller must close it on each of its own paths.
    if (!LoonKey_Scan(table, key, LOON_KEY_LEN, index, &found) || !found) {
        LoonTable_Close(table);
        return 0;
    }
    return 1;
}

// As LoonYardRecord_Open, further requiring the record's sentence to be the
// current sentence of the screens.
static int LoonYardCurrent_Open(int write, LoonTable* table, DWORD* index) {
    long sentence = 0;
    if (!LoonYardRecord_Open(write, table, index)) {
        return 0;
    }
    // The record may still hold a sentence the screens have already left. Comparing the two keeps
    // a stage or repeat count from being read from, or written to, the wrong sentence.
    if (!LoonFieldNum_Read(table, *index, LOON_YARD_JX_AT, 4, &sentence) || sentence != HookScreenSentCurr_Take()) {
        LoonTable_Close(table);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The chosen library's record

void LoonYardRecord_Make(const char* key, const char* name, const char* today, char* record) {
    // Blanks fill the whole record first, so the flag byte and any field not set below read as
    // blank. The terminator goes at index YARD_LEN, which is why the buffer needs one byte more
    // than the record.
    memset(record, ' ', YARD_LEN);
    record[YARD_LEN] = 0;
    char file[16];
    snprintf(file, sizeof file, "%s", name);
    memcpy(record + 1, key, LOON_KEY_LEN);
    // The name field is 12 wide and is padded by the blanks already there. A longer name is cut to
    // its first 12 characters, and no terminator is copied into the record.
    memcpy(record + LOON_YARD_JK_AT, file, strlen(file) < 12 ? strlen(file) : 12);
    // Seven characters fill two adjoining fields: "   0" is sentence 0 at offset 19, and "  0" is
    // a word count of 0 at offset 23. That zero count is what later makes LoonYardJKname_Work load
    // a sentence.
    memcpy(record + LOON_YARD_JX_AT, "   0  0", 7);  // JX and CS
    record[LOON_YARD_NXNB_AT] = '1';
    memcpy(record + LOON_YARD_RQ_AT, today, LOON_DATE_LEN);
    record[LOON_YARD_YM_AT] = 'Z';
    record[LOON_YARD_BS_AT] = '1';
}

// Makes the chosen library's record the last one, dated today: *words is
// the number of words it holds.
static int LoonYardLast_Make(const char* path, const char* name, const char* key, long* words) {
    char today[LOON_DATE_LEN + 1], record[YARD_LEN + 1];
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    // Everything from here to LoonTable_Finish belongs to one transaction, so each later step only
    // runs while ok holds, and ok is handed over at the end to settle the outcome.
    if (!LoonToday_Take(today) || !LoonTable_Begin(path, "Yard", YARD_LEN, &table)) {
        return 0;
    }
    int ok = LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, &found);
    if (ok && found) {
        // A found record keeps its sentence, marks, stage and voice. Only its position and its
        // date change, which lets half-done work continue.
        ok = LoonRecordLast_Move(&table, index) &&
             LoonField_Write(&table, table.count - 1, LOON_YARD_RQ_AT, LOON_DATE_LEN, today);
    } else if (ok) {
        // A full table gives up its least recently chosen record.
        int full = table.count >= LOON_YARD_MOST;
        // With 100 records, the one at index 0 is moved to index 99 and overwritten there, and the
        // count stays at 100. With 7 records, the new one is written at index 7 and then the count
        // becomes 8.
        DWORD last = full ? table.count - 1 : table.count;
        LoonYardRecord_Make(key, name, today, record);
        ok = (!full || LoonRecordLast_Move(&table, 0)) && LoonRecord_Write(&table, last, record) &&
             (full || LoonTableCount_Save(&table, table.count + 1));
    }
    // After either branch the chosen library is at count - 1. A new record gives 0 words here, a
    // kept one gives the count of its loaded sentence.
    ok = ok && LoonFieldNum_Read(&table, table.count - 1, LOON_YARD_CS_AT, 3, words);
    return LoonTable_Finish(path, &table, ok);
}

static int LoonYardJKname_Work() {
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1];
    const char* name = HookBodyJKname_Take();
    long words = 0;
    // The record must be last before anything below runs, because LoonYardMarks_Work looks only at
    // the last record. The transaction is also finished by then, so the load can open the table
    // itself.
    if (!LoonCurrPath_Take(path) || !LoonLibraryKey_Take(name, key) || !LoonYardLast_Make(path, name, key, &words)) {
        return 0;
    }
    if (words == 0) {
        // A record without words starts at the library's current sentence;
        // a failing load leaves it so, and the next choice tries again.
        int sentence = 0;
        LoonRushVeerCurr_Read(&sentence);
        // The written marks are set only after a successful load, since they are worked out from
        // the core and new-word marks that the load stores. The result of either step does not
        // change the 1 returned below.
        if (LoonYardLoadSent_Init(name, sentence)) {
            LoonYardVeerGood_Init(1);
        }
    }
    return 1;
}

int LoonYardJKname_Find(int* found) {
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1];
    LoonTable table;
    DWORD index = 0;
    *found = 0;
    int ok = LoonCurrPath_Take(path) && LoonLibraryKey_Take(HookBodyJKname_Take(), key) &&
             LoonTable_Open(path, "Yard", YARD_LEN, 0, &table);
    if (!ok) return FuncFail_Flag(0, "LoonYardJKname_Find");
    // A library without a record is a successful answer: the result is 1 with *found 0. The order
    // of the records is left as it is, unlike in LoonYardJKname_Sure.
    ok = LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, found);
    LoonTable_Close(&table);
    return FuncFail_Flag(ok, "LoonYardJKname_Find");
}

int LoonYardJKname_Sure() {
    int ok = LoonYardJKname_Work();
    FuncFail_Report(ok, "LoonYardJKname_Sure");
    return ok;
}

// ---------------------------------------------------------------------------
// Loading a sentence

// The library's core marks of sentence s (marks: 100 characters): from its
// Word records, kept in order of sentence and place; *words is the number
// of the sentence's records.
static int LoonYardCore_Read(HANDLE file, long s, long wordCount, char* marks, long* words) {
    DWORD count = 0, length = 0, at = 0;
    *words = 0;
    if (!GnawStruData_Take(file, "Word", &count, &length)) {
        return 0;
    }
    char record[GNAW_WORD_RECORD_LEN + 1];
    // The first record of sentence s or later.
    DWORD lo = 1, hi = count + 1;
    while (lo < hi) {
        DWORD mid = lo + (hi - lo) / 2;
        if (!GnawRecord_At(file, 0, mid, 0, &at) || !BaseFileBYTE_Read(file, at, record, GNAW_WORD_RECORD_LEN)) {
            return 0;
        }
        if (GnawField_Number(record + GNAW_WORD_JS_AT, 4) < s) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    for (DWORD n = lo; n <= count; n++) {
        if (!GnawRecord_At(file, 0, n, 0, &at) || !BaseFileBYTE_Read(file, at, record, GNAW_WORD_RECORD_LEN)) {
            return 0;
        }
        long place = GnawField_Number(record + GNAW_WORD_CS_AT, 2);
        // The records of a sentence lie together, so the first one of another sentence ends the
        // run. A place outside the sentence also ends it, which keeps the write to marks within
        // wordCount.
        if (GnawField_Number(record + GNAW_WORD_JS_AT, 4) != s || place < 0 || place >= wordCount) {
            break;
        }
        char core = record[GNAW_WORD_HX_AT];
        // Both "Y" and "H" in the library become "H", the only letter LoonYardMode_Asks takes as
        // core. Places without a record keep the blank the caller put there.
        marks[place] = core == 'Y' || core == 'H' ? 'H' : ' ';
        *words += 1;
    }
    return 1;
}

// The word count of sentence s and the library's core marks of its words.
static int LoonYardSentence_Read(const char* library, long s, long* wordCount, char* marks) {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD at = 0;
    char number[4] = {0};
    long words = 0;
    *wordCount = 0;
    if (!BaseFileOpen_READ(library, &file)) {
        return 0;
    }
    // Sentences count from 0 but records from 1, so sentence 0 is read from record 1. Three digits
    // are read into a zeroed buffer of four, which leaves the text terminated.
    int ok = GnawRecord_At(file, 1, (DWORD)s + 1, 0, &at) && BaseFileBYTE_Read(file, at + GNAW_SENT_CL_AT, number, 3);
    *wordCount = ok ? GnawField_Number(number, 3) : 0;
    // The upper limit must be tested before the marks are read, because marks has room for only
    // 100 places. More Word records than the sentence has words, as with a repeated place, makes
    // the read fail.
    ok = ok && *wordCount >= 0 && *wordCount <= YARD_WORDS && LoonYardCore_Read(file, s, *wordCount, marks, &words) &&
         words <= *wordCount;
    BaseFile_Close(file);
    return ok;
}

// The learner's marks of the words of sentence s from Rare over the
// library's (core, fresh: 100 characters each).
static void LoonYardRare_Apply(HANDLE file, const char* key, long s, long wordCount, char* core, char* fresh) {
    for (long i = 0; i < wordCount; i++) {
        char rareKey[80], marks[3];
        // The key is the library key, the sentence in four columns and the place in two, padded
        // with blanks: sentence 12, word 3 gives "  12 3" after the library key. Places stay below
        // 100, so two columns are enough.
        snprintf(rareKey, sizeof rareKey, "%s%4ld%2ld", key, s, i);
        LoonRareWord_Read(file, rareKey, marks);
        if (strlen(marks) != 2) {
            continue;
        }
        // Each mark overrides on its own, and any other letter leaves the existing one. With "NY"
        // a word the library calls core becomes "N" in core and "S" in fresh.
        if (marks[0] == 'Y' || marks[0] == 'H' || marks[0] == 'N') {
            core[i] = marks[0] == 'N' ? 'N' : 'H';
        }
        if (marks[1] == 'Y' || marks[1] == 'S' || marks[1] == 'N') {
            fresh[i] = marks[1] == 'N' ? 'N' : 'S';
        }
    }
}

static int LoonYardLoadSent_Work(const char* name, int sentence) {
    char path[LOON_PATH_SIZE], library[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1], today[LOON_DATE_LEN + 1];
    char record[YARD_LEN + 1], core[YARD_WORDS + 1], fresh[YARD_WORDS + 1];
    DWORD sentences = 0, index = 0;
    long wordCount = 0;
    int found = 0;
    LoonTable table;
    memset(core, ' ', YARD_WORDS);
    memset(fresh, ' ', YARD_WORDS);
    // All reading from the library is done before the personal file is opened for writing, so a
    // bad sentence number or an unreadable library leaves the record untouched. The last valid
    // sentence is sentences - 1.
    if (!LoonCurrPath_Take(path) || !LoonLibraryPath_Take(name, library) || !LoonLibraryKey_Take(name, key) ||
        !GnawReadRec_Num(library, "Sent", &sentences) || sentence < 0 || (DWORD)sentence >= sentences ||
        !LoonToday_Take(today) || !LoonYardSentence_Read(library, sentence, &wordCount, core) ||
        !LoonTable_Open(path, "Yard", YARD_LEN, 1, &table)) {
        return 0;
    }
    // The record has to exist already; this function does not create one. It is read whole so that
    // fields not set below, among them the stage and the voice, are written back unchanged.
    int ok = LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, &found) && found &&
             LoonRecord_Read(&table, index, record);
    if (ok) {
        LoonYardRare_Apply(table.file, key, sentence, wordCount, core, fresh);
        char number[8];
        memcpy(record + LOON_YARD_HXC_AT, core, YARD_WORDS);
        memcpy(record + LOON_YARD_SC_AT, fresh, YARD_WORDS);
        memcpy(record + LOON_YARD_JX_AT, LoonNumber_Text(sentence, 4, number), 4);
        memcpy(record + LOON_YARD_CS_AT, LoonNumber_Text(wordCount, 3, number), 3);
        // Both per-word fields are blanked over their full width, so nothing of a longer previous
        // sentence remains behind a shorter one. Only the words present then get difficulty " 0";
        // word 3 has its two characters at 226 + 6 = 232.
        memset(record + LOON_YARD_NXND_AT, ' ', 2 * YARD_WORDS);
        for (long i = 0; i < wordCount; i++) {
            memcpy(record + LOON_YARD_NXND_AT + 2 * i, " 0", 2);
        }
        memset(record + LOON_YARD_NXXC_AT, ' ', YARD_WORDS);
        memcpy(record + LOON_YARD_RQ_AT, today, LOON_DATE_LEN);
        record[LOON_YARD_BS_AT] = '1';
        // One write: the sentence and its word states change together.
        ok = LoonRecord_Write(&table, index, record);
    }
    LoonTable_Close(&table);
    return ok;
}

int LoonYardLoadSent_Init(const char* library, int sentence) {
    int ok = LoonYardLoadSent_Work(library, sentence);
    FuncFail_Report(ok, "LoonYardLoadSent_Init");
    return ok;
}

// ---------------------------------------------------------------------------
// Written marks for the mode

// Whether the mode (1 all, 2 core, 3 new words) asks word i.
static int LoonYardMode_Asks(int mode, const char* record, long i) {
    return mode == 1 || (mode == 2 && record[LOON_YARD_HXC_AT + i] == 'H') ||
           (mode == 3 && record[LOON_YARD_SC_AT + i] == 'S');
}

// Which words get a new written mark: a reset (keepRight 0 keeps a "Y"),
// or a review of the difficult words.
enum { YARD_MARK_RESET = 0, YARD_MARK_KEEP_RIGHT = 1, YARD_MARK_DIFFICULT = 2 };

static int LoonYardMarks_Work(int which) {
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1], record[YARD_LEN + 1];
    const char* name = HookBodyJKname_Take();
    int mode = 1;
    LoonTable table;
    if (!LoonCurrPath_Take(path) || !LoonRushVeerForm_Read(name, &mode) || !LoonLibraryKey_Take(name, key) ||
        !LoonTable_Open(path, "Yard", YARD_LEN, 1, &table)) {
        return 0;
    }
    // The chosen library's record is the last one.
    DWORD last = table.count - 1;
    // The count is tested first because last wraps around to a huge number in an empty table. The
    // key comparison refuses the work when the last record belongs to a library other than the
    // chosen one.
    int ok = table.count > 0 && LoonRecord_Read(&table, last, record) && memcmp(record + 1, key, LOON_KEY_LEN) == 0;
    if (ok) {
        long words = LoonText_Number(record + LOON_YARD_CS_AT, 3);
        char* marks = record + LOON_YARD_NXXC_AT;
        for (long i = 0; i < words && i < YARD_WORDS; i++) {
            // A skipped word keeps its mark whatever the mode, so a right answer survives even
            // when the mode would not ask that word.
            if (which == YARD_MARK_KEEP_RIGHT && marks[i] == 'Y') {
                continue;
            }
            // Words below the limit of 10 keep their present mark: difficulty " 9" is passed over,
            // "10" is marked again.
            if (which == YARD_MARK_DIFFICULT &&
                LoonText_Number(record + LOON_YARD_NXND_AT + 2 * i, 2) < LOON_YARD_DIFFICULT) {
                continue;
            }
            // In mode 2, three words with core marks "H", "N", "H" get "N", "-", "N". Here "N"
            // means still to be written, not the "not core" of the core field.
            marks[i] = LoonYardMode_Asks(mode, record, i) ? 'N' : '-';
        }
        ok = LoonField_Write(&table, last, LOON_YARD_NXXC_AT, YARD_WORDS, marks);
    }
    LoonTable_Close(&table);
    return ok;
}

int LoonYardVeerGood_Init(int keepRight) {
    // A nonzero keepRight resets all the words, including those marked "Y"; 0 chooses the pass
    // that skips them.
    int ok = LoonYardMarks_Work(keepRight ? YARD_MARK_RESET : YARD_MARK_KEEP_RIGHT);
    FuncFail_Report(ok, "LoonYardVeerGood_Init");
    return ok;
}

int LoonYardVeerCram_Init() {
    int ok = LoonYardMarks_Work(YARD_MARK_DIFFICULT);
    FuncFail_Report(ok, "LoonYardVeerCram_Init");
    return ok;
}

int LoonYardWordCore_Save(int sentence, int place, int core) {
    LoonTable table;
    DWORD index = 0;
    long held = -1, words = 0;
    // This opens the record without asking for the sentence on the screens; the sentence passed in
    // is compared with the one the record holds. A mismatch returns 0 without a report.
    if (!LoonYardRecord_Open(1, &table, &index)) {
        return 0;
    }
    int ok = LoonFieldNum_Read(&table, index, LOON_YARD_JX_AT, 4, &held) &&
             LoonFieldNum_Read(&table, index, LOON_YARD_CS_AT, 3, &words) && held == sentence && place >= 0 &&
             place < words && place < YARD_WORDS &&
             LoonField_Write(&table, index, LOON_YARD_HXC_AT + (DWORD)place, 1, core ? "H" : "N");
    LoonTable_Close(&table);
    return ok;
}

// ---------------------------------------------------------------------------
// Stage, voice and repeat count

// Reads a one-digit field of the current sentence's record; 1 when it
// holds a digit from 1 to most.
static int LoonYardDigit_Read(DWORD at, int most, int* value) {
    LoonTable table;
    DWORD index = 0;
    long stored = 0;
    if (!LoonYardCurrent_Open(0, &table, &index)) {
        return 0;
    }
    // A blank or out-of-range digit counts as failure, and *value is then left alone. Callers
    // therefore set their own default before the call.
    int ok = LoonFieldNum_Read(&table, index, at, 1, &stored) && stored >= 1 && stored <= most;
    LoonTable_Close(&table);
    if (ok) {
        *value = (int)stored;
    }
    return ok;
}

static int LoonYardDigit_Save(DWORD at, int value, int most) {
    LoonTable table;
    DWORD index = 0;
    // The range is tested before the table is opened, so a refused value never reaches the file.
    if (value < 1 || value > most || !LoonYardCurrent_Open(1, &table, &index)) {
        return 0;
    }
    int ok = LoonFieldNum_Write(&table, index, at, 1, value);
    LoonTable_Close(&table);
    return ok;
}

int LoonYardVeerStep_Save(int stage) {
    int ok = LoonYardDigit_Save(LOON_YARD_NXNB_AT, stage, 3);
    FuncFail_Report(ok, "LoonYardVeerStep_Save");
    return ok;
}

int LoonYardVeerStep_Read(int* stage) {
    *stage = 0;
    int ok = LoonYardDigit_Read(LOON_YARD_NXNB_AT, 3, stage);
    FuncFail_Report(ok, "LoonYardVeerStep_Read");
    return ok;
}

int LoonYardVeerYawn_Read(char* text) {
    text[0] = 0;
    LoonTable table;
    DWORD index = 0;
    char voice[2];
    // The voice belongs to the library's record rather than to one sentence, so it can be read
    // whichever sentence the screens show.
    int ok = LoonYardRecord_Open(0, &table, &index);
    if (ok) {
        ok = LoonField_Read(&table, index, LOON_YARD_YM_AT, 1, voice);
        LoonTable_Close(&table);
    }
    if (ok) {
        strcpy(text, voice[0] == 'F' ? "F" : "Z");
    }
    FuncFail_Report(ok, "LoonYardVeerYawn_Read");
    return ok;
}

int LoonYardVeerYawn_Save(const char* text) {
    LoonTable table;
    DWORD index = 0;
    // The letter is tested before the open. ok is 1 only when the table is open, so the close
    // belongs inside the block below.
    int ok = text != nullptr && (text[0] == 'Z' || text[0] == 'F') && LoonYardRecord_Open(1, &table, &index);
    if (ok) {
        char voice[2] = {text[0], 0};
        ok = LoonField_Write(&table, index, LOON_YARD_YM_AT, 1, voice);
        LoonTable_Close(&table);
    }
    FuncFail_Report(ok, "LoonYardVeerYawn_Save");
    return ok;
}

int LoonYardVeerBite_Read(int* repeat) {
    *repeat = 1;
    int ok = LoonYardDigit_Read(LOON_YARD_BS_AT, 9, repeat);
    if (!ok) {
        *repeat = 1;
    }
    FuncFail_Report(ok, "LoonYardVeerBite_Read");
    return ok;
}

int LoonYardVeerBite_Save(int repeat) {
    int ok = LoonYardDigit_Save(LOON_YARD_BS_AT, repeat, 9);
    FuncFail_Report(ok, "LoonYardVeerBite_Save");
    return ok;
}

int LoonYardVeerBite_Skip() {
    int repeat = 0;
    // At 9 the call succeeds without writing. Otherwise the table is opened a second time to save
    // the next digit, so 8 becomes 9 and stays there.
    int ok = LoonYardDigit_Read(LOON_YARD_BS_AT, 9, &repeat) && (repeat == 9 || LoonYardDigit_Save(LOON_YARD_BS_AT, repeat + 1, 9));
    FuncFail_Report(ok, "LoonYardVeerBite_Skip");
    return ok;
}
