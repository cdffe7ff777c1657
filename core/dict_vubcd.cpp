// Search of the dictionary table "VubCD.dat" by halving.
#include "core/dict_vubcd.h"

#include <cstring>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/file/file_harm.h"
#include "core/func.h"
#include "core/link.h"

struct DictVubCDTable {
    HANDLE file;
    DWORD count;
    DWORD recordLength;
    DWORD dataStart;
};

// Compares the 30 bytes of two words, ASCII letters without regard to case.
static int DictWord_Compare(const char* a, const char* b) {
    for (int i = 0; i < DICT_VUBCD_WORD_LENGTH; i++) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'A' && x <= 'Z') x = (unsigned char)(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = (unsigned char)(y - 'A' + 'a');
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// The word of record n (from 1) compared with the word looked for.
static int DictRecord_Compare(const DictVubCDTable* table, DWORD n, const char* word, int* order) {
    char stored[DICT_VUBCD_WORD_LENGTH + 1];
    DWORD offset = 0;
    if (!DataRecord_Offset(table->dataStart, n - 1, table->recordLength, &offset)) return 0;
    if (!BaseFile_Read(table->file, offset + DICT_VUBCD_WORD_AT, stored, DICT_VUBCD_WORD_LENGTH)) return 0;
    *order = DictWord_Compare(word, stored);
    return 1;
}

static int DictWord_Search(const DictVubCDTable* table, const char* word, DWORD* record) {
    if (table->count == 0) return 1;
    DWORD low = 1, high = table->count;
    for (;;) {
        DWORD mid = low + (high - low) / 2;
        int order = 0;
        if (!DictRecord_Compare(table, mid, word, &order)) return 0;
        if (order == 0) {
            // The first of the word's adjacent records.
            while (mid > 1) {
                if (!DictRecord_Compare(table, mid - 1, word, &order)) return 0;
                if (order != 0) break;
                mid--;
            }
            *record = mid;
            return 1;
        }
        if (low == high) return 1;
        if (mid > low && mid < high) {
            if (order > 0) low = mid;
            else high = mid;
        } else {
            low = high;  // two neighbours: the high one is tried next
        }
    }
}

int DictVubCDLocate_First(const char* word, DWORD* record) {
    *record = 0;
    char path[80];
    LinkCurr_Dir(path, "\\Module\\", "VubCD.dat");
    int ok = strlen(word) == DICT_VUBCD_WORD_LENGTH && path[0] != 0 && BaseFile_Exist(path);
    DictVubCDTable table = {};
    if (ok) ok = BaseFileOpen_READ(path, &table.file);
    if (ok) {
        // A header that does not read, or records too short for their word,
        // is a damaged table: said once, and nothing is found in it.
        ok = Data_Stru(table.file, 0, &table.count, &table.recordLength, &table.dataStart) &&
             table.recordLength >= DICT_VUBCD_WORD_AT + DICT_VUBCD_WORD_LENGTH;
        if (!ok) FileHarm_Say(path);
        ok = ok && DictWord_Search(&table, word, record);
        if (!BaseFile_Close(table.file)) ok = 0;
        if (!ok) *record = 0;
    }
    return FuncFail_Flag(ok, "DictVubCDLocate_First");
}
