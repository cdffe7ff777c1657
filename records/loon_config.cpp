// The per-user settings in the Config table of a personal file.
#include "records/loon_config.h"

#include <cstdio>
#include <cstring>

#include "core/base_file.h"
#include "core/data_edit.h"
#include "core/data_table.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/text.h"
#include "library/hooks_lib.h"
#include "records/loon_user.h"

#define LOON_CONFIG_RECORD_LEN 61
#define LOON_CONFIG_VALUE_AT 31

// Trims a key or value at both ends into padded (31 bytes): 1 when it then
// holds 1 to 30 characters, padded to 30.
static int LoonConfig_Prepare(const char* text, char* padded) {
    char copy[256];
    padded[0] = 0;
    if (text == nullptr || strlen(text) >= sizeof copy) return 0;
    strcpy(copy, text);
    TextTailBlank_Cut(copy);
    TextHeadBlank_Cut(copy);
    size_t length = strlen(copy);
    if (length == 0 || length > LOON_CONFIG_TEXT_LEN) return 0;
    strcpy(padded, copy);
    TextBlankTo_Len(padded, LOON_CONFIG_TEXT_LEN);
    return 1;
}

// The table of an open file, when it lies where the layout puts it.
struct LoonConfigTable {
    DWORD headerAt;
    DWORD count;
    DWORD start;
};

static int LoonConfig_Open(HANDLE file, LoonConfigTable* table) {
    DWORD dataAt = 0, length = 0;
    return LoonStruData_Take("Config", &table->headerAt, &dataAt) &&
           Data_Stru(file, table->headerAt, &table->count, &length, &table->start) &&
           length == LOON_CONFIG_RECORD_LEN && table->start == dataAt;
}

// The decoded field of record n (from 1) at offset in the record.
static int LoonConfig_Field(HANDLE file, const LoonConfigTable& table, DWORD n, DWORD offset, char* field) {
    DWORD at = table.start + (n - 1) * LOON_CONFIG_RECORD_LEN + offset;
    if (!BaseFile_Read(file, at, field, LOON_CONFIG_TEXT_LEN)) return 0;
    FieldTableThree_Decode(field);
    return 1;
}

// The halving search over records 1 to count: *found is the record holding
// the padded key (0 when absent), *probed the record read last. 0 when a
// record cannot be read.
static int LoonConfig_Search(HANDLE file, const LoonConfigTable& table, const char* key, DWORD* found,
                             DWORD* probed) {
    *found = 0;
    *probed = 0;
    if (table.count == 0) return 1;
    DWORD lo = 1, hi = table.count;
    for (;;) {
        DWORD mid = (lo + hi) / 2;
        char stored[LOON_CONFIG_TEXT_LEN + 1];
        if (!LoonConfig_Field(file, table, mid, 1, stored)) return 0;
        *probed = mid;
        int order = memcmp(stored, key, LOON_CONFIG_TEXT_LEN);
        if (order == 0) {
            *found = mid;
            return 1;
        }
        if (lo == hi) return 1;
        if (lo < mid && mid < hi) {
            if (order < 0)
                lo = mid;
            else
                hi = mid;
        } else if (mid == lo) {
            lo = hi;
        } else {
            hi = lo;
        }
    }
}

// Where a new key goes: the first of the records beside the last probe
// whose key is greater, else the place after them.
static int LoonConfig_Place(HANDLE file, const LoonConfigTable& table, const char* key, DWORD probed,
                            DWORD* place) {
    *place = 1;
    if (table.count == 0) return 1;
    DWORD first = probed > 1 ? probed - 1 : 1;
    DWORD last = probed + 1 < table.count ? probed + 1 : table.count;
    for (DWORD n = first; n <= last; n++) {
        char stored[LOON_CONFIG_TEXT_LEN + 1];
        if (!LoonConfig_Field(file, table, n, 1, stored)) return 0;
        if (memcmp(stored, key, LOON_CONFIG_TEXT_LEN) > 0) {
            *place = n;
            return 1;
        }
    }
    *place = last + 1;
    return 1;
}

// Moves records place to count up by one, last first, writes the new
// record at place and the new count.
static int LoonConfig_Insert(HANDLE file, const LoonConfigTable& table, DWORD place, const char* key,
                             const char* value) {
    int ok = 1;
    for (DWORD n = table.count; ok && n >= place; n--) ok = DataInCopy_Record(file, table.headerAt, n - 1, n);
    char record[LOON_CONFIG_RECORD_LEN + 1];
    snprintf(record, sizeof record, " %s%s", key, value);
    FieldTableThree_Code(record);
    return ok && BaseFile_Write(file, table.start + (place - 1) * LOON_CONFIG_RECORD_LEN, record,
                                LOON_CONFIG_RECORD_LEN) &&
           DataFillRec_Num(file, table.headerAt, table.count + 1);
}

// The update or the insert on the open file.
static int LoonConfig_Store(HANDLE file, const char* key, const char* value) {
    LoonConfigTable table;
    DWORD found = 0, probed = 0, place = 0;
    if (!LoonConfig_Open(file, &table) || !LoonConfig_Search(file, table, key, &found, &probed)) return 0;
    if (found != 0) {
        char field[LOON_CONFIG_TEXT_LEN + 1];
        strcpy(field, value);
        FieldTableThree_Code(field);
        return BaseFile_Write(file, table.start + (found - 1) * LOON_CONFIG_RECORD_LEN + LOON_CONFIG_VALUE_AT, field,
                              LOON_CONFIG_TEXT_LEN);
    }
    // A full table keeps its keys: a new one does not fit.
    if (table.count >= LOON_CONFIG_KEYS_MAX) return 0;
    return LoonConfig_Place(file, table, key, probed, &place) && LoonConfig_Insert(file, table, place, key, value);
}

int LoonConfig_Rank(const char* path, const char* key, const char* value) {
    char paddedKey[LOON_CONFIG_TEXT_LEN + 1], paddedValue[LOON_CONFIG_TEXT_LEN + 1];
    int ok = LoonConfig_Prepare(key, paddedKey) && LoonConfig_Prepare(value, paddedValue) && BaseFile_Exist(path) &&
             LoonTrans_Begin(path);
    if (ok) {
        HANDLE file = INVALID_HANDLE_VALUE;
        int stored = BaseFileOpen_READ_WRITE(path, &file);
        if (stored) {
            stored = LoonConfig_Store(file, paddedKey, paddedValue);
            BaseFile_Close(file);
        }
        ok = LoonTrans_End(path, stored);
    }
    return FuncFail_Flag(ok, "LoonConfig_Rank");
}

int LoonConfig_Save(const char* key, const char* value) {
    char path[MAX_PATH];
    int ok = LoonUserPath_Take(path, gLoonUserFile) && BaseFile_Exist(path) && LoonConfig_Rank(path, key, value);
    return FuncFail_Flag(ok, "LoonConfig_Save");
}

static int LoonConfig_Find(const char* path, const char* key, char* value) {
    char padded[LOON_CONFIG_TEXT_LEN + 1];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!LoonConfig_Prepare(key, padded) || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    LoonConfigTable table;
    DWORD found = 0, probed = 0;
    int ok = LoonConfig_Open(file, &table) && LoonConfig_Search(file, table, padded, &found, &probed);
    if (ok && found != 0) {
        ok = LoonConfig_Field(file, table, found, LOON_CONFIG_VALUE_AT, value);
        if (ok)
            TextTailBlank_Cut(value);
        else
            value[0] = 0;
    }
    BaseFile_Close(file);
    return ok;
}

int LoonConfigPath_Read(const char* path, const char* key, char* value) {
    value[0] = 0;
    return FuncFail_Flag(LoonConfig_Find(path, key, value), "LoonConfig_Read");
}

int LoonConfig_Read(const char* key, char* value) {
    value[0] = 0;
    char path[MAX_PATH];
    int ok = LoonUserPath_Take(path, gLoonUserFile) && LoonConfig_Find(path, key, value);
    return FuncFail_Flag(ok, "LoonConfig_Read");
}

void LoonConfigHook_Install() { HookLoonConfigRead_Set(LoonConfig_Read); }
