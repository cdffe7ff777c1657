// The knowledge-bank file: name rule, creation, information block, records.
#include "dictionary/know_bank.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"

// Builds bank files and reads and writes their parts, and lends its blank-padded field helpers to
// the window's tables. Functions that take a bank name go through KnowBank_Path, which checks the
// name before a path exists. Creation writes the banner, then the table header, then the
// information fields, closing the file between the steps because the next one opens it again.
// Appending works on a handle that the caller opened for reading and writing.
static const char kKnowBanner[] = "x ZSK v0.1 Beijing Tarvolenix Co.,Ltd.  xx    ";
// The fields lie end to end: 44 + 60 = 104, 104 + 30 = 134, 134 + 30 = 164, 164 + 40 = 204, where
// the tail begins, and 204 + 100 = 304, where the table begins. Changing one width moves all that
// follow.
static const int kKnowInfoAt[KNOW_INFO_FIELDS] = {44, 104, 134, 164};
static const int kKnowInfoLen[KNOW_INFO_FIELDS] = {60, 30, 30, 40};
#define KNOW_INFO_TAIL_AT 204
#define KNOW_INFO_TAIL_LEN 100

// One leading byte and the widths 60, 60 and 300 make the 421 bytes of a record, which is why the
// fields start at 1, 61 and 121.
static const DataCharField kKnowBankFields[3] = {{"YW", KNOW_KEY_LEN}, {"ZW", KNOW_KEY_LEN}, {"NR", KNOW_NR_LEN}};

int KnowBankName_Valid(const char* name) {
    int n = (int)strlen(name);
    // The length test stands first, so that name + n - 4 cannot point before the string. Since the
    // two fixed parts cannot overlap, the shortest name that passes is "Vub.zsk" with 7
    // characters; the longest has 12, hence the callers' 13-byte buffers.
    if (n < 5 || n > 12 || strncasecmp(name, "Vub", 3) != 0 || strcasecmp(name + n - 4, ".zsk") != 0)
        return 0;
    for (int i = 0; i < n; i++)
        if (!FileNameChar_Valid((unsigned char)name[i])) return 0;
    return 1;
}

int KnowBank_Path(const char* name, char* path) {
    path[0] = 0;
    if (!KnowBankName_Valid(name)) return 0;
    LinkCurr_Dir(path, "\\Know\\", name);
    return path[0] != 0;
}

int KnowBankHead_Repair(HANDLE file) {
    return FuncFail_Flag(DataHeader_Para(file, KNOW_BANK_BASE, KNOW_BANK_DATA_AT, 3, KNOW_BANK_RECORD_LEN),
                         "KnowBankHead_Repair");
}

// Steps 2 and 3 of a creation: the banner, its marks and the coded blank
// information block.
static int KnowBankBanner_Write(HANDLE file) {
    static const unsigned char marks[4][2] = {{0, 0x01}, {40, 0x07}, {41, 0x1A}, {42, 0x1A}};
    // The 46 banner bytes cover offsets 0 to 45 and so reach into the first field at 44. The
    // banner must therefore go first, with the marks and the coded blanks laid over it.
    int ok = BaseFile_Write(file, 0, kKnowBanner, (DWORD)strlen(kKnowBanner));
    // The write stands left of &&, so the later marks are still written after a failure while ok
    // stays 0.
    for (const auto& mark : marks) ok = BaseFileWrite_BYTE(file, mark[0], &mark[1], 1) && ok;
    char blanks[KNOW_INFO_TAIL_LEN + 1];
    memset(blanks, ' ', KNOW_INFO_TAIL_LEN);
    blanks[KNOW_INFO_TAIL_LEN] = 0;
    // One row of 100 blanks is coded once, and every field takes as much of its front as it is
    // wide.
    FieldSubtract_Code(blanks);
    for (int f = 0; f < KNOW_INFO_FIELDS; f++) ok = BaseFile_Write(file, kKnowInfoAt[f], blanks, kKnowInfoLen[f]) && ok;
    return BaseFile_Write(file, KNOW_INFO_TAIL_AT, blanks, KNOW_INFO_TAIL_LEN) && ok;
}

// A failed write is reported, so that the caller can take the partial file
// away rather than list a bank that cannot be read.
int KnowBankCreate_File(const char* name) {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = KnowBank_Path(name, path) && BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = KnowBankBanner_Write(file);
        ok = BaseFile_Close(file) && ok;
    }
    if (ok && (ok = BaseFileOpen_READ_WRITE(path, &file))) {
        ok = DataCharHead_Write(file, KNOW_BANK_BASE, KNOW_BANK_DATA_AT, kKnowBankFields, 3);
        ok = BaseFile_Close(file) && ok;
    }
    if (ok) {
        // Arrays and not literals, because KnowBankFill_Info may cut its text in place.
        char book[] = "(未知书名)", blank1[] = " ", blank2[] = " ", blank3[] = " ";
        ok = KnowBankFill_Info(name, book, 0) && KnowBankFill_Info(name, blank1, 1) &&
             KnowBankFill_Info(name, blank2, 2) && KnowBankFill_Info(name, blank3, 3);
    }
    return FuncFail_Flag(ok, "KnowBankCreate_File");
}

int KnowBankFill_Info(const char* name, char* text, int field) {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    // The range test comes before field is used as an index into the width and offset tables.
    int ok = field >= 0 && field < KNOW_INFO_FIELDS && KnowBank_Path(name, path) && BaseFile_Exist(path);
    if (ok) {
        int width = kKnowInfoLen[field];
        if ((int)strlen(text) > width) text[width] = 0;
        char coded[64];
        snprintf(coded, sizeof coded, "%s", text);
        // Padding to the full width before coding makes a short text also overwrite the rest of a
        // longer old one.
        FieldSubtract_Code(TextBlankTo_Len(coded, width));
        ok = BaseFileOpen_READ_WRITE(path, &file);
        if (ok) {
            ok = BaseFile_Write(file, kKnowInfoAt[field], coded, width);
            ok = BaseFile_Close(file) && ok;
        }
    }
    return FuncFail_Flag(ok, "KnowBankFill_Info");
}

int KnowBankRead_Info(const char* name, char* out, int field) {
    out[0] = 0;
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = field >= 0 && field < KNOW_INFO_FIELDS && KnowBank_Path(name, path) && BaseFile_Exist(path) &&
             BaseFileOpen_READ(path, &file);
    if (ok) {
        char text[64];
        ok = BaseFile_Read(file, kKnowInfoAt[field], text, kKnowInfoLen[field]);
        BaseFile_Close(file);
        // out needs the field's width and a zero, so 61 bytes for field 0.
        if (ok) strcpy(out, TextTailBlank_Cut(FieldSubtract_Decode(text)));
    }
    return FuncFail_Flag(ok, "KnowBankRead_Info");
}

int KnowBankRecord_Append(HANDLE file, const char* english, const char* chinese, const char* explanation) {
    DWORD count = 0, length = 0, start = 0;
    // The limit and the record length are tested before anything is written; the fixed offsets
    // below fit no other length.
    if (!Data_Stru(file, KNOW_BANK_BASE, &count, &length, &start) || count >= KNOW_BANK_MAX ||
        length != KNOW_BANK_RECORD_LEN)
        return 0;
    char record[KNOW_BANK_RECORD_LEN + 1];
    record[0] = ' ';
    KnowField_Put(record, KNOW_YW_AT, KNOW_KEY_LEN, english);
    KnowField_Put(record, KNOW_ZW_AT, KNOW_KEY_LEN, chinese);
    KnowField_Put(record, KNOW_NR_AT, KNOW_NR_LEN, explanation);
    // With two records present the new one goes to 433 + 2 * 421 = 1275. The count is raised after
    // the record is written, so a failed write leaves the old count valid.
    return BaseFile_Write(file, start + count * length, record, length) &&
           DataFillRec_Num(file, KNOW_BANK_BASE, count + 1) && Data_End(file, count + 1, length, start);
}

void KnowField_Put(char* record, int at, int width, const char* text) {
    // The text is copied because the padding works in place. The buffer suits widths up to
    // KNOW_NR_LEN.
    char field[KNOW_NR_LEN + 2];
    snprintf(field, sizeof field, "%s", text);
    TextBlankTo_Len(field, width);
    memcpy(record + at, field, (size_t)width);
}

char* KnowField_Take(const char* record, int at, int width, char* out) {
    memcpy(out, record + at, (size_t)width);
    out[width] = 0;
    return TextTailBlank_Cut(out);
}

int KnowTable_Create(const char* path, const DataCharField* fields, int count, int blanks) {
    FileExist_Delete(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = path[0] != 0 && BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        DWORD records = 0, length = 0, start = 0;
        ok = DataCharHead_Write(file, 0, 0, fields, count) && DataStruPeek_Take(file, 0, &records, &length, &start) &&
             Data_End(file, 0, length, start);
        ok = BaseFile_Close(file) && ok;
    }
    // The blanks are appended after the close, since that call opens the table by its path.
    ok = ok && (blanks == 0 || DataAppendSome_Blank(path, 0, blanks)) && DataTempHard_Use(path);
    return FuncFail_Flag(ok, "KnowTable_Create");
}
