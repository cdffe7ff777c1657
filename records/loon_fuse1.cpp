// Older personal files: the conversion of first-generation files
// "VubUse??.dat" into new files "QivUse??.dat" of "v2.0d", table by table.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_opus.h"
#include "library/gnaw_sing.h"
#include "records/loon_config.h"
#include "records/loon_fuse.h"
#include "records/loon_user.h"

// Where the tables of a first-generation file lie.
#define LOON_OLD_CONFIG_AT 2000u
#define LOON_OLD_RUSH_B_AT 3000u
#define LOON_OLD_RUSH_A_AT 4000u
#define LOON_OLD_DIET_AT 5000u
#define LOON_OLD_WORDS_AT 6000u
#define LOON_OLD_COUNTS_AT 7000u
#define LOON_OLD_BEAD_AT 8000u

#define LOON_RUSH_LEN 300
#define LOON_DIET_LEN 100
#define LOON_CONFIG_LEN 61

// Both files exist and the old one carries version ("v1.0a" or "v1.0b"
// when null), compared exactly.
static int LoonFuse1_Files(const char* newPath, const char* oldPath, const char* version) {
    if (!BaseFile_Exist(newPath) || !BaseFile_Exist(oldPath)) return 0;
    if (version != nullptr) return LoonFuseVers_Is(oldPath, version, 1);
    return LoonFuseVers_Is(oldPath, "v1.0a", 1) || LoonFuseVers_Is(oldPath, "v1.0b", 1);
}

// The record length of a table of the old file; 0 when unreadable.
static DWORD LoonFuse1_Length(const char* oldPath, DWORD headAt) {
    DWORD count = 0, length = 0, start = 0;
    return Data_Form(oldPath, headAt, &count, &length, &start) && count > 0 ? length : 0;
}

// Runs visit over a table of the old file (LoonFuseOld_Scan).
static int LoonFuse1_Scan(const char* oldPath, DWORD headAt, DWORD minLength, LoonFuseVisitFunc visit, void* data) {
    HANDLE old = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(oldPath, &old)) return 0;
    int ok = LoonFuseOld_Scan(old, headAt, minLength, visit, data);
    BaseFile_Close(old);
    return ok;
}

// Appends a decoded record to an open table of the new file, within its
// region.
static int LoonFuse1_Append(LoonTable* table, const char* record) {
    return table->count < table->room && LoonRecord_Write(table, table->count, record) &&
           LoonTableCount_Save(table, table->count + 1);
}

int LoonFuseQivName_Take(const char* path, char* name) {
    FileNamePath_Take(path, name);
    if (strlen(name) >= 3) memcpy(name, "Qiv", 3);
    return 1;
}

// ---------------------------------------------------------------------------
// Name, password and settings

int LoonFuseGate1_0xTo_2_0d(const char* newPath, const char* oldPath) {
    char head[2 * LOON_HEAD_FIELD_LEN + 1];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = LoonFuse1_Files(newPath, oldPath, nullptr) && BaseFileOpen_READ(oldPath, &file);
    if (ok) {
        ok = BaseFileBYTE_Read(file, LOON_NAME_AT, head, 2 * LOON_HEAD_FIELD_LEN);
        BaseFile_Close(file);
    }
    if (ok) {
        ok = BaseFileOpen_READ_WRITE(newPath, &file);
        if (ok) {
            ok = BaseFileWrite_BYTE(file, LOON_NAME_AT, head, 2 * LOON_HEAD_FIELD_LEN);
            BaseFile_Close(file);
        }
    }
    return FuncFail_Flag(ok, "LoonFuseGate1_0xTo_2_0d");
}

struct LoonFusePairs {
    std::vector<std::string> keys, values;
};

static int LoonFuseConfig_Visit(char* record, DWORD, DWORD, DWORD, void* data) {
    LoonFusePairs* pairs = (LoonFusePairs*)data;
    FieldTable_Decode(record);
    char key[31], value[31];
    LoonFuseText_Take(record, 1, 30, key);
    LoonFuseText_Take(record, 31, 30, value);
    pairs->keys.push_back(key);
    pairs->values.push_back(value);
    return 1;
}

int LoonFuseConfig1_0xTo_2_0d(const char* newPath, const char* oldPath) {
    DWORD headAt = 0, dataAt = 0, count = 0, length = 0, start = 0;
    LoonFusePairs pairs;
    int ok = LoonFuse1_Files(newPath, oldPath, nullptr) && LoonStruData_Take("Config", &headAt, &dataAt) &&
             Data_Form(newPath, headAt, &count, &length, &start) && length == LOON_CONFIG_LEN &&
             Data_Form(oldPath, LOON_OLD_CONFIG_AT, &count, &length, &start) && length == LOON_CONFIG_LEN &&
             LoonFuse1_Scan(oldPath, LOON_OLD_CONFIG_AT, LOON_CONFIG_LEN, LoonFuseConfig_Visit, &pairs);
    // The sorted insert trims and refuses what does not fit; refusals are
    // dropped. A full table refuses a new key by dropping every write of
    // the conversion's transaction, so none is offered to it.
    for (size_t i = 0; ok && i < pairs.keys.size(); i++) {
        DWORD stored = 0;
        if (!DataReadRec_Num(newPath, headAt, &stored) || stored >= LOON_CONFIG_KEYS_MAX) break;
        LoonConfig_Rank(newPath, pairs.keys[i].c_str(), pairs.values[i].c_str());
    }
    return FuncFail_Flag(ok, "LoonFuseConfig1_0xTo_2_0d");
}

// ---------------------------------------------------------------------------
// Daily log

// One day of the old log (restored whole): date 10 at 1, time 5 at 15,
// words written 5 at 24, new words 3 at 29, library 12 at 49, start and end
// 8 at 61, mark at 69. The day's sentence counts start at 0.
static int LoonFuseDiet_Visit(char* record, DWORD, DWORD, DWORD, void* data) {
    FieldTable_Decode(record);
    char day[LOON_DIET_LEN + 1], text[16];
    memset(day, ' ', LOON_DIET_LEN);
    day[LOON_DIET_LEN] = 0;
    LoonFuseText_Take(record, 1, 10, text);
    LoonFuseText_Put(day, 1, 10, text);
    LoonFuseText_Take(record, 15, 5, text);
    LoonFuseText_Put(day, 11, 5, text);
    LoonFuseText_Take(record, 49, 12, text);
    LoonFuseText_Put(day, 16, 12, text);
    LoonFuseText_Take(record, 61, 8, text);
    LoonFuseText_Put(day, 28, 8, text);
    day[36] = record[69] == ' ' ? ' ' : 'e';
    LoonFuseText_Put(day, 37, 4, "   0");
    LoonFuseText_Put(day, 41, 3, "  0");
    LoonFuseText_Take(record, 24, 5, text);
    LoonFuseText_Put(day, 44, 5, text);
    LoonFuseText_Take(record, 29, 3, text);
    LoonFuseText_Put(day, 49, 3, text);
    return LoonFuse1_Append((LoonTable*)data, day);
}

int LoonFuseDiet1_0xTo_2_0d(const char* newPath, const char* oldPath) {
    int ok = LoonFuse1_Files(newPath, oldPath, nullptr);
    LoonTable table;
    // With other record lengths nothing is carried.
    if (ok && LoonFuse1_Length(oldPath, LOON_OLD_DIET_AT) == LOON_DIET_LEN &&
        LoonTable_Open(newPath, "Diet", LOON_DIET_LEN, 1, &table)) {
        ok = LoonFuse1_Scan(oldPath, LOON_OLD_DIET_AT, LOON_DIET_LEN, LoonFuseDiet_Visit, &table);
        LoonTable_Close(&table);
    }
    return FuncFail_Flag(ok, "LoonFuseDiet1_0xTo_2_0d");
}

// ---------------------------------------------------------------------------
// Learned words

// A "v1.0b" learned word: word 30 at 1, phonetic 30 at 31, meaning 40 at
// 61, counts 4 at 101 and 3 at 105, date 8 at 108 with the year in two
// digits.
static const LoonFuseWordLayout kFuseWords1_0b = {1, 31, 61, 108, 8, 101, 105, "20", "v1.0b→v2.0d"};

// The new file's Bead in memory, the steps that fill it, and its store.
static int LoonFuseBead1_Fill(const char* newPath, const char* oldPath, LoonFuseWordCarry* carry,
                              int (*fill)(const char* oldPath, LoonFuseWordCarry* carry)) {
    LoonTable table;
    if (!LoonTable_Open(newPath, "Bead", LOON_BEAD_LEN, 1, &table)) return 0;
    char name[MAX_PATH];
    LoonFuseQivName_Take(oldPath, name);
    LinkCurr_Dir(carry->captionPath, "\\User\\", name);
    carry->file = table.file;
    int ok = LoonFuseBead_Load(&table, &carry->bead) && fill(oldPath, carry);
    LoonFuseInch_Done(&carry->inch);
    ok = ok && LoonFuseBead_Store(&table, carry->bead);
    LoonTable_Close(&table);
    return ok;
}

static int LoonFuseBead1_0b_Fill(const char* oldPath, LoonFuseWordCarry* carry) {
    // With another record length nothing is carried.
    if (LoonFuse1_Length(oldPath, LOON_OLD_BEAD_AT) != 140) return 1;
    carry->layout = &kFuseWords1_0b;
    return LoonFuse1_Scan(oldPath, LOON_OLD_BEAD_AT, 140, LoonFuseWord_Visit, carry);
}

int LoonFuseBead1_0bTo_2_0d(const char* newPath, const char* oldPath) {
    LoonFuseWordCarry carry = {};
    int ok = LoonFuse1_Files(newPath, oldPath, "v1.0b") &&
             LoonFuseBead1_Fill(newPath, oldPath, &carry, LoonFuseBead1_0b_Fill);
    return FuncFail_Flag(ok, "LoonFuseBead1_0bTo_2_0d");
}

// A word of the old word tables: 30 bytes at 1 through FieldSubtractWord.
static void LoonFuseWord1_Take(const char* record, char* word) {
    LoonFuseText_Take(record, 1, 30, word);
    FieldSubtractWord_Decode(word);
}

// The word list of a "v1.0a" file: one learned word per record in the old
// order, without date, phonetic or meaning; its count (4 at 31, plain) is
// the words written right.
static int LoonFuseWords_Visit(char* record, DWORD, DWORD, DWORD, void* data) {
    LoonFuseWordCarry* carry = (LoonFuseWordCarry*)data;
    char word[31], count[5], line[LOON_BEAD_LEN + 1];
    LoonFuseWord1_Take(record, word);
    LoonFuseText_Take(record, 31, 4, count);
    memset(line, ' ', LOON_BEAD_LEN);
    line[LOON_BEAD_LEN] = 0;
    LoonFuseText_Put(line, 15, 30, word);
    LoonFuseText_Put(line, 125, 4, count);
    LoonFuseText_Put(line, 129, 3, "  0");
    carry->bead.records.emplace_back(line, LOON_BEAD_LEN);
    return 1;
}

// The first learned word of each spelling, letter case ignored.
typedef std::unordered_map<std::string, size_t> LoonFuseWordPlaces;

static std::string LoonFuseWord_Fold(const char* word, size_t length) {
    std::string folded(word, length);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = (char)(c + 32);
    return folded;
}

struct LoonFuseCounts {
    LoonFuseWordCarry* carry;
    LoonFuseWordPlaces places;
};

// The word counts of a "v1.0a" file: the count (3 at 31, plain) of the
// first learned word of the same spelling becomes its words written wrong.
static int LoonFuseCounts_Visit(char* record, DWORD, DWORD index, DWORD count, void* data) {
    LoonFuseCounts* counts = (LoonFuseCounts*)data;
    LoonFuseWordCarry* carry = counts->carry;
    if (index == 0) LoonFuseInch_Start(&carry->inch, carry->captionPath, "v1.0a→v2.0d", count);
    LoonFuseInch_Move(&carry->inch, index);
    char word[31], wrong[4];
    LoonFuseWord1_Take(record, word);
    LoonFuseText_Take(record, 31, 3, wrong);
    LoonFuseWordPlaces::const_iterator at = counts->places.find(LoonFuseWord_Fold(word, 30));
    if (at != counts->places.end()) LoonFuseText_Put(&carry->bead.records[at->second][0], 129, 3, wrong);
    return 1;
}

struct LoonFuseDates {
    LoonFuseWordCarry* carry;
    size_t next;  // the first learned word without its date
};

// One day of the new log: its date goes to as many learned words, in the
// old order, as it has new words.
static int LoonFuseDates_Visit(const LoonTable* table, DWORD, const char* bytes, void* data) {
    LoonFuseDates* dates = (LoonFuseDates*)data;
    std::vector<std::string>& records = dates->carry->bead.records;
    char day[LOON_DIET_LEN + 1];
    LoonText_Decode(table, bytes, LOON_DIET_LEN, day);
    int fresh = LoonFuseText_Number(day, 49, 3);
    for (int k = 0; k < fresh && dates->next < records.size(); k++, dates->next++)
        memcpy(&records[dates->next][1], day + 1, 10);
    return 1;
}

static int LoonFuseBead1_0a_Fill(const char* oldPath, LoonFuseWordCarry* carry) {
    size_t first = carry->bead.records.size();
    if (!LoonFuse1_Scan(oldPath, LOON_OLD_WORDS_AT, 35, LoonFuseWords_Visit, carry)) return 0;
    LoonFuseCounts counts = {carry, {}};
    for (size_t i = first; i < carry->bead.records.size(); i++)
        counts.places.emplace(LoonFuseWord_Fold(carry->bead.records[i].data() + 15, 30), i);
    if (!LoonFuse1_Scan(oldPath, LOON_OLD_COUNTS_AT, 34, LoonFuseCounts_Visit, &counts)) return 0;
    LoonFuseInch_Done(&carry->inch);
    LoonTable diet;
    LoonFuseDates dates = {carry, first};
    return LoonTable_Attach(carry->file, "Diet", LOON_DIET_LEN, &diet) &&
           LoonTable_Scan(&diet, 0, LoonFuseDates_Visit, &dates);
}

int LoonFuseBead1_0aTo_2_0d(const char* newPath, const char* oldPath) {
    LoonFuseWordCarry carry = {};
    int ok = LoonFuse1_Files(newPath, oldPath, "v1.0a") &&
             LoonFuseBead1_Fill(newPath, oldPath, &carry, LoonFuseBead1_0a_Fill);
    return FuncFail_Flag(ok, "LoonFuseBead1_0aTo_2_0d");
}

// ---------------------------------------------------------------------------
// Library progress

// What a progress record of the new file takes from an old one.
struct LoonFuseRushLine {
    char volume[4], lesson[4], library[13], sentences[5];
    char pass[5], start[5], end[5];  // NXJX, NXJQ, NXJH
    char mode;
    char date[11];
};

// The record of the "v2.0d" layout: a new pass with no span, an empty
// history, and the number of lessons of the volume in the three characters
// after HC (ZS of the current layout).
static int LoonFuseRush_Append(LoonTable* table, const LoonFuseRushLine& line) {
    char record[LOON_RUSH_LEN + 1], lessons[8];
    int count = 0;
    GnawOpusJall_Take(atoi(line.volume), &count);
    snprintf(lessons, sizeof lessons, "%3d", count % 1000);
    snprintf(record, sizeof record,
             " %-3.3s%-3.3s%-12.12s%30s%-4.4s%-4.4s 0  -1  -1    0%15s%15s%15s%15s%15s%c%-10.10s%-4.4s%-4.4s%4s%3s%s",
             line.volume, line.lesson, line.library, "", line.sentences, line.pass, "0", "0", "0", "0", "0", line.mode,
             line.date, line.start, line.end, "", "", lessons);
    return LoonFuse1_Append(table, record);
}

static int LoonFuseRush1_0b_Visit(char* record, DWORD, DWORD, DWORD, void* data) {
    FieldTableTwo_Decode(record);
    LoonFuseRushLine line;
    LoonFuseText_Take(record, 45, 4, line.start);
    LoonFuseText_Take(record, 53, 4, line.pass);
    if (strcmp(line.start, "   0") == 0 && strcmp(line.pass, "   0") == 0) return 1;
    LoonFuseText_Take(record, 1, 12, line.library);
    LoonFuseText_Take(record, 13, 3, line.volume);
    LoonFuseText_Take(record, 16, 3, line.lesson);
    LoonFuseText_Take(record, 19, 4, line.sentences);
    LoonFuseText_Take(record, 23, 10, line.date);
    LoonFuseText_Take(record, 49, 4, line.end);
    line.mode = record[57] == '1' ? 'Q' : record[57];
    return LoonFuseRush_Append((LoonTable*)data, line);
}

// The stamp and the sentence count of a library of "\Sentence\" (name
// trimmed); 0 when it is not there or cannot be read.
static int LoonFuseRush_Library(LoonFuseRushLine* line) {
    char name[13], path[LOON_PATH_SIZE];
    snprintf(name, sizeof name, "%s", line->library);
    TextTailBlank_Cut(name);
    int volume = -1, lesson = -1;
    DWORD sentences = 0;
    if (!LoonLibraryPath_Take(name, path) || !BaseFile_Exist(path) || !GnawSingOpus_Read(path, &volume) ||
        !GnawSingGust_Read(path, &lesson) || !GnawReadRec_Num(path, "Sent", &sentences))
        return 0;
    snprintf(line->volume, sizeof line->volume, "%03d", volume);
    snprintf(line->lesson, sizeof line->lesson, "%03d", lesson);
    snprintf(line->sentences, sizeof line->sentences, "%4lu", (unsigned long)(sentences % 10000));
    return 1;
}

// One library of a "v1.0a" file: the first 28 bytes restored (library 12
// at 1, start 4 at 13, end 4 at 17, pass 4 at 21) and the date 10 at 228
// restored alone. Dropped without a date, without counters, or when the
// library is gone.
static int LoonFuseRush1_0a_Visit(char* record, DWORD, DWORD, DWORD, void* data) {
    char head[29];
    LoonFuseRushLine line;
    LoonFuseText_Take(record, 0, 28, head);
    FieldTableTwo_Decode(head);
    LoonFuseText_Take(record, 228, 10, line.date);
    FieldTableTwo_Decode(line.date);
    LoonFuseText_Take(head, 1, 12, line.library);
    LoonFuseText_Take(head, 13, 4, line.start);
    LoonFuseText_Take(head, 17, 4, line.end);
    LoonFuseText_Take(head, 21, 4, line.pass);
    if (strcmp(line.date, "          ") == 0 || (strcmp(line.start, "   0") == 0 && strcmp(line.pass, "   0") == 0) ||
        !LoonFuseRush_Library(&line))
        return 1;
    line.mode = 'Q';
    return LoonFuseRush_Append((LoonTable*)data, line);
}

// The progress of an old table whose records have length bytes.
static int LoonFuseRush_Carry(const char* newPath, const char* oldPath, DWORD headAt, DWORD length,
                              LoonFuseVisitFunc visit) {
    DWORD count = 0, stored = 0, start = 0;
    LoonTable table;
    if (!Data_Form(oldPath, headAt, &count, &stored, &start) || stored != length ||
        !LoonTable_Open(newPath, "Rush", LOON_RUSH_LEN, 1, &table))
        return 0;
    int ok = LoonFuse1_Scan(oldPath, headAt, length, visit, &table);
    LoonTable_Close(&table);
    return ok;
}

int LoonFuseRush1_0bTo_2_0d(const char* newPath, const char* oldPath) {
    int ok = LoonFuse1_Files(newPath, oldPath, "v1.0b") &&
             LoonFuseRush_Carry(newPath, oldPath, LOON_OLD_RUSH_B_AT, 100, LoonFuseRush1_0b_Visit);
    return FuncFail_Flag(ok, "LoonFuseRush1_0bTo_2_0d");
}

int LoonFuseRush1_0aTo_2_0d(const char* newPath, const char* oldPath) {
    int ok = LoonFuse1_Files(newPath, oldPath, "v1.0a") &&
             LoonFuseRush_Carry(newPath, oldPath, LOON_OLD_RUSH_A_AT, 1000, LoonFuseRush1_0a_Visit);
    return FuncFail_Flag(ok, "LoonFuseRush1_0aTo_2_0d");
}

// ---------------------------------------------------------------------------
// The conversion

// The table steps of one version, in order; each runs only when the one
// before succeeded. The daily log comes before the "v1.0a" learned words,
// which take their dates from it.
static int LoonFuse1_Steps(const char* temp, const char* oldPath, int fromA) {
    return LoonFuseGate1_0xTo_2_0d(temp, oldPath) && LoonFuseConfig1_0xTo_2_0d(temp, oldPath) &&
           LoonFuseDiet1_0xTo_2_0d(temp, oldPath) &&
           (fromA ? LoonFuseBead1_0aTo_2_0d(temp, oldPath) && LoonFuseRush1_0aTo_2_0d(temp, oldPath)
                  : LoonFuseBead1_0bTo_2_0d(temp, oldPath) && LoonFuseRush1_0bTo_2_0d(temp, oldPath));
}

// The new file is built under its temporary name and takes its own only
// when whole; a "QivUse??.dat" already there is never overwritten. The old
// file goes last.
static int LoonFuse_Convert(const char* path, const char* version, int fromA) {
    char name[MAX_PATH], newName[MAX_PATH], oldPath[MAX_PATH], newPath[MAX_PATH], temp[MAX_PATH];
    FileNamePath_Take(path, name);
    LoonFuseQivName_Take(path, newName);
    LinkCurr_Dir(oldPath, "\\User\\", name);
    LinkCurr_Dir(newPath, "\\User\\", newName);
    if (!LoonFuseVers_Is(path, version, 0) || oldPath[0] == 0 || newPath[0] == 0 || !BaseFile_Exist(oldPath) ||
        BaseFile_Exist(newPath) || !LoonFuseTemp_Path(newName, temp) || !LoonFuseBuild_Begin(temp))
        return 0;
    int ok = LoonFuseBuild_End(temp, LoonFuse1_Steps(temp, oldPath, fromA)) && BaseFile_Rename(temp, newPath);
    if (!ok) FileExist_Delete(temp);
    // The new file holds everything: a delete that fails leaves only an old
    // copy, which is never converted over it.
    if (ok) BaseFile_Delete(oldPath);
    return ok;
}

int LoonFuseUser1_0aTo_2_0d(const char* path) {
    return FuncFail_Flag(LoonFuse_Convert(path, "v1.0a", 1), "LoonFuseUser1_0aTo_2_0d");
}

int LoonFuseUser1_0bTo_2_0d(const char* path) {
    return FuncFail_Flag(LoonFuse_Convert(path, "v1.0b", 0), "LoonFuseUser1_0bTo_2_0d");
}
