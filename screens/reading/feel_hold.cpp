// The reading screen's working tables held in memory (feel_hold.h).
#include "screens/reading/feel_hold.h"

#include <strings.h>

#include <cstring>

#include "core/file/base_file.h"
#include "screens/dictation/veer_temp.h"

// A table as its file holds it: where its records start, their length and
// their bytes (count x length).
struct FeelHeld {
    // An empty name marks a free slot. FeelHeld_Find skips such a slot, so clearing this one byte
    // is enough to drop a copy.
    char name[16];
    DWORD start, length;
    std::vector<char> records;
};
// When all four slots are taken, a further table is not held and its reads and writes keep going
// to the file.
#define FEEL_HOLD_MOST 4
static FeelHeld gFeelHeld[FEEL_HOLD_MOST];
static int gFeelHoldWanted = 0;

// Ending first throws away copies left from an earlier run, so no read is answered from them.
void FeelHold_Start() {
    FeelHold_End();
    gFeelHoldWanted = 1;
}

void FeelHold_End() {
    gFeelHoldWanted = 0;
    for (FeelHeld& held : gFeelHeld) {
        held.name[0] = 0;
        // The swap with an empty vector gives the memory back, which clear() need not do.
        std::vector<char>().swap(held.records);
    }
}

static FeelHeld* FeelHeld_Find(const char* name) {
    for (FeelHeld& held : gFeelHeld)
        if (held.name[0] != 0 && strcasecmp(held.name, name) == 0) return &held;
    return nullptr;
}

int FeelHold_Has(const char* name) { return FeelHeld_Find(name) != nullptr; }

static void FeelHeld_Drop(const char* name) {
    FeelHeld* held = FeelHeld_Find(name);
    if (held != nullptr) held->name[0] = 0;
}

// Holds what the file of an open table holds, when copies are wanted.
static void FeelHeld_Keep(const char* name, const VeerTable& table, const std::vector<char>& records) {
    // The name needs room for its closing zero, so one of 16 or more characters is not held.
    if (!gFeelHoldWanted || strlen(name) >= sizeof gFeelHeld[0].name) return;
    FeelHeld* held = FeelHeld_Find(name);
    for (int i = 0; held == nullptr && i < FEEL_HOLD_MOST; i++)
        if (gFeelHeld[i].name[0] == 0) held = &gFeelHeld[i];
    if (held == nullptr) return;
    strcpy(held->name, name);
    held->start = table.start;
    held->length = table.length;
    held->records = records;
}

int FeelHold_Create(const char* name, const DataCharField* fields, int count) {
    // The old copy goes before the file is made anew, so even a failed creation leaves no outdated
    // records to be read from memory.
    FeelHeld_Drop(name);
    // The 1 is the flag byte in front of the fields: two fields of width 1 give records of 3
    // bytes.
    DWORD length = 1;
    for (int i = 0; i < count; i++) length += (DWORD)fields[i].width;
    VeerTable table;
    int ok = VeerTemp_Create(name, fields, count);
    // The new table is opened again just to learn where its records start. If that fails the table
    // is not held, but the creation still counts as done.
    if (ok && gFeelHoldWanted && VeerTemp_Open(name, 0, length, &table)) {
        FeelHeld_Keep(name, table, {});
        VeerTemp_Close(&table);
    }
    return ok;
}

int FeelHold_Load(const char* name, DWORD length, std::vector<char>* records) {
    records->clear();
    const FeelHeld* held = FeelHeld_Find(name);
    if (held != nullptr) {
        // A held table asked for with another record length fails here and does not fall back to
        // the file.
        if (held->length != length) return 0;
        *records = held->records;
        return 1;
    }
    VeerTable table;
    if (!VeerTemp_Open(name, 0, length, &table)) return 0;
    // The read ends the bytes with a zero: room for it, then cut off.
    records->resize((size_t)table.count * length + 1);
    int ok = table.count == 0 || BaseFileBYTE_Read(table.file, table.start, records->data(), table.count * length);
    records->resize((size_t)table.count * length);
    if (ok) FeelHeld_Keep(name, table, *records);
    VeerTemp_Close(&table);
    if (!ok) records->clear();
    return ok;
}

// The records from byte from on, and behind them the end mark and in the
// header the count when it changed.
static int FeelHold_Put(HANDLE file, DWORD start, DWORD length, const std::vector<char>& records, size_t from,
                        size_t to, int recount) {
    // With from equal to to this is empty, as when the table only lost records at its end.
    std::vector<char> bytes(records.begin() + (long)from, records.begin() + (long)to);
    if (recount) bytes.push_back((char)DATA_END_MARK);
    return BaseFileBlock_Write(file, start + (DWORD)from, bytes.data(), (DWORD)bytes.size()) &&
           (!recount || DataFillRec_Num(file, 0, (DWORD)(records.size() / length)));
}

// The bytes of a held table that differ, written through one opening.
static int FeelHeld_Save(FeelHeld* held, const std::vector<char>& records) {
    const std::vector<char>& old = held->records;
    int recount = old.size() != records.size();
    // The bytes from from up to to get written. If only byte 4 of 9 differs, from is 4 and to is
    // 5. If 6 bytes grow to 9 with the first 6 equal, from is 6 and to is 9. With a changed size
    // to stays at the end, because the end mark must follow the last record.
    size_t common = old.size() < records.size() ? old.size() : records.size(), from = 0, to = records.size();
    while (from < common && old[from] == records[from]) from++;
    if (!recount) {
        if (from == common) return 1;
        while (to > from && old[to - 1] == records[to - 1]) to--;
    }
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = VeerTemp_Path(held->name, path) && BaseFileOpen_READ_WRITE(path, &file);
    ok = ok && FeelHold_Put(file, held->start, held->length, records, from, to, recount);
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    if (ok) held->records = records;
    return ok;
}

int FeelHold_Save(const char* name, DWORD length, const std::vector<char>& records) {
    if (records.size() % length != 0) return 0;
    FeelHeld* held = FeelHeld_Find(name);
    if (held != nullptr && held->length == length) {
        int ok = FeelHeld_Save(held, records);
        // The file may have been written in part, so the copy no longer tells what it holds.
        if (!ok) FeelHeld_Drop(name);
        return ok;
    }
    // A copy with another record length cannot be compared byte by byte. It is dropped, and the
    // table is written whole, with its count and end mark, then held anew.
    FeelHeld_Drop(name);
    VeerTable table;
    if (!VeerTemp_Open(name, 1, length, &table)) return 0;
    int ok = FeelHold_Put(table.file, table.start, length, records, 0, records.size(), 1);
    if (ok) FeelHeld_Keep(name, table, records);
    VeerTemp_Close(&table);
    return ok;
}
