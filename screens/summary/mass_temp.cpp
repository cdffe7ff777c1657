// The word summary screen's working tables in large pieces.
#include "screens/summary/mass_temp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/text.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"
#include "screens/summary/mass_gnaw.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_rank.h"

// The file layer moves at most 65535 bytes per write.
#define MASS_PIECE_MOST 60000u

// Sizes out to n first and then fills it in place, at most 60000 bytes a step: 130000 bytes are
// read as 60000, 60000 and 10000. With n 0 nothing is read and the result is an empty out and 1.
int MassFile_Load(HANDLE file, DWORD offset, DWORD n, std::string* out) {
    out->assign(n, ' ');
    for (DWORD done = 0; done < n;) {
        DWORD step = n - done < MASS_PIECE_MOST ? n - done : MASS_PIECE_MOST;
        if (!BaseFileBYTE_Read(file, offset + done, out->data() + done, step)) {
            // Emptied so that a caller does not take the blanks of the unread rest for records.
            out->clear();
            return 0;
        }
        done += step;
    }
    return 1;
}

// Opens the table for reading, takes all its records in one call of MassFile_Load and closes it
// again. The name and the record length must both fit the table, since callers step through the
// result by that length.
int MassTemp_Load(const char* name, DWORD length, std::string* records) {
    records->clear();
    VeerTable table;
    if (!VeerTemp_Open(name, 0, length, &table)) return 0;
    // The size read is count times length, so callers may divide the result by the record length
    // without a remainder. Each record keeps its flag byte in front.
    int ok = MassFile_Load(table.file, table.start, table.count * table.length, records);
    VeerTemp_Close(&table);
    return ok;
}

// Writes bytes at offset in pieces.
static int MassFile_Save(HANDLE file, DWORD offset, const std::string& bytes) {
    // Empty bytes skip the loop and count as written; MassText_Save relies on this for an empty
    // text.
    for (size_t done = 0; done < bytes.size();) {
        DWORD step = (DWORD)(bytes.size() - done < MASS_PIECE_MOST ? bytes.size() - done : MASS_PIECE_MOST);
        if (!BaseFileWrite_BYTE(file, offset + (DWORD)done, bytes.data() + done, step)) return 0;
        done += step;
    }
    return 1;
}

// Creates the table with the fields and opens it for writing.
static int MassTemp_Make(const char* name, const DataCharField* fields, int count, VeerTable* table) {
    // The 1 is the flag byte in front of the fields: widths of 30, 4 and 4 give a record of 39
    // bytes.
    DWORD length = 1;
    for (int i = 0; i < count; i++) length += (DWORD)fields[i].width;
    // The open comes second because the table must exist, and with the length its fields add up
    // to, before records can go behind its header.
    return VeerTemp_Create(name, fields, count) && VeerTemp_Open(name, 1, length, table);
}

// The table is made new before the records are looked at, so the old contents are gone even when
// the records are then refused.
int MassTemp_Save(const char* name, const DataCharField* fields, int count, const std::string& records) {
    VeerTable table;
    if (!MassTemp_Make(name, fields, count, &table)) return 0;
    // The count is saved last, once all bytes are written. With records of 58 bytes, 116 bytes are
    // two records, while 100 bytes leave a remainder of 42 and nothing is written.
    int ok = records.size() % table.length == 0 && MassFile_Save(table.file, table.start, records) &&
             VeerTempCount_Save(&table, (DWORD)(records.size() / table.length));
    VeerTemp_Close(&table);
    return ok;
}

int MassTempRecords_Save(const char* name, const DataCharField* fields, int count,
                         const std::vector<const char*>& records) {
    VeerTable table;
    if (!MassTemp_Make(name, fields, count, &table)) return 0;
    // Whole records gathered into one piece at a time, so that the table's
    // records never stand in memory twice.
    const size_t most = MASS_PIECE_MOST / table.length;
    std::string piece;
    // One buffer of the full piece size serves the whole loop. The division above must give at
    // least 1, so a record may not be longer than 60000 bytes.
    piece.reserve(most * table.length);
    int ok = 1;
    DWORD offset = table.start;
    // Steps by whole records: at 58 bytes a piece holds 1034 of them (59972 bytes), so 2500
    // records go out as 1034, 1034 and 432. A failed piece ends the loop through ok.
    for (size_t i = 0; ok && i < records.size(); i += most) {
        piece.clear();
        // Copies by length and not up to a zero byte, so each pointer must show a full record and
        // stay valid until this function returns.
        for (size_t k = i; k < records.size() && k < i + most; k++) piece.append(records[k], table.length);
        ok = MassFile_Save(table.file, offset, piece);
        offset += (DWORD)piece.size();
    }
    ok = ok && VeerTempCount_Save(&table, (DWORD)records.size());
    VeerTemp_Close(&table);
    return ok;
}

// Overwrites records in place, which lets a changed or newly sorted table go back without being
// created again.
int MassTemp_Rewrite(const char* name, DWORD length, DWORD index, const std::string& records) {
    VeerTable table;
    if (!VeerTemp_Open(name, 1, length, &table)) return 0;
    // Checked before the first write, so a run that would pass the last record changes nothing: in
    // a table of 10, three records fit at index 7 (7 + 3 = 10) but not at index 8.
    int ok = records.size() % length == 0 && index + records.size() / length <= table.count &&
             MassFile_Save(table.file, table.start + index * length, records);
    VeerTemp_Close(&table);
    return ok;
}

char* MassField_Take(const char* record, int at, int width, char* out) {
    return VeerTempField_Take(record, at, width, out);
}

// Copies the field out first because it has no end of its own in the record and atol would read on
// into the next field. " 120" gives 120. At most 15 characters are used.
long MassField_Number(const char* record, int at, int width) {
    char text[16];
    snprintf(text, sizeof text, "%.*s", width, record + at);
    return atol(text);
}

// Writes exactly width bytes and no closing zero, so the neighbouring fields stay as they are:
// "abc" in width 5 becomes "abc" and two blanks, "abcdef" in width 4 becomes "abcd".
void MassField_Put(char* record, int at, int width, const char* text) {
    size_t n = strlen(text);
    if (n > (size_t)width) n = (size_t)width;
    memcpy(record + at, text, n);
    memset(record + at + n, ' ', (size_t)width - n);
}

int MassText_Save(const char* name, const std::string& text) {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!VeerTemp_Path(name, path) || !BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int ok = MassFile_Save(file, 0, text);
    BaseFile_Close(file);
    return ok;
}

// A page moves by rows - 1, so one row of the old page stays in view: with 13 rows, top 5 goes to
// 17. Codes not listed keep top, but it is still brought into range.
int MassBarTop_Take(int code, int position, int top, int count, int rows) {
    switch (code) {
        case SB_LINEUP: top--; break;
        case SB_LINEDOWN: top++; break;
        case SB_PAGEUP: top -= rows - 1; break;
        case SB_PAGEDOWN: top += rows - 1; break;
        case SB_THUMBTRACK: top = position; break;
        default: break;
    }
    // The upper end goes first: an empty list makes top -1 here, and the next line turns that into
    // 0.
    if (top > count - 1) top = count - 1;
    return top < 0 ? 0 : top;
}

// ---------------------------------------------------------------------------
// Developer dump

struct MassDumpField {
    // A column of the dump; at counts from the start of the record, flag byte included.
    const char* name;
    int at, width;
};

struct MassDumpTable {
    const char* head;
    const char* name;
    DWORD length;
    const MassDumpField* fields;
    int fieldCount;
    DWORD most;  // records dumped
    int cut;     // trailing blanks cut from each line
};

static const MassDumpField kFundDump[] = {
    {"JK", MASS_FUND_JK_AT, 12}, {"JX", MASS_FUND_JX_AT, 4}, {"CY", MASS_FUND_CY_AT, 40}, {"KB", MASS_FUND_KB_AT, 1}};
static const MassDumpField kListDump[] = {
    {"WB", MASS_LIST_WB_AT, MASS_LIST_WB_LEN}, {"NX", MASS_LIST_NX_AT, 1}, {"HK", MASS_LIST_HK_AT, 3},
    {"YX", MASS_LIST_YX_AT, 2},  {"QC", MASS_LIST_QC_AT, 25}, {"KB", MASS_LIST_KB_AT, 1},  {"JH", MASS_LIST_JH_AT, 2},
    {"JK", MASS_LIST_JK_AT, 12}, {"JX", MASS_LIST_JX_AT, 4},  {"YZB", MASS_LIST_YZB_AT, 4}, {"YY", MASS_LIST_YY_AT, 1}};
static const MassDumpField kGnawDump[] = {
    {"JK", MASS_GNAW_JK_AT, 12}, {"ZP", MASS_GNAW_ZP_AT, 3}, {"XM", MASS_GNAW_XM_AT, 3}, {"XD", MASS_GNAW_XD_AT, 1},
    {"JS", MASS_GNAW_JS_AT, 4},  {"JQ", MASS_GNAW_JQ_AT, 4}, {"JZ", MASS_GNAW_JZ_AT, 4}, {"QB", MASS_GNAW_QB_AT, 1},
    {"HX", MASS_GNAW_HX_AT, 1},  {"SC", MASS_GNAW_SC_AT, 1}, {"MS", MASS_GNAW_MS_AT, 4}, {"YW", MASS_GNAW_YW_AT, 100}};
static const MassDumpField kSentDump[] = {
    {"DC", MASS_SENT_DC_AT, 30}, {"CY", MASS_SENT_CY_AT, 40}, {"CH", MASS_SENT_CH_AT, 5}, {"JX", MASS_SENT_JX_AT, 4},
    {"JK", MASS_SENT_JK_AT, 12}, {"ZP", MASS_SENT_ZP_AT, 3},  {"XM", MASS_SENT_XM_AT, 3}, {"YY", MASS_SENT_YY_AT, 1}};
static const MassDumpField kWordDump[] = {
    {"DC", MASS_WORD_DC_AT, 30}, {"CP", MASS_WORD_CP_AT, 4}, {"CH", MASS_WORD_CH_AT, 5}, {"JX", MASS_WORD_JX_AT, 4},
    {"JK", MASS_WORD_JK_AT, 12}, {"ZP", MASS_WORD_ZP_AT, 3}, {"XM", MASS_WORD_XM_AT, 3}, {"YY", MASS_WORD_YY_AT, 1},
    {"KY", MASS_WORD_KY_AT, 1}};

// Gives two initialisers, the array and its element count, for fields and fieldCount together. It
// needs a real array, since sizeof of a pointer would give a wrong count.
#define MASS_DUMP_TABLE(fields) fields, (int)(sizeof fields / sizeof fields[0])
// 0xFFFFFFFF means no limit, because the loop in MassDump_Section also stops at the table's own
// count.
static const MassDumpTable kMassDump[] = {
    {"●句子储备库(MassFund.tmp)", MASS_FUND_NAME, MASS_FUND_RECORD_LEN, MASS_DUMP_TABLE(kFundDump), 0xFFFFFFFF, 0},
    {"●句子列表库(MassList.tmp)", MASS_LIST_NAME, MASS_LIST_RECORD_LEN, MASS_DUMP_TABLE(kListDump), 50, 0},
    {"●句库文件库(MassGnaw.tmp)", MASS_GNAW_NAME, MASS_GNAW_RECORD_LEN, MASS_DUMP_TABLE(kGnawDump), 0xFFFFFFFF, 1},
    {"●词句对应库(MassSent.tmp)", MASS_SENT_NAME, MASS_SENT_RECORD_LEN, MASS_DUMP_TABLE(kSentDump), 50, 0},
    {"●单词列表库(MassWord.tmp)", MASS_WORD_NAME, MASS_WORD_RECORD_LEN, MASS_DUMP_TABLE(kWordDump), 50, 0},
};

// The fields of a record (or their names) joined by bars, each padded to
// the wider of the field and its name.
static std::string MassDump_Fields(const MassDumpTable& t, const char* record) {
    std::string line;
    for (int i = 0; i < t.fieldCount; i++) {
        const MassDumpField& f = t.fields[i];
        // A null record gives the column names instead, so heading and records pass through the
        // same padding and line up.
        std::string field = record != nullptr ? std::string(record + f.at, (size_t)f.width) : f.name;
        size_t name = strlen(f.name);
        // Never cuts a field: "KB" with width 1 takes two columns, "CY" with width 40 takes forty.
        field.resize((size_t)f.width > name ? (size_t)f.width : name, ' ');
        line += (i > 0 ? "|" : "") + field;
    }
    // In a line of blanks nothing is found, and npos + 1 is 0, so the whole line is erased.
    if (t.cut) line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// One table's section; 0 when the table cannot be read.
static int MassDump_Section(const MassDumpTable& t, std::string* text) {
    *text += std::string(t.head) + "\r\n      " + MassDump_Fields(t, nullptr) + "\r\n";
    std::string records;
    if (!MassTemp_Load(t.name, t.length, &records)) return 0;
    DWORD count = (DWORD)(records.size() / t.length);
    for (DWORD i = 0; i < count && i < t.most; i++) {
        char number[16];
        // Number, point and blank take six characters up to 9999, the same as the six blanks
        // before the column names.
        snprintf(number, sizeof number, "%4ld. ", (long)i + 1);
        *text += number + MassDump_Fields(t, records.data() + (size_t)i * t.length) + "\r\n";
    }
    return 1;
}

int ZzzzMassTempFileTo_Text() {
    std::string text;
    int found = 0;
    for (const MassDumpTable& t : kMassDump) {
        // Counts the tables that could be read; an unreadable one does not keep the next from
        // being tried.
        found += MassDump_Section(t, &text);
        text += "\r\n";
    }
    // With no table read the write is skipped, so an earlier dump file is not replaced.
    return FuncFail_Flag(found > 0 && DogsDevTemp_Write("zzzTemp.txt", text), "ZzzzMassTempFileTo_Text");
}
