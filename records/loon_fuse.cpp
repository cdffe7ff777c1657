// Older personal files: the "v2.0d" container, the sorted insert of learned
// words, the re-scrambling of four tables, the rebuilds of "v2.0a" and
// "v2.0c" files and the frame every rebuild and conversion builds in.
#include "records/loon_fuse.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "library/gnaw_work.h"
#include "records/inch_window.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"

// The banner of a "v2.0d" container; its last word is the version field.
static const char kLoonFuseBanner[] = "x QivUse Beijing Tarvolenix Co.,Ltd.  xx v2.0d ";

#define LOON_FUSE_COUNT(a) ((int)(sizeof(a) / sizeof((a)[0])))

// The tables of a "v2.0d" container, in the order they are written. Diet,
// Rush and Yard differ from the current layout (loon_user.cpp).
static const LoonFieldSpec kFuseConfig[] = {{"BT", 30}, {"NR", 30}};
static const LoonFieldSpec kFuseRush[] = {{"ZP", 3},    {"XM", 3},   {"JK", 12},  {"BT", 30},  {"JS", 4},
                                          {"NXJX", 4},  {"NXZW", 2}, {"NXZX", 4}, {"NXZD", 4}, {"NXYS", 5},
                                          {"NXJD", 75}, {"NXFS", 1}, {"RQ", 10},  {"NXJQ", 4}, {"NXJH", 4},
                                          {"XCJG", 4},  {"HC", 3},   {"BY", 127}};
static const LoonFieldSpec kFuseRope[] = {{"ZP", 3}, {"XM", 3}, {"JX", 4}, {"NXRQ", 10}, {"NXZD", 2}, {"BY", 17}};
static const LoonFieldSpec kFuseBead[] = {{"RQ", 10}, {"XS", 4},   {"DC", 30},  {"YB", 30}, {"CY", 40},
                                          {"DG", 10}, {"NXZD", 4}, {"NXZC", 3}, {"ZP", 3},  {"XM", 3},
                                          {"JX", 4},  {"CX", 2},   {"HXC", 1},  {"SC", 1},  {"BY", 4}};
static const LoonFieldSpec kFuseDiet[] = {{"RQ", 10}, {"YS", 5},   {"JK", 12},  {"JQ", 4},   {"JZ", 4},
                                          {"DD", 1},  {"NXJL", 4}, {"NXXJ", 3}, {"NXCL", 5}, {"NXXC", 3},
                                          {"JS", 4},  {"CC", 5},   {"SC", 7},   {"CL", 5},   {"BY", 27}};
static const LoonFieldSpec kFuseHono[] = {{"RQ", 10}, {"FL", 4}, {"MP", 1}, {"SJ", 50}, {"BY", 34}};
static const LoonFieldSpec kFuseRare[] = {{"ZP", 3}, {"XM", 3}, {"JX", 4}, {"CX", 2}, {"HXC", 1}, {"SC", 1}, {"BY", 5}};
static const LoonFieldSpec kFuseYard[] = {{"ZP", 3},    {"XM", 3},     {"JK", 12},    {"JX", 4},     {"CS", 3},
                                          {"HXC", 100}, {"SC", 100},   {"NXND", 200}, {"NXXC", 100}, {"NXQH", 1},
                                          {"RQ", 10},   {"NXZD", 200}, {"NXZC", 200}, {"BY", 63}};

struct LoonFuseTable {
    const char* name;
    const LoonFieldSpec* fields;
    int count;
    DWORD length;  // record length: the widths and the flag byte
};

static const LoonFuseTable kFuseTables[] = {
    {"Config", kFuseConfig, LOON_FUSE_COUNT(kFuseConfig), 61}, {"Rush", kFuseRush, LOON_FUSE_COUNT(kFuseRush), 300},
    {"Rope", kFuseRope, LOON_FUSE_COUNT(kFuseRope), 40},       {"Bead", kFuseBead, LOON_FUSE_COUNT(kFuseBead), 150},
    {"Diet", kFuseDiet, LOON_FUSE_COUNT(kFuseDiet), 100},      {"Hono", kFuseHono, LOON_FUSE_COUNT(kFuseHono), 100},
    {"Rare", kFuseRare, LOON_FUSE_COUNT(kFuseRare), 20},       {"Yard", kFuseYard, LOON_FUSE_COUNT(kFuseYard), 1000},
};

// Old records are read through one buffer of at most one read's size.
#define LOON_FUSE_PIECE 60000u
static char gLoonFusePiece[LOON_FUSE_PIECE + 1];

int LoonUser2_0d_Create(const char* path) {
    DWORD size = 0;
    // The padding stops quietly at a failed write, its end mark too: only
    // the full size and the mark count.
    if (!BaseFile_Create(path) || !FileRandom_Pad(path, LOON_FUSE_OLD_SIZE) || !FileGet_Size(path, &size) ||
        size != LOON_FUSE_OLD_SIZE)
        return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    char last[2];
    int ok = BaseFile_Read(file, size - 1, last, 1) && last[0] == DATA_END_MARK &&
             BaseFile_Write(file, 0, kLoonFuseBanner, sizeof kLoonFuseBanner - 1);
    BaseFile_Close(file);
    for (const LoonFuseTable& table : kFuseTables)
        ok = ok && LoonTableHead_Write(path, table.name, table.fields, table.count);
    return ok;
}

// ---------------------------------------------------------------------------
// Pieces shared by the steps

void LoonFuseText_Put(char* record, int at, int width, const char* text) {
    int i = 0;
    for (; i < width && text[i] != 0; i++) record[at + i] = text[i];
    for (; i < width; i++) record[at + i] = ' ';
}

void LoonFuseText_Take(const char* record, int at, int width, char* text) {
    memcpy(text, record + at, (size_t)width);
    text[width] = 0;
}

int LoonFuseText_Number(const char* record, int at, int width) {
    char text[16];
    LoonFuseText_Take(record, at, width < 15 ? width : 15, text);
    return atoi(text);
}

int LoonFuseOld_Scan(HANDLE file, DWORD headAt, DWORD minLength, LoonFuseVisitFunc visit, void* data) {
    DWORD count = 0, length = 0, start = 0;
    if (!Data_Stru(file, headAt, &count, &length, &start) || length == 0 || length < minLength ||
        length > LOON_FUSE_PIECE)
        return 1;
    std::vector<char> record(length + 1);
    DWORD perPiece = LOON_FUSE_PIECE / length;
    for (DWORD index = 0; index < count;) {
        DWORD n = count - index < perPiece ? count - index : perPiece;
        if (!BaseFileBYTE_Read(file, start + index * length, gLoonFusePiece, n * length)) return 0;
        for (DWORD i = 0; i < n; i++, index++) {
            memcpy(record.data(), gLoonFusePiece + i * length, length);
            record[length] = 0;
            if (!visit(record.data(), length, index, count, data)) return 0;
        }
    }
    return 1;
}

void LoonFuseInch_Start(LoonFuseInch* inch, const char* path, const char* step, DWORD count) {
    inch->open = 0;
    if (count <= LOON_FUSE_WINDOW_FROM) return;
    char name[MAX_PATH], caption[MAX_PATH + 32];
    FileNamePath_Take(path, name);
    LoonUserName_Tidy(name);
    snprintf(caption, sizeof caption, "%s升级 %s", name, step);
    inch->open = Inch_Start(caption, count);
}

void LoonFuseInch_Move(const LoonFuseInch* inch, DWORD i) {
    if (inch->open && gInchOpen && i % 10 == 0) InchMerc_Move(i + 1);
}

void LoonFuseInch_Done(LoonFuseInch* inch) {
    if (inch->open && gInchOpen) Inch_End();
    inch->open = 0;
}

int LoonFuseTemp_Path(const char* name, char* temp) {
    char tempName[LOON_FILE_NAME_SIZE];
    snprintf(tempName, sizeof tempName, "%.8s.new", name);
    LinkCurr_Dir(temp, "\\User\\", tempName);
    return temp[0] != 0;
}

int LoonFuseBuild_Begin(const char* temp) {
    if (LoonUser2_0d_Create(temp) && LoonTrans_Begin(temp)) return 1;
    FileExist_Delete(temp);
    return 0;
}

int LoonFuseBuild_End(const char* temp, int ok) {
    ok = LoonTrans_End(temp, ok && LoonUserVers_Save(temp, "v2.0d"));
    if (!ok) FileExist_Delete(temp);
    return ok;
}

int LoonFuseVers_Is(const char* path, const char* version, int exact) {
    char text[LOON_VERS_LEN + 1];
    if (!LoonUserVers_Read(path, text)) return 0;
    return exact ? strcmp(text, version) == 0 : strcasecmp(text, version) == 0;
}

// ---------------------------------------------------------------------------
// Learned words in order

// Date and word of a decoded record, the order of the table: RQ at 1 and
// DC at 15.
static void LoonFuseBead_Key(const char* record, char* key) {
    memcpy(key, record + 1, 10);
    memcpy(key + 10, record + 15, 30);
}

// Compares two keys of 40 bytes, letter case ignored.
static int LoonFuseKey_Compare(const char* a, const char* b) {
    for (int i = 0; i < 40; i++) {
        int x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return x - y;
    }
    return 0;
}

// The word of an insert with its blanks cut (text: 256 bytes), or 0 when
// the insert is refused.
static int LoonFuseWord_Take(const char* word, int nz, int nc, char* text) {
    snprintf(text, 256, "%s", word);
    TextTailBlank_Cut(text);
    TextHeadBlank_Cut(text);
    size_t length = strlen(text);
    return length > 0 && length < 31 && (nz != 0 || nc != 0);
}

int LoonFuseBead_Load(const LoonTable* table, LoonFuseBead* bead) {
    bead->records.clear();
    bead->stored = 0;
    char record[LOON_BEAD_LEN + 1];
    for (DWORD i = 0; i < table->count; i++) {
        if (!LoonRecord_Read(table, i, record)) return 0;
        bead->records.emplace_back(record, LOON_BEAD_LEN);
    }
    bead->stored = table->count;
    return 1;
}

int LoonFuseBead_Rank(LoonFuseBead* bead, const char* word, const char* phonetic, const char* meaning, const char* date,
                      int nz, int nc) {
    char text[256];
    if (!LoonFuseWord_Take(word, nz, nc, text)) return 0;
    if (bead->records.size() >= LOON_BEAD_WORDS_MAX) return 1;
    char record[LOON_BEAD_LEN + 1], number[8], phone[31], mean[41];
    memset(record, ' ', LOON_BEAD_LEN);
    record[LOON_BEAD_LEN] = 0;
    // Phonetic and meaning are cut where no double-byte character is split.
    snprintf(phone, sizeof phone, "%s", phonetic);
    snprintf(mean, sizeof mean, "%s", meaning);
    LoonFuseText_Put(record, 1, 10, date);
    LoonFuseText_Put(record, 15, 30, text);
    LoonFuseText_Put(record, 45, 30, TextBlankTo_Len(phone, 30));
    LoonFuseText_Put(record, 75, 40, TextBlankTo_Len(mean, 40));
    LoonFuseText_Put(record, 125, 4, LoonNumber_Text(nz, 4, number));
    LoonFuseText_Put(record, 129, 3, LoonNumber_Text(nc, 3, number));
    char key[40], stored[40];
    LoonFuseBead_Key(record, key);
    size_t lo = 0, hi = bead->records.size();
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        LoonFuseBead_Key(bead->records[mid].data(), stored);
        int order = LoonFuseKey_Compare(stored, key);
        if (order == 0) return 1;
        if (order > 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    bead->records.insert(bead->records.begin() + (long)lo, std::string(record, LOON_BEAD_LEN));
    if (lo < bead->stored) bead->stored = (DWORD)lo;
    return 1;
}

int LoonFuseBead_Store(LoonTable* table, const LoonFuseBead& bead) {
    DWORD count = (DWORD)bead.records.size();
    if (bead.stored == count && count == table->count) return 1;
    // The count first, so every record written lies below it.
    int ok = count <= table->room && LoonTableCount_Save(table, count);
    for (DWORD i = bead.stored; ok && i < count; i++) ok = LoonRecord_Write(table, i, bead.records[i].c_str());
    return ok;
}

int LoonFuseBeadWord_Rank(const char* path, const char* word, const char* phonetic, const char* meaning,
                          const char* date, int nz, int nc) {
    char text[256];
    LoonTable table;
    int ok = LoonFuseWord_Take(word, nz, nc, text) && BaseFile_Exist(path) &&
             LoonTable_Begin(path, "Bead", LOON_BEAD_LEN, &table);
    if (ok) {
        LoonFuseBead bead;
        int done = LoonFuseBead_Load(&table, &bead) &&
                   LoonFuseBead_Rank(&bead, word, phonetic, meaning, date, nz, nc) && LoonFuseBead_Store(&table, bead);
        ok = LoonTable_Finish(path, &table, done);
    }
    return FuncFail_Flag(ok, "LoonFuseBeadWord_Rank");
}

// ---------------------------------------------------------------------------
// Re-scrambling

// The records of one table of the open file, piece by piece; a record that
// holds a zero byte (damage: no scrambler makes one) is left as it is.
static int LoonFuseSway_Table(HANDLE file, const char* name) {
    DWORD headAt = 0, dataAt = 0, count = 0, length = 0, start = 0;
    if (!LoonStruData_Take(name, &headAt, &dataAt) || !Data_Stru(file, headAt, &count, &length, &start) ||
        length == 0 || length > LOON_FUSE_PIECE)
        return 1;
    std::vector<char> record(length + 1);
    DWORD perPiece = LOON_FUSE_PIECE / length;
    for (DWORD index = 0; index < count;) {
        DWORD n = count - index < perPiece ? count - index : perPiece;
        DWORD at = start + index * length;
        if (!BaseFileBYTE_Read(file, at, gLoonFusePiece, n * length)) return 0;
        for (DWORD i = 0; i < n; i++) {
            char* stored = gLoonFusePiece + i * length;
            memcpy(record.data(), stored, length);
            record[length] = 0;
            if (strlen(record.data()) != length) continue;
            FieldTable_Decode(record.data());
            FieldTableThree_Code(record.data());
            memcpy(stored, record.data(), length);
        }
        if (!BaseFileWrite_BYTE(file, at, gLoonFusePiece, n * length)) return 0;
        index += n;
    }
    return 1;
}

int LoonFuseMaskNote_Sway(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        for (const char* name : {"Config", "Diet", "Hono", "Rare"}) ok = ok && LoonFuseSway_Table(file, name);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "LoonFuseMaskNote_Sway");
}

int LoonFuseUser2_0bTo_2_0d(const char* path) {
    int ok = LoonFuseVers_Is(path, "v2.0b", 1) && LoonTrans_Begin(path);
    if (ok) ok = LoonTrans_End(path, LoonFuseMaskNote_Sway(path) && LoonUserVers_Save(path, "v2.0d"));
    return FuncFail_Flag(ok, "LoonFuseUser2_0bTo_2_0d");
}

// ---------------------------------------------------------------------------
// Rebuilds

// Appends every record of a table of the old file to the same table of the
// new one. A table the old file does not hold in a readable form, or in
// records of another length, stays empty; one whose records would not fit
// the new region refuses the rebuild.
static int LoonFuseTable_Carry(HANDLE old, HANDLE fresh, const LoonFuseTable& kind) {
    DWORD headAt = 0, dataAt = 0, count = 0, length = 0, start = 0;
    LoonTable target;
    if (!LoonStruData_Take(kind.name, &headAt, &dataAt) || !LoonTable_Attach(fresh, kind.name, kind.length, &target))
        return 0;
    if (!Data_Stru(old, headAt, &count, &length, &start) || length != kind.length || count == 0) return 1;
    return (uint64_t)target.count + count <= target.room && DataCopy_Full(old, headAt, fresh, headAt);
}

// Name and password bytes: copied as they are (the chain turns the password
// into a verifier).
static int LoonFuseHead_Carry(HANDLE old, HANDLE fresh) {
    char head[2 * LOON_HEAD_FIELD_LEN + 1];
    return BaseFileBYTE_Read(old, LOON_NAME_AT, head, 2 * LOON_HEAD_FIELD_LEN) &&
           BaseFileWrite_BYTE(fresh, LOON_NAME_AT, head, 2 * LOON_HEAD_FIELD_LEN);
}

// The head and the tables a rebuild takes over unchanged: every table, or
// every one but Bead.
static int LoonFuseTables_Carry(const char* path, const char* temp, int withBead) {
    HANDLE old = INVALID_HANDLE_VALUE, fresh = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &old)) return 0;
    int ok = BaseFileOpen_READ_WRITE(temp, &fresh);
    if (ok) {
        ok = LoonFuseHead_Carry(old, fresh);
        for (const LoonFuseTable& kind : kFuseTables)
            if (withBead || strcmp(kind.name, "Bead") != 0) ok = ok && LoonFuseTable_Carry(old, fresh, kind);
        BaseFile_Close(fresh);
    }
    BaseFile_Close(old);
    return ok;
}

int LoonFuseWord_Visit(char* record, DWORD, DWORD index, DWORD count, void* data) {
    LoonFuseWordCarry* carry = (LoonFuseWordCarry*)data;
    const LoonFuseWordLayout& at = *carry->layout;
    if (index == 0) LoonFuseInch_Start(&carry->inch, carry->captionPath, at.step, count);
    LoonFuseInch_Move(&carry->inch, index);
    FieldTableTwo_Decode(record);
    char word[31], phonetic[31], meaning[41], date[16];
    LoonFuseText_Take(record, at.word, 30, word);
    LoonFuseText_Take(record, at.phonetic, 30, phonetic);
    LoonFuseText_Take(record, at.meaning, 40, meaning);
    size_t front = strlen(at.century);
    memcpy(date, at.century, front);
    LoonFuseText_Take(record, at.date, at.dateWidth, date + front);
    LoonFuseBead_Rank(&carry->bead, word, phonetic, meaning, date, LoonFuseText_Number(record, at.right, 4),
                      LoonFuseText_Number(record, at.wrong, 3));
    return 1;
}

// A "v2.0a" Bead record: DC 30 at 1, YB 30 at 31, CY 40 at 61, RQ 10 at
// 111, NXZD 4 at 121, NXZC 3 at 125.
static const LoonFuseWordLayout kFuseWords2_0a = {1, 31, 61, 111, 10, 121, 125, "", "v2.0a→v2.0d"};

// The learned words of a "v2.0a" file inserted into the new Bead in order.
static int LoonFuseBead2_0a_Carry(const char* path, const char* temp) {
    HANDLE old = INVALID_HANDLE_VALUE;
    LoonTable table;
    if (!LoonTable_Open(temp, "Bead", LOON_BEAD_LEN, 1, &table)) return 0;
    LoonFuseWordCarry carry = {};
    carry.layout = &kFuseWords2_0a;
    snprintf(carry.captionPath, sizeof carry.captionPath, "%s", path);
    int ok = LoonFuseBead_Load(&table, &carry.bead) && BaseFileOpen_READ(path, &old);
    if (ok) {
        DWORD headAt = 0, dataAt = 0;
        ok = LoonStruData_Take("Bead", &headAt, &dataAt) &&
             LoonFuseOld_Scan(old, headAt, 128, LoonFuseWord_Visit, &carry);
        BaseFile_Close(old);
    }
    LoonFuseInch_Done(&carry.inch);
    ok = ok && LoonFuseBead_Store(&table, carry.bead);
    LoonTable_Close(&table);
    return ok;
}

// A rebuild of the file at path in a fresh container, put in its place
// when whole.
static int LoonFuse_Rebuild(const char* path, const char* version, int fromA) {
    char name[MAX_PATH], temp[MAX_PATH];
    FileNamePath_Take(path, name);
    if (!LoonFuseVers_Is(path, version, 1) || !LoonFuseTemp_Path(name, temp) || !LoonFuseBuild_Begin(temp)) return 0;
    int done = LoonFuseTables_Carry(path, temp, !fromA);
    if (fromA) done = done && LoonFuseMaskNote_Sway(temp) && LoonFuseBead2_0a_Carry(path, temp);
    return LoonFuseBuild_End(temp, done) && GnawFileNew_Replace(temp, path);
}

int LoonFuseUser2_0aTo_2_0d(const char* path) {
    return FuncFail_Flag(LoonFuse_Rebuild(path, "v2.0a", 1), "LoonFuseUser2_0aTo_2_0d");
}

int LoonFuseUser2_0cTo_2_0d(const char* path) {
    return FuncFail_Flag(LoonFuse_Rebuild(path, "v2.0c", 0), "LoonFuseUser2_0cTo_2_0d");
}
