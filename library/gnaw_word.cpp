// The current word: reading and writing Word records, the sorted store,
// packing and word clips.
#include "library/gnaw_word.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/file/data_edit.h"
#include "core/field_scram.h"
#include "core/file/file_harm.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/play_clip.h"
#include "library/wave_file.h"

// Moves one word at a time between a library file and the module variables below, which the reads
// fill and the writes take as their input. A read finds the record's offset, loads its bytes and
// decodes them field by field; a write builds the complete record in memory and puts it down in
// one go. GnawWordNext_Save goes further: inside a transaction it searches for the word's key,
// inserts a blank record if the key is new, and lets GnawFillOne_Word write into that place.
// Callers set the variables first, then save.
int32_t gGnawWordSpotRow = 0;
int32_t gGnawWordSentNumber = 0;
int32_t gGnawWordPlace = 0;
int32_t gGnawWordXFrom = 0, gGnawWordXTo = 0, gGnawWordLine = 0;
char gGnawWordText[GNAW_WORD_TEXT_LEN + 1] = "";
char gGnawWordPhonetic[GNAW_WORD_TEXT_LEN + 3] = "[]";
char gGnawWordChin[GNAW_WORD_CHIN_LEN + 1] = "";
char gGnawWordOrig[GNAW_WORD_ORIG_LEN + 1] = "";
uint32_t gGnawWordWaveFrom = 0, gGnawWordWaveTo = 0;
int32_t gGnawWordIsCore = 0;
int32_t gGnawWordIsNew = 0;
int32_t gGnawWordTick = 0;

// These limits match the stored widths of four and two digits. The place limit also keeps keys
// apart: sentence 12, place 7 gives 1207, while a place of 100 would run into sentence 13.
#define GNAW_WORD_SENT_MAX 9999
#define GNAW_WORD_PLACE_MAX 99
// Records are walked in runs of this many.
#define GNAW_WORD_RUN 100

// Offsets of the clip pairs within a record, in the form GnawPairAll_Clear takes; a word has one
// pair.
static const DWORD kGnawWordPairAt[] = {GNAW_WORD_WAVE_AT};

int GnawCurrWord_Clear() {
    gGnawWordSpotRow = gGnawWordSentNumber = gGnawWordPlace = 0;
    gGnawWordXFrom = gGnawWordXTo = gGnawWordLine = 0;
    gGnawWordText[0] = gGnawWordChin[0] = gGnawWordOrig[0] = 0;
    strcpy(gGnawWordPhonetic, "[]");
    gGnawWordWaveFrom = gGnawWordWaveTo = 0;
    gGnawWordIsCore = gGnawWordIsNew = gGnawWordTick = 0;
    return 1;
}

// A coded field of the record, decoded, without trailing blanks, into out
// (width + 1 bytes).
static void GnawWordField_Take(const char* record, int at, int width, char* (*decode)(char*), char* out) {
    memcpy(out, record + at, (size_t)width);
    out[width] = 0;
    // Decoding comes before the cut because the padding blanks were coded together with the text
    // and are blanks again only once decoded.
    TextTailBlank_Cut(decode(out));
}

// The current word from the bytes of a record.
static void GnawWordRecord_Take(const char* record) {
    gGnawWordSentNumber = (int32_t)GnawField_Number(record + GNAW_WORD_JS_AT, 4);
    gGnawWordPlace = (int32_t)GnawField_Number(record + GNAW_WORD_CS_AT, 2);
    GnawWordField_Take(record, GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN, FieldSubtractWord_Decode, gGnawWordText);
    // The phonetic is stored uncoded and without brackets; they are added here and taken off again
    // by GnawWordPhonetic_Bare. 30 characters, two brackets and the end byte fill the 33 bytes of
    // the variable.
    char phonetic[GNAW_WORD_TEXT_LEN + 1];
    memcpy(phonetic, record + GNAW_WORD_YB_AT, GNAW_WORD_TEXT_LEN);
    phonetic[GNAW_WORD_TEXT_LEN] = 0;
    snprintf(gGnawWordPhonetic, sizeof gGnawWordPhonetic, "[%s]", TextTailBlank_Cut(phonetic));
    GnawWordField_Take(record, GNAW_WORD_CY_AT, GNAW_WORD_CHIN_LEN, FieldSubtract_Decode, gGnawWordChin);
    WavShift_Int(record + GNAW_WORD_WAVE_AT, &gGnawWordWaveFrom, &gGnawWordWaveTo);
    // Any byte other than "Y", a blank included, counts as no.
    gGnawWordIsNew = record[GNAW_WORD_SC_AT] == 'Y';
    gGnawWordIsCore = record[GNAW_WORD_HX_AT] == 'Y';
    GnawWordField_Take(record, GNAW_WORD_YC_AT, GNAW_WORD_ORIG_LEN, FieldSubtractWord_Decode, gGnawWordOrig);
}

// The variables are emptied before any check, so after a failure no caller sees the word read
// before.
int GnawReadOne_Word(const char* path, int n) {
    GnawCurrWord_Clear();
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && n >= 1 && BaseFileOpen_READ(path, &file);
    if (ok) {
        char record[GNAW_WORD_RECORD_LEN + 1];
        DWORD at = 0;
        ok = GnawRecord_At(file, 0, (DWORD)n, 0, &at) && BaseFileBYTE_Read(file, at, record, GNAW_WORD_RECORD_LEN);
        if (ok) GnawWordRecord_Take(record);
        BaseFile_Close(file);
        if (!ok) GnawCurrWord_Clear();
    }
    return FuncFail_Flag(ok, "GnawReadOne_Word");
}

// A text padded or cut to width (and coded when code is given) into the
// record at at.
static void GnawWordField_Put(char* record, int at, int width, const char* text, char* (*code)(char*)) {
    // Sized for the widest field, the meaning; longer text is cut here. The padding must come
    // before the coding so that the blanks are coded too, and the copy leaves out the end byte,
    // which would otherwise land in the next field.
    char field[GNAW_WORD_CHIN_LEN + 1];
    snprintf(field, sizeof field, "%s", text);
    TextBlankTo_Len(field, width);
    if (code != nullptr) code(field);
    memcpy(record + at, field, (size_t)width);
}

// The phonetic without its first and last character (the brackets).
static void GnawWordPhonetic_Bare(char* bare) {
    // "[abc]" has length 5, so 3 characters are copied from index 1; "[]" gives an empty text, as
    // does anything shorter than 2. The outer characters are dropped without a look at what they
    // are.
    size_t length = strlen(gGnawWordPhonetic);
    size_t inner = length >= 2 ? length - 2 : 0;
    memcpy(bare, gGnawWordPhonetic + (length >= 2 ? 1 : 0), inner);
    bare[inner] = 0;
}

// The record bytes of the current word.
static void GnawWordRecord_Make(char* record) {
    // The caller's buffer arrives unfilled, so every byte has to be set here: the byte before the
    // first field, the adjoining fields, and the rest up to the record's end.
    char number[8], phonetic[GNAW_WORD_TEXT_LEN + 3];
    record[0] = ' ';
    // Numbers are right-aligned with blanks, 12 becoming "  12". Only the first four characters
    // are copied, so the range checks of the callers must come first: 12345 would be stored as
    // 1234.
    snprintf(number, sizeof number, "%4d", gGnawWordSentNumber);
    memcpy(record + GNAW_WORD_JS_AT, number, 4);
    snprintf(number, sizeof number, "%2d", gGnawWordPlace);
    memcpy(record + GNAW_WORD_CS_AT, number, 2);
    GnawWordField_Put(record, GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN, gGnawWordText, FieldSubtractWord_Code);
    GnawWordPhonetic_Bare(phonetic);
    GnawWordField_Put(record, GNAW_WORD_YB_AT, GNAW_WORD_TEXT_LEN, phonetic, nullptr);
    GnawWordField_Put(record, GNAW_WORD_CY_AT, GNAW_WORD_CHIN_LEN, gGnawWordChin, FieldSubtract_Code);
    // A clip counts only when both ends are above 0; otherwise the whole pair is blanked, so no
    // half pair is stored.
    if (gGnawWordWaveFrom > 0 && gGnawWordWaveTo > 0) {
        WavShift_Byte(record + GNAW_WORD_WAVE_AT, gGnawWordWaveFrom, gGnawWordWaveTo);
    } else {
        memset(record + GNAW_WORD_WAVE_AT, ' ', WAVE_PAIR_LEN);
    }
    record[GNAW_WORD_SC_AT] = gGnawWordIsNew == 1 ? 'Y' : 'N';
    record[GNAW_WORD_HX_AT] = gGnawWordIsCore == 1 ? 'Y' : 'N';
    GnawWordField_Put(record, GNAW_WORD_YC_AT, GNAW_WORD_ORIG_LEN, gGnawWordOrig, FieldSubtractWord_Code);
    memset(record + GNAW_WORD_BY_AT, ' ', GNAW_WORD_RECORD_LEN - GNAW_WORD_BY_AT);
}

int GnawFillOne_Word(const char* path, int n) {
    HANDLE file = INVALID_HANDLE_VALUE;
    // The open stands last in the chain, so a failed check leaves no handle to close. The
    // neighbouring records are not looked at: a caller giving n itself must keep the keys
    // ascending, since GnawWordPlace_Find relies on that order.
    int ok = n >= 1 && n <= (int)GNAW_WORD_ROOM && gGnawWordSentNumber >= 0 &&
             gGnawWordSentNumber <= GNAW_WORD_SENT_MAX && gGnawWordPlace >= 0 &&
             gGnawWordPlace <= GNAW_WORD_PLACE_MAX && BaseFile_Exist(path) && gGnawWordText[0] != 0 &&
             BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        char record[GNAW_WORD_RECORD_LEN];
        DWORD at = 0;
        ok = GnawRecord_At(file, 0, (DWORD)n, 1, &at);
        if (ok) {
            GnawWordRecord_Make(record);
            ok = BaseFileWrite_BYTE(file, at, record, GNAW_WORD_RECORD_LEN);
        }
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "GnawFillOne_Word");
}

// Where a word of key goes among the records of the open library: *place
// (from 1) is the first record whose key is key (*same = 1) or greater, or
// the count + 1; *count is the record count.
static int GnawWordPlace_Find(HANDLE file, long key, DWORD* place, int* same, DWORD* count) {
    *place = 0;
    *same = 0;
    // A length still 0 after the call is taken as no usable Word table, unlike a count of 0, which
    // is an empty table and gives place 1.
    DWORD length = 0;
    GnawStruData_Take(file, "Word", count, &length);
    if (length == 0) return 0;
    // Static, so the buffer for 100 records stays off the stack; the search must therefore not run
    // twice at the same time.
    static char run[GNAW_WORD_RUN * GNAW_WORD_RECORD_LEN + 1];
    // 250 records are read as runs of 100, 100 and 50.
    for (DWORD first = 1; first <= *count; first += GNAW_WORD_RUN) {
        DWORD n = *count - first + 1 < GNAW_WORD_RUN ? *count - first + 1 : GNAW_WORD_RUN;
        if (!GnawRecordRun_Read(file, 0, first, n, run)) return 0;
        for (DWORD i = 0; i < n; i++) {
            const char* record = run + i * GNAW_WORD_RECORD_LEN;
            long found = GnawField_Number(record + GNAW_WORD_JS_AT, 4) * 100 +
                         GnawField_Number(record + GNAW_WORD_CS_AT, 2);
            // The first key not below the wanted one settles the search, because all later ones
            // are greater. With keys 1201, 1203 and 1207, key 1203 gives place 2 and same 1, key
            // 1205 gives place 3 and same 0, and key 1300 gives place 4.
            if (found < key) continue;
            *place = first + i;
            *same = found == key;
            return 1;
        }
    }
    *place = *count + 1;
    return 1;
}

// The store of GnawWordNext_Save inside its transaction.
static int GnawWordNext_Store(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    DWORD place = 0, count = 0;
    int same = 0;
    long key = (long)gGnawWordSentNumber * 100 + gGnawWordPlace;
    int ok = GnawWordPlace_Find(file, key, &place, &same, &count);
    // The search's handle is closed before the insert and the fill, which both work from the path.
    BaseFile_Close(file);
    // A full table takes no new word; nothing has moved yet.
    if (!ok || (!same && count >= GNAW_WORD_ROOM)) return 0;
    // A known key needs no insert, as its record is simply overwritten. Should the fill fail after
    // an insert, the abort in GnawWordNext_Save takes the blank record back out.
    if (!same && !DataInsert_Blank(path, gGnawWordHeadStart, place)) return 0;
    return GnawFillOne_Word(path, (int)place);
}

int GnawWordNext_Save(const char* path) {
    // The transaction begins only after every check has passed, so a refused word leaves none
    // open.
    int ok = BaseFile_Exist(path) && gGnawWordText[0] != 0 && gGnawWordChin[0] != 0 &&
             gGnawWordSentNumber >= 0 && gGnawWordSentNumber <= GNAW_WORD_SENT_MAX && gGnawWordPlace >= 0 &&
             gGnawWordPlace <= GNAW_WORD_PLACE_MAX && BaseFileTrans_Begin(path);
    if (ok) {
        ok = GnawWordNext_Store(path);
        if (ok) {
            ok = BaseFileTrans_Commit(path);
        } else {
            BaseFileTrans_Abort(path);
        }
    }
    return FuncFail_Flag(ok, "GnawWordNext_Save");
}

int GnawWordDelete_Pack(const char* path) {
    // The table is packed only once its check has passed. Records behind a removed one move up, so
    // record numbers taken earlier must be looked up again.
    int ok = GnawTable_Sound(path, "Word") && Data_Pack(path, gGnawWordHeadStart);
    return FuncFail_Flag(ok, "GnawWordDelete_Pack");
}

int GnawWordPlay_Wave(const char* path, uint32_t start, uint32_t end) {
    if (start == 0) return 0;
    DWORD size = 0;
    int ok = BaseFile_Exist(path) && start < end && FileGet_Size(path, &size);
    if (ok && end >= size) FileHarm_Say(path);  // a clip beyond the end: the library was cut short
    // The end is itself an offset inside the file: with a size of 5000, 4999 is the last end that
    // plays.
    ok = ok && end < size && PlayClipSome_Start(path, start, end, PLAY_KIND_WORD);
    return FuncFail_Flag(ok, "GnawWordPlay_Wave");
}

int GnawDeleteWord_Wave(const char* path, uint32_t* count) {
    int ok = GnawPairAll_Clear(path, 0, kGnawWordPairAt, 1, count);
    return FuncFail_Flag(ok, "GnawDeleteWord_Wave");
}
