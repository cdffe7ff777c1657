// The per-user settings in the Config table of a personal file.
#include "records/loon_config.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/file/base_copy.h"
#include "core/file/base_file.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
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

// One stored pair, decoded: the key as stored (padded), the value field.
struct LoonConfigPair {
    char key[LOON_CONFIG_TEXT_LEN + 1];
    char value[LOON_CONFIG_TEXT_LEN + 1];
};

// Where a search reads its keys: the open file's table, or (file
// INVALID_HANDLE_VALUE) the pairs of the copy in memory.
struct LoonConfigKeys {
    HANDLE file;
    LoonConfigTable table;
    const std::vector<LoonConfigPair>* pairs;
    DWORD count;
};

static int LoonConfigKey_Take(const LoonConfigKeys& keys, DWORD n, char* stored) {
    if (keys.file != INVALID_HANDLE_VALUE) return LoonConfig_Field(keys.file, keys.table, n, 1, stored);
    memcpy(stored, (*keys.pairs)[n - 1].key, LOON_CONFIG_TEXT_LEN + 1);
    return 1;
}

// The halving search over records 1 to count: *found is the record holding
// the padded key (0 when absent), *probed the record read last. 0 when a
// record cannot be read.
static int LoonConfig_Search(const LoonConfigKeys& keys, const char* key, DWORD* found, DWORD* probed) {
    *found = 0;
    *probed = 0;
    if (keys.count == 0) return 1;
    DWORD lo = 1, hi = keys.count;
    for (;;) {
        DWORD mid = (lo + hi) / 2;
        char stored[LOON_CONFIG_TEXT_LEN + 1];
        if (!LoonConfigKey_Take(keys, mid, stored)) return 0;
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
static int LoonConfig_Place(const LoonConfigKeys& keys, const char* key, DWORD probed, DWORD* place) {
    *place = 1;
    if (keys.count == 0) return 1;
    DWORD first = probed > 1 ? probed - 1 : 1;
    DWORD last = probed + 1 < keys.count ? probed + 1 : keys.count;
    for (DWORD n = first; n <= last; n++) {
        char stored[LOON_CONFIG_TEXT_LEN + 1];
        if (!LoonConfigKey_Take(keys, n, stored)) return 0;
        if (memcmp(stored, key, LOON_CONFIG_TEXT_LEN) > 0) {
            *place = n;
            return 1;
        }
    }
    *place = last + 1;
    return 1;
}

static LoonConfigKeys LoonConfigFile_Keys(HANDLE file, const LoonConfigTable& table) {
    return LoonConfigKeys{file, table, nullptr, table.count};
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
    if (!LoonConfig_Open(file, &table) || !LoonConfig_Search(LoonConfigFile_Keys(file, table), key, &found, &probed))
        return 0;
    if (found != 0) {
        char field[LOON_CONFIG_TEXT_LEN + 1];
        strcpy(field, value);
        FieldTableThree_Code(field);
        return BaseFile_Write(file, table.start + (found - 1) * LOON_CONFIG_RECORD_LEN + LOON_CONFIG_VALUE_AT, field,
                              LOON_CONFIG_TEXT_LEN);
    }
    // A full table keeps its keys: a new one does not fit.
    if (table.count >= LOON_CONFIG_KEYS_MAX) return 0;
    return LoonConfig_Place(LoonConfigFile_Keys(file, table), key, probed, &place) &&
           LoonConfig_Insert(file, table, place, key, value);
}

// ---------------------------------------------------------------------------
// The copy in memory

// The logged-in user's settings as one read of the Config table gave them,
// for a screen whose timer and keys read them again and again: from the
// screen's start to its end, reads of the logged-in user's settings are
// answered from it by the same search as in the file, while the file's
// stamp holds (looked at once per message handled: every writer of the
// table in this program saves through LoonConfig_Rank, which the copy
// follows, or drops the copy). The copy follows the saves made through a
// transaction, so it is watched: a transaction that leaves the file as it
// was drops it.
static int gLoonConfigCopyWanted = 0;
static BaseCopy gLoonConfigCopyFile;
static std::vector<LoonConfigPair> gLoonConfigCopy;

// The copy of the file at path: its Config records in one read. Read inside
// a transaction on the file, it holds the writes the transaction holds, as
// every read through it does; a transaction that then leaves the file old
// drops it (BaseCopy_Watch).
static int LoonConfigCopy_Load(const char* path, void*) {
    gLoonConfigCopy.clear();
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    LoonConfigTable table;
    int ok = LoonConfig_Open(file, &table) && table.count <= LOON_CONFIG_KEYS_MAX;
    std::vector<char> bytes(ok ? (size_t)table.count * LOON_CONFIG_RECORD_LEN + 1 : 1);
    ok = ok && (table.count == 0 || BaseFile_Read(file, table.start, bytes.data(), table.count * LOON_CONFIG_RECORD_LEN));
    BaseFile_Close(file);
    for (DWORD n = 0; ok && n < table.count; n++) {
        LoonConfigPair pair;
        const char* record = bytes.data() + (size_t)n * LOON_CONFIG_RECORD_LEN;
        // Each field decoded on its own, as a read of it from the file is.
        memcpy(pair.key, record + 1, LOON_CONFIG_TEXT_LEN);
        pair.key[LOON_CONFIG_TEXT_LEN] = 0;
        FieldTableThree_Decode(pair.key);
        memcpy(pair.value, record + LOON_CONFIG_VALUE_AT, LOON_CONFIG_TEXT_LEN);
        pair.value[LOON_CONFIG_TEXT_LEN] = 0;
        FieldTableThree_Decode(pair.value);
        gLoonConfigCopy.push_back(pair);
    }
    if (!ok) gLoonConfigCopy.clear();
    return ok;
}

static LoonConfigKeys LoonConfigCopy_Keys() {
    return LoonConfigKeys{INVALID_HANDLE_VALUE, LoonConfigTable{0, 0, 0}, &gLoonConfigCopy, (DWORD)gLoonConfigCopy.size()};
}

// Whether the copy stands for the file at path (read first when wanted).
static int LoonConfigCopy_For(const char* path) {
    return gLoonConfigCopyWanted && BaseCopyMessage_Sure(&gLoonConfigCopyFile, path, LoonConfigCopy_Load, nullptr);
}

// A save of the pair into the file at path, as the copy follows it: stored
// in the copy too when it succeeded, else the copy is read again. A save
// inside an outer transaction is only held until that transaction's end,
// which drops the copy unless its commit wrote the file (BaseCopy_Watch);
// till then the copy answers as the file read through the transaction
// does. A commit that wrote the file changes its stamp, so the copy is
// read again at the first read of the next message that looks at the file
// (BaseCopyMessage_Sure: any but a timer's, or a timer's that is to store):
// within the message, every save made to it is followed here.
static void LoonConfigCopy_Follow(const char* path, int saved, const char* key, const char* value) {
    if (!BaseCopy_Kept(&gLoonConfigCopyFile, path)) return;
    DWORD found = 0, probed = 0, place = 0;
    LoonConfigPair pair;
    if (!saved || !LoonConfig_Search(LoonConfigCopy_Keys(), key, &found, &probed)) {
        LoonConfigCopy_Drop();
        return;
    }
    if (found != 0) {
        strcpy(gLoonConfigCopy[found - 1].value, value);
        return;
    }
    LoonConfig_Place(LoonConfigCopy_Keys(), key, probed, &place);
    strcpy(pair.key, key);
    strcpy(pair.value, value);
    gLoonConfigCopy.insert(gLoonConfigCopy.begin() + (place - 1), pair);
}

void LoonConfigCopy_Start() {
    gLoonConfigCopyWanted = 1;
    BaseCopy_Watch(&gLoonConfigCopyFile);
    char path[MAX_PATH];
    if (LoonUserPath_Take(path, gLoonUserFile)) LoonConfigCopy_For(path);
}

void LoonConfigCopy_Drop() {
    BaseCopy_Drop(&gLoonConfigCopyFile);
    gLoonConfigCopy.clear();
}

void LoonConfigCopy_End() {
    gLoonConfigCopyWanted = 0;
    LoonConfigCopy_Drop();
}

// The value of the padded key in the copy, as LoonConfig_Find gives it.
static int LoonConfigCopy_Find(const char* padded, char* value) {
    DWORD found = 0, probed = 0;
    if (!LoonConfig_Search(LoonConfigCopy_Keys(), padded, &found, &probed)) return 0;
    if (found != 0) {
        strcpy(value, gLoonConfigCopy[found - 1].value);
        TextTailBlank_Cut(value);
    }
    return 1;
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
    LoonConfigCopy_Follow(path, ok, paddedKey, paddedValue);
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
    int ok = LoonConfig_Open(file, &table) && LoonConfig_Search(LoonConfigFile_Keys(file, table), padded, &found, &probed);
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
    char path[MAX_PATH], padded[LOON_CONFIG_TEXT_LEN + 1];
    int ok = LoonUserPath_Take(path, gLoonUserFile);
    if (ok && LoonConfigCopy_For(path))
        ok = LoonConfig_Prepare(key, padded) && LoonConfigCopy_Find(padded, value);
    else
        ok = ok && LoonConfig_Find(path, key, value);
    return FuncFail_Flag(ok, "LoonConfig_Read");
}

void LoonConfigHook_Install() { HookLoonConfigRead_Set(LoonConfig_Read); }
