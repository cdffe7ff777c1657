// The word-audio store: creation, the dust size, the word look-up, saving a
// word's clip and the store marks of the word list.
#include "screens/summary/suck_auto.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/rand.h"
#include "library/gnaw_work.h"
#include "library/wave_file.h"
#include "platform/win.h"
#include "screens/maintenance/wave_window.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_temp.h"

// Bytes 0, 39 and 40 are overwritten by the version and end marks.
static const char kSuckBanner[] = "xQivA v1.0 word audio: one clip per word. ";
static_assert(sizeof kSuckBanner == SUCK_AUTO_BANNER_LEN + 1, "the banner has 42 characters");

static const DataCharField kSuckFields[] = {{"DC", SUCK_AUTO_WORD_LEN}, {"YQ", 4}, {"YZ", 4}};

#define SUCK_FILLER_LEN 100
#define SUCK_FILLER_RUNS 600  // filler blocks per write
// Records moved per write when a word is inserted (one write <= 65,535 bytes).
#define SUCK_MOVE_RECORDS 1600

char* SuckAuto_Path(char* path) { return LinkCurr_Dir(path, "\\Module\\", SUCK_AUTO_NAME); }

// ---------------------------------------------------------------------------
// Creating

// The filler (100 pseudo-random bytes 0 to 254, repeated) up to the first
// block, then the final 0x1A.
static int SuckFiller_Write(HANDLE file) {
    uint32_t numbers[SUCK_FILLER_LEN];
    RandNumber_Fill(numbers, SUCK_FILLER_LEN);
    static unsigned char run[SUCK_FILLER_LEN * SUCK_FILLER_RUNS];
    for (int i = 0; i < SUCK_FILLER_LEN; i++) run[i] = (unsigned char)(numbers[i] % 255);
    for (int k = 1; k < SUCK_FILLER_RUNS; k++) memcpy(run + k * SUCK_FILLER_LEN, run, SUCK_FILLER_LEN);
    int ok = 1;
    for (DWORD at = 0; ok && at < SUCK_AUTO_TAIL_AT; at += sizeof run) {
        DWORD n = SUCK_AUTO_TAIL_AT - at < sizeof run ? SUCK_AUTO_TAIL_AT - at : (DWORD)sizeof run;
        ok = BaseFileWrite_BYTE(file, at, run, n);
    }
    static const unsigned char kEnd = DATA_END_MARK;
    return ok && BaseFileWrite_BYTE(file, SUCK_AUTO_TAIL_AT, &kEnd, 1);
}

static int SuckDust_Write(HANDLE file, long size) {
    char text[SUCK_AUTO_DUST_LEN + 8];
    snprintf(text, sizeof text, "%9ld", size);
    return strlen(text) == SUCK_AUTO_DUST_LEN && BaseFile_Write(file, SUCK_AUTO_DUST_AT, text, SUCK_AUTO_DUST_LEN);
}

// Banner and marks, the empty table, the dust size 0.
static int SuckHead_Write(HANDLE file) {
    static const unsigned char kVersion = DATA_VERSION_NEW, kMarks[2] = {DATA_VERSION_HARD, DATA_END_MARK};
    return BaseFileWrite_BYTE(file, 0, kSuckBanner, SUCK_AUTO_BANNER_LEN) &&
           BaseFileWrite_BYTE(file, 0, &kVersion, 1) && BaseFileWrite_BYTE(file, 39, kMarks, 2) &&
           DataCharHead_Write(file, SUCK_AUTO_HEAD_AT, SUCK_AUTO_DATA_AT, kSuckFields,
                              (int)(sizeof kSuckFields / sizeof kSuckFields[0])) &&
           SuckDust_Write(file, 0);
}

int SuckAutoCreate_File() {
    char path[MAX_PATH], fresh[MAX_PATH];
    SuckAuto_Path(path);
    if (!path[0]) return FuncFail_Flag(0, "SuckAutoCreate_File");
    if (BaseFile_Exist(path)) return 1;
    // Built whole under "\Temp\" (whose "*.new" the start-up sweeps away)
    // and only then put in place, so a stop never leaves half a store.
    LinkCurr_Dir(fresh, "\\Temp\\", "VubAudio.new");
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = fresh[0] && BaseFile_Create(fresh) && BaseFileOpen_READ_WRITE(fresh, &file);
    if (ok) {
        ok = SuckFiller_Write(file) && SuckHead_Write(file);
        BaseFile_Close(file);
    }
    ok = ok && GnawFileNew_Replace(fresh, path);
    if (!ok) FileExist_Delete(fresh);
    return FuncFail_Flag(ok, "SuckAutoCreate_File");
}

// ---------------------------------------------------------------------------
// The dust size

// The dust size of an open store; not below the file size counts as unreadable.
static int SuckDust_Read(HANDLE file, long* size) {
    *size = 0;
    char text[SUCK_AUTO_DUST_LEN + 1];
    DWORD fileSize = 0;
    if (!BaseGetFile_Size(file, &fileSize) || !BaseFile_Read(file, SUCK_AUTO_DUST_AT, text, SUCK_AUTO_DUST_LEN))
        return 0;
    text[SUCK_AUTO_DUST_LEN] = 0;
    char* end = nullptr;
    long value = strtol(text, &end, 10);
    while (*end == ' ') end++;
    if (end == text || *end || value < 0 || (unsigned long)value >= fileSize) return 0;
    *size = value;
    return 1;
}

int SuckAutoDustSize_Read(long* size) {
    *size = 0;
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = SuckAuto_Path(path)[0] && BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    if (ok) {
        ok = SuckDust_Read(file, size);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "SuckAutoDustSize_Read");
}

static int SuckDust_Save(HANDLE file, long size) {
    DWORD fileSize = 0;
    return size >= 0 && BaseGetFile_Size(file, &fileSize) && (unsigned long)size < fileSize &&
           SuckDust_Write(file, size);
}

int SuckAutoDustSize_Save(long size) {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = SuckAuto_Path(path)[0] && BaseFile_Exist(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = SuckDust_Save(file, size);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "SuckAutoDustSize_Save");
}

// ---------------------------------------------------------------------------
// Looking a word up

// word with its leading blanks cut, blank-padded to 30 (key: 31 bytes).
// 0 when it is empty or longer than 30.
static int SuckKey_Make(const char* word, char* key) {
    while (*word == ' ') word++;
    size_t n = strlen(word);
    while (n > 0 && word[n - 1] == ' ') n--;
    if (n == 0 || n > SUCK_AUTO_WORD_LEN) return 0;
    memset(key, ' ', SUCK_AUTO_WORD_LEN);
    memcpy(key, word, n);
    key[SUCK_AUTO_WORD_LEN] = 0;
    return 1;
}

static DWORD SuckGet32(const unsigned char* p) {
    return (DWORD)p[0] | (DWORD)p[1] << 8 | (DWORD)p[2] << 16 | (DWORD)p[3] << 24;
}

static void SuckPut32(unsigned char* p, DWORD value) {
    for (int i = 0; i < 4; i++) p[i] = (unsigned char)(value >> (8 * i));
}

// Record n (from 1) of an open store: its restored word and positions.
static int SuckRecord_Read(HANDLE file, DWORD dataStart, DWORD n, char* word, DWORD* start, DWORD* end) {
    unsigned char record[SUCK_AUTO_RECORD_LEN + 1];
    if (!BaseFileBYTE_Read(file, dataStart + (n - 1) * SUCK_AUTO_RECORD_LEN, record, SUCK_AUTO_RECORD_LEN)) return 0;
    memcpy(word, record + 1, SUCK_AUTO_WORD_LEN);
    word[SUCK_AUTO_WORD_LEN] = 0;
    FieldSubtractWord_Decode(word);
    const unsigned char* wave = record + SUCK_AUTO_WAVE_AT;
    int none = wave[0] == ' ' && wave[1] == ' ';
    *start = none ? 0 : SuckGet32(wave);
    *end = none ? 0 : SuckGet32(wave + 4);
    return 1;
}

// The halving search of key over records 1 to count: *found with its
// positions, and the last record probed (0 for an empty table).
struct SuckProbe {
    int found;
    DWORD record;  // the record found, else the last one probed
    DWORD start, end;
};

static int SuckKey_Search(HANDLE file, DWORD dataStart, DWORD count, const char* key, SuckProbe* probe) {
    *probe = {};
    if (count == 0) return 1;
    DWORD lo = 1, hi = count;
    char word[SUCK_AUTO_WORD_LEN + 1];
    for (;;) {
        DWORD mid = (lo + hi) / 2;
        probe->record = mid;
        if (!SuckRecord_Read(file, dataStart, mid, word, &probe->start, &probe->end)) return 0;
        int order = strncasecmp(key, word, SUCK_AUTO_WORD_LEN);
        if (order == 0) return probe->found = 1, 1;
        probe->start = probe->end = 0;
        if (lo == hi) return 1;
        if (mid > lo && mid < hi) {
            if (order > 0) lo = mid;
            else hi = mid;
        } else {
            lo = hi;
        }
    }
}

// The table of an open store: its record count and first record; the
// record length must be the store's.
static int SuckTable_Take(HANDLE file, DWORD* count, DWORD* dataStart) {
    DWORD length = 0;
    return Data_Stru(file, SUCK_AUTO_HEAD_AT, count, &length, dataStart) && length == SUCK_AUTO_RECORD_LEN;
}

int SuckAutoWord_Find(HANDLE file, const char* word, DWORD* start, DWORD* end) {
    *start = *end = 0;
    char key[SUCK_AUTO_WORD_LEN + 1];
    DWORD count = 0, dataStart = 0;
    SuckProbe probe = {};
    int ok = SuckKey_Make(word, key) && SuckTable_Take(file, &count, &dataStart) &&
             SuckKey_Search(file, dataStart, count, key, &probe) && probe.found;
    if (ok) {
        *start = probe.start;
        *end = probe.end;
    }
    return FuncFail_Flag(ok, "SuckAutoWord_Find");
}

int SuckAutoWave_Sure(DWORD start, DWORD end, DWORD size) { return start > 0 && start < end && end < size; }

// ---------------------------------------------------------------------------
// Saving a word's clip

// Where a word not in the table goes: before the first of the records
// around the last probe that is greater, else after them.
static int SuckInsert_Place(HANDLE file, DWORD dataStart, DWORD count, const char* key, DWORD probe, DWORD* place) {
    *place = 1;
    if (count == 0) return 1;
    DWORD first = probe > 1 ? probe - 1 : 1, last = probe + 1 < count ? probe + 1 : count;
    char word[SUCK_AUTO_WORD_LEN + 1];
    DWORD start = 0, end = 0;
    for (DWORD n = first; n <= last; n++) {
        if (!SuckRecord_Read(file, dataStart, n, word, &start, &end)) return 0;
        if (strncasecmp(word, key, SUCK_AUTO_WORD_LEN) > 0) return *place = n, 1;
    }
    *place = last + 1;
    return 1;
}

// Moves records place..count up by one record, from the last down, in
// pieces of whole records.
static int SuckRecords_Raise(HANDLE file, DWORD dataStart, DWORD count, DWORD place) {
    static unsigned char piece[SUCK_MOVE_RECORDS * SUCK_AUTO_RECORD_LEN + 1];
    for (DWORD top = count; top >= place;) {
        DWORD n = top - place + 1 < SUCK_MOVE_RECORDS ? top - place + 1 : SUCK_MOVE_RECORDS;
        DWORD from = dataStart + (top - n) * SUCK_AUTO_RECORD_LEN, bytes = n * SUCK_AUTO_RECORD_LEN;
        if (!BaseFileBYTE_Read(file, from, piece, bytes) ||
            !BaseFileWrite_BYTE(file, from + SUCK_AUTO_RECORD_LEN, piece, bytes))
            return 0;
        top -= n;
    }
    return 1;
}

static int SuckWave_Write(HANDLE file, DWORD dataStart, DWORD n, DWORD start, DWORD end) {
    unsigned char wave[8];
    SuckPut32(wave, start);
    SuckPut32(wave + 4, end);
    return BaseFileWrite_BYTE(file, dataStart + (n - 1) * SUCK_AUTO_RECORD_LEN + SUCK_AUTO_WAVE_AT, wave, 8);
}

// A new record at place: flag, scrambled word, positions; count + 1.
static int SuckRecord_Insert(HANDLE file, DWORD dataStart, DWORD count, DWORD place, const char* key, DWORD start,
                             DWORD end) {
    unsigned char record[SUCK_AUTO_RECORD_LEN];
    char word[SUCK_AUTO_WORD_LEN + 1];
    memcpy(word, key, sizeof word);
    FieldSubtractWord_Code(word);
    record[0] = ' ';
    memcpy(record + 1, word, SUCK_AUTO_WORD_LEN);
    SuckPut32(record + SUCK_AUTO_WAVE_AT, start);
    SuckPut32(record + SUCK_AUTO_WAVE_AT + 4, end);
    return SuckRecords_Raise(file, dataStart, count, place) &&
           BaseFileWrite_BYTE(file, dataStart + (place - 1) * SUCK_AUTO_RECORD_LEN, record, SUCK_AUTO_RECORD_LEN) &&
           DataFillRec_Num(file, SUCK_AUTO_HEAD_AT, count + 1);
}

// The old block of a stored word joins the dust; a bad old position of
// the store adds nothing (reported), the new clip still counts.
static void SuckOldBlock_Dust(HANDLE file, const SuckProbe& probe) {
    DWORD size = 0;
    if (probe.start == 0 && probe.end == 0) return;
    if (!BaseGetFile_Size(file, &size) || !SuckAutoWave_Sure(probe.start, probe.end, size)) {
        FuncFail_Report(0, "SuckAutoWave_Sure");
        return;
    }
    long dust = 0;
    if (SuckDust_Read(file, &dust)) SuckDust_Save(file, dust + (long)(probe.end - probe.start + 1));
}

// Inside the save's transaction, through one opening: the word looked up,
// a new word refused by a full table before its block is written, the clip
// appended as a new block, then the stored word's positions replaced or a
// new record put in the word's sorted place.
static int SuckWord_Store(const char* path, const char* key, const char* wave) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    DWORD count = 0, dataStart = 0, start = 0, end = 0, place = 0;
    SuckProbe probe = {};
    int ok = SuckTable_Take(file, &count, &dataStart) && SuckKey_Search(file, dataStart, count, key, &probe) &&
             (probe.found || count < SUCK_AUTO_WORD_MOST) && WaveSaveToOpen_Tail(file, wave, &start, &end);
    if (ok && probe.found) {
        ok = SuckWave_Write(file, dataStart, probe.record, start, end);
        if (ok) SuckOldBlock_Dust(file, probe);
    } else if (ok) {
        ok = SuckInsert_Place(file, dataStart, count, key, probe.record, &place) &&
             SuckRecord_Insert(file, dataStart, count, place, key, start, end);
    }
    BaseFile_Close(file);
    return ok;
}

int SuckAutoWordFile_Save(const char* word, const char* wave) {
    char key[SUCK_AUTO_WORD_LEN + 1], path[MAX_PATH];
    int ok = SuckKey_Make(word, key) && SuckAuto_Path(path)[0] && BaseFile_Exist(path) && wave && wave[0] &&
             BaseFileTrans_Begin(path);
    if (ok) {
        ok = SuckWord_Store(path, key, wave);
        if (ok) {
            ok = BaseFileTrans_Commit(path);
        } else {
            BaseFileTrans_Abort(path);
        }
    }
    return FuncFail_Flag(ok, "SuckAutoWordFile_Save");
}

int SuckAutoWordWave_Save(const char* word) {
    char key[SUCK_AUTO_WORD_LEN + 1], path[MAX_PATH];
    int ok = SuckKey_Make(word, key) && SuckAuto_Path(path)[0] && BaseFile_Exist(path) && gWaveOpen &&
             gWaveDragReady && gWaveWnd;
    if (ok) {
        gWaveDragFile[0] = 0;
        SendMessageA(gWaveWnd, WM_COMMAND, WAVE_SPAN_COMMAND, 0);
        ok = gWaveDragFile[0] && SuckAutoWordFile_Save(word, gWaveDragFile);
    }
    return FuncFail_Flag(ok, "SuckAutoWordWave_Save");
}

// ---------------------------------------------------------------------------
// The store marks of the word list

int SuckAutoSeek_Fill() {
    char path[MAX_PATH];
    std::string words;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!SuckAuto_Path(path)[0] || !MassTemp_Load(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, &words))
        return FuncFail_Flag(0, "SuckAutoSeek_Fill");
    // Without a store no word has a stored clip: every mark is 'N'.
    int stored = BaseFile_Exist(path);
    int ok = !stored || BaseFileOpen_READ(path, &file);
    DWORD count = 0, dataStart = 0;
    ok = ok && (!stored || SuckTable_Take(file, &count, &dataStart));
    char key[SUCK_AUTO_WORD_LEN + 1];
    for (size_t at = 0; ok && at < words.size(); at += MASS_WORD_RECORD_LEN) {
        std::string word = words.substr(at + MASS_WORD_DC_AT, SUCK_AUTO_WORD_LEN);
        SuckProbe probe = {};
        int held = stored && SuckKey_Make(word.c_str(), key) &&
                   SuckKey_Search(file, dataStart, count, key, &probe) && probe.found;
        words[at + MASS_WORD_KY_AT] = held ? 'Y' : 'N';
    }
    if (stored && file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    ok = ok && MassTemp_Rewrite(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, 0, words);
    return FuncFail_Flag(ok, "SuckAutoSeek_Fill");
}
