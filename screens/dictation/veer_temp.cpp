// The dictation screen's working tables.
#include "screens/dictation/veer_temp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base_file.h"
#include "core/dogs_dev.h"
#include "core/link.h"
#include "core/text.h"

int VeerTemp_Path(const char* name, char* path) {
    LinkCurr_Dir(path, "\\Temp\\", name);
    return path[0] != 0;
}

int VeerTemp_Create(const char* name, const DataCharField* fields, int count) {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!VeerTemp_Path(name, path) || !BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    DWORD records = 0, length = 0, start = 0;
    int ok = DataCharHead_Write(file, 0, 0, fields, count) && Data_Stru(file, 0, &records, &length, &start) &&
             Data_End(file, 0, length, start);
    BaseFile_Close(file);
    return ok && DataTempHard_Use(path);
}

int VeerTemp_Open(const char* name, int write, DWORD length, VeerTable* table) {
    char path[MAX_PATH];
    *table = {INVALID_HANDLE_VALUE, 0, 0, 0};
    if (!VeerTemp_Path(name, path) || !BaseFile_Exist(path)) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!(write ? BaseFileOpen_READ_WRITE(path, &file) : BaseFileOpen_READ(path, &file))) return 0;
    VeerTable t = {file, 0, 0, 0};
    if (!Data_Stru(file, 0, &t.count, &t.length, &t.start) || t.length != length) {
        BaseFile_Close(file);
        return 0;
    }
    *table = t;
    return 1;
}

int VeerTemp_Close(VeerTable* table) {
    if (table->file != INVALID_HANDLE_VALUE) BaseFile_Close(table->file);
    table->file = INVALID_HANDLE_VALUE;
    return 1;
}

int VeerTempRecord_Read(const VeerTable* table, DWORD index, char* record) {
    record[0] = 0;
    if (index >= table->count) return 0;
    return BaseFileBYTE_Read(table->file, table->start + index * table->length, record, table->length);
}

int VeerTempRecord_Write(const VeerTable* table, DWORD index, const char* record) {
    return BaseFileWrite_BYTE(table->file, table->start + index * table->length, record, table->length);
}

int VeerTempField_Write(const VeerTable* table, DWORD index, DWORD at, DWORD width, const char* text) {
    if (index >= table->count || at + width > table->length) return 0;
    char field[256];
    snprintf(field, sizeof field, "%s", text);
    TextBlankTo_Len(field, (int)width);
    return BaseFileWrite_BYTE(table->file, table->start + index * table->length + at, field, width);
}

int VeerTempCount_Save(VeerTable* table, DWORD count) {
    if (!DataFillRec_Num(table->file, 0, count) || !Data_End(table->file, count, table->length, table->start)) return 0;
    table->count = count;
    return 1;
}

char* VeerTempField_Take(const char* record, int at, int width, char* out) {
    memcpy(out, record + at, (size_t)width);
    out[width] = 0;
    return TextHeadBlank_Cut(TextTailBlank_Cut(out));
}

int VeerTempField_Number(const char* record, int at, int width) {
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
    std::string record(length + 1, 0);
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        ok = VeerTempRecord_Read(&table, i, record.data());
        if (ok) text += line(record.c_str(), i);
    }
    VeerTemp_Close(&table);
    return ok && DogsDevTemp_Write(report, text);
}
