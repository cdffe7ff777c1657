// Syllabus words and level: table Dawn.
#include "records/dawn_level.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/field_scram.h"
#include "core/file/file_harm.h"
#include "core/func.h"
#include "core/link.h"
#include "core/meet_text.h"
#include "core/text.h"
#include "records/hooks_study.h"
#include "records/inch_window.h"
#include "records/loon_bead.h"
#include "records/loon_config.h"
#include "records/loon_dawn.h"
#include "records/loon_study.h"
#include "records/loon_user.h"

// Keeps a progress counter for each syllabus word in table Dawn of a personal file, matched to the
// pack's List table by record number alone. At login the record counts of the two tables are
// compared; when they differ, Dawn is emptied, refilled from the pack, credited from table Bead
// and its mastered words recounted, in that order, because each step reads from the file what the
// step before stored. Later points go to single counters, and a counter that passes gDawnHoldLine
// makes the stored word count be worked out again. The dump at the end reads the same counters
// through the same test.
int gDawnHoldLine = 20;

// BJ ends at 21 and DC starts at 31, so ten bytes between them belong to neither; DawnRecord_Make
// leaves them blank. CY ends at 61 + 40 = 101.
#define DAWN_LEN DAWN_RECORD_LEN
#define DAWN_BJ_AT 1
#define DAWN_BJ_LEN 20
#define DAWN_DC_AT 31
#define DAWN_CY_AT 61
#define DAWN_CY_LEN 40

// The pack's List records: BJ, DC and CY at these places, through the
// FieldTableThree scrambler.
#define LIST_BJ_AT 1
#define LIST_DC_AT 21
#define LIST_CY_AT 51
// The first offset behind CY, 51 + 40. A List record shorter than this could not supply all three
// fields.
#define LIST_FIELDS_END 91

// Records of a fill go through in blocks of one write each.
#define DAWN_FILL_BLOCK 400
#define DAWN_BEAD_WINDOW_FROM 500

// Room for a full block of the longest record DawnPackList_Open accepts, 256 bytes. Raising that
// limit or the block size has to keep the two in step. Both buffers are static, so two fills must
// not run at once.
static char gDawnListPiece[DAWN_FILL_BLOCK * 256 + 1];
static char gDawnOutPiece[DAWN_FILL_BLOCK * DAWN_LEN + 1];

int Dawn_Init() {
    gDawnHoldLine = 20;
    return 1;
}

// ---------------------------------------------------------------------------
// The pack's word list

struct DawnPack {
    HANDLE file;
    DWORD count;
    DWORD length;
    DWORD dataAt;
};

// The List table of the pack, when it lies where the pack's layout puts it.
static int DawnPackList_Open(DawnPack* pack) {
    char path[LOON_PATH_SIZE];
    DWORD headAt = 0, dataAt = 0;
    *pack = DawnPack{INVALID_HANDLE_VALUE, 0, 0, 0};
    if (!HookDageStruData_Take("List", &headAt, &dataAt) || !BaseFile_Exist(LinkCurr_Dir(path, "Module", "QivDG.dat")) ||
        !BaseFileOpen_READ(path, &pack->file)) {
        return 0;
    }
    // The table's own header must agree with the place the layout gives. The length is held to 91
    // at least, so that the fields can be read, and to 256 at most, so that a block of 400 fits
    // gDawnListPiece.
    if (!Data_Stru(pack->file, headAt, &pack->count, &pack->length, &pack->dataAt) || pack->dataAt != dataAt ||
        pack->length < LIST_FIELDS_END || pack->length > 256) {
        // A shipped pack whose word list is not where it belongs is damaged.
        FileHarm_Say(path);
        BaseFile_Close(pack->file);
        pack->file = INVALID_HANDLE_VALUE;
        return 0;
    }
    return 1;
}

// A field of a List record, restored (text: width + 1 bytes).
static void DawnListField_Take(const char* record, int at, int width, char* text) {
    memcpy(text, record + at, (size_t)width);
    text[width] = 0;
    // The decoder is handed no length, so a zero byte inside the field would end the text early.
    // Turning it into a blank keeps the field at its full width.
    for (int i = 0; i < width; i++) {
        text[i] = text[i] != 0 ? text[i] : ' ';
    }
    FieldTableThree_Decode(text);
}

// The Dawn record of a List record, stored form (out: 101 bytes).
static void DawnRecord_Make(const char* list, char* out) {
    char bj[DAWN_BJ_LEN + 1], dc[DAWN_WORD_LEN + 1], cy[DAWN_CY_LEN + 1], record[DAWN_LEN + 1];
    DawnListField_Take(list, LIST_BJ_AT, DAWN_BJ_LEN, bj);
    DawnListField_Take(list, LIST_DC_AT, DAWN_WORD_LEN, dc);
    DawnListField_Take(list, LIST_CY_AT, DAWN_CY_LEN, cy);
    snprintf(record, sizeof record, " %s          %s%s", bj, dc, cy);
    TextBlankTo_Len(record, DAWN_LEN);
    FieldTableTwo_Code(record);
    memcpy(out, record, DAWN_LEN);
}

// Copies one block of List records from index first into the table.
static int DawnListBlock_Fill(const DawnPack& pack, DWORD first, DWORD n, LoonTable* table) {
    if (!BaseFileBYTE_Read(pack.file, pack.dataAt + first * pack.length, gDawnListPiece, n * pack.length)) {
        return 0;
    }
    for (DWORD i = 0; i < n; i++) {
        if (gInchOpen) {
            InchMerc_Move(first + i + 1);
        }
        DawnRecord_Make(gDawnListPiece + i * pack.length, gDawnOutPiece + i * DAWN_LEN);
    }
    if (!BaseFileWrite_BYTE(table->file, table->dataAt + table->count * DAWN_LEN, gDawnOutPiece, n * DAWN_LEN)) {
        return 0;
    }
    table->count += n;
    return 1;
}

int DawnLoonList_Fill(const char* path) {
    DawnPack pack;
    LoonTable table;
    if (!BaseFile_Exist(path) || !DawnPackList_Open(&pack)) {
        return 0;
    }
    int ok = LoonTable_Open(path, "Dawn", DAWN_LEN, 1, &table);
    // Tested before the first write, so a table that is too small is left untouched.
    if (ok && table.count + pack.count > table.room) {
        LoonTable_Close(&table);
        ok = 0;
    }
    if (!ok) {
        BaseFile_Close(pack.file);
        return 0;
    }
    Inch_Start("准备个人文件里的大纲词表", pack.count);
    // With 1000 records the blocks are 400, 400 and 200. The loop ends at the first block that
    // fails.
    for (DWORD first = 0; ok && first < pack.count; first += DAWN_FILL_BLOCK) {
        DWORD n = pack.count - first < DAWN_FILL_BLOCK ? pack.count - first : DAWN_FILL_BLOCK;
        // The table grows by each block; its count is stored once at the end.
        ok = DawnListBlock_Fill(pack, first, n, &table);
    }
    // A failed write leaves the count as it was: the records behind it are
    // never read.
    ok = ok && DataFillRec_Num(table.file, table.headAt, table.count);
    LoonTable_Close(&table);
    BaseFile_Close(pack.file);
    Inch_End();
    return ok;
}

// ---------------------------------------------------------------------------
// Points from the learned words

// Adds points to the counter of record r (from 1) of an open Dawn table.
static int DawnCounter_Add(const LoonTable* dawn, DWORD r, uint64_t points, uint32_t* before, uint32_t* after) {
    long old = 0;
    if (r < 1 || r > dawn->count || !LoonFieldNum_Read(dawn, r - 1, DAWN_XC_AT, DAWN_XC_LEN, &old)) {
        return 0;
    }
    uint64_t sum = (uint64_t)(old > 0 ? old : 0) + points;
    *before = old > 0 ? (uint32_t)old : 0;
    *after = sum < DAWN_COUNTER_MOST ? (uint32_t)sum : DAWN_COUNTER_MOST;
    return LoonFieldNum_Write(dawn, r - 1, DAWN_XC_AT, DAWN_XC_LEN, *after);
}

// ok carries a failed counter update out of the scan; DawnLoonBead_Fill tests it beside the scan's
// own result.
struct DawnBeadWalk {
    const LoonTable* dawn;
    int ok;
};

// A learned word or phrase of Bead: the points of its times written right,
// shared among the words of a phrase (its first four).
static int DawnBead_Visit(const LoonTable* bead, DWORD index, const char* bytes, void* data) {
    DawnBeadWalk* walk = (DawnBeadWalk*)data;
    char word[LOON_BEAD_DC_LEN + 1], times[5];
    if (gInchOpen) {
        InchMerc_Move(index + 1);
    }
    LoonText_Decode(bead, bytes + LOON_BEAD_DC_AT, LOON_BEAD_DC_LEN, word);
    LoonText_Decode(bead, bytes + LOON_BEAD_NXZD_AT, 4, times);
    TextTailBlank_Cut(word);
    long right = LoonText_Number(times, 4);
    int phrase = HookDageWordIsTeam_Test(word);
    int words = 1;
    if (phrase) {
        MeetPhraseWord_Count(word, &words);
    }
    // The test on words also keeps the division from meeting a zero word count.
    uint64_t points = words > 0 && right > 0 ? (uint64_t)(right / words) * 10 : 0;
    for (int k = 0; points > 0 && k < words && k < 4; k++) {
        char part[DAWN_WORD_LEN + 1], form[HOOK_DAGE_FORM_LEN + 1];
        // A phrase yields its word k; a single word is copied whole, and an empty one ends the
        // loop.
        if (phrase ? !DawnPhraseWord_Take(k, word, part) : snprintf(part, sizeof part, "%s", word) <= 0) {
            break;
        }
        DWORD r = 0;
        uint32_t before = 0, after = 0;
        // A word that is not found, or whose record lies beyond the Dawn table, is passed over.
        // Only a counter that cannot be read or written stops the walk.
        if (HookDageFindWordShot_Seek(part, &r, form) && r > 0 && r <= walk->dawn->count &&
            !DawnCounter_Add(walk->dawn, r, points, &before, &after)) {
            walk->ok = 0;
            return 0;
        }
    }
    return 1;
}

// Must run after the refilled table's count is stored, since records beyond that count get no
// points. It adds to what the counters hold, so a second run over the same table would credit
// every word twice.
int DawnLoonBead_Fill(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    LoonTable bead, dawn;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ_WRITE(path, &file)) {
        return 0;
    }
    // Both tables share one file handle, so Bead can be read while Dawn is written; the handle is
    // closed once, at the end.
    int ok = LoonTable_Attach(file, "Bead", LOON_BEAD_RECORD_LEN, &bead) &&
             LoonTable_Attach(file, "Dawn", DAWN_LEN, &dawn);
    if (ok && bead.count >= DAWN_BEAD_WINDOW_FROM) {
        Inch_Start("个人文件升级（补查大纲词）", bead.count);
    }
    DawnBeadWalk walk = {&dawn, 1};
    ok = ok && LoonTable_Scan(&bead, 0, DawnBead_Visit, &walk) && walk.ok;
    Inch_End();
    BaseFile_Close(file);
    return ok;
}

// ---------------------------------------------------------------------------
// Completing the table at login; mastered words

struct DawnHold {
    uint32_t count;
};

// The comparison adds 1 or 0. With the line at 20, a counter of 199 gives 19 and is not counted,
// while 200 gives 20 and is.
static int DawnHold_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    char counter[DAWN_XC_LEN + 1];
    LoonText_Decode(table, bytes + DAWN_XC_AT, DAWN_XC_LEN, counter);
    ((DawnHold*)data)->count += LoonText_Number(counter, DAWN_XC_LEN) / 10 >= gDawnHoldLine;
    return 1;
}

// The mastered records of the file at path.
static int DawnHoldPath_Count(const char* path, uint32_t* count) {
    LoonTable table;
    DawnHold hold = {0};
    *count = 0;
    if (!LoonTable_Open(path, "Dawn", DAWN_LEN, 0, &table)) {
        return 0;
    }
    int ok = LoonTable_Scan(&table, 0, DawnHold_Visit, &hold);
    LoonTable_Close(&table);
    *count = ok ? hold.count : 0;
    return ok;
}

// Stores the word count of the file at path under its settings key.
int DawnWordCount_Save(const char* path) {
    uint32_t count = 0;
    char text[16];
    if (!DawnHoldPath_Count(path, &count)) {
        return 0;
    }
    snprintf(text, sizeof text, "%lu", (unsigned long)count);
    return LoonConfig_Rank(path, DAWN_WORD_KEY, text);
}

// The table's count when it is well formed.
static int DawnTable_Peek(const char* path, DWORD* count) {
    DWORD headAt = 0, dataAt = 0;
    int formed = 0;
    *count = 0;
    // The count is read from the table's head only after the form test has passed, so a malformed
    // table fails here and is not refilled.
    return LoonUserDawn_Test(path, &formed) && formed && LoonStruData_Take("Dawn", &headAt, &dataAt) &&
           DataReadRec_Num(path, headAt, count);
}

// Empties the table, fills it, credits the learned words and stores the
// word count, as one transaction: an interruption leaves the file as it
// was, to be filled at the next login.
static int DawnTable_Refill(const char* path, DWORD count) {
    LoonTable table;
    if (!LoonTrans_Begin(path)) {
        return 0;
    }
    // An empty table needs no reset. Otherwise the zero count has to be in the file before
    // DawnLoonList_Fill opens the table again, because that function appends behind the stored
    // count.
    int ok = count == 0 || LoonTable_Open(path, "Dawn", DAWN_LEN, 1, &table);
    if (ok && count != 0) {
        ok = LoonTableCount_Save(&table, 0);
        LoonTable_Close(&table);
    }
    ok = ok && DawnLoonList_Fill(path) && DawnLoonBead_Fill(path) && DawnWordCount_Save(path);
    // Reached on success and on failure alike, so a transaction that was begun is also ended; ok
    // tells which way.
    return LoonTrans_End(path, ok);
}

static int LoonUserFullDawn_Work(const char* path) {
    DWORD count = 0;
    DawnPack pack;
    if (!DawnTable_Peek(path, &count) || !DawnPackList_Open(&pack)) {
        return 0;
    }
    DWORD words = pack.count;
    // Only the record count was wanted; the pack is closed before the refill opens it again for
    // itself.
    BaseFile_Close(pack.file);
    // Equal counts are taken as complete: the records are not compared, and the stored word count
    // is not made again.
    if (count == words) {
        return 1;
    }
    return DawnTable_Refill(path, count);
}

int LoonUserFullDawn_Sure(const char* path) {
    int ok = path != nullptr && LoonUserFullDawn_Work(path);
    FuncFail_Report(ok, "LoonUserFullDawn_Sure");
    return ok;
}

int DawnLoonDawnGive_Take(DWORD n, uint32_t* counter) {
    *counter = 0;
    char path[LOON_PATH_SIZE];
    LoonTable table;
    long value = 0;
    int ok = n > 0 && LoonCurrPath_Take(path) && LoonTable_Open(path, "Dawn", DAWN_LEN, 0, &table);
    if (ok) {
        ok = n <= table.count && LoonFieldNum_Read(&table, n - 1, DAWN_XC_AT, DAWN_XC_LEN, &value);
        LoonTable_Close(&table);
    }
    *counter = ok && value > 0 ? (uint32_t)value : 0;
    FuncFail_Report(ok, "DawnLoonDawnGive_Take");
    return ok;
}

int DawnLoonHold_Count(uint32_t* count) {
    char path[LOON_PATH_SIZE];
    *count = 0;
    return LoonCurrPath_Take(path) && DawnHoldPath_Count(path, count);
}

// Writes a counter; when it makes the word mastered, the new word count is
// stored with it as one transaction.
static int DawnCounter_Save(const char* path, DWORD r, uint32_t counter, int crossed) {
    LoonTable table;
    int ok = !crossed || LoonTrans_Begin(path);
    if (!ok) {
        return 0;
    }
    ok = LoonTable_Open(path, "Dawn", DAWN_LEN, 1, &table);
    if (ok) {
        ok = LoonFieldNum_Write(&table, r - 1, DAWN_XC_AT, DAWN_XC_LEN, counter);
        LoonTable_Close(&table);
    }
    // The table is closed by now, so DawnWordCount_Save reads the new counter from the file. The
    // transaction is ended even when the write failed.
    if (crossed) {
        ok = LoonTrans_End(path, ok && DawnWordCount_Save(path));
    }
    return ok;
}

// Blanks around the word are dropped first; an empty word fails, while one without a syllabus
// record succeeds unchanged.
static int DawnLoonWordSkip_Work(const char* word, uint32_t points, int* crossed) {
    char text[256], path[LOON_PATH_SIZE], form[HOOK_DAGE_FORM_LEN + 1];
    DWORD r = 0;
    LoonTable table;
    snprintf(text, sizeof text, "%s", word != nullptr ? word : "");
    TextHeadBlank_Cut(TextTailBlank_Cut(text));
    if (text[0] == 0 || !LoonCurrPath_Take(path) || !HookDageFindWordShot_Seek(text, &r, form)) {
        return 0;
    }
    if (r == 0) {
        return 1;
    }
    if (!LoonTable_Open(path, "Dawn", DAWN_LEN, 0, &table)) {
        return 0;
    }
    long old = 0;
    // A record the pack knows but the table does not hold yet also succeeds without change.
    int inside = r <= table.count;
    int ok = !inside || LoonFieldNum_Read(&table, r - 1, DAWN_XC_AT, DAWN_XC_LEN, &old);
    LoonTable_Close(&table);
    if (!ok || !inside) {
        return ok;
    }
    uint64_t sum = (uint64_t)(old > 0 ? old : 0) + points;
    uint32_t counter = sum < DAWN_COUNTER_MOST ? (uint32_t)sum : DAWN_COUNTER_MOST;
    int line = gDawnHoldLine;
    int cross = (old > 0 ? old : 0) / 10 < line && (long)(counter / 10) >= line;
    ok = DawnCounter_Save(path, r, counter, cross);
    *crossed = ok && cross;
    return ok;
}

int DawnLoonWordSkip_Save(const char* word, uint32_t points, int* crossed) {
    *crossed = 0;
    int ok = DawnLoonWordSkip_Work(word, points, crossed);
    FuncFail_Report(ok, "DawnLoonWordSkip_Save");
    return ok;
}

// ---------------------------------------------------------------------------
// Level names and phrase words

struct DawnLevel {
    uint32_t from;
    const char* name;
};
// Must stay in rising order of from, since the last entry reached wins, and must start at 0 so
// that each count has a name.
static const DawnLevel kDawnLevels[] = {
    {0, "没水平"},          {10, "幼儿园小班"},   {40, "幼儿园中班"},   {100, "幼儿园大班"},
    {200, "小学一年级"},    {300, "小学二年级"},  {400, "小学三年级"},  {500, "小学四年级"},
    {600, "小学五年级"},    {800, "小学六年级"},  {1100, "初中一年级"}, {1400, "初中二年级"},
    {1700, "初中三年级"},   {2300, "高中一年级"}, {2900, "高中二年级"}, {3500, "高中三年级"},
    {4000, "大学一年级"},   {4500, "大学二年级"}, {5000, "大学三年级"}, {5500, "大学四年级"},
    {5900, "研究生一年"},   {6300, "研究生二年"}, {6700, "研究生三年"}, {8000, "雅思"},
    {9000, "托福"},         {10000, "GRE或GMAT"}, {12500, "专业八级"},
};

// A count of 250 passes the entries from 0 to 200, fails at 300, and so keeps the name of the 200
// entry.
int DawnLevel_Name(uint32_t count, char* text) {
    const char* name = kDawnLevels[0].name;
    for (const DawnLevel& level : kDawnLevels) {
        if (count >= level.from) {
            name = level.name;
        }
    }
    snprintf(text, DAWN_LEVEL_LEN, "%s", name);
    return 1;
}

// Cuts one word off the front per round. For k = 1 and "look...forward to", the dots become a
// blank, round 0 steps past "look" and round 1 returns "forward".
int DawnPhraseWord_Take(int k, const char* phrase, char* word) {
    word[0] = 0;
    char text[128];
    if (k < 0 || k > 3 || phrase == nullptr) {
        return 0;
    }
    snprintf(text, sizeof text, "%s", phrase);
    TextAll_Replace(text, "...", " ");
    char* rest = text;
    for (int n = 0;; n++) {
        TextTwinBlank_Fold(rest);
        char* blank = strchr(rest, ' ');
        if (blank != nullptr) {
            *blank = 0;
        }
        if (n == k) {
            // This n is the word's length and hides the loop's n. A longer word is cut to 30
            // bytes.
            size_t n = strnlen(rest, DAWN_WORD_LEN);
            memcpy(word, rest, n);
            word[n] = 0;
            return word[0] != 0;
        }
        if (blank == nullptr) {
            return 0;
        }
        rest = blank + 1;
    }
}

// ---------------------------------------------------------------------------
// Developer dump

struct DawnDump {
    HANDLE text;
    uint32_t held;
    uint32_t marked[4];  // words of the four syllabi: C, G, Y, Z
    uint32_t mastered[4];
    int ok;
};

// An empty line skips the text write and gets its line end only.
static int DawnDump_Line(HANDLE text, const char* line) {
    return (line[0] == 0 || BaseFileCurr_Write(text, line, (DWORD)strlen(line))) && FileCurrWrite_Enter(text);
}

static int DawnDump_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    DawnDump* dump = (DawnDump*)data;
    char bj[DAWN_BJ_LEN + 1], xc[DAWN_XC_LEN + 1], dc[DAWN_WORD_LEN + 1], cy[DAWN_CY_LEN + 1], line[160];
    LoonText_Decode(table, bytes + DAWN_BJ_AT, DAWN_BJ_LEN, bj);
    LoonText_Decode(table, bytes + DAWN_XC_AT, DAWN_XC_LEN, xc);
    LoonText_Decode(table, bytes + DAWN_DC_AT, DAWN_WORD_LEN, dc);
    LoonText_Decode(table, bytes + DAWN_CY_AT, DAWN_CY_LEN, cy);
    int held = LoonText_Number(xc, DAWN_XC_LEN) / 10 >= gDawnHoldLine;
    dump->held += held;
    // Place i of BJ has to hold letter i of "CGYZ", so a word can count for several syllabi. This
    // must come before the line is put together, because cutting the tail blanks changes bj in
    // place.
    for (int i = 0; i < 4; i++) {
        if (bj[i] == "CGYZ"[i]) {
            dump->marked[i]++;
            dump->mastered[i] += held;
        }
    }
    snprintf(line, sizeof line, "%5lu. |%s|%s|%s|%s", (unsigned long)index + 1, TextTailBlank_Cut(bj),
             TextTailBlank_Cut(xc), TextTailBlank_Cut(dc), TextTailBlank_Cut(cy));
    dump->ok = dump->ok && DawnDump_Line(dump->text, line);
    return dump->ok;
}

// The closing lines: mastered words, table size and each syllabus's share.
static int DawnDump_End(const DawnDump& dump, const LoonTable& table) {
    static const char* const kSyllabi[4] = {"中考大纲%lu词，掌握%lu词  %lu.%01lu％(按1600计)",
                                            "高考大纲%lu词，掌握%lu词  %lu.%01lu％(按3500计)",
                                            "考研大纲%lu词，掌握%lu词  %lu.%01lu％", "专八大纲%lu词，掌握%lu词  %lu.%01lu％"};
    char line[200], level[DAWN_LEVEL_LEN];
    DawnLevel_Name(dump.held, level);
    int ok = DawnDump_Line(dump.text, "") &&
             DawnDump_Line(dump.text, "12345. [////] [//] [/]   [////////////////////////////]"
                                      "[//////////////////////////////////////]") &&
             DawnDump_Line(dump.text, "") && DawnDump_Line(dump.text, "");
    snprintf(line, sizeof line, "nHold=%lu (段位词数)>=%lu  %s", (unsigned long)dump.held, (unsigned long)gDawnHoldLine,
             level);
    ok = ok && DawnDump_Line(dump.text, line);
    snprintf(line, sizeof line, "Urecnum=%lu Ureclen=%lu", (unsigned long)table.count, (unsigned long)table.length);
    ok = ok && DawnDump_Line(dump.text, line);
    // The shares are written only when each syllabus has at least one word, which also keeps the
    // last two bases from being zero.
    int all = dump.marked[0] && dump.marked[1] && dump.marked[2] && dump.marked[3];
    for (int i = 0; ok && all && i < 4; i++) {
        unsigned long base = i == 0 ? 1600 : i == 1 ? 3500 : dump.marked[i];
        // The share is in tenths of a percent: 1234 mastered of 3500 gives 1234005 / 3500 = 352,
        // written as 35.2.
        unsigned long share = ((unsigned long)dump.mastered[i] * 1000 + 5) / base;
        snprintf(line, sizeof line, kSyllabi[i], (unsigned long)dump.marked[i], (unsigned long)dump.mastered[i],
                 share / 10, share % 10);
        ok = DawnDump_Line(dump.text, line);
    }
    return ok;
}

int DawnTempDawnTo_Text() {
    char path[LOON_PATH_SIZE], out[LOON_PATH_SIZE];
    LoonTable table;
    DawnDump dump = {INVALID_HANDLE_VALUE, 0, {0}, {0}, 1};
    // Developer mode is tested first, so outside it no file is created.
    if (!DogsDevMode_Test() || !LoonCurrPath_Take(path) || LinkCurr_Dir(out, "Temp", "zzzLDawn.cpp")[0] == 0 ||
        !BaseFile_Create(out) || !BaseFileOpen_READ_WRITE(out, &dump.text)) {
        return 0;
    }
    int ok = LoonTable_Open(path, "Dawn", DAWN_LEN, 0, &table);
    if (ok) {
        ok = LoonTable_Scan(&table, 0, DawnDump_Visit, &dump) && dump.ok && DawnDump_End(dump, table);
        LoonTable_Close(&table);
    }
    // The text is closed before it is handed over for opening.
    BaseFile_Close(dump.text);
    return ok && DogsDevText_Open(out);
}

int DawnTemp_SS() { return 1; }
