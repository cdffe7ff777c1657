// Format upgrades of older libraries at start-up.
#include "library/gnaw_upgrade.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "library/gnaw_clip.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_new.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "library/gnaw_work.h"
#include "library/wave_file.h"

#define GNAW_UP_SOFT_MAIN "v1.1"
#define GNAW_UP_TEMP_NAMES 100

// ---- the old v0.1 places ----
#define GNAW_OLD_TITLE_AT 400     // 100, coded
#define GNAW_OLD_CHIN_AT 500      // 100, coded
#define GNAW_OLD_READER_AT 600    // 30, as stored
#define GNAW_OLD_SPEED_AT 630     // 3 digits
#define GNAW_OLD_TITLE_LEN 100
#define GNAW_OLD_READER_LEN 30
// The clip pairs in the old records.
#define GNAW_OLD_SENT_WAVE1_AT 617u
#define GNAW_OLD_SENT_WAVE2_AT 609u
#define GNAW_OLD_WORD_WAVE_AT 111u

static const char kGnawBlankPair[WAVE_PAIR_LEN + 1] = "        ";

// ---------------------------------------------------------------------------
// v0.1: records

// The old Sent (sent 1) or Word table of an open old library: its records
// long enough for the fields the conversion reads, no more than the new
// table's room, no longer than a record can be.
static int GnawOldTable_Of(HANDLE file, int sent, DWORD* count, DWORD* length, DWORD* start) {
    DWORD least = sent ? GNAW_OLD_SENT_RECORD_LEAST : GNAW_OLD_WORD_RECORD_LEAST;
    DWORD room = sent ? GNAW_SENT_ROOM : GNAW_WORD_ROOM;
    return Data_Stru(file, sent ? GNAW_OLD_SENT_HEAD_AT : GNAW_OLD_WORD_HEAD_AT, count, length, start) &&
           *length >= least && *count <= room && *length <= DATA_RECORD_LEN_MAX;
}

// The old sentence number (counted from 1) less one, as JS of the new record.
static void GnawOldJs_Shift(const char* old, char* record) {
    char js[24];
    snprintf(js, sizeof js, "%4ld", GnawField_Number(old + 5, 4) - 1);
    memcpy(record + GNAW_SENT_JS_AT, js, 4);
}

// A new Sent record from an old one.
static void GnawOldSent_Make(const char* old, char* record) {
    memset(record, ' ', GNAW_SENT_RECORD_LEN);
    GnawOldJs_Shift(old, record);
    memcpy(record + GNAW_SENT_JZ_AT, old + 9, GNAW_SENT_TEXT_LEN);
    memcpy(record + GNAW_SENT_YW_AT, old + 309, GNAW_SENT_TEXT_LEN);
    memcpy(record + GNAW_SENT_WAVE1_AT, old + GNAW_OLD_SENT_WAVE1_AT, WAVE_PAIR_LEN);
    memcpy(record + GNAW_SENT_WAVE2_AT, old + GNAW_OLD_SENT_WAVE2_AT, WAVE_PAIR_LEN);
    memcpy(record + GNAW_SENT_JJ_AT, old + 625, 200);
    memcpy(record + GNAW_SENT_BJ_AT, old + 825, 100);
    memcpy(record + GNAW_SENT_ND_AT, old + 925, 4);
    memcpy(record + GNAW_SENT_CL_AT, old + 929, GNAW_SENT_RECORD_LEN - GNAW_SENT_CL_AT);
}

// A new Word record from an old one.
static void GnawOldWord_Make(const char* old, char* record) {
    memset(record, ' ', GNAW_WORD_RECORD_LEN);
    GnawOldJs_Shift(old, record);
    memcpy(record + GNAW_WORD_CS_AT, old + 109, 2);
    memcpy(record + GNAW_WORD_DC_AT, old + 9, 100);  // DC, YB, CY
    memcpy(record + GNAW_WORD_WAVE_AT, old + GNAW_OLD_WORD_WAVE_AT, WAVE_PAIR_LEN);
    record[GNAW_WORD_SC_AT] = old[140];
    record[GNAW_WORD_HX_AT] = old[119];
    memcpy(record + GNAW_WORD_YC_AT, old + 120, GNAW_WORD_ORIG_LEN);
    memcpy(record + GNAW_WORD_BY_AT, old + 141, 19);
}

// Copies the records of an old table into the new library's table (sent 1:
// Sent) and sets its count.
static int GnawOldRecords_Copy(const char* oldPath, const char* newPath, int sent) {
    HANDLE old = INVALID_HANDLE_VALUE, fresh = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(oldPath, &old)) return 0;
    DWORD count = 0, length = 0, start = 0;
    int ok = GnawOldTable_Of(old, sent, &count, &length, &start) && BaseFileOpen_READ_WRITE(newPath, &fresh);
    static char oldRecord[DATA_RECORD_LEN_MAX + 1], record[GNAW_SENT_RECORD_LEN + 1];
    DWORD newLength = sent ? GNAW_SENT_RECORD_LEN : GNAW_WORD_RECORD_LEN;
    for (DWORD n = 1; ok && n <= count; n++) {
        DWORD at = 0;
        ok = BaseFileBYTE_Read(old, start + (n - 1) * length, oldRecord, length) &&
             GnawRecord_At(fresh, sent, n, 1, &at);
        if (!ok) break;
        if (sent) {
            GnawOldSent_Make(oldRecord, record);
        } else {
            GnawOldWord_Make(oldRecord, record);
        }
        ok = BaseFileWrite_BYTE(fresh, at, record, newLength);
    }
    if (fresh != INVALID_HANDLE_VALUE) BaseFile_Close(fresh);
    BaseFile_Close(old);
    return ok && GnawFillRec_Num(newPath, sent ? "Sent" : "Word", count);
}

int GnawVerShiftSentData_One(const char* oldPath, const char* newPath) {
    int ok = GnawOldRecords_Copy(oldPath, newPath, 1);
    return FuncFail_Flag(ok, "GnawVerShiftSentData_One");
}

int GnawVerShiftWordData_One(const char* oldPath, const char* newPath) {
    int ok = GnawOldRecords_Copy(oldPath, newPath, 0);
    return FuncFail_Flag(ok, "GnawVerShiftWordData_One");
}

// ---------------------------------------------------------------------------
// v0.1: clips

// Where the next copied clip goes and what the old file holds.
struct GnawOldTail {
    HANDLE old;
    HANDLE fresh;
    DWORD oldSize;
    DWORD position;  // the new file's final 0x1A
};

// The clip of the pair at at (a position in the new file) copied from the
// old file to the new file's end, the pair re-based; a present pair that
// is no playable clip of the old file is cleared.
static int GnawOldClip_Rebase(GnawOldTail* tail, DWORD at) {
    char pair[WAVE_PAIR_LEN + 1];
    DWORD bytes = 0, start = 0, end = 0, place = 0;
    if (!BaseFileBYTE_Read(tail->fresh, at, pair, WAVE_PAIR_LEN)) return 0;
    if (!GnawClipPair_Present(pair)) return 1;
    if (!GnawClipPair_Inside(pair, tail->oldSize, &bytes)) return BaseFileWrite_BYTE(tail->fresh, at, kGnawBlankPair, 8);
    WavShift_Int(pair, &start, &end);
    if (!WaveTailStart_Take(tail->fresh, tail->position, &place) ||
        !WaveCopySome_Tail(tail->old, tail->fresh, start, end, place))
        return 0;
    WavShift_Byte(pair, place, place + bytes - 1);
    tail->position = place + bytes;
    return BaseFileWrite_BYTE(tail->fresh, at, pair, WAVE_PAIR_LEN);
}

// Re-bases the pairs at the record offsets pairAt of every record of the
// new library's table, pair by pair through the records.
static int GnawOldClips_Copy(const char* oldPath, const char* newPath, int sent, const DWORD* pairAt, int pairs) {
    GnawOldTail tail = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, 0, 0};
    if (!BaseFileOpen_READ(oldPath, &tail.old)) return 0;
    DWORD count = 0, length = 0, size = 0;
    int ok = BaseGetFile_Size(tail.old, &tail.oldSize) && BaseFileOpen_READ_WRITE(newPath, &tail.fresh);
    if (ok) {
        GnawStruData_Take(tail.fresh, sent ? "Sent" : "Word", &count, &length);
        ok = length != 0 && BaseGetFile_Size(tail.fresh, &size) && size > 0;
        tail.position = size - 1;
    }
    for (int p = 0; ok && p < pairs; p++)
        for (DWORD n = 1; ok && n <= count; n++) {
            DWORD at = 0;
            ok = GnawRecord_At(tail.fresh, sent, n, 0, &at) && GnawOldClip_Rebase(&tail, at + pairAt[p]);
        }
    if (tail.fresh != INVALID_HANDLE_VALUE) BaseFile_Close(tail.fresh);
    BaseFile_Close(tail.old);
    return ok;
}

int GnawVerShiftSentWave_One(const char* oldPath, const char* newPath) {
    static const DWORD kPairs[] = {GNAW_SENT_WAVE1_AT, GNAW_SENT_WAVE2_AT};
    int ok = GnawOldClips_Copy(oldPath, newPath, 1, kPairs, 2);
    return FuncFail_Flag(ok, "GnawVerShiftSentWave_One");
}

int GnawVerShiftWordWave_One(const char* oldPath, const char* newPath) {
    static const DWORD kPairs[] = {GNAW_WORD_WAVE_AT};
    int ok = GnawOldClips_Copy(oldPath, newPath, 0, kPairs, 1);
    return FuncFail_Flag(ok, "GnawVerShiftWordWave_One");
}

// ---------------------------------------------------------------------------
// v0.1: the whole conversion

// The four old parameters stored in the new library.
static int GnawOldParas_Copy(const char* oldPath, const char* newPath) {
    HANDLE old = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(oldPath, &old)) return 0;
    char title[GNAW_OLD_TITLE_LEN + 1], chin[GNAW_OLD_TITLE_LEN + 1], reader[GNAW_OLD_READER_LEN + 1], speed[4];
    int ok = BaseFile_Read(old, GNAW_OLD_TITLE_AT, title, GNAW_OLD_TITLE_LEN) &&
             BaseFile_Read(old, GNAW_OLD_CHIN_AT, chin, GNAW_OLD_TITLE_LEN) &&
             BaseFile_Read(old, GNAW_OLD_READER_AT, reader, GNAW_OLD_READER_LEN) &&
             BaseFile_Read(old, GNAW_OLD_SPEED_AT, speed, 3);
    BaseFile_Close(old);
    if (!ok) return 0;
    TextTailBlank_Cut(FieldSubtract_Decode(title));
    TextTailBlank_Cut(FieldSubtract_Decode(chin));
    TextTailBlank_Cut(reader);
    long rate = GnawField_Number(speed, 3);
    ok = GnawGwjmBasePara_Save(newPath, "英文标题", title) && GnawGwjmBasePara_Save(newPath, "中文标题", chin) &&
         GnawGwjmBasePara_Save(newPath, "正音朗读", reader);
    // A rate the old file never held stays 0.
    if (ok && rate > 0 && rate <= 999) ok = GnawGwjmBaseSpeed_Save(newPath, (int)rate);
    return ok;
}

// The first "zzzzzz%02d.vub" of "\Sentence\" that does not exist (path:
// MAX_PATH bytes).
static int GnawUpTemp_Name(char* path) {
    for (int k = 0; k < GNAW_UP_TEMP_NAMES; k++) {
        char name[16];
        snprintf(name, sizeof name, "zzzzzz%02d.vub", k);
        LinkCurr_Dir(path, "\\Sentence\\", name);
        if (path[0] != 0 && !BaseFile_Exist(path)) return 1;
    }
    path[0] = 0;
    return 0;
}

// 1 when the library of name exists with main version version; path is its
// full path (MAX_PATH bytes).
static int GnawUpVersion_Is(const char* name, const char* version, char* path) {
    char found[5];
    LinkUserName_Take(path, "\\Sentence\\", name);
    return path[0] != 0 && BaseFile_Exist(path) && GnawMainVers_Read(path, found) && strcmp(found, version) == 0;
}

int GnawVersFuse0_1To_1_0(const char* name) {
    char path[MAX_PATH], fresh[MAX_PATH];
    int ok = GnawUpVersion_Is(name, "v0.1", path) && GnawUpTemp_Name(fresh);
    if (ok) {
        GnawWaitCursor_Show();
        ok = GnawCreateNew_File(fresh) && GnawOldParas_Copy(path, fresh) && GnawVerShiftSentData_One(path, fresh) &&
             GnawVerShiftWordData_One(path, fresh) && GnawVerShiftSentWave_One(path, fresh) &&
             GnawVerShiftWordWave_One(path, fresh);
        if (ok) {
            ok = GnawFileNew_Replace(fresh, path);
        } else {
            FileExist_Delete(fresh);
        }
        GnawArrowCursor_Show();
    }
    return FuncFail_Flag(ok, "GnawVersFuse0_1To_1_0");
}

// ---------------------------------------------------------------------------
// v1.0

// The credits of the program's own courses that the v1.0 conversion
// changes, keyed by the old category.
struct GnawUpCredit {
    const char* category;    // the old category
    const char* newCategory; // null: unchanged
    const char* chief;       // "主编"
    const char* production;  // "编辑制作"; null: the old "英语编辑"
    int translatorCleared;
};

static const GnawUpCredit kGnawUpCredits[] = {
    {"口语百句", "口语百句（修订版）", "口语百句编写组", nullptr, 1},
    {"听力入门", "听力入门（修订版）", "听力入门编写组", nullptr, 1},
    {"阅读进阶", nullptr, "阅读进阶编写组", "阅读进阶制作组", 0},
};

// The v1.0 values the conversion carries over, in the order they are
// written back (the last two are "英语编辑" and "翻译").
static const char* const kGnawUpKeep[] = {"英文标题", "中文标题", "分类", "篇幅", "语音长度", "平均语速",
                                          "正音朗读", "译音朗读", "单词朗读"};
#define GNAW_UP_KEEP (int)(sizeof kGnawUpKeep / sizeof kGnawUpKeep[0])

struct GnawUpParas {
    char keep[GNAW_UP_KEEP][GNAW_PARA_VALUE_MAX + 1];
    char chief[GNAW_PARA_VALUE_MAX + 1];
    char translator[GNAW_PARA_VALUE_MAX + 1];
    char production[GNAW_PARA_VALUE_MAX + 1];
};

// Reads the v1.0 values and applies the credit rows.
static void GnawUpParas_Read(const char* name, GnawUpParas* p) {
    for (int i = 0; i < GNAW_UP_KEEP; i++) GnawBasePara1_0_Read(name, kGnawUpKeep[i], p->keep[i]);
    GnawBasePara1_0_Read(name, "英语编辑", p->production);
    GnawBasePara1_0_Read(name, "翻译", p->translator);
    p->chief[0] = 0;
    for (const GnawUpCredit& credit : kGnawUpCredits) {
        if (strcmp(p->keep[2], credit.category) != 0) continue;
        if (credit.newCategory != nullptr) snprintf(p->keep[2], sizeof p->keep[2], "%s", credit.newCategory);
        snprintf(p->chief, sizeof p->chief, "%s", credit.chief);
        if (credit.production != nullptr) snprintf(p->production, sizeof p->production, "%s", credit.production);
        if (credit.translatorCleared) p->translator[0] = 0;
        break;
    }
}

// The voice names every converted library gets.
static int GnawUpVoiceNames_Save(const char* path) {
    return GnawGwjmBasePara_Save(path, "正音名", "正音") && GnawGwjmBasePara_Save(path, "附音名", "附音");
}

// Writes the values in the current placement.
static int GnawUpParas_Write(const char* path, const GnawUpParas& p) {
    int ok = 1;
    for (int i = 0; ok && i < GNAW_UP_KEEP; i++) ok = GnawGwjmBasePara_Save(path, kGnawUpKeep[i], p.keep[i]);
    static const char* const kBlank[] = {"附音朗读", "出版社", "授权", "编辑", "简称"};
    for (const char* key : kBlank) ok = ok && GnawGwjmBasePara_Save(path, key, "");
    return ok && GnawUpVoiceNames_Save(path) && GnawGwjmBasePara_Save(path, "主编", p.chief) &&
           GnawGwjmBasePara_Save(path, "翻译", p.translator) &&
           GnawGwjmBasePara_Save(path, "编辑制作", p.production) && GnawGwjmBaseJall_Save(path, 100) &&
           GnawGwjmBaseMode_Save(path, "综合");
}

// Runs change as one transaction of the library.
static int GnawUp_Atomic(const char* path, int (*change)(const char* path, const void* data), const void* data) {
    if (!BaseFileTrans_Begin(path)) return 0;
    if (change(path, data)) return BaseFileTrans_Commit(path);
    BaseFileTrans_Abort(path);
    return 0;
}

// Voice 2 into voice 3 and voice 2 cleared, for every sentence.
static int GnawUpWave_Move(const char* path, const void* data) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    DWORD count = 0, length = 0;
    GnawStruData_Take(file, "Sent", &count, &length);
    int ok = length != 0;
    for (DWORD n = 1; ok && n <= count; n++) {
        DWORD at = 0;
        char pair[WAVE_PAIR_LEN + 1];
        ok = GnawRecord_At(file, 1, n, 0, &at) && BaseFileBYTE_Read(file, at + GNAW_SENT_WAVE2_AT, pair, 8) &&
             BaseFileWrite_BYTE(file, at + GNAW_SENT_WAVE3_AT, pair, 8) &&
             BaseFileWrite_BYTE(file, at + GNAW_SENT_WAVE2_AT, kGnawBlankPair, 8);
    }
    BaseFile_Close(file);
    if (ok) TraceText_Show(260, (int)count, "转换译音");
    return ok && GnawUpVoiceNames_Save(path);
}

int GnawVersChinWave_Move(const char* path) {
    int volume = -1;
    if (!BaseFile_Exist(path)) return 0;
    if (!GnawSingOpus_Read(path, &volume) || volume < 1 || volume > 3) return 1;
    return GnawUp_Atomic(path, GnawUpWave_Move, nullptr);
}

static int GnawUp1_0_Change(const char* path, const void* data) {
    return GnawUpParas_Write(path, *(const GnawUpParas*)data) && GnawVersChinWave_Move(path) &&
           GnawMainVers_Save(path, GNAW_UP_SOFT_MAIN) && GnawTinyVers_Save(path, "00");
}

int GnawVers1_0To_1_1(const char* name) {
    char path[MAX_PATH];
    if (!GnawUpVersion_Is(name, "v1.0", path)) return 0;
    static GnawUpParas paras;
    GnawUpParas_Read(name, &paras);
    return GnawUp_Atomic(path, GnawUp1_0_Change, &paras);
}

// ---------------------------------------------------------------------------
// Start-up

// The v1.0 conversion and the recount of its words as one transaction: a
// recount that cannot write drops the conversion too; a length that cannot
// be stored (more than 20000 words) keeps it and fails.
static int GnawVers1_0To_1_1_Counted(const char* name, const char* path, int* converted) {
    *converted = 0;
    if (!BaseFileTrans_Begin(path)) return 0;
    if (!GnawVers1_0To_1_1(name)) {
        BaseFileTrans_Abort(path);
        return 0;
    }
    int counted = GnawCount_Look(path);
    *converted = BaseFileTrans_Commit(path);
    return *converted && counted;
}

// 1 when every clip that a record of the old Sent (sent 1, both voices) or
// Word table of an open old library places ends before the file's last
// byte. The old clips, too, were appended over that byte, the file's end
// mark, so a clip that reaches it was cut.
static int GnawOldClips_Inside(HANDLE old, int sent, DWORD size) {
    static const DWORD kSentAt[] = {GNAW_OLD_SENT_WAVE1_AT, GNAW_OLD_SENT_WAVE2_AT};
    static const DWORD kWordAt[] = {GNAW_OLD_WORD_WAVE_AT};
    DWORD count = 0, length = 0, start = 0;
    if (!GnawOldTable_Of(old, sent, &count, &length, &start)) return 0;
    std::vector<char> records((size_t)count * length + 1);
    if (count > 0 && !BaseFileBlock_Read(old, start, records.data(), count * length)) return 0;
    return GnawClipRecords_Before(records.data(), count, length, sent ? kSentAt : kWordAt, sent ? 2 : 1, size - 1);
}

// A v0.1 library judged whole as GnawWhole_Test judges the current layout,
// by what the old layout holds: both old tables inside the file and every
// clip they name ending before its last byte. (GnawWhole_Test reads the
// tables at the current places, and would refuse every v0.1 library.)
static int GnawOldWhole_Test(const char* path) {
    HANDLE old = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &old)) return 0;
    DWORD size = 0;
    int whole = BaseGetFile_Size(old, &size) && size > 0 && GnawOldClips_Inside(old, 1, size) &&
                GnawOldClips_Inside(old, 0, size);
    BaseFile_Close(old);
    return whole;
}

int GnawVersOne_Anew(const char* name) {
    char path[MAX_PATH], version[5];
    LinkUserName_Take(path, "\\Sentence\\", name);
    if (path[0] == 0 || !BaseFile_Exist(path) || !GnawMainVers_Read(path, version)) return 1;
    // Only the two older formats are converted; any other version stays.
    int old01 = strcmp(version, "v0.1") == 0;
    if (!old01 && strcmp(version, "v1.0") != 0) return 1;
    // A cut library is left as it is: a conversion would write into it (or
    // rebuild it without the clips it lost, as whole) and so hide the damage
    // that is said when it is chosen. v1.0 has the current tables.
    if (old01 ? !GnawOldWhole_Test(path) : !GnawWhole_Test(path)) return 0;
    int converted = 0, ok = 1;
    if (old01) {
        converted = ok = GnawVersFuse0_1To_1_0(name) && GnawMainVers_Read(path, version);
    } else {
        ok = GnawVers1_0To_1_1_Counted(name, path, &converted);
    }
    if (converted) GnawFood_Sure(1);
    return ok;
}

static int GnawVersOne_Visit(const char* name, void* data) {
    GnawVersOne_Anew(name);
    return 1;
}

int GnawVersAuto_Anew() {
    GnawVubName_Walk(GnawVersOne_Visit, nullptr);
    return FuncFail_Flag(1, "GnawVersAuto_Anew");
}
