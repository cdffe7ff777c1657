// The library dumps.
#include "tools/release/gnaw_dump.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "library/gnaw_file.h"

#define GNAW_DUMP_WORD_LEN 157
#define GNAW_DUMP_SENT_LEN 1183

static const DataCharField kGnawDumpWord[] = {
    {"JS", 4}, {"CS", 2}, {"DC", 30}, {"YB", 30}, {"CY", 40}, {"YQ", 4},
    {"YZ", 4}, {"SC", 1}, {"HX", 1},  {"YC", 20}, {"BY", 20},
};
static const DataCharField kGnawDumpSent[] = {
    {"句数", 4},     {"句子AA", 150}, {"句子BB", 150}, {"译文AA", 150}, {"译文BB", 150}, {"正起", 4},  {"正止", 4},
    {"附起", 4},     {"附止", 4},     {"备起", 4},     {"备止", 4},     {"讲解AA", 150}, {"讲解BB", 150},
    {"笔记", 200},   {"难度", 2},     {"推荐", 1},     {"标记", 1},     {"词量", 3},     {"备用", 47},
};

// A restored text field of a record (width bytes at at), the same width.
typedef char* (*GnawDumpDecode)(char*);
struct GnawDumpField {
    int at, width;
    GnawDumpDecode decode;
};
static const GnawDumpField kGnawDumpWordTexts[] = {
    {7, 30, FieldSubtractWord_Decode}, {67, 40, FieldSubtract_Decode}, {117, 20, FieldSubtractWord_Decode}};
static const GnawDumpField kGnawDumpSentTexts[] = {
    {5, 300, FieldSubtract_Decode}, {305, 300, FieldSubtract_Decode}, {629, 300, FieldTable_Decode},
    {929, 200, FieldTable_Decode}};

// The record with its texts restored in place; bytes after a restored
// text's end are blanks.
template <int n>
static void GnawDumpTexts_Restore(char* record, const GnawDumpField (&fields)[n]) {
    for (const GnawDumpField& f : fields) {
        std::string text(record + f.at, (size_t)f.width);
        f.decode(text.data());
        size_t kept = strlen(text.c_str());
        memset(record + f.at, ' ', (size_t)f.width);
        memcpy(record + f.at, text.c_str(), kept);
    }
}

// A Word record as the dump holds it.
static void GnawDumpWord_Shape(char* record) {
    GnawDumpTexts_Restore(record, kGnawDumpWordTexts);
    memcpy(record + 107, "wavqwavz", 8);  // no binary clip position in the dump
}

static void GnawDumpSent_Shape(char* record) { GnawDumpTexts_Restore(record, kGnawDumpSentTexts); }

// Copies table "Sent" or "Word" of "\Sentence\<name>" into "\Temp\<dump>",
// record by record, each reshaped. *count gets the number of records.
template <int n>
static int GnawDump_Copy(const char* name, const char* table, const char* dump, const DataCharField (&fields)[n],
                         DWORD length, void (*shape)(char*), DWORD* count) {
    char library[MAX_PATH], target[MAX_PATH], building[MAX_PATH + 4];
    LinkUserName_Take(library, "Sentence", name);
    LinkCurr_Dir(target, "Temp", dump);
    *count = 0;
    if (library[0] == 0 || target[0] == 0 || !BaseFile_Exist(library)) return 0;
    // Built whole under another name, then put in place: a stop half-way
    // leaves no half-made dump (the start-up sweep deletes "*.new").
    snprintf(building, sizeof building, "%s.new", target);
    HANDLE out = INVALID_HANDLE_VALUE, in = INVALID_HANDLE_VALUE;
    DWORD records = 0, recordLength = 0, outCount = 0, outLength = 0, start = 0;
    FileExist_Delete(building);
    int ok = BaseFile_Create(building) && BaseFileOpen_READ_WRITE(building, &out) &&
             DataCharHead_Write(out, 0, 0, fields, n) && Data_Stru(out, 0, &outCount, &outLength, &start) &&
             outLength == length && BaseFileOpen_READ(library, &in) && GnawStruData_Take(in, table, &records, &recordLength) &&
             recordLength == length;
    DWORD first = strcmp(table, "Sent") == 0 ? gGnawSentDataStart : gGnawWordDataStart;
    std::string record(length + 1, ' ');
    for (DWORD r = 0; ok && r < records; r++) {
        ok = BaseFile_Read(in, first + r * length, record.data(), length);
        if (ok) shape(record.data());
        ok = ok && BaseFileWrite_BYTE(out, start + r * length, record.data(), length);
    }
    ok = ok && DataFillRec_Num(out, 0, records) && Data_End(out, records, length, start);
    if (in != INVALID_HANDLE_VALUE) BaseFile_Close(in);
    if (out != INVALID_HANDLE_VALUE) BaseFile_Close(out);
    ok = ok && FileExist_Delete(target) && BaseFile_Rename(building, target);
    if (!ok) FileExist_Delete(building);
    if (ok) *count = records;
    return ok;
}

int zzzGnawWordTo_DBF(const char* name) {
    DWORD count = 0;
    int ok = GnawDump_Copy(name, "Word", GNAW_DUMP_WORD, kGnawDumpWord, GNAW_DUMP_WORD_LEN, GnawDumpWord_Shape, &count);
    FuncFail_Report(ok, "zzzGnawWordTo_DBF");
    return ok;
}

int zzzGnawSentTo_DBF(const char* name) {
    DWORD count = 0;
    int ok = GnawDump_Copy(name, "Sent", GNAW_DUMP_SENT, kGnawDumpSent, GNAW_DUMP_SENT_LEN, GnawDumpSent_Shape, &count);
    if (ok) TraceText_Show(200, (int)count, "生成zzzGSent.dbf！");
    FuncFail_Report(ok, "zzzGnawSentTo_DBF");
    return ok;
}
