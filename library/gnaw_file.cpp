// The sentence-library container: creation, the embedded table headers and
// the checked reading of their extent.
#include "library/gnaw_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file/base_copy.h"
#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/file/file_harm.h"
#include "core/func.h"
#include "core/rand.h"
#include "library/gnaw_clip.h"
#include "library/gnaw_face.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"

uint32_t gGnawSentHeadStart = GNAW_SENT_HEAD_AT;
uint32_t gGnawWordHeadStart = GNAW_WORD_HEAD_AT;
uint32_t gGnawSentDataStart = GNAW_SENT_DATA_AT;
uint32_t gGnawWordDataStart = GNAW_WORD_DATA_AT;

// The banner: 60 characters with the main version at 6 to 9 and no version
// pattern at 18 to 21 (which the version reader would take first). Bytes
// 0, 41, 42, 44 to 47 and 49, 50 are overwritten by the patches and the tiny
// version.
static const char kGnawBanner[] = "xQivS v1.1 sentence library: lessons, words and audio.      ";
static_assert(sizeof kGnawBanner == GNAW_BANNER_LEN + 1, "the banner has 60 characters");

// The filler is written in runs of whole filler blocks.
#define GNAW_FILLER_RUNS 160

// Field declarations of the two tables, in record order.
static const DataCharField kGnawSentFields[] = {
    {"JS", 4},  {"JZ", 300}, {"YW", 300}, {"ZYQ", 4}, {"ZYZ", 4}, {"FYQ", 4}, {"FYZ", 4}, {"YYQ", 4}, {"YYZ", 4},
    {"JJ", 300}, {"BJ", 200}, {"ND", 2},  {"TJ", 1},  {"BZ", 1},  {"CL", 3},  {"CHS", 2}, {"WHS", 2}, {"BY", 43},
};

static const DataCharField kGnawWordFields[] = {
    {"JS", 4}, {"CS", 2}, {"DC", 30}, {"YB", 30}, {"CY", 40}, {"YQ", 4},
    {"YZ", 4}, {"SC", 1}, {"HX", 1},  {"YC", 20}, {"BY", 20},
};

int GnawSoftVers_Take(char* text) {
    snprintf(text, 7, "v%1d.%01d%02d", 1, 1, 0);
    return 1;
}

int GnawStruSite_Init() {
    gGnawSentHeadStart = GNAW_SENT_HEAD_AT;
    gGnawWordHeadStart = GNAW_WORD_HEAD_AT;
    gGnawSentDataStart = GNAW_SENT_DATA_AT;
    gGnawWordDataStart = GNAW_WORD_DATA_AT;
    return 1;
}

// 1 when the path, lower-cased, contains ".vub".
static int GnawPath_IsVub(const char* path) {
    for (const char* p = path; *p; p++)
        if (p[0] == '.' && (p[1] | 32) == 'v' && (p[2] | 32) == 'u' && (p[3] | 32) == 'b') return 1;
    return 0;
}

// The filler: 100 bytes, never 0, written over the whole container from
// offset 0 with a period of 100 bytes.
static int GnawFiller_Write(HANDLE file) {
    uint32_t numbers[GNAW_FILLER_LEN];
    RandNumber_Fill(numbers, GNAW_FILLER_LEN);
    static unsigned char run[GNAW_FILLER_LEN * GNAW_FILLER_RUNS];
    for (int i = 0; i < GNAW_FILLER_LEN; i++) run[i] = (unsigned char)(numbers[i] % 255 + 1);
    for (int k = 1; k < GNAW_FILLER_RUNS; k++) memcpy(run + k * GNAW_FILLER_LEN, run, GNAW_FILLER_LEN);
    int ok = 1;
    for (DWORD at = 0; ok && at < GNAW_END_AT; at += sizeof run) {
        DWORD n = GNAW_END_AT - at < sizeof run ? GNAW_END_AT - at : (DWORD)sizeof run;
        ok = BaseFileWrite_BYTE(file, at, run, n);
    }
    unsigned char end = 0x1A;
    return ok && BaseFileWrite_BYTE(file, GNAW_END_AT, &end, 1);
}

// The banner and the patches over it.
static int GnawBanner_Write(HANDLE file) {
    static const unsigned char kOne = 0x01, kSeven = 0x07, kEnd = 0x1A;
    return BaseFileWrite_BYTE(file, 0, kGnawBanner, GNAW_BANNER_LEN) && BaseFileWrite_BYTE(file, 0, &kOne, 1) &&
           BaseFileWrite_BYTE(file, 41, &kSeven, 1) && BaseFileWrite_BYTE(file, 42, &kEnd, 1) &&
           BaseFileWrite_BYTE(file, 44, "norm", 4);
}

int GnawCreateEmpty_File(const char* path) {
    if (!GnawPath_IsVub(path)) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = GnawFiller_Write(file) && GnawBanner_Write(file);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "GnawCreateEmpty_File");
}

// An empty table header with its field declarations, count 0.
static int GnawStru_Create(const char* path, DWORD headStart, DWORD dataStart, const DataCharField* fields,
                           int fieldCount) {
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (!ok) return 0;
    ok = DataCharHead_Write(file, headStart, dataStart, fields, fieldCount);
    BaseFile_Close(file);
    return ok;
}

int GnawCreateSent_Stru(const char* path, DWORD headStart, DWORD dataStart) {
    int ok = GnawStru_Create(path, headStart, dataStart, kGnawSentFields,
                             (int)(sizeof kGnawSentFields / sizeof kGnawSentFields[0]));
    return FuncFail_Flag(ok, "GnawCreateSent_Stru");
}

int GnawCreateWord_Stru(const char* path, DWORD headStart, DWORD dataStart) {
    int ok = GnawStru_Create(path, headStart, dataStart, kGnawWordFields,
                             (int)(sizeof kGnawWordFields / sizeof kGnawWordFields[0]));
    return FuncFail_Flag(ok, "GnawCreateWord_Stru");
}

int GnawTable_Name(const char* table, int* sent) {
    *sent = 0;
    if (DataPathCase_Same(table, "Sent")) return *sent = 1, 1;
    return DataPathCase_Same(table, "Word");
}

long GnawField_Number(const char* bytes, int width) {
    char text[32];
    int n = width < (int)sizeof text - 1 ? width : (int)sizeof text - 1;
    memcpy(text, bytes, (size_t)n);
    text[n] = 0;
    return strtol(text, nullptr, 10);
}

// The checked extent of a table of the current layout: the header at
// headStart must describe records of the layout's length at the layout's
// data position, no more than the room, all inside the file.
static int GnawStru_Check(HANDLE file, DWORD headStart, DWORD dataStart, DWORD recordLength, DWORD room,
                          DWORD* count) {
    *count = 0;
    DWORD c = 0, length = 0, start = 0, size = 0;
    int ok = DataStruPeek_Take(file, headStart, &c, &length, &start) && BaseGetFile_Size(file, &size) &&
             length == recordLength && start == dataStart && c <= room &&
             (uint64_t)start + (uint64_t)c * length <= size;
    if (ok) *count = c;
    return ok;
}

int GnawStruData_Take(HANDLE file, const char* table, DWORD* count, DWORD* recordLength) {
    *count = 0;
    *recordLength = 0;
    int sent = 0;
    if (!GnawTable_Name(table, &sent)) return 0;
    DWORD length = sent ? GNAW_SENT_RECORD_LEN : GNAW_WORD_RECORD_LEN;
    if (sent ? GnawStru_Check(file, gGnawSentHeadStart, gGnawSentDataStart, length, GNAW_SENT_ROOM, count)
             : GnawStru_Check(file, gGnawWordHeadStart, gGnawWordDataStart, length, GNAW_WORD_ROOM, count))
        *recordLength = length;
    return 1;
}

int GnawTable_Sound(const char* path, const char* table) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD count = 0, length = 0;
    GnawStruData_Take(file, table, &count, &length);
    BaseFile_Close(file);
    return length != 0;
}

// The cover lies inside the container, so a library of the container's
// size holds it whole.
static_assert(GNAW_COVER_AT + GNAW_FACE_TAG_LEN + 3u * GNAW_FACE_WIDTH * GNAW_FACE_HEIGHT <= GNAW_FILE_SIZE,
              "the cover ends inside the container");

// 1 when every clip that a record of the open library's Sent (the three
// voices) or Word table (sent = 0) places ends before the file's last byte:
// behind each block lies its end mark or the block appended over that mark,
// and the next block is appended over the file's last byte, so a clip that
// reaches it was cut. A table whose header is not sound is no table.
static int GnawTableClips_Inside(HANDLE file, int sent, DWORD size) {
    static const DWORD kSentAt[] = {GNAW_SENT_WAVE1_AT, GNAW_SENT_WAVE2_AT, GNAW_SENT_WAVE3_AT};
    static const DWORD kWordAt[] = {GNAW_WORD_WAVE_AT};
    const DWORD* pairAt = sent ? kSentAt : kWordAt;
    const int pairs = sent ? 3 : 1;
    DWORD count = 0, length = 0;
    GnawStruData_Take(file, sent ? "Sent" : "Word", &count, &length);
    if (length == 0) return 0;
    if (count == 0) return 1;
    std::vector<char> records((size_t)count * length + 1);
    if (!GnawRecordRun_Read(file, sent, 1, count, records.data())) return 0;
    return GnawClipRecords_Before(records.data(), count, length, pairAt, pairs, size - 1);
}

// Reads whether the library at path is whole into *(int*)whole; 0 when it
// cannot be read.
static int GnawWhole_Read(const char* path, void* whole) {
    *(int*)whole = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    DWORD size = 0;
    int ok = BaseGetFile_Size(file, &size);
    *(int*)whole = ok && size >= GNAW_FILE_SIZE && GnawTableClips_Inside(file, 1, size) &&
                   GnawTableClips_Inside(file, 0, size);
    BaseFile_Close(file);
    return ok;
}

// The verdict on the library last asked about, held while its stamp holds.
static BaseCopy gGnawWholeCopy;
static int gGnawWholeHeld = 0;

int GnawWhole_Test(const char* path) {
    return BaseCopy_Sure(&gGnawWholeCopy, path, GnawWhole_Read, &gGnawWholeHeld) && gGnawWholeHeld;
}

int GnawWhole_Sure(const char* path) {
    if (!BaseFile_Exist(path)) return 0;
    int whole = GnawWhole_Test(path);
    if (!whole) FileHarm_Say(path);
    return whole;
}

int GnawFillRec_Num(const char* path, const char* table, DWORD count) {
    int sent = 0;
    if (!GnawTable_Name(table, &sent) || count > (sent ? GNAW_SENT_ROOM : GNAW_WORD_ROOM) || !BaseFile_Exist(path))
        return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int ok = DataFillRec_Num(file, sent ? gGnawSentHeadStart : gGnawWordHeadStart, count);
    BaseFile_Close(file);
    return ok;
}

int GnawReadRec_Num(const char* path, const char* table, DWORD* count) {
    *count = 0;
    int sent = 0;
    char version[5];
    if (!BaseFile_Exist(path) || !GnawTable_Name(table, &sent) || !GnawMainVers_Read(path, version)) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    int ok;
    if (strcmp(version, "v0.1") == 0) {
        // The old layout is read only to be converted: its records must lie
        // inside the file.
        DWORD length = 0, start = 0;
        ok = Data_Stru(file, sent ? GNAW_OLD_SENT_HEAD_AT : GNAW_OLD_WORD_HEAD_AT, count, &length, &start);
    } else {
        DWORD length = 0;
        GnawStruData_Take(file, table, count, &length);
        ok = length != 0;
    }
    BaseFile_Close(file);
    if (!ok) *count = 0;
    return ok;
}

int GnawRecord_At(HANDLE file, int sent, DWORD n, int pastCount, DWORD* offset) {
    *offset = 0;
    DWORD count = 0, length = 0, size = 0;
    GnawStruData_Take(file, sent ? "Sent" : "Word", &count, &length);
    DWORD limit = pastCount ? (sent ? GNAW_SENT_ROOM : GNAW_WORD_ROOM) : count;
    DWORD start = sent ? gGnawSentDataStart : gGnawWordDataStart;
    if (length == 0 || n < 1 || n > limit || !BaseGetFile_Size(file, &size)) return 0;
    uint64_t at = start + (uint64_t)(n - 1) * length;
    if (at + length > size) return 0;
    *offset = (DWORD)at;
    return 1;
}

int GnawRecordRun_Read(HANDLE file, int sent, DWORD first, DWORD n, char* records) {
    records[0] = 0;
    DWORD at = 0, last = 0;
    DWORD length = sent ? GNAW_SENT_RECORD_LEN : GNAW_WORD_RECORD_LEN;
    return n >= 1 && GnawRecord_At(file, sent, first, 0, &at) && GnawRecord_At(file, sent, first + n - 1, 0, &last) &&
           BaseFileBYTE_Read(file, at, records, n * length);
}

const char* GnawRun_Record(GnawRun* run, DWORD n) {
    DWORD length = run->sent ? GNAW_SENT_RECORD_LEN : GNAW_WORD_RECORD_LEN;
    if (n >= run->first && n < run->first + run->count) return run->bytes.data() + (size_t)(n - run->first) * length;
    DWORD count = 0, stored = 0;
    GnawStruData_Take(run->file, run->sent ? "Sent" : "Word", &count, &stored);
    run->first = run->count = 0;
    if (n < 1 || n > count || run->most < 1) return nullptr;
    DWORD k = count - n + 1 < run->most ? count - n + 1 : run->most;
    run->bytes.resize((size_t)k * length + 1);
    if (!GnawRecordRun_Read(run->file, run->sent, n, k, run->bytes.data())) return nullptr;
    run->first = n;
    run->count = k;
    return run->bytes.data();
}

// Clears the pairs of every record of the open table; *dust grows by the
// bytes of the playable clips inside the file, a clip that several records
// share counted once.
static int GnawPairAll_Blank(HANDLE file, int sent, const DWORD* pairAt, int pairs, long* dust, uint32_t* count) {
    GnawClipBlocks counted;
    DWORD records = 0, length = 0, size = 0;
    GnawStruData_Take(file, sent ? "Sent" : "Word", &records, &length);
    int ok = length != 0 && BaseGetFile_Size(file, &size);
    static const char kBlanks[WAVE_PAIR_LEN + 1] = "        ";
    for (DWORD n = 1; ok && n <= records; n++) {
        DWORD at = 0;
        ok = GnawRecord_At(file, sent, n, 0, &at);
        for (int i = 0; ok && i < pairs; i++) {
            char pair[WAVE_PAIR_LEN + 1];
            GnawClipBlock block;
            ok = BaseFileBYTE_Read(file, at + pairAt[i], pair, WAVE_PAIR_LEN);
            if (!ok || !GnawClipPair_Block(pair, &block)) continue;
            *dust += (long)GnawClipPair_Note(pair, size, &counted);
            ok = BaseFileWrite_BYTE(file, at + pairAt[i], kBlanks, WAVE_PAIR_LEN);
            (*count)++;
        }
    }
    return ok;
}

int GnawPairAll_Clear(const char* path, int sent, const DWORD* pairAt, int pairs, uint32_t* count) {
    *count = 0;
    long dust = 0;
    if (!BaseFile_Exist(path)) return 0;
    GnawDustSize_Read(path, &dust);
    if (!BaseFileTrans_Begin(path)) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    uint32_t cleared = 0;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = GnawPairAll_Blank(file, sent, pairAt, pairs, &dust, &cleared);
        BaseFile_Close(file);
    }
    ok = ok && GnawDustSize_Save(path, dust);
    if (ok) {
        ok = BaseFileTrans_Commit(path);
    } else {
        BaseFileTrans_Abort(path);
    }
    if (ok) *count = cleared;
    return ok;
}
