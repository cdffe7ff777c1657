// The corpus list of the raw sentence harvest.
#include "tools/book/book_yell.h"

#include <strings.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_path.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "tools/book/book_table.h"

// One collection: its sub-folder, its file-name form (a prefix and the
// number's digits) and the range of numbers, walked in table order.
struct BookYellRow {
    const char* folder;
    const char* prefixSetting;  // an album series: the prefix is a setting
    const char* prefix;         // a numbered corpus
    int digits;
    int last;
};

static const BookYellRow kYellRows[] = {
    {"\\Sentence\\", BOOK_YELL_ALBUM_A, nullptr, 2, 20},
    {"\\Sentence\\", BOOK_YELL_ALBUM_B, nullptr, 2, 21},
    {"\\Sentence\\Yell\\VOA_CD\\", BOOK_YELL_ALBUM_A, nullptr, 2, 20},
    {"\\Sentence\\Yell\\VOA_CD\\", BOOK_YELL_ALBUM_B, nullptr, 2, 21},
    {"\\Sentence\\Yell\\VOA_yl\\", nullptr, "YLVOA", 3, 255},
    {"\\Sentence\\Yell\\CNN98w\\", nullptr, "YLCNN", 3, 990},
    {"\\Sentence\\Yell\\BNC71w\\", nullptr, "YLBNC", 3, 720},
};

// The file-name prefix of a collection; empty for an album series whose
// setting is missing, which then names no library.
static std::string BookYellRow_Prefix(const BookYellRow& row) {
    if (row.prefix != nullptr) return row.prefix;
    char value[DOGS_DEV_PATH_SIZE];
    DogsDevSetting_Take(row.prefixSetting, value);
    return value;
}

static int BookYellName_Listed(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& listed : names)
        if (strcasecmp(listed.c_str(), name.c_str()) == 0) return 1;
    return 0;
}

// Appends the record of a library after the last one; the count is
// written once at the end, so a stop half-way leaves the table as it was.
static int BookYellRecord_Add(const BookTable* table, DWORD count, const char* folder, const std::string& name) {
    std::string record = " " + BookText_Fit(folder, 30) + BookText_Fit(name, 15);
    DWORD offset = table->dataStart + count * BOOK_YELL_RECORD_LEN;
    return BaseFileWrite_BYTE(table->file, offset, record.data(), BOOK_YELL_RECORD_LEN);
}

static int BookYellRows_Walk(const BookTable* table, DWORD* count) {
    std::vector<std::string> names;
    int ok = 1;
    for (const BookYellRow& row : kYellRows) {
        std::string prefix = BookYellRow_Prefix(row);
        for (int n = 1; ok && !prefix.empty() && n <= row.last; n++) {
            char name[32];
            snprintf(name, sizeof name, "%s%0*d.vub", prefix.c_str(), row.digits, n);
            std::string path = std::string(gBaseProgramDir) + row.folder + name;
            if (!BaseFile_Exist(path.c_str()) || BookYellName_Listed(names, name)) continue;
            ok = BookYellRecord_Add(table, *count, row.folder, name);
            names.push_back(name);
            if (++*count % 10 == 0) TraceText_Show(240, (int)*count, "recnum");
        }
    }
    return ok;
}

int BookYellGnawPath_Take(const char* path) {
    static const char* const kFields[] = {"LJ       C  30", "JK       C  15"};
    BookTable table;
    int ok = BookTable_Create(path, kFields, 2) && BookTable_Open(path, 1, &table);
    DWORD count = 0;
    if (ok) {
        ok = BookYellRows_Walk(&table, &count);
        ok = ok && DataFillRec_Num(table.file, 0, count) && Data_End(table.file, count, table.recordLength, table.dataStart);
        ok = BookTable_Close(&table) && ok;
    }
    return FuncFail_Flag(ok, "BookYellGnawPath_Take");
}
