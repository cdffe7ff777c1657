// The program configuration table, the version text and the edition setting.
// Nothing of the table is cached: every operation reads the file afresh.
#include "core/dogs_conf.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"

// The edition the program is built for; a build may name another.
#ifndef QIV_EDITION_OWNER
#define QIV_EDITION_OWNER "Orvanta"
#endif

// The table's file name as the program holds it: coded with the letter
// scrambler, so that a search of the executable does not find it.
static const char gDogsVcfgCodedName[] = "KWJSAVH.XIZ";

#define DOGS_VCFG_OLD_TEXT_LEN 20  // title and content of the older "\User\Vub.cfg"

// ---- small helpers ----

// Copies text without its leading and trailing blanks into out (31 bytes);
// 0, with out empty, when more than 30 characters remain.
static int DogsText_Trim(const char* text, char* out)
{
    out[0] = 0;
    while (*text == ' ') {
        text++;
    }
    size_t n = strlen(text);
    while (n > 0 && text[n - 1] == ' ') {
        n--;
    }
    if (n > DOGS_VCFG_TEXT_LEN) {
        return 0;
    }
    memcpy(out, text, n);
    out[n] = 0;
    return 1;
}

// The stored form of a title or content: padded to 30 characters and coded.
static void DogsField_Code(const char* text, char* field)
{
    strcpy(field, text);
    TextBlankTo_Len(field, DOGS_VCFG_TEXT_LEN);
    FieldTable_Code(field);
}

// Decodes the stored bytes of a field of width n into text (n + 1 bytes),
// keeping its padding.
static void DogsField_Decode(const unsigned char* stored, int n, char* text)
{
    memcpy(text, stored, n);
    text[n] = 0;
    FieldTable_Decode(text);
}

// The last-write date and time of the table, kept across a change.
struct DogsFileTime {
    int kept;
    char date[11];
    char time[9];
};

// Starts a change of a configuration file: notes its date and time and
// opens a transaction, so that the change lands whole or not at all.
static int DogsChange_Begin(const char* path, DogsFileTime* stamp)
{
    stamp->kept = FileGetLastDate_Time(path, stamp->date, stamp->time);
    return BaseFileTrans_Begin(path);
}

// Ends the change: commits it (or drops it when it failed), then gives the
// file back its date and time.
static int DogsChange_End(const char* path, const DogsFileTime* stamp, int ok)
{
    if (ok) {
        ok = BaseFileTrans_Commit(path);
    } else {
        BaseFileTrans_Abort(path);
    }
    if (stamp->kept) {
        FileSetLastDate_Time(path, stamp->date, stamp->time);
    }
    return ok;
}

// Looks for the entry whose decoded title equals the padded key; *index is
// its 0-based number and content its decoded content without trailing
// blanks. 0 when no entry has that title or a record cannot be read.
static int DogsEntry_Find(HANDLE file, DWORD count, DWORD start, const char* paddedKey, DWORD* index, char* content)
{
    for (DWORD i = 0; i < count; i++) {
        unsigned char record[DOGS_VCFG_RECORD_LEN + 1];
        char title[DOGS_VCFG_TEXT_LEN + 1];
        if (!BaseFileBYTE_Read(file, start + i * DOGS_VCFG_RECORD_LEN, record, DOGS_VCFG_RECORD_LEN)) {
            return 0;
        }
        DogsField_Decode(record + 1, DOGS_VCFG_TEXT_LEN, title);
        if (memcmp(title, paddedKey, DOGS_VCFG_TEXT_LEN) == 0) {
            *index = i;
            DogsField_Decode(record + 1 + DOGS_VCFG_TEXT_LEN, DOGS_VCFG_TEXT_LEN, content);
            TextTailBlank_Cut(content);
            return 1;
        }
    }
    return 0;
}

// ---- the table ----

int DogsVcfgFile_Path(char* path)
{
    char name[sizeof gDogsVcfgCodedName];
    strcpy(name, gDogsVcfgCodedName);
    FieldLetter_Decode(name);
    for (char* c = name + 1; *c != 0; c++) {
        if (*c >= 'A' && *c <= 'Z') {
            *c = (char)(*c - 'A' + 'a');
        }
    }
    LinkCurr_Dir(path, "\\Module\\", name);
    return 1;
}

int DogsVcfgHead_Test(const char* path, int* valid)
{
    *valid = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) {
        return 0;
    }
    DWORD count = 0, length = 0, start = 0, size = 0;
    // A file too short for a header (a new empty one) is simply not valid.
    if (DataStruPeek_Take(file, 0, &count, &length, &start) && BaseGetFile_Size(file, &size)) {
        *valid = (uint64_t)start + (uint64_t)count * length <= size && count <= DOGS_VCFG_ENTRY_MAX &&
                 length == DOGS_VCFG_RECORD_LEN && start == DOGS_VCFG_DATA_START;
    }
    BaseFile_Close(file);
    return 1;
}

// Rewrites the header of the table file as an empty table of the two
// fields, with the version byte of the configuration table.
static int DogsVcfgHead_Rebuild(const char* path)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) {
        return 0;
    }
    int fields = 0;
    DWORD recordLength = 1;
    unsigned char version = DATA_VERSION_HARD;
    int ok = DataHeader_Empty(file, 0) && Data_Field(file, "BT       C  30", &fields, &recordLength) &&
             Data_Field(file, "NR       C  30", &fields, &recordLength) &&
             DataHeader_Para(file, 0, 0, fields, recordLength) && BaseFileWrite_BYTE(file, 0, &version, 1);
    BaseFile_Close(file);
    return ok;
}

// Copies the first records of the shipped defaults, as they are stored,
// into the slots of the empty table; nothing when the record lengths differ.
static int DogsVcfgDefault_Copy(HANDLE table, HANDLE defaults)
{
    DWORD tCount = 0, tLength = 0, tStart = 0, dCount = 0, dLength = 0, dStart = 0;
    if (!Data_Stru(table, 0, &tCount, &tLength, &tStart)) {
        return 0;
    }
    if (!Data_Stru(defaults, 0, &dCount, &dLength, &dStart) || dLength != tLength) {
        return 1;
    }
    DWORD n = dCount < DOGS_VCFG_ENTRY_MAX ? dCount : DOGS_VCFG_ENTRY_MAX;
    for (DWORD i = 0; i < n; i++) {
        unsigned char record[DOGS_VCFG_RECORD_LEN + 1];
        if (!BaseFileBYTE_Read(defaults, dStart + i * dLength, record, dLength) ||
            !BaseFileWrite_BYTE(table, tStart + i * tLength, record, tLength)) {
            return 0;
        }
    }
    return DataFillRec_Num(table, 0, n);
}

static int DogsVcfgModule_Copy(const char* path, const char* defaultsPath)
{
    HANDLE table = INVALID_HANDLE_VALUE, defaults = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ_WRITE(path, &table);
    if (ok) {
        if ((ok = BaseFileOpen_READ(defaultsPath, &defaults))) {
            ok = DogsVcfgDefault_Copy(table, defaults);
            BaseFile_Close(defaults);
        }
        BaseFile_Close(table);
    }
    return ok;
}

static int DogsVcfgKey_Known(const char* key)
{
    return strcmp(key, DOGS_VCFG_INSTALL_DATE) == 0 || strcmp(key, DOGS_VCFG_RUN_COUNT) == 0 ||
           strcmp(key, DOGS_VCFG_LOGIN_NAME) == 0 || strcmp(key, DOGS_VCFG_LOGIN_FILE) == 0;
}

// Takes the known entries of an older configuration file (20-character
// titles and contents) into the table.
static int DogsVcfgUser_Copy(const char* oldPath)
{
    HANDLE old = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(oldPath, &old)) {
        return 0;
    }
    DWORD count = 0, length = 0, start = 0;
    int ok = Data_Stru(old, 0, &count, &length, &start);
    for (DWORD i = 0; ok && length > 2 * DOGS_VCFG_OLD_TEXT_LEN && i < count; i++) {
        unsigned char stored[2 * DOGS_VCFG_OLD_TEXT_LEN + 1];
        char title[DOGS_VCFG_OLD_TEXT_LEN + 1];
        char content[DOGS_VCFG_OLD_TEXT_LEN + 1];
        ok = BaseFileBYTE_Read(old, start + i * length + 1, stored, 2 * DOGS_VCFG_OLD_TEXT_LEN);
        if (ok) {
            DogsField_Decode(stored, DOGS_VCFG_OLD_TEXT_LEN, title);
            DogsField_Decode(stored + DOGS_VCFG_OLD_TEXT_LEN, DOGS_VCFG_OLD_TEXT_LEN, content);
            TextTailBlank_Cut(title);
            TextTailBlank_Cut(content);
            if (DogsVcfgKey_Known(title)) {
                ok = DogsVcfgEntry_Save(title, content);
            }
        }
    }
    BaseFile_Close(old);
    return ok;
}

// Rebuilds the header and fills in the default entries.
static int DogsVcfgTable_Rebuild(const char* path)
{
    char defaults[80] = {0};
    if (!DogsVcfgHead_Rebuild(path)) {
        return 0;
    }
    LinkCurr_Dir(defaults, "\\Module\\", "Vub.cfg");
    if (BaseFile_Exist(defaults)) {
        return DogsVcfgModule_Copy(path, defaults);
    }
    LinkCurr_Dir(defaults, "\\User\\", "Vub.cfg");
    if (BaseFile_Exist(defaults)) {
        return DogsVcfgUser_Copy(defaults);
    }
    return 1;
}

int DogsVcfgDataSure_Exist()
{
    char path[80] = {0};
    DogsVcfgFile_Path(path);
    int valid = 0;
    int ok = BaseFile_Exist(path) && DogsVcfgHead_Test(path, &valid);
    if (ok && !valid) {
        DogsFileTime stamp;
        ok = DogsChange_Begin(path, &stamp);
        if (ok) {
            ok = DogsChange_End(path, &stamp, DogsVcfgTable_Rebuild(path));
        }
    }
    FuncFail_Report(ok, "DogsVcfgDataSure_Exist");
    return ok;
}

// The decimal number at the start of text; 0 when it does not start with a
// digit. Large numbers stop growing rather than wrap.
static unsigned long DogsNumber_Read(const char* text)
{
    unsigned long value = 0;
    for (; *text >= '0' && *text <= '9' && value < 100000000ul; text++) {
        value = value * 10 + (unsigned long)(*text - '0');
    }
    return value;
}

static int DogsVcfgStart_Store()
{
    char value[DOGS_VCFG_TEXT_LEN + 1] = {0};
    if (!DogsVcfgEntry_Take(DOGS_VCFG_INSTALL_DATE, value)) {
        char today[11] = {0};
        if (!BaseGetCurr_Date(today) || !DogsVcfgEntry_Save(DOGS_VCFG_INSTALL_DATE, today)) {
            return 0;
        }
    }
    unsigned long runs = 1;
    if (DogsVcfgEntry_Take(DOGS_VCFG_RUN_COUNT, value)) {
        runs = DogsNumber_Read(value) + 1;
    }
    snprintf(value, sizeof value, "%lu", runs);
    return DogsVcfgEntry_Save(DOGS_VCFG_RUN_COUNT, value);
}

int DogsVcfgData_Update()
{
    char path[80] = {0};
    DogsVcfgFile_Path(path);
    DogsFileTime stamp;
    int ok = DogsChange_Begin(path, &stamp);
    if (ok) {
        ok = DogsChange_End(path, &stamp, DogsVcfgStart_Store());
    }
    FuncFail_Report(ok, "DogsVcfgData_Update");
    return ok;
}

int DogsVcfgEntry_Take(const char* key, char* value)
{
    value[0] = 0;
    char trimmed[DOGS_VCFG_TEXT_LEN + 1];
    char path[80] = {0};
    int valid = 0;
    if (!DogsText_Trim(key, trimmed) || trimmed[0] == 0) {
        return 0;
    }
    DogsVcfgFile_Path(path);
    if (!BaseFile_Exist(path) || !DogsVcfgHead_Test(path, &valid) || !valid) {
        return 0;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) {
        return 0;
    }
    DWORD count = 0, length = 0, start = 0, index = 0;
    TextBlankTo_Len(trimmed, DOGS_VCFG_TEXT_LEN);
    int found = Data_Stru(file, 0, &count, &length, &start) && DogsEntry_Find(file, count, start, trimmed, &index, value);
    BaseFile_Close(file);
    return found;
}

// Writes the change of one entry into the open table; *marked tells that an
// entry was flagged deleted and the table needs packing.
static int DogsEntry_Change(HANDLE file, const char* paddedKey, const char* value, int* marked)
{
    *marked = 0;
    DWORD count = 0, length = 0, start = 0, index = 0;
    char old[DOGS_VCFG_TEXT_LEN + 1];
    if (!Data_Stru(file, 0, &count, &length, &start) || length != DOGS_VCFG_RECORD_LEN) {
        return 0;
    }
    DWORD at = start + count * DOGS_VCFG_RECORD_LEN;
    int found = DogsEntry_Find(file, count, start, paddedKey, &index, old);
    if (found) {
        at = start + index * DOGS_VCFG_RECORD_LEN;
    }
    if (found && value[0] == 0) {
        *marked = 1;
        return BaseFileWrite_BYTE(file, at, "*", 1);
    }
    if (value[0] == 0) {
        return 1;
    }
    char field[DOGS_VCFG_TEXT_LEN + 1];
    DogsField_Code(value, field);
    if (found) {
        return BaseFileWrite_BYTE(file, at + 1 + DOGS_VCFG_TEXT_LEN, field, DOGS_VCFG_TEXT_LEN);
    }
    if (count >= DOGS_VCFG_ENTRY_MAX) {
        return 0;
    }
    // A new entry goes where the end mark, if any, stood.
    char record[DOGS_VCFG_RECORD_LEN + 1] = " ";
    char title[DOGS_VCFG_TEXT_LEN + 1];
    DogsField_Code(paddedKey, title);
    memcpy(record + 1, title, DOGS_VCFG_TEXT_LEN);
    memcpy(record + 1 + DOGS_VCFG_TEXT_LEN, field, DOGS_VCFG_TEXT_LEN);
    return BaseFileWrite_BYTE(file, at, record, DOGS_VCFG_RECORD_LEN) && DataFillRec_Num(file, 0, count + 1);
}

int DogsVcfgEntry_Save(const char* key, const char* value)
{
    char paddedKey[DOGS_VCFG_TEXT_LEN + 1];
    char trimmedValue[DOGS_VCFG_TEXT_LEN + 1];
    char path[80] = {0};
    if (!DogsText_Trim(key, paddedKey) || paddedKey[0] == 0 || !DogsText_Trim(value, trimmedValue)) {
        return 0;
    }
    TextBlankTo_Len(paddedKey, DOGS_VCFG_TEXT_LEN);
    DogsVcfgFile_Path(path);
    if (!BaseFile_Exist(path)) {
        return 0;
    }
    DogsFileTime stamp;
    if (!DogsChange_Begin(path, &stamp)) {
        return 0;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    int marked = 0;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = DogsEntry_Change(file, paddedKey, trimmedValue, &marked);
        BaseFile_Close(file);
    }
    // A deleted entry is packed away at once, in the same transaction, so no
    // reader ever finds it flagged but present.
    if (ok && marked) {
        ok = Data_Pack(path, 0);
    }
    return DogsChange_End(path, &stamp, ok);
}

// ---- developer tools ----

static int DogsLine_Write(HANDLE file, const char* text)
{
    DWORD n = (DWORD)strlen(text);
    return (n == 0 || BaseFileCurr_Write(file, text, n)) && FileCurrWrite_Enter(file);
}

static int DogsVcfgDump_Write(HANDLE dump, HANDLE table, const char* path)
{
    char line[200];
    DWORD count = 0, length = 0, start = 0;
    snprintf(line, sizeof line, "●软件配置库(%s)", path);
    int ok = DogsLine_Write(dump, line) && DogsLine_Write(dump, "") && Data_Stru(table, 0, &count, &length, &start) &&
             length == DOGS_VCFG_RECORD_LEN;
    for (DWORD i = 0; ok && i < count; i++) {
        unsigned char record[DOGS_VCFG_RECORD_LEN + 1];
        char title[DOGS_VCFG_TEXT_LEN + 1];
        char content[DOGS_VCFG_TEXT_LEN + 1];
        ok = BaseFileBYTE_Read(table, start + i * length, record, length);
        if (ok) {
            DogsField_Decode(record + 1, DOGS_VCFG_TEXT_LEN, title);
            DogsField_Decode(record + 1 + DOGS_VCFG_TEXT_LEN, DOGS_VCFG_TEXT_LEN, content);
            TextTailBlank_Cut(content);
            snprintf(line, sizeof line, "%lu. %s%s", (unsigned long)i + 1, title, content);
            ok = DogsLine_Write(dump, line);
        }
    }
    return ok && DogsLine_Write(dump, "");
}

int DogsVcfgDataTempTo_Text()
{
    char path[80] = {0};
    char dumpPath[80] = {0};
    DogsVcfgFile_Path(path);
    LinkCurr_Dir(dumpPath, "\\Temp\\", "zzzVcfg.txt");
    HANDLE table = INVALID_HANDLE_VALUE, dump = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFile_Create(dumpPath) && BaseFileOpen_READ_WRITE(dumpPath, &dump);
    if (ok) {
        if ((ok = BaseFileOpen_READ(path, &table))) {
            ok = DogsVcfgDump_Write(dump, table, path);
            BaseFile_Close(table);
        }
        BaseFile_Close(dump);
    }
    if (ok) {
        DogsDevText_Open(dumpPath);
    }
    FuncFail_Report(ok, "DogsVcfgDataTempTo_Text");
    return ok;
}

// Flags "*" every record that is not one of the two login entries, then
// moves the others down and lowers the count.
static int DogsLogin_Reduce(HANDLE file)
{
    DWORD count = 0, length = 0, start = 0, kept = 0;
    if (!Data_Stru(file, 0, &count, &length, &start) || length <= DOGS_VCFG_TEXT_LEN) {
        return 0;
    }
    for (DWORD i = 0; i < count; i++) {
        unsigned char stored[DOGS_VCFG_TEXT_LEN + 1];
        char title[DOGS_VCFG_TEXT_LEN + 1];
        if (!BaseFileBYTE_Read(file, start + i * length + 1, stored, DOGS_VCFG_TEXT_LEN)) {
            return 0;
        }
        DogsField_Decode(stored, DOGS_VCFG_TEXT_LEN, title);
        TextTailBlank_Cut(title);
        if (strcmp(title, DOGS_VCFG_LOGIN_NAME) != 0 && strcmp(title, DOGS_VCFG_LOGIN_FILE) != 0 &&
            !BaseFileWrite_BYTE(file, start + i * length, "*", 1)) {
            return 0;
        }
    }
    if (!DataPackRecord_Move(file, count, length, start, &kept)) {
        return 0;
    }
    return kept == count || DataFillRec_Num(file, 0, kept);
}

int DogsVcfgLogin_Keep(const char* path)
{
    if (!BaseFile_Exist(path)) {
        return 0;
    }
    DogsFileTime stamp;
    if (!DogsChange_Begin(path, &stamp)) {
        return 0;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = DogsLogin_Reduce(file);
        BaseFile_Close(file);
    }
    return DogsChange_End(path, &stamp, ok);
}

// ---- edition values ----

int DogsSoftVers_Take(char* text)
{
    // Version three point zero one.
    snprintf(text, 8, "v%1d.%02d", 3, 1);
    return 1;
}

int DogsSoftOwner_Take(char* text)
{
    snprintf(text, 64, "%s", QIV_EDITION_OWNER);
    int ok = text[0] != 0;
    FuncFail_Report(ok, "DogsSoftOwner_Take");
    return ok;
}
