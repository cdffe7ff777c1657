// The syllabus developer tools: developer tables, their inserts, lookups
// and builders.
#include "dictionary/dage_tool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "core/file/base_copy.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_path.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/text.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dage_make.h"
#include "dictionary/dict_key.h"
#include "library/gnaw_work.h"
#include "library/play_voice.h"

// Keeps the developer tables sorted by DC and searches, extends and builds them. An insert or
// lookup reads the header with DageToolTable_Read, halves the table for the blank-filled word,
// then works on fields at offsets from that geometry; an insert reuses the probe of its own search
// to find its place. The builders read syllabus lists line by line and pass word forms to the same
// inserts, filling a ".new" file that replaces the table at the end. DageChinWordFile_Take
// searches a memory copy of the meaning table and falls back to the file.
#define DAGE_TOOL_TRACE_Y 100
#define DAGE_TOOL_WORK 320

int DageTemp_SS() { return FuncFail_Flag(1, "DageTemp_SS"); }

int DageToolTable_Path(const char* name, char* path) {
    return DogsDevFile_Take(DOGS_DEV_SOURCE, "DBF", name, path);
}

// ---- the tables ----

int DageToolTable_Read(HANDLE file, DWORD dcAt, DageToolTable* t) {
    *t = DageToolTable{file, 0, 0, 0, {}};
    if (!Data_Stru(file, 0, &t->count, &t->recordLength, &t->dataAt)) return 0;
    t->key = DictKeyTable{file, t->dataAt, t->recordLength, dcAt, DICT_KEY_LEN, nullptr};
    // A record too short to hold the whole key is refused here, so the searches cannot compare
    // bytes of the next record. With DC at 21 and 30 bytes wide, a record needs at least 51 bytes.
    return t->recordLength >= dcAt + DICT_KEY_LEN;
}

int DageToolTable_Create(const char* path, const DataCharField* fields, int count) {
    FileExist_Delete(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    // The count starts at 1 for the flag byte in front of the first field. The mark table's 20, 30
    // and 40 bytes thus give records of 91 bytes, and its DC lies at 21.
    DWORD recordLength = 1;
    for (int i = 0; i < count; i++) recordLength += (DWORD)fields[i].width;
    // Records begin after a 32-byte head, 32 bytes for each field and one closing byte: 97 for two
    // fields, 129 for three. The end mark is set for a table of no records.
    int ok = DataCharHead_Write(file, 0, 0, fields, count) && Data_End(file, 0, recordLength, 32 * (DWORD)count + 33);
    return BaseFile_Close(file) && ok;
}

// DageToolTable_Begin and DageToolTable_End both derive the working name here, so they must be
// given the same path.
static std::string DageToolBuilding_Path(const char* path) { return std::string(path) + ".new"; }

int DageToolTable_Begin(const char* path, const DataCharField* fields, int count, HANDLE* table) {
    *table = INVALID_HANDLE_VALUE;
    std::string building = DageToolBuilding_Path(path);
    if (DageToolTable_Create(building.c_str(), fields, count) && BaseFileOpen_READ_WRITE(building.c_str(), table)) return 1;
    FileExist_Delete(building.c_str());
    return 0;
}

// The table is closed first, whatever ok says, because the file is to be renamed or deleted next;
// a failed close counts as a failed build. Until the replacement, a table already at path stays as
// it was.
int DageToolTable_End(const char* path, HANDLE table, int ok) {
    std::string building = DageToolBuilding_Path(path);
    ok = BaseFile_Close(table) && ok;
    if (ok) return GnawFileNew_Replace(building.c_str(), path);
    FileExist_Delete(building.c_str());
    return 0;
}

// The blanks are filled in inside the local buffer, so width must stay below DAGE_TOOL_WORK to
// leave room for the closing zero. Text beyond 319 bytes is dropped before the fitting.
std::string DageTool_Fit(const char* text, int width) {
    char buffer[DAGE_TOOL_WORK];
    snprintf(buffer, sizeof buffer, "%s", text);
    return TextBlankTo_Len(buffer, width);
}

std::string DageTool_Trim(const char* text) {
    char buffer[DAGE_TOOL_WORK];
    snprintf(buffer, sizeof buffer, "%s", text);
    return TextTailBlank_Cut(buffer);
}

// The halving search of a word (blank-filled to 30) by DC; *found 0 when
// it is not there.
static int DageToolWord_Seek(DageToolTable* t, const char* word, DWORD* found, DWORD* probe) {
    char key[DICT_KEY_LEN + 1];
    DictKey_Pad(key, word, DICT_KEY_LEN);
    // Besides the hit, the search gives back its last probe, which DageToolRecord_Insert needs.
    // That probe fits the table only until another record is inserted.
    return DictKeyHalve_Seek(&t->key, t->count, key, 0, found, probe);
}

// Records count from 1, so r must be a real hit; with 0 the offset would fall before the first
// record. In a two-field meaning table (data at 97, records of 71 bytes), CY of record 3 is read
// at 97 + 2 * 71 + 31 = 270.
int DageToolField_Read(const DageToolTable* t, DWORD r, DWORD at, int width, char* out) {
    return BaseFileBlock_Read(t->file, t->dataAt + (r - 1) * t->recordLength + at, out, (DWORD)width);
}

// As many bytes are written as text holds, so callers fit it to the field's width first. A longer
// text would run into the next field, a shorter one would leave old bytes behind it.
int DageToolField_Write(const DageToolTable* t, DWORD r, DWORD at, const std::string& text) {
    return BaseFile_Write(t->file, t->dataAt + (r - 1) * t->recordLength + at, text.c_str(), (DWORD)text.size());
}

// The sorted insert of a record text whose key (blank-filled) is not in the
// table: records lifted, the record written, the count and end mark stored.
static int DageToolRecord_Insert(DageToolTable* t, const char* key, DWORD probe, const std::string& text) {
    DWORD place = 0;
    if (t->count >= DAGE_TOOL_MOST || !DageInsertPlace_Take(&t->key, 0, t->count, probe, key, &place)) return 0;
    // Fitting to the record length makes the write below cover one whole record, with no bytes of
    // the lifted record left in it.
    std::string record = DageTool_Fit(text.c_str(), (int)t->recordLength);
    // The lift must come before the write, which would otherwise overwrite the record standing at
    // place. With 5 records and place 3, records 3 to 5 move to 4 to 6, the new one becomes 3, and
    // the count and end mark are then set for 6.
    int ok = DictRecords_Lift(t->file, t->dataAt, t->recordLength, place, t->count) &&
             BaseFile_Write(t->file, t->dataAt + (place - 1) * t->recordLength, record.c_str(), t->recordLength) &&
             DataFillRec_Num(t->file, 0, t->count + 1) && Data_End(t->file, t->count + 1, t->recordLength, t->dataAt);
    // The count in memory follows only after the file has taken all four steps.
    if (ok) t->count++;
    return ok;
}

bool DageTool_Chinese(const char* text) {
    // The bytes are read as unsigned because a plain char may be signed, and a high byte would
    // then compare as negative. An empty text gives false.
    for (const unsigned char* p = (const unsigned char*)text; *p; p++)
        if (*p > 160) return true;
    return false;
}

int DageToolWord_Find(HANDLE table, DWORD dcAt, const char* word, DWORD at, int width, char* out) {
    out[0] = 0;
    DageToolTable t;
    DWORD found = 0, probe = 0;
    // The test found > 0 stands before the read because a miss leaves record number 0, which has
    // no place in the file. On a miss out stays empty.
    return DageToolTable_Read(table, dcAt, &t) && DageToolWord_Seek(&t, word, &found, &probe) && found > 0 &&
           DageToolField_Read(&t, found, at, width, out);
}

std::string DageToolBoth_Trim(const char* text) {
    char buffer[DAGE_TOOL_WORK];
    snprintf(buffer, sizeof buffer, "%s", text);
    return TextHeadBlank_Cut(TextTailBlank_Cut(buffer));
}

// ---- developer texts ----

int DageToolText_Open(const char* path, HANDLE* file, int* missing) {
    *file = INVALID_HANDLE_VALUE;
    *missing = path[0] == 0 || !BaseFile_Exist(path);
    // A result of 0 has two meanings, told apart by *missing: 1 for an empty path or an absent
    // file, 0 for a file that is there but could not be opened.
    return !*missing && BaseFileOpen_READ(path, file);
}

// The file layer writes at most 65,535 bytes at once.
#define DAGE_TOOL_PIECE 60000

int DageToolText_Save(const char* path, const std::string& text) {
    std::string building = std::string(path) + ".new";
    // A working file left over from an earlier save is removed, so the new one starts empty.
    FileExist_Delete(building.c_str());
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(building.c_str()) || !BaseFileOpen_READ_WRITE(building.c_str(), &file)) return 0;
    int ok = 1;
    // The pieces follow one another at the file's current position: 130,000 bytes go out as
    // 60,000, 60,000 and 10,000. An empty text skips the loop and yields an empty file.
    for (size_t at = 0; ok && at < text.size(); at += DAGE_TOOL_PIECE) {
        size_t n = std::min(text.size() - at, (size_t)DAGE_TOOL_PIECE);
        ok = BaseFileCurr_Write(file, text.data() + at, (DWORD)n);
    }
    ok = BaseFile_Close(file) && ok;
    if (!ok) {
        FileExist_Delete(building.c_str());
        return 0;
    }
    // The finished file takes the place of the old one only here, after all pieces are written and
    // the file is closed.
    return GnawFileNew_Replace(building.c_str(), path);
}

std::string DageToolText_Close(const char* ruler, const std::vector<std::string>& lines) {
    std::string text = "\r\n";
    if (ruler[0] != 0) text += std::string(ruler) + "\r\n\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string DageToolError_Line(int errors) {
    char line[64];
    snprintf(line, sizeof line, "nError=%d%s", errors, errors > 0 ? " ——有问题哦？" : "");
    return line;
}

// ---- inserts ----


static int DageMarkWord_Put(HANDLE file, const char* marks, const char* word, char* meaning) {
    std::string w = DageTool_Trim(word), given = meaning;
    if (marks[0] == 0 || w.empty()) return 0;
    if (!DageTool_Chinese(meaning)) meaning[0] = 0;
    std::string bj = DageTool_Fit(marks, 20), dc = DageTool_Fit(w.c_str(), 30), cy = DageTool_Fit(given.c_str(), 40);
    DageToolTable t;
    DWORD found = 0, probe = 0;
    if (!DageToolTable_Read(file, DAGE_MARK_DC_AT, &t) || !DageToolWord_Seek(&t, dc.c_str(), &found, &probe)) return 0;
    // The leading blank is the record's flag byte, which marks it as not deleted. After it come 20
    // bytes of marks, 30 of DC and 40 of CY, 91 in all.
    if (found == 0) return DageToolRecord_Insert(&t, dc.c_str(), probe, " " + bj + dc + cy);
    char stored[DAGE_MARKS_SIZE], chin[41];
    if (!DageToolField_Read(&t, found, 1, 20, stored) || !DageToolField_Read(&t, found, DAGE_MARK_CY_AT, 40, chin))
        return 0;
    // Marks are merged column by column, and a column already set is kept. A word stored with "c"
    // in the first column that comes again with " g" ends with "cg".
    for (int i = 0; i < 20; i++)
        if (stored[i] == ' ' && bj[i] != ' ') stored[i] = bj[i];
    int ok = DageToolField_Write(&t, found, 1, std::string(stored, 20));
    if (ok && chin[0] == ' ' && meaning[0] != ' ')
        ok = DageToolField_Write(&t, found, DAGE_MARK_CY_AT, DageTool_Fit(meaning, 40));
    return ok;
}

int DageMarkWord_Rank(HANDLE table, const char* marks, const char* word, char* meaning) {
    return FuncFail_Flag(DageMarkWord_Put(table, marks, word, meaning), "DageMarkWord_Rank");
}

// Unlike the mark insert, this one refuses a blank meaning. The word is trimmed at its end before
// it is fitted, but cy is fitted from the meaning as given, so a leading blank survives and counts
// in the test further down.
static int DageWordChin_Put(HANDLE file, const char* word, const char* meaning) {
    std::string w = DageTool_Trim(word), c = DageTool_Trim(meaning);
    if (w.empty() || c.empty()) return 0;
    std::string dc = DageTool_Fit(w.c_str(), 30), cy = DageTool_Fit(meaning, 40);
    DageToolTable t;
    DWORD found = 0, probe = 0;
    if (!DageToolTable_Read(file, DAGE_CHIN_DC_AT, &t) || !DageToolWord_Seek(&t, dc.c_str(), &found, &probe)) return 0;
    if (found == 0) return DageToolRecord_Insert(&t, dc.c_str(), probe, " " + dc + cy);
    char chin[41];
    if (!DageToolField_Read(&t, found, DAGE_CHIN_CY_AT, 40, chin)) return 0;
    // The first meaning that does not begin with a blank stays; later ones for the same word are
    // passed over with success. The order in which lists are read therefore decides whose meaning
    // is kept.
    if (chin[0] == ' ' && cy[0] != ' ') return DageToolField_Write(&t, found, DAGE_CHIN_CY_AT, cy);
    return 1;
}

int DageWordChin_Rank(HANDLE table, const char* word, const char* meaning) {
    return FuncFail_Flag(DageWordChin_Put(table, word, meaning), "DageWordChin_Rank");
}


static int DageGakaWordFreq_Put(HANDLE file, const char* word, int frequency) {
    std::string w = DageTool_Trim(word);
    if (w.empty()) return 0;
    std::string dc = DageTool_Fit(w.c_str(), 30);
    DageToolTable t;
    DWORD found = 0, probe = 0;
    if (!DageToolTable_Read(file, DAGE_CHIN_DC_AT, &t) || !DageToolWord_Seek(&t, dc.c_str(), &found, &probe)) return 0;
    if (found > 0) return 1;
    char cp[16];
    // The number is set right-aligned in five bytes, 7 as four blanks and "7". It must not exceed
    // 99999, since the record has room for five digits and 123456 would be cut to 12345.
    snprintf(cp, sizeof cp, "%5d", frequency);
    return DageToolRecord_Insert(&t, dc.c_str(), probe, " " + dc + cp);
}

int DageGakaWordFreq_Rank(HANDLE table, const char* word, int frequency) {
    return FuncFail_Flag(DageGakaWordFreq_Put(table, word, frequency), "DageGakaWordFreq_Rank");
}

// ---- lookups ----

static int DageGakaWordFreq_Seek(HANDLE file, const char* word, int* frequency) {
    DageToolTable t;
    DWORD found = 0, probe = 0;
    // Five digits and the closing zero fit here. atoi later skips the blanks in front, so a stored
    // "    7" comes back as 7.
    char cp[8];
    if (!DageToolTable_Read(file, DAGE_CHIN_DC_AT, &t) || !DageToolWord_Seek(&t, word, &found, &probe) || found == 0 ||
        !DageToolField_Read(&t, found, DAGE_FREQ_CP_AT, 5, cp))
        return 0;
    *frequency = atoi(cp);
    return 1;
}

int DageGakaWordFreq_Find(HANDLE table, const char* word, int* frequency) {
    *frequency = 0;
    return FuncFail_Flag(DageGakaWordFreq_Seek(table, word, frequency), "DageGakaWordFreq_Find");
}

// A word that is not in the table still gives 1, and meaning stays as the caller emptied it. An
// empty or unreadable table, or a failed search, gives 0.
static int DageChinWord_Seek(HANDLE file, const char* word, char* meaning) {
    DageToolTable t;
    DWORD found = 0, probe = 0;
    if (!DageToolTable_Read(file, DAGE_CHIN_DC_AT, &t) || t.count == 0) return 0;
    if (!DageToolWord_Seek(&t, word, &found, &probe)) return 0;
    if (found > 0 && DageToolField_Read(&t, found, DAGE_CHIN_CY_AT, 40, meaning)) TextTailBlank_Cut(meaning);
    return 1;
}

int DageChinWord_Find(HANDLE table, const char* word, char* meaning) {
    meaning[0] = 0;
    return FuncFail_Flag(DageChinWord_Seek(table, word, meaning), "DageChinWord_Find");
}

static int DageMarkWord_Seek(HANDLE file, const char* word, char* marks) {
    DageToolTable t;
    DWORD found = 0, probe = 0;
    if (!DageToolTable_Read(file, DAGE_MARK_DC_AT, &t) || !DageToolWord_Seek(&t, word, &found, &probe) || found == 0)
        return 0;
    return DageToolField_Read(&t, found, 1, 20, marks);
}

int DageMarkWord_Find(HANDLE table, const char* word, char* marks) {
    marks[0] = 0;
    int ok = DageMarkWord_Seek(table, word, marks);
    // A read that fails may already have put bytes into marks, so they are emptied again. On a hit
    // the marks are left untrimmed, because their column carries the sense.
    if (!ok) marks[0] = 0;
    return FuncFail_Flag(ok, "DageMarkWord_Find");
}

// ---- the meaning table in memory ----

// The syllabus tools ask the meaning table for every word of their lists.
// The table is the developer's own and unchanged while they run, so it is
// read whole once and searched in memory the way its file is searched; it
// is read again when its stamp changes (a table rebuilt, rewritten, or
// found under other settings).
struct DageChinCopy {
    int readable;  // its header reads as a table that holds DC
    DWORD count, recordLength, dataAt;
    std::string bytes;  // the whole file and the zero the file layer puts after a read
};
static BaseCopy gDageChinCopyFile;
static DageChinCopy gDageChinCopy;

// The table read whole into the copy; 0 when it cannot be opened or read.
static int DageChinCopy_Load(const char* path, void*) {
    // The old copy is dropped first, so a load that fails leaves an unreadable, empty copy and no
    // stale meanings.
    gDageChinCopy = DageChinCopy{0, 0, 0, 0, {}};
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    DageToolTable t;
    // A bad header does not make the load fail: the bytes are kept with readable at 0, and
    // DageChinCopy_Seek then finds nothing. Only a file that cannot be opened, measured or read
    // returns 0 and sends the caller to the file search.
    int readable = DageToolTable_Read(file, DAGE_CHIN_DC_AT, &t);
    DWORD length = 0;
    int ok = BaseGetFile_Size(file, &length);
    // One byte more than the file is reserved for the zero written after a read. An empty file is
    // not read at all.
    std::string bytes(ok ? (size_t)length + 1 : 1, 0);
    ok = ok && (length == 0 || BaseFileBlock_Read(file, 0, bytes.data(), length));
    BaseFile_Close(file);
    if (ok) gDageChinCopy = DageChinCopy{readable, t.count, t.recordLength, t.dataAt, std::move(bytes)};
    return ok;
}

// The comparison callback of DictHalve_Seek for record r, counted from 1. It returns 1 without
// condition, as there is no file read that could fail.
static int DageChinCopy_Order(void* key, DWORD r, int* order) {
    const DageChinCopy& c = gDageChinCopy;
    *order = DictByte_Comp((const char*)key, c.bytes.data() + c.dataAt + (r - 1) * c.recordLength + DAGE_CHIN_DC_AT,
                           DICT_KEY_LEN);
    return 1;
}

// DageChinWord_Seek in the copy: the same halving, and the meaning's 40
// bytes only where the file holds them.
static void DageChinCopy_Seek(const char* word, char* meaning) {
    const DageChinCopy& c = gDageChinCopy;
    char key[DICT_KEY_LEN + 1];
    DictKey_Pad(key, word, DICT_KEY_LEN);
    DWORD found = 0, probe = 0;
    if (!c.readable || c.count == 0 || !DictHalve_Seek(c.count, DageChinCopy_Order, key, &found, &probe) || found == 0)
        return;
    size_t at = (size_t)c.dataAt + (found - 1) * c.recordLength + DAGE_CHIN_CY_AT;
    // The added zero is taken off the size, which leaves the file's length. With data at 97 and
    // records of 71 bytes, CY of record 2 starts at 199 and ends at 239, so a file of 238 bytes
    // gives no meaning.
    if (at + 40 > c.bytes.size() - 1) return;
    memcpy(meaning, c.bytes.data() + at, 40);
    meaning[40] = 0;
    TextTailBlank_Cut(meaning);
}

// The table searched in its file, for one that cannot be read whole; 0
// when it cannot be opened.
static int DageChinFile_Seek(const char* path, const char* word, char* meaning) {
    HANDLE table = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &table)) return 0;
    // The search result is dropped on purpose: opening the table is what counts, so an empty table
    // or an unknown word gives 1 with an empty meaning, as the search in the copy does.
    DageChinWord_Seek(table, word, meaning);
    BaseFile_Close(table);
    return 1;
}

int DageChinWordFile_Take(const char* word, char* meaning) {
    meaning[0] = 0;
    char path[DOGS_DEV_PATH_SIZE];
    // A blank word stops before the path is built, and path is used below only when ok holds.
    int ok = DageTool_Trim(word).size() > 0 && DageToolTable_Path(DAGE_CHIN_TABLE, path);
    if (ok && BaseCopy_Sure(&gDageChinCopyFile, path, DageChinCopy_Load, nullptr)) DageChinCopy_Seek(word, meaning);
    else if (ok) ok = DageChinFile_Seek(path, word, meaning);
    return FuncFail_Flag(ok, "DageChinWordFile_Take");
}

// ---- the builders ----

void DageTool_Trace(int n, const char* text) { TraceText_Show(DAGE_TOOL_TRACE_Y, n, text); }

void DageToolStart_Note() {
    DWORD tick = 0;
    BaseGetTick_Count(&tick);
    gTraceStartTick = tick;
}

// A syllabus list read line by line; the word of 30 characters from column
// (from 1), its meaning the meaningWidth characters after it (0: the rest).
struct DageToolList {
    const char* name;
    // The text is laid over the mark columns from the first one on, so the position of its letter
    // chooses the column.
    const char* marks;
    int column;
};

typedef int (*DageToolForm_Put)(HANDLE table, const char* marks, const char* form, char* meaning);

// Every non-empty head-word form of the lines of one list into the table;
// 0 when the list could not be opened (the reading of lists ends), 1 also
// for a missing list.
static int DageToolList_Read(HANDLE table, const DageToolList& list, int lineLength, int meaningWidth,
                             DageToolForm_Put put, int* lines) {
    HANDLE text = INVALID_HANDLE_VALUE;
    int missing = 0;
    // A missing list returns 1 and the next list is read; one that is there but cannot be opened
    // returns 0, which ends the loop in DageToolTable_Fill.
    if (!DageDevText_Open(DOGS_DEV_SYLLABUS, list.name, &text, &missing)) return missing;
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    while (DageLine_Next(text, &position, line)) {
        // The line is filled to a fixed length because substr throws when it starts beyond the
        // end; lineLength must be at least column + 29. For column 7 the word takes bytes 6 to 35,
        // and a meaning of 40 takes 36 to 75.
        std::string padded = DageTool_Fit(line, lineLength);
        std::string word = padded.substr((size_t)list.column - 1, 30);
        std::string rest = padded.substr((size_t)list.column + 29);
        std::string meaning = meaningWidth > 0 ? rest.substr(0, (size_t)meaningWidth) : rest;
        char chin[DAGE_TOOL_WORK];
        // The insert gets a writable copy because DageMarkWord_Put may empty it. The forms of one
        // line share it, so a meaning emptied for the first form is empty for those after it.
        snprintf(chin, sizeof chin, "%s", meaning.c_str());
        for (int selector = 0; selector <= 3; selector++) {
            char form[BOOK_DICT_RESULT_SIZE];
            BookDictWordVary_Take(selector, word.c_str(), form);
            if (form[0] != 0) put(table, list.marks, form, chin);
        }
        // The count runs on over all lists of one build, and the elapsed time is shown at every
        // tenth line.
        if (++*lines % 10 == 0) TraceTime_Show(DAGE_TOOL_TRACE_Y, *lines, "nWord");
    }
    BaseFile_Close(text);
    return 1;
}

static int DageMarkForm_Put(HANDLE table, const char* marks, const char* form, char* meaning) {
    return DageMarkWord_Rank(table, marks, form, meaning);
}

static int DageChinForm_Put(HANDLE table, const char*, const char* form, char* meaning) {
    return DageWordChin_Rank(table, form, meaning);
}

// Creates the table anew and fills it from the lists in order; put in place
// when whole.
static int DageToolTable_Fill(const char* path, const DataCharField* fields, int fieldCount, const DageToolList* lists,
                              int listCount, int lineLength, int meaningWidth, DageToolForm_Put put) {
    HANDLE table = INVALID_HANDLE_VALUE;
    if (!DageToolTable_Begin(path, fields, fieldCount, &table)) return 0;
    int lines = 0;
    // The loop's result decides only whether the next list is read. Lists must stand in their
    // order of precedence, since the inserts keep what an earlier list has filled.
    for (int i = 0; i < listCount && DageToolList_Read(table, lists[i], lineLength, meaningWidth, put, &lines); i++) {
    }
    return DageToolTable_End(path, table, 1);
}

int DageMarkData_Make() {
    static const DataCharField kFields[] = {{"BJ", 20}, {"DC", 30}, {"CY", 40}};
    // Each list has its letter in a column of its own, so merging never meets a column set by
    // another list. A word in the first and third lists ends with "c y".
    static const DageToolList kLists[] = {{"中考大纲.txt", "c         ", 38},
                                          {"高考大纲.txt", " g        ", 35},
                                          {"考研大纲.txt", "  y       ", 7},
                                          {"专八大纲.txt", "   z      ", 7}};
    DageTool_Trace(0, "制作大纲查询库……");
    char path[DOGS_DEV_PATH_SIZE];
    int ok = DageToolTable_Path(DAGE_MARK_TABLE, path);
    // An existing mark table is only reported; the build goes on and replaces it.
    // DageChinData_Make stops in the same case.
    if (ok && BaseFile_Exist(path)) DageTool_Trace(0, "大纲标记.dbf已经有了？");
    DageToolStart_Note();
    ok = ok && DageToolTable_Fill(path, kFields, 3, kLists, 4, 100, 40, DageMarkForm_Put);
    if (ok) {
        DageTool_Trace(0, "大纲标记库制作完成！");
        TempPlayEnd_Music();
    }
    return FuncFail_Flag(ok, "DageMarkData_Make");
}

int DageChinData_Make() {
    static const DataCharField kFields[] = {{"DC", 30}, {"CY", 40}};
    // The marks are empty because DageChinForm_Put ignores them. A word's meaning comes from the
    // first of these lists that offers one not starting with a blank.
    static const DageToolList kLists[] = {{"专八大纲.txt", "", 7}, {"大学大纲.txt", "", 7}, {"高考全日.txt", "", 7}};
    DageTool_Trace(0, "制作大纲词义库……");
    char path[DOGS_DEV_PATH_SIZE];
    int ok = DageToolTable_Path(DAGE_CHIN_TABLE, path);
    if (ok && BaseFile_Exist(path)) {
        char line[DAGE_TOOL_WORK];
        snprintf(line, sizeof line, "%s 已经有了？", path);
        DageTool_Trace(0, line);
        return FuncFail_Flag(0, "DageChinData_Make");
    }
    // The width 0 passes on the whole rest of the line after the word, and the insert cuts it to
    // the 40 bytes of CY.
    ok = ok && DageToolTable_Fill(path, kFields, 2, kLists, 3, FILE_LINE_SIZE, 0, DageChinForm_Put);
    if (ok) {
        DageTool_Trace(0, "制作完成！");
        TempPlayEnd_Music();
    }
    return FuncFail_Flag(ok, "DageChinData_Make");
}
