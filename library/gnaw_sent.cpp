// The current sentence: reading and writing Sent records, sentence clips,
// packing, and the path tidy.
#include "library/gnaw_sent.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/file/data_edit.h"
#include "core/field_scram.h"
#include "core/file/file_harm.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/text.h"
#include "core/word_split.h"
#include "library/gnaw_file.h"
#include "library/play_clip.h"
#include "library/wave_file.h"

// Keeps one sentence in global variables and moves it between them and the fixed-length records of
// a library. Reading goes from GnawReadOne_Sent through GnawSentRecord_Use, which has
// GnawSentRecord_Take decode the fields and then measures the clips; writing goes the other way,
// from globals the caller has set through GnawSentRecord_Make into the file. The next read
// therefore replaces whatever was not yet written. GnawSentWave_Site takes clip positions straight
// from a record and leaves the globals alone.
char gGnawSentText[GNAW_SENT_TEXT_LEN + 1] = "";
char gGnawSentChin[GNAW_SENT_TEXT_LEN + 1] = "";
char gGnawSentExplain[GNAW_SENT_TEXT_LEN + 1] = "";
char gGnawSentNote[GNAW_SENT_NOTE_LEN + 1] = "";
// Each pair holds the clip's start and end as positions in the library file; 0 means there is no
// clip.
uint32_t gGnawSentWave1From = 0, gGnawSentWave1To = 0;
uint32_t gGnawSentWave2From = 0, gGnawSentWave2To = 0;
uint32_t gGnawSentWave3From = 0, gGnawSentWave3To = 0;
// Play times in milliseconds, set by GnawSentRecord_Use only. The third clip has none here.
uint32_t gGnawSentWave1Time = 0;
uint32_t gGnawSentWave2Time = 0;
int32_t gGnawSentNumber = 0;
// 0 stands for not yet counted: both reading and writing then count the words of the text.
int32_t gGnawSentWordCount = 0;

// The part of a record the writer changes: from the flag to CL; CHS, WHS
// and BY behind it are kept.
#define GNAW_SENT_WRITE_LEN GNAW_SENT_CHS_AT

// Indexed by voice number less 1; the same table tells GnawTempDeleSent_Wave which pairs to clear.
static const DWORD kGnawSentPairAt[] = {GNAW_SENT_WAVE1_AT, GNAW_SENT_WAVE2_AT, GNAW_SENT_WAVE3_AT};

int GnawCurrSent_Clear() {
    gGnawSentText[0] = gGnawSentChin[0] = gGnawSentExplain[0] = gGnawSentNote[0] = 0;
    gGnawSentWave1From = gGnawSentWave1To = gGnawSentWave2From = gGnawSentWave2To = 0;
    gGnawSentWave3From = gGnawSentWave3To = 0;
    gGnawSentWave1Time = gGnawSentWave2Time = 0;
    gGnawSentNumber = 0;
    gGnawSentWordCount = 0;
    return 1;
}

// A coded text field of the record, decoded and without trailing blanks,
// into out (width + 1 bytes).
static void GnawSentField_Take(const char* record, int at, int width, char* (*decode)(char*), char* out) {
    // Copied out because fields follow each other without terminators and decoding works in place.
    // Blanks are cut after decoding, since the padding is coded too.
    memcpy(out, record + at, (size_t)width);
    out[width] = 0;
    TextTailBlank_Cut(decode(out));
}

// Play time of a clip of the open library; 0 unless it is playable and
// inside the file.
static uint32_t GnawClip_Time(HANDLE file, DWORD size, DWORD start, DWORD end) {
    DWORD ms = 0;
    // The end must be a position inside the file: with a size of 5000, an end of 4999 passes and
    // 5000 does not. A clip that fails the tests has a time of 0.
    if (start > 0 && end > start && end < size) WaveSomePlay_Spend(file, start, end, &ms);
    return ms;
}

void GnawSentRecord_Take(const char* record) {
    // Works on the record bytes alone, without a file, so the play times stay 0 after it.
    GnawCurrSent_Clear();
    gGnawSentNumber = (int32_t)GnawField_Number(record + GNAW_SENT_JS_AT, 4);
    // Sentence and translation use one coding, explanation and note another. GnawSentRecord_Make
    // has to pair the same fields with the same codings, or the texts come back garbled.
    GnawSentField_Take(record, GNAW_SENT_JZ_AT, GNAW_SENT_TEXT_LEN, FieldSubtract_Decode, gGnawSentText);
    GnawSentField_Take(record, GNAW_SENT_YW_AT, GNAW_SENT_TEXT_LEN, FieldSubtract_Decode, gGnawSentChin);
    WavShift_Int(record + GNAW_SENT_WAVE1_AT, &gGnawSentWave1From, &gGnawSentWave1To);
    WavShift_Int(record + GNAW_SENT_WAVE2_AT, &gGnawSentWave2From, &gGnawSentWave2To);
    WavShift_Int(record + GNAW_SENT_WAVE3_AT, &gGnawSentWave3From, &gGnawSentWave3To);
    GnawSentField_Take(record, GNAW_SENT_JJ_AT, GNAW_SENT_TEXT_LEN, FieldTable_Decode, gGnawSentExplain);
    GnawSentField_Take(record, GNAW_SENT_BJ_AT, GNAW_SENT_NOTE_LEN, FieldTable_Decode, gGnawSentNote);
    gGnawSentWordCount = (int32_t)GnawField_Number(record + GNAW_SENT_CL_AT, 3);
    // A stored count of 0 beside a text is replaced in memory; the record itself is not changed.
    if (gGnawSentWordCount == 0 && gGnawSentText[0] != 0) {
        int count = 0;
        WordSplit_Count(gGnawSentText, &count);
        gGnawSentWordCount = count;
    }
}

int GnawSentRecord_Use(HANDLE file, const char* record) {
    DWORD size = 0;
    // Cleared before the size is asked for, so a failure cannot leave the previous sentence in
    // place.
    GnawCurrSent_Clear();
    if (!BaseGetFile_Size(file, &size)) return 0;
    GnawSentRecord_Take(record);
    // Has to follow GnawSentRecord_Take, which resets both times.
    if (gGnawSentWave1From != 0) gGnawSentWave1Time = GnawClip_Time(file, size, gGnawSentWave1From, gGnawSentWave1To);
    if (gGnawSentWave2From != 0) gGnawSentWave2Time = GnawClip_Time(file, size, gGnawSentWave2From, gGnawSentWave2To);
    return 1;
}

int GnawReadOne_Sent(const char* path, int n) {
    GnawCurrSent_Clear();
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && n >= 1 && n <= (int)GNAW_SENT_ROOM && BaseFileOpen_READ(path, &file);
    if (ok) {
        static char record[GNAW_SENT_RECORD_LEN + 1];
        DWORD at = 0;
        ok = GnawRecord_At(file, 1, (DWORD)n, 1, &at) && BaseFileBYTE_Read(file, at, record, GNAW_SENT_RECORD_LEN) &&
             GnawSentRecord_Use(file, record);
        BaseFile_Close(file);
        // A failure gives an empty sentence, not a partly filled one.
        if (!ok) GnawCurrSent_Clear();
    }
    return FuncFail_Flag(ok, "GnawReadOne_Sent");
}

// A text padded or cut to width and coded into the record at at.
static void GnawSentField_Put(char* record, int at, int width, const char* text, char* (*code)(char*)) {
    // Width may be at most GNAW_SENT_TEXT_LEN, because the text is padded inside this buffer.
    char field[GNAW_SENT_TEXT_LEN + 1];
    snprintf(field, sizeof field, "%s", text);
    code(TextBlankTo_Len(field, width));
    // Only the field's own bytes are copied; a terminator would overwrite the start of the next
    // field.
    memcpy(record + at, field, (size_t)width);
}

// A clip pair into the record: the positions when both are above 0, else
// eight blanks (no clip).
static void GnawPair_Put(char* record, int at, uint32_t from, uint32_t to) {
    if (from > 0 && to > 0) {
        WavShift_Byte(record + at, from, to);
    } else {
        memset(record + at, ' ', WAVE_PAIR_LEN);
    }
}

// The record bytes of the current sentence up to CL.
static void GnawSentRecord_Make(char* record) {
    char number[8];
    // A blank flag marks a live record in this kind of table.
    record[0] = ' ';
    // Fits four columns only from -999 to 9999, which GnawFillOne_Sent checks beforehand.
    snprintf(number, sizeof number, "%4d", gGnawSentNumber);
    memcpy(record + GNAW_SENT_JS_AT, number, 4);
    GnawSentField_Put(record, GNAW_SENT_JZ_AT, GNAW_SENT_TEXT_LEN, gGnawSentText, FieldSubtract_Code);
    GnawSentField_Put(record, GNAW_SENT_YW_AT, GNAW_SENT_TEXT_LEN, gGnawSentChin, FieldSubtract_Code);
    GnawPair_Put(record, GNAW_SENT_WAVE1_AT, gGnawSentWave1From, gGnawSentWave1To);
    GnawPair_Put(record, GNAW_SENT_WAVE2_AT, gGnawSentWave2From, gGnawSentWave2To);
    GnawPair_Put(record, GNAW_SENT_WAVE3_AT, gGnawSentWave3From, gGnawSentWave3To);
    GnawSentField_Put(record, GNAW_SENT_JJ_AT, GNAW_SENT_TEXT_LEN, gGnawSentExplain, FieldTable_Code);
    GnawSentField_Put(record, GNAW_SENT_BJ_AT, GNAW_SENT_NOTE_LEN, gGnawSentNote, FieldTable_Code);
    // Whatever the record held in these fields is lost when the sentence is written. One fill
    // covers them because they lie side by side before CL.
    memset(record + GNAW_SENT_ND_AT, ' ', GNAW_SENT_CL_AT - GNAW_SENT_ND_AT);  // ND, TJ, BZ
    snprintf(number, sizeof number, "%3d", gGnawSentWordCount);
    memcpy(record + GNAW_SENT_CL_AT, number, 3);
}

int GnawFillOne_Sent(const char* path, int n) {
    HANDLE file = INVALID_HANDLE_VALUE;
    // An empty sentence is never written. The tests stand before the open, so a refused sentence
    // leaves the file untouched.
    int ok = n >= 1 && n <= (int)GNAW_SENT_ROOM && BaseFile_Exist(path) && gGnawSentText[0] != 0 &&
             gGnawSentNumber >= -999 && gGnawSentNumber <= 9999 && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        if (gGnawSentWordCount == 0) {
            int count = 0;
            WordSplit_Count(gGnawSentText, &count);
            // The count stays in the global after the write. A caller that changes the text must
            // set it back to 0, or the old count is stored with the new text.
            gGnawSentWordCount = count;
        }
        // The buffer keeps the previous sentence's bytes, so GnawSentRecord_Make has to set all of
        // it.
        static char record[GNAW_SENT_WRITE_LEN];
        DWORD at = 0;
        // The count has three columns in the record, hence the limit of 999.
        ok = gGnawSentWordCount >= 0 && gGnawSentWordCount <= 999 && GnawRecord_At(file, 1, (DWORD)n, 1, &at);
        if (ok) {
            GnawSentRecord_Make(record);
            ok = BaseFileWrite_BYTE(file, at, record, GNAW_SENT_WRITE_LEN);
        }
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "GnawFillOne_Sent");
}

int GnawSentLines_Blank(const char* path, int n) {
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = n >= 1 && n <= (int)GNAW_SENT_ROOM && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        DWORD at = 0;
        // Only the two bytes from CHS on are changed; GnawFillOne_Sent stops just before them, so
        // writing a sentence does not reset them.
        ok = GnawRecord_At(file, 1, (DWORD)n, 1, &at) && BaseFileWrite_BYTE(file, at + GNAW_SENT_CHS_AT, "  ", 2);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "GnawSentLines_Blank");
}

int GnawSentDelete_Pack(const char* path) {
    // The check comes first, so a table that fails it never reaches the packing.
    int ok = GnawTable_Sound(path, "Sent") && Data_Pack(path, gGnawSentHeadStart);
    return FuncFail_Flag(ok, "GnawSentDelete_Pack");
}

int GnawSentWave_Site(const char* path, int n, int voice, uint32_t* start, uint32_t* end) {
    *start = 0;
    *end = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (n <= 0 || voice < 1 || voice > 3 || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD at = 0;
    char pair[WAVE_PAIR_LEN + 1];
    int ok = GnawRecord_At(file, 1, (DWORD)n, 0, &at) &&
             BaseFileBYTE_Read(file, at + kGnawSentPairAt[voice - 1], pair, WAVE_PAIR_LEN);
    BaseFile_Close(file);
    // The positions are returned as stored, without comparing them with the file's size; that is
    // left to the caller.
    if (ok) WavShift_Int(pair, start, end);
    return ok;
}

int GnawSentPlay_Wave(const char* path, int n, int voice, int* playing) {
    *playing = 0;
    uint32_t start = 0, end = 0;
    int ok = voice >= 1 && voice <= 3 && BaseFile_Exist(path);
    // The result is not used: a position that cannot be read stays 0 and counts as no clip. The
    // function then returns 1 with *playing 0, so callers must look at both.
    if (ok) GnawSentWave_Site(path, n, voice, &start, &end);
    if (ok && start > 0 && end > start) {
        DWORD size = 0;
        ok = FileGet_Size(path, &size);
        if (ok && end >= size) FileHarm_Say(path);  // a clip beyond the end: the library was cut short
        ok = ok && end < size && PlayClipSome_Start(path, start, end, voice);
        *playing = ok;
    }
    return FuncFail_Flag(ok, "GnawSentPlay_Wave");
}

int GnawSentPlay_Time(const char* path, int n, int voice, uint32_t* ms) {
    *ms = 0;
    uint32_t start = 0, end = 0;
    // Unlike in GnawSentPlay_Wave, a record that cannot be read is a failure here. A sentence
    // without a clip still gives 1 and a time of 0.
    int ok = voice >= 1 && voice <= 3 && BaseFile_Exist(path) && GnawSentWave_Site(path, n, voice, &start, &end);
    if (ok && start > 0 && end > start) {
        HANDLE file = INVALID_HANDLE_VALUE;
        DWORD size = 0;
        ok = BaseFileOpen_READ(path, &file);
        if (ok) {
            // Tested here although GnawClip_Time tests it too, because that function would only
            // return 0 and the cut-off clip would pass as success.
            ok = BaseGetFile_Size(file, &size) && end < size;
            if (ok) *ms = GnawClip_Time(file, size, start, end);
            BaseFile_Close(file);
        }
    }
    return FuncFail_Flag(ok, "GnawSentPlay_Time");
}

int GnawTempDeleSent_Wave(const char* path, uint32_t* count) {
    int ok = GnawPairAll_Clear(path, 1, kGnawSentPairAt, 3, count);
    return FuncFail_Flag(ok, "GnawTempDeleSent_Wave");
}

char* GnawPathCase_Tidy(char* text) {
    // The program's paths are GB2312, whose characters have no byte below
    // 161: every backslash byte is a backslash.
    char* out = text;
    // Compares with the last byte kept, not the last byte read, so a run of backslashes of any
    // length shrinks to one. The text never grows, so it can be rewritten in place.
    for (const char* p = text; *p; p++)
        if (!(*p == '\\' && out > text && out[-1] == '\\')) *out++ = *p;
    *out = 0;
    // All capitals go first; the loop below then restores only the leading ones.
    for (char* p = text; *p; p++)
        if (*p >= 'A' && *p <= 'Z') *p = (char)(*p + 32);
    // Double-byte characters neither take a capital nor end the wait for the
    // first single-byte character after a backslash.
    int first = 1;
    for (char* p = text; *p; p++) {
        if ((unsigned char)*p >= 161) continue;
        // Turns "d:\TEMP\a1.VUB", already lower-cased, into "D:\Temp\A1.vub". A digit also ends
        // the wait, so "\1a" keeps its small letter.
        if (first && *p >= 'a' && *p <= 'z') *p = (char)(*p - 32);
        first = *p == '\\';
    }
    return text;
}
