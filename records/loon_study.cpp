// The shared access of the study-record tables of a personal file.
#include "records/loon_study.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/file/base_copy.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/link.h"
#include "core/text.h"
#include "library/gnaw_sing.h"
#include "records/loon_user.h"

// The tables in the order of their regions, each with its scrambler; a
// region ends where the next table's records begin, the last one before the
// file's final byte.
struct LoonTableKind {
    const char* name;
    // Chooses the scrambler for the table's text: nonzero goes through FieldTableThree, 0 through
    // FieldTableTwo. LoonTable_Attach copies it into the open table, where LoonText_Decode and
    // LoonText_Scramble read it.
    int three;
};
// LoonTableKind_Find takes a region's end from the entry that follows, so an entry out of place
// would give its neighbour a wrong room.
static const LoonTableKind gLoonTableKinds[] = {
    {"Config", 1}, {"Rush", 0}, {"Rope", 0}, {"Bead", 0}, {"Diet", 1},
    {"Hono", 1},   {"Rare", 1}, {"Yard", 0}, {"Dawn", 0},
};
#define LOON_TABLE_KINDS (sizeof gLoonTableKinds / sizeof gLoonTableKinds[0])

// Records move through one buffer of at most one write's size.
#define LOON_PIECE_LEN 60000u
// Shared by both scans and LoonBytes_Shift. A visitor must therefore not start another scan,
// insert or move a record, and the bytes it is handed last only for that visit.
static char gLoonPiece[LOON_PIECE_LEN + 1];
// The longest record of a personal file is Yard's 1,000 bytes.
#define LOON_RECORD_MAX 1024u

int LoonCurrPath_Take(char* path) {
    // Whether the file exists is asked by the opening that follows.
    return LoonUserPath_Take(path, gLoonUserFile);
}

int LoonLibraryPath_Take(const char* name, char* path) {
    path[0] = 0;
    if (name == nullptr || name[0] == 0 || LinkUserName_Take(path, "Sentence", name)[0] == 0) {
        path[0] = 0;
        return 0;
    }
    return 1;
}

// The library key copy: wanted from the screen's start to its end, held
// for the library path it was read from (the program folder is part of it)
// while the library's stamp holds, looked at once per message: the screen
// that holds it changes no library's key.
static int gLoonKeyCopyWanted = 0;
static BaseCopy gLoonKeyCopyFile;
static char gLoonKeyCopy[LOON_KEY_LEN + 1];

// Has the form of a reader for BaseCopyMessage_Sure, hence the void pointer. A key of any other
// length counts as a failure, because the key searches compare exactly LOON_KEY_LEN bytes.
static int LoonLibraryKey_Read(const char* path, void* key) {
    char* text = (char*)key;
    int ok = GnawGwjmOpusGust_Read(path, text) && strlen(text) == LOON_KEY_LEN;
    if (!ok) text[0] = 0;
    return ok;
}

// Outside the span between LoonLibraryKeyCopy_Start and LoonLibraryKeyCopy_End each call reads the
// library itself; inside it the held copy answers. The key is empty after a failure.
int LoonLibraryKey_Take(const char* name, char* key) {
    key[0] = 0;
    char path[LOON_PATH_SIZE];
    if (!LoonLibraryPath_Take(name, path)) return 0;
    if (!gLoonKeyCopyWanted) return LoonLibraryKey_Read(path, key);
    if (!BaseCopyMessage_Sure(&gLoonKeyCopyFile, path, LoonLibraryKey_Read, gLoonKeyCopy)) return 0;
    strcpy(key, gLoonKeyCopy);
    return 1;
}

void LoonLibraryKeyCopy_Start() {
    gLoonKeyCopyWanted = 1;
    // Dropped at the start as well as at the end, so that the first key taken by a screen is read
    // afresh.
    BaseCopy_Drop(&gLoonKeyCopyFile);
}

void LoonLibraryKeyCopy_End() {
    gLoonKeyCopyWanted = 0;
    BaseCopy_Drop(&gLoonKeyCopyFile);
}

int LoonToday_Take(char* date) { return BaseGetCurr_Date(date); }

// The table's place in the list of regions, and the room of its region.
static int LoonTableKind_Find(const char* name, DWORD dataAt, DWORD length, int* three, DWORD* room) {
    for (size_t i = 0; i < LOON_TABLE_KINDS; i++) {
        if (strcasecmp(name, gLoonTableKinds[i].name) != 0) {
            continue;
        }
        DWORD end = LOON_FILE_SIZE - 1, nextHead = 0;
        // Only the next table's data offset matters here; its head offset is taken because the
        // call gives both. The room counts whole records: 1,000 bytes at a record length of 300
        // give 3, and the 100 bytes left over stay unused.
        if (i + 1 < LOON_TABLE_KINDS && !LoonStruData_Take(gLoonTableKinds[i + 1].name, &nextHead, &end)) {
            return 0;
        }
        *three = gLoonTableKinds[i].three;
        *room = end > dataAt ? (end - dataAt) / length : 0;
        return 1;
    }
    return 0;
}

int LoonTable_Attach(HANDLE file, const char* name, DWORD length, LoonTable* table) {
    memset(table, 0, sizeof *table);
    table->file = INVALID_HANDLE_VALUE;
    DWORD headAt = 0, dataAt = 0, count = 0, stored = 0, start = 0, room = 0;
    int three = 0;
    // The header stored in the file must agree with the built-in layout on data start and record
    // length, and its count must fit the region. Otherwise later offsets would reach into a
    // neighbouring table.
    if (length == 0 || !LoonStruData_Take(name, &headAt, &dataAt) ||
        !LoonTableKind_Find(name, dataAt, length, &three, &room) || !Data_Stru(file, headAt, &count, &stored, &start) ||
        start != dataAt || stored != length || count > room) {
        return 0;
    }
    *table = LoonTable{file, headAt, dataAt, count, length, room, three, 0};
    return 1;
}

int LoonTable_Open(const char* path, const char* name, DWORD length, int write, LoonTable* table) {
    memset(table, 0, sizeof *table);
    table->file = INVALID_HANDLE_VALUE;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!(write ? BaseFileOpen_READ_WRITE(path, &file) : BaseFileOpen_READ(path, &file))) {
        return 0;
    }
    // Attaching never takes over the handle (own stays 0), so a refused table leaves the closing
    // to this function. Only a full success sets own.
    if (!LoonTable_Attach(file, name, length, table)) {
        BaseFile_Close(file);
        table->file = INVALID_HANDLE_VALUE;
        return 0;
    }
    table->own = 1;
    return 1;
}

int LoonTable_Close(LoonTable* table) {
    // A handle lent through LoonTable_Attach stays open for its owner. As the handle is forgotten
    // afterwards, a second close does nothing.
    if (table->own && table->file != INVALID_HANDLE_VALUE) {
        BaseFile_Close(table->file);
    }
    table->file = INVALID_HANDLE_VALUE;
    table->own = 0;
    return 1;
}

// A return of 1 leaves a transaction open that the caller must end with LoonTable_Finish. After a
// 0 there is nothing to end: a failed open has already ended the transaction as failed.
int LoonTable_Begin(const char* path, const char* name, DWORD length, LoonTable* table) {
    memset(table, 0, sizeof *table);
    table->file = INVALID_HANDLE_VALUE;
    if (!LoonTrans_Begin(path)) {
        return 0;
    }
    if (!LoonTable_Open(path, name, length, 1, table)) {
        LoonTrans_End(path, 0);
        return 0;
    }
    return 1;
}

int LoonTable_Finish(const char* path, LoonTable* table, int ok) {
    // The table's handle is closed before the transaction is ended, whether the work succeeded or
    // not.
    LoonTable_Close(table);
    return LoonTrans_End(path, ok);
}

int LoonTableCount_Save(LoonTable* table, DWORD count) {
    // The header is written first, and the count in memory follows only when that worked. Lowering
    // the count is how records at the end are dropped: their bytes stay, but LoonField_Read no
    // longer reaches them.
    if (count > table->room || !DataFillRec_Num(table->file, table->headAt, count)) {
        return 0;
    }
    table->count = count;
    return 1;
}

void LoonText_Decode(const LoonTable* table, const char* bytes, DWORD width, char* text) {
    // A zero byte (damage) would end the text early: it reads as a blank.
    for (DWORD i = 0; i < width; i++) {
        // bytes and text may be the same buffer, as in LoonField_Read; text needs width + 1 bytes.
        text[i] = bytes[i] != 0 ? bytes[i] : ' ';
    }
    text[width] = 0;
    table->three ? FieldTableThree_Decode(text) : FieldTableTwo_Decode(text);
}

static void LoonText_Scramble(const LoonTable* table, char* text) {
    table->three ? FieldTableThree_Code(text) : FieldTableTwo_Code(text);
}

void LoonText_Code(const LoonTable* table, const char* text, DWORD width, char* out) {
    DWORD n = (DWORD)strnlen(text, width);
    memcpy(out, text, n);
    // The blanks go in before scrambling, because LoonField_Write also scrambles a field with its
    // padding. Only then can the result be compared byte for byte with stored data.
    memset(out + n, ' ', width - n);
    out[width] = 0;
    LoonText_Scramble(table, out);
}

// The file offset of byte at of record index (index up to the room).
static int LoonField_At(const LoonTable* table, DWORD index, DWORD at, DWORD width, DWORD* offset) {
    // The limit is the room, not the count, since an insert writes a slot not yet counted; the
    // read and write functions add their own tighter limits. With 300-byte records, byte 53 of
    // record 2 lies 653 bytes after dataAt.
    if (index >= table->room || at + width > table->length) {
        return 0;
    }
    *offset = table->dataAt + index * table->length + at;
    return 1;
}

int LoonField_Read(const LoonTable* table, DWORD index, DWORD at, DWORD width, char* text) {
    text[0] = 0;
    DWORD offset = 0;
    if (index >= table->count || !LoonField_At(table, index, at, width, &offset) ||
        !BaseFileBYTE_Read(table->file, offset, text, width)) {
        text[0] = 0;
        return 0;
    }
    LoonText_Decode(table, text, width, text);
    return 1;
}

long LoonText_Number(const char* text, DWORD width) {
    // The field is copied out so that the number ends at its width: "  37" followed by a field
    // "120" would otherwise read as 37120. A blank field gives 0.
    char digits[32] = {0};
    memcpy(digits, text, width < sizeof digits - 1 ? width : sizeof digits - 1);
    return strtol(digits, nullptr, 10);
}

int LoonFieldNum_Read(const LoonTable* table, DWORD index, DWORD at, DWORD width, long* value) {
    *value = 0;
    char text[32];
    if (width >= sizeof text || !LoonField_Read(table, index, at, width, text)) {
        return 0;
    }
    *value = LoonText_Number(text, width);
    return 1;
}

int LoonField_Write(const LoonTable* table, DWORD index, DWORD at, DWORD width, const char* text) {
    char field[LOON_RECORD_MAX + 2];
    DWORD offset = 0;
    // An index equal to the count is allowed: it is the slot behind the last record, which becomes
    // part of the table only when the count is raised.
    if (width > LOON_RECORD_MAX || index > table->count || !LoonField_At(table, index, at, width, &offset)) {
        return 0;
    }
    // Cut by TextBlankTo_Len, which never leaves half a double-byte character.
    strncpy(field, text, LOON_RECORD_MAX + 1);
    // strncpy sets no ending zero when the text fills its limit.
    field[LOON_RECORD_MAX + 1] = 0;
    TextBlankTo_Len(field, (int)width);
    LoonText_Scramble(table, field);
    return BaseFileWrite_BYTE(table->file, offset, field, width);
}

char* LoonNumber_Text(long value, DWORD width, char* text) {
    // The largest number the width can show, put in place of anything above it: at width 4, 12345
    // becomes "9999" and 7 becomes "   7". The loop stops at 1,000,000,000 because a long has 32
    // bits on Windows.
    long largest = 1;
    for (DWORD i = 0; i < width && largest < 1000000000L; i++) {
        largest *= 10;
    }
    largest -= 1;
    snprintf(text, width + 1, "%*ld", (int)width, value > largest ? largest : value);
    return text;
}

int LoonFieldNum_Write(const LoonTable* table, DWORD index, DWORD at, DWORD width, long value) {
    char text[32];
    return width < sizeof text && LoonField_Write(table, index, at, width, LoonNumber_Text(value, width, text));
}

int LoonRecord_Read(const LoonTable* table, DWORD index, char* record) {
    // Starts at byte 0, so the flag byte comes along and the key begins at record + 1. The buffer
    // needs length + 1 bytes.
    return LoonField_Read(table, index, 0, table->length, record);
}

int LoonRecord_Write(const LoonTable* table, DWORD index, const char* record) {
    return LoonField_Write(table, index, 0, table->length, record);
}

int LoonTable_Scan(const LoonTable* table, DWORD first, LoonVisitFunc visit, void* data) {
    // Whole records only, so none is split between two reads: 300-byte records go 200 to a piece.
    DWORD perPiece = LOON_PIECE_LEN / table->length;
    for (DWORD index = first; index < table->count;) {
        DWORD n = table->count - index < perPiece ? table->count - index : perPiece;
        if (!BaseFileBYTE_Read(table->file, table->dataAt + index * table->length, gLoonPiece, n * table->length)) {
            return 0;
        }
        for (DWORD i = 0; i < n; i++, index++) {
            // A visitor stops the scan by returning 0, and the scan still returns 1; 0 is kept for
            // a failed read. The bytes are passed in stored form, not decoded.
            if (!visit(table, index, gLoonPiece + i * table->length, data)) {
                return 1;
            }
        }
    }
    return 1;
}

int LoonTable_ScanBack(const LoonTable* table, LoonVisitFunc visit, void* data) {
    DWORD perPiece = LOON_PIECE_LEN / table->length;
    for (DWORD end = table->count; end > 0;) {
        DWORD n = end < perPiece ? end : perPiece;
        // Pieces are cut from the end: 450 records of 300 bytes are read as 250 to 449, 50 to 249
        // and 0 to 49, each visited backwards.
        DWORD first = end - n;
        if (!BaseFileBYTE_Read(table->file, table->dataAt + first * table->length, gLoonPiece, n * table->length)) {
            return 0;
        }
        for (DWORD i = n; i > 0; i--) {
            if (!visit(table, first + i - 1, gLoonPiece + (i - 1) * table->length, data)) {
                return 1;
            }
        }
        end = first;
    }
    return 1;
}

struct LoonKeyScan {
    char stored[64];  // the key in its stored form
    DWORD keyLen;
    DWORD index;
    int found;
};

static int LoonKeyScan_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonKeyScan* scan = (LoonKeyScan*)data;
    if (memcmp(bytes + 1, scan->stored, scan->keyLen) != 0) {
        return 1;
    }
    scan->index = index;
    scan->found = 1;
    return 0;
}

// Works on a table in any order and gives the first match. The key is scrambled once and compared
// with stored bytes, which spares decoding every record. A return of 1 with found 0 means the key
// is absent; 0 means a bad key length or a failed read.
int LoonKey_Scan(const LoonTable* table, const char* key, DWORD keyLen, DWORD* index, int* found) {
    *index = 0;
    *found = 0;
    if (keyLen == 0 || keyLen >= 64 || strlen(key) < keyLen) {
        return 0;
    }
    LoonKeyScan scan = {};
    scan.keyLen = keyLen;
    LoonText_Code(table, key, keyLen, scan.stored);
    if (!LoonTable_Scan(table, 0, LoonKeyScan_Visit, &scan)) {
        return 0;
    }
    *index = scan.index;
    *found = scan.found;
    return 1;
}

// Needs the records in ascending byte order of their decoded keys. Among equal keys it may land on
// any one, so a caller wanting the first must step back. Without a match, index is the place to
// insert: seeking D among A, C, E gives 2.
int LoonKey_Seek(const LoonTable* table, const char* key, DWORD keyLen, DWORD* index, int* found) {
    *index = 0;
    *found = 0;
    if (keyLen == 0 || keyLen >= 64 || strlen(key) < keyLen) {
        return 0;
    }
    DWORD lo = 0, hi = table->count;
    while (lo < hi) {
        DWORD mid = lo + (hi - lo) / 2;
        char stored[64];
        if (!LoonField_Read(table, mid, 1, keyLen, stored)) {
            return 0;
        }
        int order = memcmp(key, stored, keyLen);
        if (order == 0) {
            *index = mid;
            *found = 1;
            return 1;
        }
        if (order < 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    *index = lo;
    return 1;
}

// Moves the stored bytes [from, to) of the file by shift bytes (up for a
// positive shift), in pieces taken so that no byte is overwritten before
// it has been read.
static int LoonBytes_Shift(HANDLE file, DWORD from, DWORD to, long shift) {
    while (from < to) {
        DWORD n = to - from < LOON_PIECE_LEN ? to - from : LOON_PIECE_LEN;
        // Moving 150,000 bytes up by 300 takes the pieces starting at 90,000, 30,000 and 0; a move
        // down starts at the front instead.
        DWORD at = shift > 0 ? to - n : from;
        if (!BaseFileBYTE_Read(file, at, gLoonPiece, n) || !BaseFileWrite_BYTE(file, (DWORD)(at + shift), gLoonPiece, n)) {
            return 0;
        }
        if (shift > 0) {
            to -= n;
        } else {
            from += n;
        }
    }
    return 1;
}

int LoonRecord_Insert(LoonTable* table, DWORD index, const char* record) {
    if (index > table->count || table->count >= table->room) {
        return 0;
    }
    DWORD from = table->dataAt + index * table->length;
    DWORD to = table->dataAt + table->count * table->length;
    DWORD count = table->count;
    // With index equal to the count the range is empty and the record is simply appended.
    if (!LoonBytes_Shift(table->file, from, to, (long)table->length)) {
        return 0;
    }
    table->count = count + 1;  // the slot written next lies inside the table
    if (!LoonRecord_Write(table, index, record) || !LoonTableCount_Save(table, count + 1)) {
        // Only the count in memory is put back. Bytes already shifted in the file stay shifted, so
        // the caller needs a transaction to end as failed.
        table->count = count;
        return 0;
    }
    return 1;
}

// Takes the record out and puts it behind the others, which close up by one; the count stays. A,
// B, C, D with index 1 becomes A, C, D, B.
int LoonRecordLast_Move(LoonTable* table, DWORD index) {
    if (index >= table->count) {
        return 0;
    }
    if (index + 1 == table->count) {
        return 1;
    }
    // Has its own buffer because LoonBytes_Shift uses gLoonPiece. The record must be read before
    // the shift overwrites its slot, and it goes back in stored form, with no decoding.
    static char moved[LOON_RECORD_MAX + 1];
    DWORD at = table->dataAt + index * table->length;
    DWORD end = table->dataAt + table->count * table->length;
    return table->length < sizeof moved && BaseFileBYTE_Read(table->file, at, moved, table->length) &&
           LoonBytes_Shift(table->file, at + table->length, end, -(long)table->length) &&
           BaseFileWrite_BYTE(table->file, end - table->length, moved, table->length);
}
