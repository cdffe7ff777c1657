// The learner's records following the changes of a library.
#include "records/loon_sent.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/func.h"
#include "core/link.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "records/loon_bead.h"
#include "records/loon_config.h"
#include "records/loon_rare.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_user.h"
#include "records/loon_yard.h"

#define LOON_SENT_BEAD_KEY_AT 132
#define LOON_SENT_BEAD_JX_AT 138
#define LOON_SENT_KEYED_AT 7  // the sentence after the library key of Rope and Rare
#define LOON_SENT_RARE_CS_AT 11
#define LOON_SENT_RECORD_MOST 1000

// Where a sentence number moves: -1 for a deleted one.
static long LoonSent_Moved(long s, int place, int delta) {
    if (s < place) return s;
    if (delta < 0 && s == place) return -1;
    return s + delta;
}

// The sentence field of width 4 at at of record, moved; 1 when it changed.
static int LoonSentField_Move(char* record, int at, int place, int delta, int* gone) {
    long s = LoonText_Number(record + at, 4);
    long moved = LoonSent_Moved(s, place, delta);
    *gone = moved < 0;
    if (moved == s || moved < 0) return 0;
    char text[8];
    memcpy(record + at, LoonNumber_Text(moved, 4, text), 4);
    return 1;
}

// The keyed record of the library (Rush, Yard): its sentence fields moved.
static int LoonSentKeyed_Move(const char* path, const char* name, DWORD length, const char* key, const int* fields,
                              int count, int place, int delta) {
    LoonTable table;
    if (!LoonTable_Open(path, name, length, 1, &table)) return 0;
    DWORD index = 0;
    int found = 0;
    int ok = LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, &found);
    if (ok && found) {
        std::vector<char> record(length + 1);
        ok = LoonRecord_Read(&table, index, record.data());
        int changed = 0;
        for (int f = 0; ok && f < count; f++) {
            long s = LoonText_Number(record.data() + fields[f], 4);
            if (s < 0) continue;
            int gone = 0;
            changed |= LoonSentField_Move(record.data(), fields[f], place, delta, &gone);
            // A deleted current sentence or stretch start names the sentence
            // after it; a stretch ending on it ends one before it.
            if (gone) {
                char text[8];
                memcpy(record.data() + fields[f], LoonNumber_Text(f == 2 && s > 0 ? s - 1 : s, 4, text), 4);
                changed = 1;
            }
        }
        if (ok && changed) ok = LoonRecord_Write(&table, index, record.data());
    }
    LoonTable_Close(&table);
    return ok;
}

// The Rush stretch after a deletion: one that no longer runs forward is
// none.
static int LoonSentRush_Mend(const char* path, const char* key) {
    LoonTable table;
    if (!LoonTable_Open(path, "Rush", LOON_RUSH_RECORD_LEN, 1, &table)) return 0;
    DWORD index = 0;
    int found = 0;
    int ok = LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, &found);
    long first = 0, last = 0;
    if (ok && found) ok = LoonFieldNum_Read(&table, index, LOON_RUSH_NXZX_AT, 4, &first) &&
                          LoonFieldNum_Read(&table, index, LOON_RUSH_NXZD_AT, 4, &last);
    if (ok && found && first >= 0 && last < first)
        ok = LoonFieldNum_Write(&table, index, LOON_RUSH_NXZX_AT, 4, -1) &&
             LoonFieldNum_Write(&table, index, LOON_RUSH_NXZD_AT, 4, -1);
    LoonTable_Close(&table);
    return ok;
}

// The library's run of a table sorted by its key (Rope, Rare): sentence
// numbers moved, records of a deleted sentence removed, the records
// behind them closed up.
static int LoonSentRun_Move(const char* path, const char* name, DWORD length, const char* key, int place, int delta) {
    LoonTable table;
    if (!LoonTable_Open(path, name, length, 1, &table)) return 0;
    DWORD first = 0;
    int found = 0;
    int ok = LoonKey_Seek(&table, key, LOON_KEY_LEN, &first, &found);
    std::vector<char> record(length + 1);
    // The seek lands on some record of the run: back to its first.
    while (ok && found && first > 0) {
        char stored[LOON_KEY_LEN + 1];
        ok = LoonField_Read(&table, first - 1, 1, LOON_KEY_LEN, stored);
        if (!ok || memcmp(stored, key, LOON_KEY_LEN) != 0) break;
        first--;
    }
    DWORD write = first, read = first;
    for (; ok && found && read < table.count; read++) {
        ok = LoonRecord_Read(&table, read, record.data());
        if (!ok || memcmp(record.data() + 1, key, LOON_KEY_LEN) != 0) break;
        int gone = 0;
        int changed = LoonSentField_Move(record.data(), LOON_SENT_KEYED_AT, place, delta, &gone);
        if (gone) continue;
        if (changed || write != read) ok = LoonRecord_Write(&table, write, record.data());
        write++;
    }
    // Records of other libraries behind the run close up.
    for (; ok && write != read && read < table.count; read++, write++)
        ok = LoonRecord_Read(&table, read, record.data()) && LoonRecord_Write(&table, write, record.data());
    if (ok && write != read) ok = LoonTableCount_Save(&table, table.count - (read - write));
    LoonTable_Close(&table);
    return ok;
}

struct LoonSentBead {
    char key[LOON_KEY_LEN + 1];  // stored form
    std::vector<DWORD> found;
};

static int LoonSentBead_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonSentBead* bead = (LoonSentBead*)data;
    if (memcmp(bytes + LOON_SENT_BEAD_KEY_AT, bead->key, LOON_KEY_LEN) == 0) bead->found.push_back(index);
    return 1;
}

// The example sentence of the learned words met in the library. A word
// met in a deleted sentence keeps its number: the word stays learned.
static int LoonSentBead_Move(const char* path, const char* key, int place, int delta) {
    LoonTable table;
    if (!LoonTable_Open(path, "Bead", LOON_BEAD_RECORD_LEN, 1, &table)) return 0;
    LoonSentBead bead;
    LoonText_Code(&table, key, LOON_KEY_LEN, bead.key);
    int ok = LoonTable_Scan(&table, 0, LoonSentBead_Visit, &bead);
    char record[LOON_BEAD_RECORD_LEN + 1];
    for (size_t i = 0; ok && i < bead.found.size(); i++) {
        int gone = 0;
        ok = LoonRecord_Read(&table, bead.found[i], record);
        if (ok && LoonSentField_Move(record, LOON_SENT_BEAD_JX_AT, place, delta, &gone))
            ok = LoonRecord_Write(&table, bead.found[i], record);
    }
    LoonTable_Close(&table);
    return ok;
}

// The serial of the last shift stored in the personal file at path; 0
// when none was ever stored.
static int LoonSentSerial_Read(const char* path, unsigned long* serial) {
    char value[LOON_CONFIG_TEXT_LEN + 1];
    *serial = 0;
    if (!LoonConfigPath_Read(path, LOON_SENT_SERIAL_KEY, value)) return 0;
    *serial = strtoul(value, nullptr, 10);
    return 1;
}

int LoonGnawSent_Shift(const char* user, const char* library, int place, int delta, unsigned long serial) {
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1], text[24];
    if (place < 0 || (delta != 1 && delta != -1) || !LoonUserPath_Take(path, user) ||
        !LoonLibraryKey_Take(library, key) || !BaseFile_Exist(path) || !LoonTrans_Begin(path))
        return FuncFail_Flag(0, "LoonGnawSent_Shift");
    static const int kRushFields[] = {LOON_RUSH_NXJX_AT, LOON_RUSH_NXZX_AT, LOON_RUSH_NXZD_AT};
    static const int kYardFields[] = {LOON_YARD_JX_AT};
    snprintf(text, sizeof text, "%lu", serial);
    int ok = LoonSentKeyed_Move(path, "Rush", LOON_RUSH_RECORD_LEN, key, kRushFields, 3, place, delta) &&
             (delta > 0 || LoonSentRush_Mend(path, key)) &&
             LoonSentKeyed_Move(path, "Yard", LOON_YARD_RECORD_LEN, key, kYardFields, 1, place, delta) &&
             LoonSentRun_Move(path, "Rope", LOON_ROPE_RECORD_LEN, key, place, delta) &&
             LoonSentRun_Move(path, "Rare", LOON_RARE_RECORD_LEN, key, place, delta) &&
             LoonSentBead_Move(path, key, place, delta) && LoonConfig_Rank(path, LOON_SENT_SERIAL_KEY, text);
    return FuncFail_Flag(LoonTrans_End(path, ok), "LoonGnawSent_Shift");
}

// ---------------------------------------------------------------------------
// The shift mark

struct LoonSentMark {
    char user[LOON_FILE_NAME_SIZE];
    char library[16];
    int delta, place;
    DWORD after;
    unsigned long serial;
};

void LoonSentMark_Path(char* path) { LinkCurr_Dir(path, "\\Temp\\", LOON_SENT_MARK_NAME); }

// The mark as its one text line; 0 for a mark cut short before its
// commit (it then names no change) or not of this form.
static int LoonSentMark_Read(const char* path, LoonSentMark* mark) {
    char text[96] = "";
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD size = 0;
    int ok = BaseFileOpen_READ(path, &file) && BaseGetFile_Size(file, &size) && size > 0 && size < sizeof text &&
             BaseFileBYTE_Read(file, 0, text, size);
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    unsigned long after = 0;
    ok = ok && sscanf(text, "%12s %12s %d %d %lu %lu", mark->user, mark->library, &mark->delta, &mark->place, &after,
                      &mark->serial) == 6;
    mark->after = (DWORD)after;
    return ok && LoonUserFile_Valid(mark->user) && (mark->delta == 1 || mark->delta == -1) && mark->place >= 0;
}

// Whether the mark's shift is still owed: the library holds its changed
// count (so its commit was made) and the personal file not yet its serial.
// A library or personal file that is gone owes nothing.
static int LoonSentMark_Owed(const LoonSentMark* mark, int* owed) {
    char library[LOON_PATH_SIZE], user[LOON_PATH_SIZE];
    DWORD count = 0;
    unsigned long serial = 0;
    *owed = 0;
    if (!LoonLibraryPath_Take(mark->library, library) || !BaseFile_Exist(library) ||
        !LoonUserPath_Take(user, mark->user) || !BaseFile_Exist(user))
        return 1;
    // A library that cannot be read is not known to have changed.
    if (!GnawReadRec_Num(library, "Sent", &count) || count != mark->after) return 1;
    if (!LoonSentSerial_Read(user, &serial)) return 0;
    *owed = serial != mark->serial;
    return 1;
}

int LoonSentMark_Heal() {
    char path[MAX_PATH];
    LoonSentMark_Path(path);
    if (!BaseFile_Exist(path)) return 1;
    LoonSentMark mark;
    int owed = 0;
    int ok = !LoonSentMark_Read(path, &mark) ||
             (LoonSentMark_Owed(&mark, &owed) &&
              (!owed || LoonGnawSent_Shift(mark.user, mark.library, mark.place, mark.delta, mark.serial)));
    // A mark that owes nothing and cannot be removed now is looked at again
    // later and found owing nothing: the answer is the shift's.
    if (ok) BaseFile_Delete(path);
    return FuncFail_Flag(ok, "LoonSentMark_Heal");
}

// The mark's text goes in through a commit, which syncs the file and its
// folder: the mark outlives a power cut that follows the library's commit.
static int LoonSentMark_Write(const char* path, const char* text) {
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(path) && BaseFileTrans_Begin(path);
    if (ok) {
        ok = BaseFileOpen_READ_WRITE(path, &file) && BaseFileWrite_BYTE(file, 0, text, (DWORD)strlen(text));
        if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
        if (!ok) BaseFileTrans_Abort(path);
        ok = BaseFileTrans_Commit(path) && ok;
    }
    // A mark that could not be made whole is no mark.
    if (!ok) FileExist_Delete(path);
    return ok;
}

int LoonSentMark_Set(const char* library, int place, int delta, DWORD after) {
    char user[LOON_PATH_SIZE], path[MAX_PATH], text[96];
    if (!LoonCurrPath_Take(user)) return 1;  // nobody logged in: no records follow
    unsigned long serial = 0;
    LoonSentMark_Path(path);
    int ok = place >= 0 && (delta == 1 || delta == -1) && strlen(library) <= GNAW_FOOD_JK_LEN &&
             strchr(library, ' ') == nullptr && LoonSentMark_Heal() && LoonSentSerial_Read(user, &serial);
    if (ok) {
        snprintf(text, sizeof text, "%s %s %+d %d %lu %lu\r\n", gLoonUserFile, library, delta, place,
                 (unsigned long)after, serial + 1);
        ok = LoonSentMark_Write(path, text);
    }
    return FuncFail_Flag(ok, "LoonSentMark_Set");
}

int LoonRareSent_Move(const char* library, int s, const int* moved, int places) {
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1], head[24];
    if (!LoonCurrPath_Take(path)) return 1;
    if (s < 0 || !LoonLibraryKey_Take(library, key) || !BaseFile_Exist(path))
        return FuncFail_Flag(0, "LoonRareSent_Move");
    snprintf(head, sizeof head, "%s%4d", key, s);
    LoonTable table;
    if (!LoonTable_Begin(path, "Rare", LOON_RARE_RECORD_LEN, &table)) return FuncFail_Flag(0, "LoonRareSent_Move");
    DWORD first = 0;
    int found = 0;
    int ok = LoonKey_Seek(&table, head, 10, &first, &found);
    char record[LOON_RARE_RECORD_LEN + 1];
    while (ok && found && first > 0) {
        char stored[16];
        ok = LoonField_Read(&table, first - 1, 1, 10, stored);
        if (!ok || memcmp(stored, head, 10) != 0) break;
        first--;
    }
    // The sentence's marks, moved, then written back in position order.
    std::vector<std::string> run;
    DWORD read = first;
    for (; ok && found && read < table.count; read++) {
        ok = LoonRecord_Read(&table, read, record);
        if (!ok || memcmp(record + 1, head, 10) != 0) break;
        long p = LoonText_Number(record + LOON_SENT_RARE_CS_AT, 2);
        long to = p >= 0 && p < places ? moved[p] : -1;
        if (to < 0) continue;
        char text[8];
        memcpy(record + LOON_SENT_RARE_CS_AT, LoonNumber_Text(to, 2, text), 2);
        run.push_back(std::string(record, LOON_RARE_RECORD_LEN));
    }
    std::sort(run.begin(), run.end());
    DWORD write = first;
    for (size_t i = 0; ok && i < run.size(); i++, write++) ok = LoonRecord_Write(&table, write, run[i].c_str());
    for (; ok && write != read && read < table.count; read++, write++)
        ok = LoonRecord_Read(&table, read, record) && LoonRecord_Write(&table, write, record);
    if (ok && write != read) ok = LoonTableCount_Save(&table, table.count - (read - write));
    return FuncFail_Flag(LoonTable_Finish(path, &table, ok), "LoonRareSent_Move");
}
