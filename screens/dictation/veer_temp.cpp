// The dictation screen's working tables.
#include "screens/dictation/veer_temp.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/link.h"
#include "core/text.h"

// Keeps tables of fixed-length records in files under "\Temp\" and can mirror two of them in
// memory. A table is created empty, then opened, read or written by record index, and closed
// around each operation. VeerTempCopy_Start only reserves a place by name; the next create or
// opening fills it, and later openings for reading are answered from it without a file handle. A
// write goes to the file first and then into the copy, and a failed write drops the copy so that
// the next opening reads the file again. An open table finds its copy through its copy field.
int VeerTemp_Path(const char* name, char* path) {
    LinkCurr_Dir(path, "\\Temp\\", name);
    return path[0] != 0;
}

// ---------------------------------------------------------------------------
// The copies in memory

// A working table as the file holds it: its header's facts and the bytes
// of its records (at least count x length, more after a write past the
// count, as the building of a table makes before it sets the count).
struct VeerTempCopy {
    // An empty name marks a free place. The name outlives a drop, so the place stays reserved
    // while its contents wait to be read again.
    char name[32];
    char path[MAX_PATH];  // the file the copy was read from
    int held;
    DWORD count, length, start;
    std::vector<char> records;
};
#define VEER_TEMP_COPIES 2
static VeerTempCopy gVeerTempCopies[VEER_TEMP_COPIES];

// Leaves name and path alone: the table is still wanted, and its next opening fills the copy anew.
static void VeerTempCopy_Drop(VeerTempCopy* copy) {
    copy->held = 0;
    copy->records.clear();
}

int VeerTempCopy_Start(const char* name) {
    VeerTempCopy* place = nullptr;
    for (VeerTempCopy& copy : gVeerTempCopies) {
        if (copy.name[0] != 0 && strcasecmp(copy.name, name) == 0) return 1;
        if (copy.name[0] == 0 && place == nullptr) place = &copy;
    }
    // The longest name that fits has 31 characters, as the terminator takes the last byte.
    if (place == nullptr || strlen(name) >= sizeof place->name) return 0;
    strcpy(place->name, name);
    VeerTempCopy_Drop(place);
    return 1;
}

// Close tables opened from a copy before this: they have no file handle, so without the copy their
// reads have no source.
void VeerTempCopy_End() {
    for (VeerTempCopy& copy : gVeerTempCopies) {
        copy.name[0] = 0;
        VeerTempCopy_Drop(&copy);
    }
}

// 1 + the place of the copy wanted for name, 0 for none.
static int VeerTempCopy_Find(const char* name) {
    for (int i = 0; i < VEER_TEMP_COPIES; i++)
        if (gVeerTempCopies[i].name[0] != 0 && strcasecmp(gVeerTempCopies[i].name, name) == 0) return i + 1;
    return 0;
}

// The copy a table reads from and writes into: held, else none.
static VeerTempCopy* VeerTempCopy_Of(const VeerTable* table) {
    // held is tested at each use, not just at the opening, because a failed write may have dropped
    // the copy while the table was open.
    if (table->copy < 1 || table->copy > VEER_TEMP_COPIES) return nullptr;
    VeerTempCopy* copy = &gVeerTempCopies[table->copy - 1];
    return copy->held ? copy : nullptr;
}

// The copy of the table just opened from path: its records in one read.
static int VeerTempCopy_Fill(VeerTempCopy* copy, const char* path, const VeerTable* table) {
    VeerTempCopy_Drop(copy);
    snprintf(copy->path, sizeof copy->path, "%s", path);
    // One byte more than needed is held during the read and cut off after it: 3 records of 40
    // bytes read into 121 and end at 120.
    copy->records.resize((size_t)table->count * table->length + 1);
    if (table->count > 0 &&
        !BaseFileBYTE_Read(table->file, table->start, copy->records.data(), table->count * table->length)) {
        copy->records.clear();
        return 0;
    }
    copy->records.resize((size_t)table->count * table->length);
    copy->count = table->count;
    copy->length = table->length;
    copy->start = table->start;
    // Set last, so a failed read leaves the place reserved but not held.
    copy->held = 1;
    return 1;
}

// A write of n bytes at offset at of the records, as the copy follows it.
static void VeerTempCopy_Follow(const VeerTable* table, size_t at, const char* bytes, size_t n, int written) {
    VeerTempCopy* copy = VeerTempCopy_Of(table);
    if (copy == nullptr) return;
    if (!written) {
        VeerTempCopy_Drop(copy);
        return;
    }
    // A write past the end grows the copy with blanks. With 40-byte records, writing record 2 into
    // an empty copy gives 120 bytes, the first 80 blank; the count changes only in
    // VeerTempCount_Save.
    if (copy->records.size() < at + n) copy->records.resize(at + n, ' ');
    memcpy(copy->records.data() + at, bytes, n);
}

int VeerTemp_Create(const char* name, const DataCharField* fields, int count) {
    char path[MAX_PATH];
    const int c = VeerTempCopy_Find(name);
    VeerTempCopy* copy = c != 0 ? &gVeerTempCopies[c - 1] : nullptr;
    // Dropped before the file is touched, so a creation that fails halfway leaves no copy of the
    // old table.
    if (copy != nullptr) VeerTempCopy_Drop(copy);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!VeerTemp_Path(name, path) || !BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    DWORD records = 0, length = 0, start = 0;
    // The header just written is read back, since Data_End needs the record length and the start
    // that follow from the fields.
    int ok = DataCharHead_Write(file, 0, 0, fields, count) && Data_Stru(file, 0, &records, &length, &start) &&
             Data_End(file, 0, length, start);
    BaseFile_Close(file);
    ok = ok && DataTempHard_Use(path);
    // The new table has no records: its copy needs no read.
    if (ok && copy != nullptr) {
        snprintf(copy->path, sizeof copy->path, "%s", path);
        copy->count = 0;
        copy->length = length;
        copy->start = start;
        copy->held = 1;
    }
    return ok;
}

int VeerTemp_Open(const char* name, int write, DWORD length, VeerTable* table) {
    char path[MAX_PATH];
    *table = {INVALID_HANDLE_VALUE, 0, 0, 0, 0};
    if (!VeerTemp_Path(name, path)) return 0;
    const int c = VeerTempCopy_Find(name);
    VeerTempCopy* copy = c != 0 ? &gVeerTempCopies[c - 1] : nullptr;
    // A copy made in another program folder is not this table's.
    if (copy != nullptr && copy->held && strcasecmp(copy->path, path) != 0) VeerTempCopy_Drop(copy);
    if (copy != nullptr && copy->held && !write) {
        if (copy->length != length) return 0;
        *table = {INVALID_HANDLE_VALUE, copy->count, copy->length, copy->start, c};
        return 1;
    }
    if (!BaseFile_Exist(path)) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!(write ? BaseFileOpen_READ_WRITE(path, &file) : BaseFileOpen_READ(path, &file))) return 0;
    VeerTable t = {file, 0, 0, 0, 0};
    // A refusal closes the handle here; the caller's table still holds INVALID_HANDLE_VALUE from
    // the start of the function.
    if (!Data_Stru(file, 0, &t.count, &t.length, &t.start) || t.length != length) {
        BaseFile_Close(file);
        return 0;
    }
    if (copy != nullptr) {
        // Only the header's three values are compared, which rests on the rule that no one but
        // this screen writes the table.
        const int agrees =
            copy->held && copy->count == t.count && copy->length == t.length && copy->start == t.start;
        // When the copy cannot be filled the table opens all the same, with copy 0, and its reads
        // go to the file.
        if (agrees || VeerTempCopy_Fill(copy, path, &t)) t.copy = c;
    }
    *table = t;
    return 1;
}

int VeerTemp_Close(VeerTable* table) {
    if (table->file != INVALID_HANDLE_VALUE) BaseFile_Close(table->file);
    table->file = INVALID_HANDLE_VALUE;
    table->copy = 0;
    return 1;
}

int VeerTempRecord_Read(const VeerTable* table, DWORD index, char* record) {
    record[0] = 0;
    if (index >= table->count) return 0;
    const VeerTempCopy* copy = VeerTempCopy_Of(table);
    if (copy == nullptr)
        return BaseFileBYTE_Read(table->file, table->start + index * table->length, record, table->length);
    // Copies exactly length bytes and adds no terminator.
    memcpy(record, copy->records.data() + (size_t)index * table->length, table->length);
    return 1;
}

// The index is not held against the count, so a table can be built by writing its records first
// and saving the count afterwards.
int VeerTempRecord_Write(const VeerTable* table, DWORD index, const char* record) {
    int ok = BaseFileWrite_BYTE(table->file, table->start + index * table->length, record, table->length);
    VeerTempCopy_Follow(table, (size_t)index * table->length, record, table->length, ok);
    return ok;
}

int VeerTempField_Write(const VeerTable* table, DWORD index, DWORD at, DWORD width, const char* text) {
    // The field must end inside the record: with length 40, offset 38 and width 2 pass, offset 39
    // and width 2 do not.
    if (index >= table->count || at + width > table->length) return 0;
    char field[256];
    // The text passes through this 256-byte buffer, so width has to stay below 256.
    snprintf(field, sizeof field, "%s", text);
    TextBlankTo_Len(field, (int)width);
    int ok = BaseFileWrite_BYTE(table->file, table->start + index * table->length + at, field, width);
    VeerTempCopy_Follow(table, (size_t)index * table->length + at, field, width, ok);
    return ok;
}

int VeerTempCount_Save(VeerTable* table, DWORD count) {
    VeerTempCopy* copy = VeerTempCopy_Of(table);
    if (!DataFillRec_Num(table->file, 0, count) || !Data_End(table->file, count, table->length, table->start)) {
        if (copy != nullptr) VeerTempCopy_Drop(copy);
        return 0;
    }
    table->count = count;
    if (copy != nullptr) {
        // Cuts off records beyond a smaller count and fills up with blanks for a larger one, so
        // the size stays count x length.
        copy->records.resize((size_t)count * table->length, ' ');
        copy->count = count;
    }
    return 1;
}

char* VeerTempField_Take(const char* record, int at, int width, char* out) {
    memcpy(out, record + at, (size_t)width);
    out[width] = 0;
    return TextHeadBlank_Cut(TextTailBlank_Cut(out));
}

int VeerTempField_Number(const char* record, int at, int width) {
    // Room for 15 characters and the terminator, which limits width to 15. In "4x" strtol stops at
    // the x, so *end is not 0 and the result is -1.
    char text[16];
    VeerTempField_Take(record, at, width, text);
    if (text[0] == 0) return 0;
    char* end = nullptr;
    long value = strtol(text, &end, 10);
    return *end == 0 ? (int)value : -1;
}

int VeerTempTable_Dump(const char* name, DWORD length, const char* report, const std::string& head,
                       VeerTempDumpLine line) {
    VeerTable table;
    if (!VeerTemp_Open(name, 0, length, &table)) return 0;
    std::string text = head;
    // The zeroed spare byte ends the record as a string for the line function.
    std::string record(length + 1, 0);
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        ok = VeerTempRecord_Read(&table, i, record.data());
        if (ok) text += line(record.c_str(), i);
    }
    VeerTemp_Close(&table);
    return ok && DogsDevTemp_Write(report, text);
}
