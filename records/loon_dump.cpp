// Developer dumps of the tables of a personal file into "\Temp\".
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "records/loon_user.h"

// A bare name is taken in "\User\", a text holding a backslash as the path.
static void LoonDump_Path(const char* file, char* path) {
    if (strchr(file, '\\') != nullptr)
        snprintf(path, MAX_PATH, "%s", file);
    else
        LinkCurr_Dir(path, "\\User\\", file);
}

// The column line: each field's name from the table's header, cut to the
// field's width, at the place its field takes in the numbered lines below.
static int LoonDump_Columns(HANDLE handle, DWORD headerAt, DWORD length, std::string* line) {
    // One column per byte after the flag byte, so a field at offset 1 starts at index 0. The
    // callers' test for length > 1 keeps this size positive.
    std::string names(length - 1, ' ');
    unsigned char field[DATA_FIELD_LEN + 1];  // and the zero that ends every read
    int ok = 1;
    for (DWORD at = headerAt + DATA_HEAD_LEN; ok; at += DATA_FIELD_LEN) {
        // The end mark is a single byte where the next field entry would begin, so it is looked
        // for before a whole entry is read.
        ok = BaseFileBYTE_Read(handle, at, field, 1);
        if (!ok || field[0] == DATA_HEAD_END) break;
        ok = BaseFileBYTE_Read(handle, at, field, DATA_FIELD_LEN);
        // Both numbers are stored low byte first: bytes 44 and 1 give 44 + 256 = 300.
        DWORD offset = field[12] | (DWORD)field[13] << 8, width = field[16] | (DWORD)field[17] << 8;
        // Keeps the replace below inside names. In a 100-byte record, a field at offset 73 may be
        // 27 wide (73 + 27 = 100) but not 28. A damaged entry ends the walk and fails the dump.
        ok = ok && offset >= 1 && width >= 1 && offset + width <= length;
        if (!ok) break;
        std::string name((const char*)field, strnlen((const char*)field, 11));
        // Pads or cuts the name to exactly the field's width, so the replace never shifts later
        // columns.
        name.resize(width, ' ');
        names.replace(offset - 1, width, name);
    }
    *line = "      " + names.substr(0, names.find_last_not_of(' ') + 1) + "\r\n";
    return ok;
}

// One table decoded record by record: "%4lu. " and the record's fields.
static int LoonDump_Table(const char* file, const char* table, int three, const char* report, const char* name) {
    char path[MAX_PATH];
    LoonDump_Path(file, path);
    DWORD headerAt = 0, dataAt = 0, count = 0, length = 0, start = 0;
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (path[0] == 0 || !LoonStruData_Take(table, &headerAt, &dataAt) || !BaseFile_Exist(path) ||
        !BaseFileOpen_READ(path, &handle))
        return FuncFail_Flag(0, name);
    // From here on failures only clear ok, so that the file is closed on every path.
    int ok = Data_Stru(handle, headerAt, &count, &length, &start) && length > 1;
    std::string text = std::string("table ") + table + "  file " + path + "\r\n";
    std::string columns;
    ok = ok && LoonDump_Columns(handle, headerAt, length, &columns);
    text += columns;
    std::vector<char> record(length + 1);
    for (DWORD i = 0; ok && i < count; i++) {
        ok = BaseFileBYTE_Read(handle, start + i * length, record.data(), length);
        // The decoders are given no length, so the record must end in a zero first.
        record[length] = 0;
        // Config, Diet, Hono and Rare take scrambler three, the same four tables
        // LoonFuseMaskNote_Sway re-scrambles; the others take scrambler two.
        if (three)
            FieldTableThree_Decode(record.data());
        else
            FieldTableTwo_Decode(record.data());
        char number[16];
        snprintf(number, sizeof number, "%4lu. ", (unsigned long)(i + 1));
        // Skips the flag byte. The text ends at the first zero, so a record holding one is printed
        // short.
        text += number + std::string(record.data() + 1) + "\r\n";
    }
    BaseFile_Close(handle);
    char total[32];
    snprintf(total, sizeof total, "recnum=%lu\r\n", (unsigned long)count);
    text += total;
    // Written only when every record was read; a failure part way leaves no partial report from
    // this run.
    ok = ok && DogsDevTemp_Write(report, text);
    return FuncFail_Flag(ok, name);
}

int LoonTempConfigTo_Text(const char* file) {
    return LoonDump_Table(file, "Config", 1, "zzConfig.txt", "LoonTempConfigTo_Text");
}
int LoonTempRushTo_Text(const char* file) { return LoonDump_Table(file, "Rush", 0, "zzRush.txt", "LoonTempRushTo_Text"); }
int LoonTempRopeTo_Text(const char* file) { return LoonDump_Table(file, "Rope", 0, "zzRope.txt", "LoonTempRopeTo_Text"); }
int LoonTempBeadTo_Text(const char* file) { return LoonDump_Table(file, "Bead", 0, "zzBead.txt", "LoonTempBeadTo_Text"); }
int LoonTempDietTo_Text(const char* file) { return LoonDump_Table(file, "Diet", 1, "zzDiet.txt", "LoonTempDietTo_Text"); }
int LoonTempHonoTo_Text(const char* file) { return LoonDump_Table(file, "Hono", 1, "zzHono.txt", "LoonTempHonoTo_Text"); }
int LoonTempRareTo_Text(const char* file) { return LoonDump_Table(file, "Rare", 1, "zzRare.txt", "LoonTempRareTo_Text"); }
int LoonTempYardTo_Text(const char* file) { return LoonDump_Table(file, "Yard", 0, "zzYard.txt", "LoonTempYardTo_Text"); }

int LoonTempGateTo_Text(const char* file) {
    char path[MAX_PATH], name[LOON_HEAD_FIELD_LEN + 1];
    LoonDump_Path(file, path);
    int ok = path[0] != 0 && LoonGateInfoPath_Read(path, name);
    // The bars show any blanks at the ends of the name.
    ok = ok && DogsDevTemp_Write("zzGate.txt", std::string("file ") + path + "\r\nname |" + name + "|\r\n");
    return FuncFail_Flag(ok, "LoonTempGateTo_Text");
}

int LoonTempBeadTest_Save(const char* file) {
    char path[MAX_PATH];
    LoonDump_Path(file, path);
    DWORD headerAt = 0, dataAt = 0, count = 0, length = 0, start = 0;
    HANDLE handle = INVALID_HANDLE_VALUE;
    // The transaction begins last, so a refusal here has nothing to end; after it, every path goes
    // through LoonTrans_End.
    int ok = path[0] != 0 && LoonStruData_Take("Bead", &headerAt, &dataAt) && BaseFile_Exist(path) &&
             LoonTrans_Begin(path);
    if (!ok) return FuncFail_Flag(0, "LoonTempBeadTest_Save");
    // Only an empty Bead table with 150-byte records is accepted, so no learned word is
    // overwritten.
    int done = BaseFileOpen_READ_WRITE(path, &handle) && Data_Stru(handle, headerAt, &count, &length, &start) &&
               count == 0 && length == 150;
    if (done) {
        char today[11], record[151];
        BaseGetCurr_Date(today);
        // The widths follow the Bead fields: flag 1, date 10, then 4, 30, 30, 40 and 10 bring the
        // text to offset 125; the remaining 25 characters fill the record to 150.
        snprintf(record, sizeof record, " %s   1%-30s%-30s%-40s%-10s   1  0900001   1 1  %-4s", today, "test",
                 "[test]", "测试", "", "");
        TextBlankTo_Len(record, 150);
        FieldTableTwo_Code(record);
        // The record is written before the count becomes 1, so the count never covers an unwritten
        // record.
        done = BaseFile_Write(handle, start, record, 150) && DataFillRec_Num(handle, headerAt, 1);
    }
    // The handle is still invalid when the open failed; otherwise it is closed before the
    // transaction ends.
    if (handle != INVALID_HANDLE_VALUE) BaseFile_Close(handle);
    return FuncFail_Flag(LoonTrans_End(path, done), "LoonTempBeadTest_Save");
}
