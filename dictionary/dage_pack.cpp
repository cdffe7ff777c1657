// The layout of the syllabus word pack and its table positions.
#include "dictionary/dage_pack.h"

#include <cstring>
#include <string>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/file/file_harm.h"
#include "core/func.h"
#include "core/link.h"

// Places four tables at fixed positions in one pack file and turns a table's name into a header
// check, a key search or a decoded field. A caller takes a row of this array through
// DageTable_Info and checks the header with DageTable_Count or DageTable_Sure. DageTable_Key and
// DageField_Read work from the row alone and test neither the header nor the record count, so that
// check has to come first.
static const DageTableInfo kDageTables[] = {
    {"Unit", 2000, 10000, DAGE_PAIR_RECORD_LEN, 9852, DAGE_PAIR_FORM_AT, 0, FieldTableThree_Code,
     FieldTableThree_Decode, {"GBC      C  30", "BXC      C  30"}, 2},
    {"Well", 3000, 611000, DAGE_PAIR_RECORD_LEN, 10000, DAGE_PAIR_FORM_AT, 0, FieldTableTwo_Code,
     FieldTableTwo_Decode, {"ZXC      C  30", "BXC      C  30"}, 2},
    {"List", 4000, 1222000, DAGE_LIST_RECORD_LEN, 100000, DAGE_LIST_ZXC_AT, 1, FieldTableThree_Code,
     FieldTableThree_Decode, {"BJ       C  20", "DC       C  30", "CY       C  40", "ZXC      C  30"}, 4},
    {"Find", 5000, 13323000, DAGE_FIND_RECORD_LEN, 120000, DAGE_FIND_DC_AT, 0, FieldTableTwo_Code,
     FieldTableTwo_Decode, {"DC       C  30", "JL       C   6"}, 2},
};

const DageTableInfo* DageTable_Info(const char* name) {
    for (const DageTableInfo& t : kDageTables)
        if (name != nullptr && strcasecmp(name, t.name) == 0) return &t;
    return nullptr;
}

int DageStruData_Take(const char* name, DWORD* headAt, DWORD* dataAt) {
    const DageTableInfo* t = DageTable_Info(name);
    if (t != nullptr) {
        *headAt = t->headAt;
        *dataAt = t->dataAt;
    }
    return FuncFail_Flag(t != nullptr, "DageStruData_Take");
}

char* DagePack_Path(char* path) { return LinkCurr_Dir(path, "Module", DAGE_PACK_NAME); }

int DageTable_Count(HANDLE pack, const DageTableInfo* table, DWORD* count) {
    *count = 0;
    // A header that cannot be read or does not fit leaves count at 0; a table with no records
    // passes with count 0.
    DWORD n = 0, length = 0, start = 0;
    if (!DataStruPeek_Take(pack, table->headAt, &n, &length, &start)) return 0;
    DWORD size = 0;
    // Capacity keeps a table clear of the next one: a full Unit ends at 10000 + 9852 * 61 =
    // 610972, before Well's first record at 611000.
    if (start != table->dataAt || length != table->recordLength || n > table->capacity ||
        !BaseGetFile_Size(pack, &size) || (uint64_t)start + (uint64_t)n * length > size)
        return 0;
    *count = n;
    return 1;
}

int DageTable_Sure(HANDLE pack, const DageTableInfo* table, DWORD* count) {
    if (DageTable_Count(pack, table, count)) return 1;
    char path[MAX_PATH];
    FileHarm_Say(DagePack_Path(path));
    return 0;
}

DictKeyTable DageTable_Key(HANDLE pack, const DageTableInfo* table) {
    return DictKeyTable{pack, table->dataAt, table->recordLength, table->keyAt, DICT_KEY_LEN, table->decode};
}

int DageField_Read(HANDLE pack, const DageTableInfo* table, DWORD r, DWORD at, int width, char* text) {
    text[0] = 0;
    // Records count from 1: DC of List record 2 lies at 1222000 + 1 * 121 + 21 = 1222142. For r =
    // 0 the offset wraps, but the test below refuses it before any read.
    DWORD offset = table->dataAt + (r - 1) * table->recordLength + at;
    if (r == 0 || !BaseFileBYTE_Read(pack, offset, text, (DWORD)width)) return 0;
    // The decoder gets no length, so the end must be set before it runs.
    text[width] = 0;
    table->decode(text);
    return 1;
}

int DageDumpFile_Create(const char* name, HANDLE* dump, char* path) {
    *dump = INVALID_HANDLE_VALUE;
    LinkCurr_Dir(path, "Temp", name);
    if (path[0] == 0) return 0;
    FileExist_Delete(path);
    return BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, dump);
}

int DageDumpLine_Write(HANDLE dump, const char* line) {
    std::string copy = line;
    // For a line of blanks the search gives npos, and npos + 1 is 0, so the whole line is erased
    // and just the line end is written.
    copy.erase(copy.find_last_not_of(' ') + 1);
    return BaseFileCurr_Write(dump, copy.c_str(), (DWORD)copy.size()) && FileCurrWrite_Enter(dump);
}
