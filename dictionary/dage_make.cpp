// The developer build of the syllabus word pack and its dumps.
#include "dictionary/dage_make.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/rand.h"
#include "core/text.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dage_pack.h"
#include "dictionary/dage_seek.h"
#include "dictionary/dage_tool.h"
#include "library/gnaw_work.h"
#include "library/play_voice.h"

// Builds the syllabus word pack as a fixed-size container with four sorted tables, and dumps the
// installed pack's tables as text. DagePackFile_Make drives the build: container, empty headers,
// then the fills of Unit, Well, List and Find in that order, since List looks words up in the same
// pack and Find stores List record numbers. The fills turn source words into forms and pass them
// to the Rank methods, which seek the key, find its place, lift the later records and write the
// new one coded. Stages share the file by path, so a fill opens and closes it itself.
#define DAGE_BANNER "xQivDG v1.0 syllabus word pack: marks, forms, meaning"
#define DAGE_TRACE_Y 80
#define DAGE_WORK_SIZE 256
#define DAGE_VARIANT_LINE 40
#define DAGE_LIST_LINE 120

// ---- the container and the empty tables ----

int DagePackCreate_File(const char* path) {
    // An existing file is announced and then deleted, so creation starts from nothing.
    // DagePackFile_Make passes its temporary name here, so what gets deleted in a normal build is
    // a leftover of an earlier build and not the pack in use.
    if (BaseFile_Exist(path)) {
        char line[DAGE_WORK_SIZE];
        snprintf(line, sizeof line, "%s 已经有了？", path);
        TraceText_Show(DAGE_TRACE_Y, 0, line);
        FileExist_Delete(path);
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (!ok) return FuncFail_Flag(0, "DagePackCreate_File");
    uint32_t numbers[DAGE_FILLER_LEN];
    RandNumber_Fill(numbers, DAGE_FILLER_LEN);
    // The 100-byte block repeated: written in pieces of whole blocks.
    static char piece[DAGE_FILLER_LEN * 600];
    // The remainder plus one gives 1 to 255, so the filler holds no zero byte: a number 254
    // becomes 255 and a number 255 becomes 1. The piece is a whole number of blocks long, so the
    // pattern runs on without a break where two pieces meet.
    for (int i = 0; i < (int)sizeof piece; i++) piece[i] = (char)(numbers[i % DAGE_FILLER_LEN] % 255 + 1);
    for (DWORD at = 0; ok && at < DAGE_PACK_SIZE; at += sizeof piece) {
        // The last piece is cut to what remains, so the file ends at exactly DAGE_PACK_SIZE
        // whether or not that is a multiple of the piece.
        DWORD n = DAGE_PACK_SIZE - at < sizeof piece ? DAGE_PACK_SIZE - at : (DWORD)sizeof piece;
        ok = BaseFileWrite_BYTE(file, at, piece, n);
    }
    // The order of these writes matters. The banner goes to offset 0 first, and then its leading
    // "x" is overwritten with 0x01. The banner is 53 characters long and fills offsets 0 to 52, so
    // 0x07 at 53 and 0x1A at 54 follow it directly. A banner of another length needs both offsets
    // changed with it.
    const char end = 0x1A, one = 0x01, seven = 0x07;
    ok = ok && BaseFileWrite_BYTE(file, DAGE_PACK_SIZE - 1, &end, 1) &&
         BaseFileWrite_BYTE(file, 0, DAGE_BANNER, (DWORD)strlen(DAGE_BANNER)) && BaseFileWrite_BYTE(file, 0, &one, 1) &&
         BaseFileWrite_BYTE(file, 53, &seven, 1) && BaseFileWrite_BYTE(file, 54, &end, 1);
    ok = BaseFile_Close(file) && ok;
    return FuncFail_Flag(ok, "DagePackCreate_File");
}

// Writes the header of one table in three steps: an empty header, the fields one by one, then the
// totals. count and offset are handed to Data_Field by pointer and go into DataHeader_Para at the
// end, so the fields must be written in table order before that call.
static int DageTableData_Create(const char* path, const char* name) {
    const DageTableInfo* t = DageTable_Info(name);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int count = 0;
    // Starts at 1 because byte 0 of a record is the flag byte, which the inserts below write as a
    // blank in front of the first field.
    DWORD offset = 1;
    int ok = DataHeader_Empty(file, t->headAt);
    for (int i = 0; ok && i < t->fieldCount; i++) ok = Data_Field(file, t->fields[i], &count, &offset);
    ok = ok && DataHeader_Para(file, t->headAt, t->dataAt, count, offset);
    return BaseFile_Close(file) && ok;
}

int DageUnitData_Create(const char* path) { return FuncFail_Flag(DageTableData_Create(path, "Unit"), "DageUnitData_Create"); }
int DageWellData_Create(const char* path) { return FuncFail_Flag(DageTableData_Create(path, "Well"), "DageWellData_Create"); }
int DageListData_Create(const char* path) { return FuncFail_Flag(DageTableData_Create(path, "List"), "DageListData_Create"); }
int DageFindData_Create(const char* path) { return FuncFail_Flag(DageTableData_Create(path, "Find"), "DageFindData_Create"); }

// ---- sorted inserts ----

int DageInsertPlace_Take(const DictKeyTable* k, int foldCase, DWORD n, DWORD probe, const char* key, DWORD* place) {
    *place = 1;
    // An empty table has no record to compare with, so the key becomes record 1.
    if (n == 0) return 1;
    // The search ended next to the key's position, so the neighbours of the last probe are enough.
    // With probe 5 of 10 records the walk covers 4 to 6: a greater key first met at 5 gives place
    // 5, and none greater gives place 7. With probe equal to n the walk stops at n, and the place
    // can be n + 1, an append.
    DWORD from = probe > 1 ? probe - 1 : 1, to = probe < n ? probe + 1 : n;
    char field[DICT_KEY_LEN + 1];
    for (DWORD r = from; r <= to; r++) {
        if (!DictKeyField_Read(k, r, field)) return 0;
        int order = foldCase ? DictCase_Comp(field, key, k->width) : DictByte_Comp(field, key, k->width);
        if (order > 0) {
            *place = r;
            return 1;
        }
    }
    *place = to + 1;
    return 1;
}

// Writes the record text (uncoded, the table's record length) at place
// after lifting the records from there on, and stores the new count.
static int DageRecord_Insert(HANDLE pack, const DageTableInfo* t, DWORD n, DWORD place, const char* text) {
    // A place of n + 1 is allowed and means an append; beyond that a gap would open between the
    // records. A table already at its capacity refuses the insert, since one more record would run
    // past the room the table has in the container.
    if (place < 1 || place > n + 1 || n >= t->capacity) return 0;
    // Copies exactly recordLength bytes without looking for an end, so the caller's text must be
    // at least that long. The callers get there by fitting the fields to fixed widths. The coding
    // works on this copy and leaves the caller's text plain.
    std::string coded(text, t->recordLength);
    t->code(coded.data());
    // Records count from 1, hence place - 1 in the offset. The lift must come before the write, or
    // the record now at place would be lost. The count goes last, so when the lift or the write
    // fails the header still holds the old count.
    return DictRecords_Lift(pack, t->dataAt, t->recordLength, place, n) &&
           BaseFileWrite_BYTE(pack, t->dataAt + (place - 1) * t->recordLength, coded.data(), t->recordLength) &&
           DataFillRec_Num(pack, t->headAt, n + 1);
}

// Writes a field of record r coded.
static int DageField_Write(HANDLE pack, const DageTableInfo* t, DWORD r, DWORD at, const char* text, int width) {
    // A field is coded by itself here but as part of the whole record in DageRecord_Insert, so
    // t->code has to give the same bytes both ways. The offset at is counted from the flag byte,
    // so the first field is at 1.
    std::string coded(text, (size_t)width);
    t->code(coded.data());
    return BaseFileWrite_BYTE(pack, t->dataAt + (r - 1) * t->recordLength + at, coded.data(), (DWORD)width);
}

// The insert of the tables whose equal key writes nothing.
static int DagePlain_Rank(HANDLE pack, const char* name, const char* key, const std::string& text) {
    // The key is blank-padded to the full key length before the search, because the stored keys
    // are fixed-width fields. The last probe of a search that found nothing is what
    // DageInsertPlace_Take starts from, so the two calls must see the same table and the same n.
    const DageTableInfo* t = DageTable_Info(name);
    DWORD n = 0, found = 0, probe = 0, place = 0;
    char padded[DICT_KEY_LEN + 1];
    DictKey_Pad(padded, key, DICT_KEY_LEN);
    DictKeyTable k = DageTable_Key(pack, t);
    if (!DageTable_Count(pack, t, &n) || !DictKeyHalve_Seek(&k, n, padded, 0, &found, &probe)) return 0;
    // A key already there counts as success and its record stays as it is. The first writer of a
    // key therefore decides what it leads to, and the order of the source lines matters.
    if (found > 0) return 1;
    return DageInsertPlace_Take(&k, t->foldCase, n, probe, padded, &place) && DageRecord_Insert(pack, t, n, place, text.c_str());
}

// text cut or blank-filled to width, characters kept whole.
static std::string DageText_Fit(const char* text, int width) {
    char buffer[DAGE_WORK_SIZE];
    snprintf(buffer, sizeof buffer, "%.*s", (int)sizeof buffer - 1, text);
    return TextBlankTo_Len(buffer, width);
}

// Cuts trailing blanks and keeps leading ones. The text passes through a buffer of 256 bytes, so
// 255 bytes at most survive.
static std::string DageText_Trim(const char* text) {
    char buffer[DAGE_WORK_SIZE];
    snprintf(buffer, sizeof buffer, "%s", text);
    return TextTailBlank_Cut(buffer);
}

// The key is the variant, not the head: for head "child" and variant "children" the record is a
// blank flag, "child" and "children" in 30 columns each, sorted by "children". A lookup can so go
// from a form to its head. Either word being empty after the trim fails before the table is
// touched.
static int DagePair_Rank(HANDLE pack, const char* name, const char* head, const char* variant) {
    std::string h = DageText_Trim(head), v = DageText_Trim(variant);
    if (h.empty() || v.empty()) return 0;
    return DagePlain_Rank(pack, name, v.c_str(), " " + DageText_Fit(h.c_str(), 30) + DageText_Fit(v.c_str(), 30));
}

int DageUnitWord_Rank(HANDLE pack, const char* head, const char* variant) {
    return FuncFail_Flag(DagePair_Rank(pack, "Unit", head, variant), "DageUnitWord_Rank");
}

int DageWellWord_Rank(HANDLE pack, const char* normal, const char* variant) {
    return FuncFail_Flag(DagePair_Rank(pack, "Well", normal, variant), "DageWellWord_Rank");
}

int DageFindWord_Rank(HANDLE pack, const char* form, DWORD listRecord) {
    std::string f = DageText_Trim(form);
    char jl[16];
    // The List record number is stored as six digits with leading zeros, so record 42 becomes
    // "000042". When two List records share a form, the one ranked first keeps it, as
    // DagePlain_Rank leaves an existing key alone.
    snprintf(jl, sizeof jl, "%06lu", (unsigned long)listRecord);
    int ok = !f.empty() && DagePlain_Rank(pack, "Find", f.c_str(), " " + DageText_Fit(f.c_str(), 30) + jl);
    return FuncFail_Flag(ok, "DageFindWord_Rank");
}

// Merges marks and meaning into the List record r that holds the head word.
static int DageListWord_Merge(HANDLE pack, const DageTableInfo* t, DWORD r, const std::string& marks,
                              const std::string& meaning) {
    char stored[DAGE_LIST_BJ_LEN + 1], chin[DAGE_LIST_CY_LEN + 1];
    if (!DageField_Read(pack, t, r, DAGE_LIST_BJ_AT, DAGE_LIST_BJ_LEN, stored) ||
        !DageField_Read(pack, t, r, DAGE_LIST_CY_AT, DAGE_LIST_CY_LEN, chin))
        return 0;
    // Only blank columns take a new mark, so marks add up and are not replaced: stored "   Z" with
    // new "  Y " gives "  YZ". A column that holds "G" keeps it when "g" arrives later.
    for (int i = 0; i < DAGE_LIST_BJ_LEN; i++)
        if (stored[i] == ' ' && marks[i] != ' ') stored[i] = marks[i];
    int ok = DageField_Write(pack, t, r, DAGE_LIST_BJ_AT, stored, DAGE_LIST_BJ_LEN);
    // The fields are blank-padded, so a blank first byte stands for an empty meaning. A meaning
    // already stored wins over later ones; the order in which the lists are read decides which
    // meaning a word keeps.
    if (ok && chin[0] == ' ' && meaning[0] != ' ')
        ok = DageField_Write(pack, t, r, DAGE_LIST_CY_AT, meaning.c_str(), DAGE_LIST_CY_LEN);
    return ok;
}

// Puts a word into List in one of three ways: a new record where the search ended, a merge into
// the record that holds exactly this head, or a new record beside one that differs only in case.
// Marks must be exactly DAGE_LIST_MARK_LEN long, and head and display must not be empty, or
// nothing is written.
static int DageListWord_Put(HANDLE pack, const char* marks, const char* head, const char* meaning, const char* display) {
    std::string h = DageText_Trim(head), c = DageText_Trim(meaning), d = DageText_Trim(display);
    if (strlen(marks) != DAGE_LIST_MARK_LEN || h.empty() || d.empty()) return 0;
    bool chinese = false;
    // A meaning without a byte above 160, for example a bare "n.", is treated as none and stored
    // blank. That leaves the field open for DageListWord_Merge to fill from a later list.
    for (unsigned char b : c) chinese = chinese || b > 160;
    if (!chinese) c.clear();
    std::string bj = DageText_Fit(marks, 20), zxc = DageText_Fit(h.c_str(), 30);
    std::string cy = DageText_Fit(c.c_str(), 40), dc = DageText_Fit(d.c_str(), 30);
    const DageTableInfo* t = DageTable_Info("List");
    DWORD n = 0, found = 0, probe = 0, place = 0;
    DictKeyTable k = DageTable_Key(pack, t);
    if (!DageTable_Count(pack, t, &n) || !DictKeyHalve_Seek(&k, n, zxc.c_str(), 1, &found, &probe)) return 0;
    if (found == 0) {
        if (!DageInsertPlace_Take(&k, t->foldCase, n, probe, zxc.c_str(), &place)) return 0;
    } else {
        // Equal ignoring case: the record itself or a neighbour may hold the
        // head word exactly; else the new one goes just before or after it.
        char field[DICT_KEY_LEN + 1];
        if (!DictKeyField_Read(&k, found, field)) return 0;
        int order = DictByte_Comp(zxc.c_str(), field, DICT_KEY_LEN);
        // Suppose record 7 holds "polish" and the new head is "Polish". Capitals sort below small
        // letters, so order is negative: record 6 is checked for an exact match, and failing that
        // the new record takes place 7 and "polish" moves to 8. When found is 1 the neighbour
        // becomes 0, which the range test below turns away.
        DWORD neighbour = order < 0 ? found - 1 : found + 1;
        DWORD exact = order == 0 ? found : 0;
        if (exact == 0 && neighbour >= 1 && neighbour <= n && DictKeyField_Read(&k, neighbour, field) &&
            DictByte_Comp(zxc.c_str(), field, DICT_KEY_LEN) == 0)
            exact = neighbour;
        if (exact > 0) return DageListWord_Merge(pack, t, exact, bj, cy);
        place = order < 0 ? found : found + 1;
    }
    // The record is the flag, 20 columns of marks, 30 of display word, 40 of meaning and 30 of
    // head word, 121 bytes in all. The sort key comes last, and the order of the parts must match
    // the DAGE_LIST offsets used for reading.
    return DageRecord_Insert(pack, t, n, place, (" " + bj + dc + cy + zxc).c_str());
}

int DageListWord_Rank(HANDLE pack, const char* marks, const char* head, const char* meaning, const char* display) {
    return FuncFail_Flag(DageListWord_Put(pack, marks, head, meaning, display), "DageListWord_Rank");
}

// ---- filling the tables ----

int DageDevText_Open(const char* folder, const char* name, HANDLE* file, int* missing) {
    *file = INVALID_HANDLE_VALUE;
    char path[DOGS_DEV_PATH_SIZE];
    DogsDevFile_Take(folder, "", name, path);
    *missing = path[0] == 0 || !BaseFile_Exist(path);
    // When the file is there but does not open, the result is 0 with *missing also 0. Callers use
    // this to tell an absent text from one that failed.
    return !*missing && BaseFileOpen_READ(path, file);
}

static int DageText_Open(const char* name, HANDLE* file, int* missing) {
    return DageDevText_Open(DOGS_DEV_SYLLABUS, name, file, missing);
}

int DageLine_Next(HANDLE file, DWORD* position, char* line) {
    return FileLineRead_Line(file, position, line) && line[0] != 0 && strncmp(line, "////", 4) != 0;
}

// text[from, from + width) of the line padded to length, trailing blanks cut.
static std::string DageLine_Field(const char* line, int length, int from, int width) {
    // The padding comes before the cut so that a short line yields blanks; substr throws when from
    // lies beyond the end of the string.
    std::string padded = DageText_Fit(line, length);
    return DageText_Trim(padded.substr((size_t)from, (size_t)width).c_str());
}

// Fills Unit or Well from the same variant text. The fourth character of a line decides: "B" lines
// go to Unit, the rest to Well. The first usable form of the line becomes the head and the later
// ones are ranked as its variants, so a line with a single usable form adds nothing. A refused
// insert does not stop the run; the result is that of closing the pack.
static int DagePairData_Make(const char* path, int unit) {
    HANDLE text = INVALID_HANDLE_VALUE, pack = INVALID_HANDLE_VALUE;
    int missing = 0;
    if (!BaseFile_Exist(path) || !DageText_Open(DAGE_VARIANT_TEXT, &text, &missing)) return 0;
    if (!BaseFileOpen_READ_WRITE(path, &pack)) {
        BaseFile_Close(text);
        return 0;
    }
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    for (int read = 1; DageLine_Next(text, &position, line); read++) {
        if (read % 10 == 0) TraceText_Show(DAGE_TRACE_Y, read, "nWord");
        std::string padded = DageText_Fit(line, DAGE_VARIANT_LINE);
        if ((padded[3] == 'B') != (unit == 1)) continue;
        std::string word = DageLine_Field(line, DAGE_VARIANT_LINE, 6, 30), head;
        for (int selector = 0; selector <= 3; selector++) {
            char form[BOOK_DICT_RESULT_SIZE];
            BookDictWordVary_Take(selector, word.c_str(), form);
            // Empty forms and those that DageWordIsTeam_Test accepts are passed over before the
            // head is chosen, so the head need not come from selector 0.
            if (form[0] == 0 || DageWordIsTeam_Test(form)) continue;
            if (head.empty()) head = form;
            else if (unit) DageUnitWord_Rank(pack, head.c_str(), form);
            else DageWellWord_Rank(pack, head.c_str(), form);
        }
    }
    BaseFile_Close(text);
    return BaseFile_Close(pack);
}

int DageUnitData_Make(const char* path) { return FuncFail_Flag(DagePairData_Make(path, 1), "DageUnitData_Make"); }
int DageWellData_Make(const char* path) { return FuncFail_Flag(DagePairData_Make(path, 0), "DageWellData_Make"); }

// One syllabus word of a list line into List.
static void DageListLine_Put(HANDLE pack, const char* marks, const std::string& word, std::string meaning) {
    // These words are compared exactly, case included, and dropped before any lookup. "was" and
    // "were" are among the fixed entries that DageListData_Fill has put in already.
    static const char* const kPassed[] = {"was", "were", "does", "children", "am.", "can't", "don't", "doesn't"};
    for (const char* passed : kPassed)
        if (word == passed) return;
    char form[BOOK_DICT_RESULT_SIZE], head[DAGE_FORM_SIZE], display[DAGE_FORM_SIZE];
    BookDictWordVary_Take(0, word.c_str(), form);
    // Head and display word are looked up through the same open pack, which is why the tables
    // built before List must be filled by now. Only form 0 of the word is used here; the other
    // forms reach the pack through Find.
    if (form[0] == 0 || !DageUnitFileWord_Take(pack, form, head) || DageWordIsTeam_Test(head)) return;
    if (meaning.empty()) {
        char found[DAGE_CHIN_SIZE];
        DageChinWordFile_Take(head, found);
        meaning = found;
    }
    if (DageUnitFileListWord_Take(pack, head, display))
        DageListWord_Rank(pack, marks, head, meaning.c_str(), display);
}

// One syllabus list; 0 when it could not be opened (the reading of lists ends).
static int DageListText_Read(HANDLE pack, const char* startMarks, const char* name, int column, const char* tailMarks,
                             int* words) {
    char shown[DOGS_DEV_PATH_SIZE];
    DogsDevFile_Take(DOGS_DEV_SYLLABUS, "", name, shown);
    TraceText_Show(DAGE_TRACE_Y, 0, shown);
    HANDLE text = INVALID_HANDLE_VALUE;
    int missing = 0;
    // An absent list gives 1, so the caller goes on to the next; one that exists but does not open
    // gives 0 and ends the caller's loop.
    if (!DageText_Open(name, &text, &missing)) return missing;
    char marks[DAGE_MARK_SIZE];
    snprintf(marks, sizeof marks, "%s", startMarks);
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    // An empty line or one containing "[////////////", the ruler, ends the list. The ruler is
    // tested before the "////" divider, which may merely switch the marks: in the 高考 list words
    // before the divider get "G" and those after it get "g".
    while (FileLineRead_Line(text, &position, line) && line[0] != 0 && strstr(line, "[////////////") == nullptr) {
        if (strncmp(line, "////", 4) == 0) {
            if (tailMarks == nullptr) break;
            snprintf(marks, sizeof marks, "%s", tailMarks);
            continue;
        }
        // The column counts from 1. Column 35 puts the word at offsets 34 to 63 and the meaning at
        // 64 to 103, both inside the padded line of 120.
        std::string word = DageLine_Field(line, DAGE_LIST_LINE, column - 1, 30);
        std::string meaning = DageLine_Field(line, DAGE_LIST_LINE, column - 1 + 30, 40);
        // The counter belongs to the caller and runs on across the lists, so the progress shown
        // does not start again with a new list.
        if (++*words % 10 == 0) TraceTime_Show(DAGE_TRACE_Y, *words, "nWord");
        DageListLine_Put(pack, marks, word, meaning);
    }
    BaseFile_Close(text);
    return 1;
}

static int DageListData_Fill(const char* path) {
    // The word takes the first four bytes and the meaning starts at offset 6, so a head longer
    // than four letters does not fit this layout. These entries go in before the lists; when a
    // list brings the same head, the merge keeps the meaning given here.
    static const char* const kFixed[] = {
        "be    aux.v.(am,is,are的原型) v.是；在；成为", "am    v.是(be的第一人称单数)",
        "is    v.是(be的第三人称单数)", "are   v.是(be的第二人称单数，第一到三人称复数)",
        "was   v.是，在(am,is的过去式)", "were  v.是，在(are的过去式)",
        "have  aux.v.&v.有；得到；吃；从事；经历；使", "has   v.有(have的第三人称单数)",
    };
    struct DageListText {
        const char* marks;
        const char* name;
        int column;
        const char* tailMarks;  // the marks after a "////" line; null: it ends the list
    };
    // Each list has its letter in a column of its own, so a word found in several lists collects
    // them: 高考 and 考研 together give " GY". Capital and small letter of one list share the column,
    // and the capital, read first, stays.
    static const DageListText kLists[] = {
        {"   Z      ", "专八大纲.txt", 7, nullptr},      {" G        ", "高考大纲.txt", 35, "    g     "},
        {"C         ", "中考大纲.txt", 38, "    c     "}, {"  Y       ", "考研大纲.txt", 7, nullptr},
        {"    T     ", "托福机考.txt", 7, nullptr},      {"    B     ", DAGE_LIST_3500_TEXT, 7, nullptr},
    };
    HANDLE pack = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ_WRITE(path, &pack)) return 0;
    for (const char* line : kFixed) {
        std::string head = DageText_Trim(std::string(line, 4).c_str());
        DageListWord_Rank(pack, "CGYZ      ", head.c_str(), line + 6, head.c_str());
    }
    int words = 0;
    for (const DageListText& list : kLists)
        if (!DageListText_Read(pack, list.marks, list.name, list.column, list.tailMarks, &words)) break;
    return BaseFile_Close(pack);
}

int DageListData_Make(const char* path) { return FuncFail_Flag(DageListData_Fill(path), "DageListData_Make"); }

// Stores under every non-empty form of a display word the number of its List record. These numbers
// hold only while List does not change, because an insert there lifts the records behind it. List
// must therefore be complete before this runs, and a later insert into List makes Find point to
// wrong records.
static int DageFindData_Fill(const char* path) {
    HANDLE pack = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ_WRITE(path, &pack)) return 0;
    const DageTableInfo* list = DageTable_Info("List");
    DWORD count = 0;
    int ok = DageTable_Count(pack, list, &count);
    for (DWORD r = 1; ok && r <= count; r++) {
        if (r % 10 == 0) TraceText_Show(DAGE_TRACE_Y, (int)r, "nReco");
        char dc[DICT_KEY_LEN + 1];
        ok = DageField_Read(pack, list, r, DAGE_LIST_DC_AT, DICT_KEY_LEN, dc);
        TextTailBlank_Cut(dc);
        for (int selector = 0; ok && selector <= 3; selector++) {
            char form[BOOK_DICT_RESULT_SIZE];
            BookDictWordVary_Take(selector, dc, form);
            if (form[0] != 0) DageFindWord_Rank(pack, form, r);
        }
    }
    return BaseFile_Close(pack) && ok;
}

int DageFindData_Make(const char* path) { return FuncFail_Flag(DageFindData_Fill(path), "DageFindData_Make"); }

// ---- the whole build ----

static int DagePack_Build(const char* path) {
    int ok = 1;
    TraceText_Show(DAGE_TRACE_Y, 0, "创建大纲数据包文件……");
    // The container must exist before the headers, and the headers before the fills, since these
    // steps open the file at path and do not create it. The first failure skips the remaining
    // steps.
    ok = DagePackCreate_File(path) && DageUnitData_Create(path) && DageWellData_Create(path) &&
         DageListData_Create(path) && DageFindData_Create(path);
    if (ok) TraceText_Show(DAGE_TRACE_Y, 0, "制作大纲归并词库……");
    ok = ok && DageUnitData_Make(path);
    if (ok) TraceTime_Show(DAGE_TRACE_Y, 0, "制作大纲正形词库……");
    ok = ok && DageWellData_Make(path);
    if (ok) TraceTime_Show(DAGE_TRACE_Y, 0, "制作大纲列表库……");
    ok = ok && DageListData_Make(path);
    if (ok) TraceTime_Show(DAGE_TRACE_Y, 0, "制作大纲查询库……");
    return ok && DageFindData_Make(path);
}

int DagePackFile_Make() {
    TraceText_Show(DAGE_TRACE_Y, 0, "打造大纲数据包文件……");
    DWORD tick = 0;
    BaseGetTick_Count(&tick);
    // Set before the build so that it is in place when the first TraceTime_Show of the run is
    // reached.
    gTraceStartTick = tick;
    char path[MAX_PATH], building[MAX_PATH];
    DagePack_Path(path);
    LinkCurr_Dir(building, "Module", "QivDG.new");
    int ok = path[0] != 0 && building[0] != 0 && DagePack_Build(building);
    // The pack in use stays until a whole new one replaces it.
    ok = ok && GnawFileNew_Replace(building, path);
    // Runs after success and failure alike, so a build that broke off leaves no partial
    // "QivDG.new" behind.
    FileExist_Delete(building);
    if (ok) {
        TraceTime_Show(DAGE_TRACE_Y, 0, "打造大纲数据包文件完成！");
        TempPlayEnd_Music();
    }
    return FuncFail_Flag(ok, "DagePackFile_Make");
}

// ---- the dumps ----

// Creates the dump anew in "\Temp\" and opens the installed pack.
static int DageDump_Open(const char* name, HANDLE* pack, HANDLE* dump, char* dumpPath) {
    *pack = INVALID_HANDLE_VALUE;
    char path[MAX_PATH];
    DagePack_Path(path);
    if (!BaseFile_Exist(path) || !DageDumpFile_Create(name, dump, dumpPath)) return 0;
    if (BaseFileOpen_READ(path, pack)) return 1;
    // The dump was created before the pack was opened. It is closed here so that a caller that
    // gets 0 has no handle to close.
    BaseFile_Close(*dump);
    return 0;
}

// The closing of a dump: an empty line, the ruler, then the line ends and
// lines of tail (each "" a bare line end).
static int DageDump_Close(HANDLE pack, HANDLE dump, const char* dumpPath, int ok, const char* ruler,
                          const std::vector<std::string>& tail) {
    // The ruler is written without a line end, so the first "" of tail ends its line. A tail of
    // two "" gives the end of the ruler line and one empty line after it.
    ok = ok && DageDumpLine_Write(dump, "") && BaseFileCurr_Write(dump, ruler, (DWORD)strlen(ruler));
    for (const std::string& line : tail) ok = ok && (line.empty() ? FileCurrWrite_Enter(dump) : BaseFileCurr_Write(dump, line.c_str(), (DWORD)line.size()));
    // Both files are closed whatever happened before, and the dump is opened for the developer
    // only when the writing and its closing succeeded.
    BaseFile_Close(pack);
    ok = BaseFile_Close(dump) && ok;
    if (ok) DogsDevText_Open(dumpPath);
    return ok;
}

// The dump of a two-field table: "%5lu. " and both fields at full width.
static int DagePairData_Save(const char* tableName, const char* dumpName, int secondWidth, const char* ruler,
                             const std::vector<std::string>& tail) {
    HANDLE pack, dump;
    char dumpPath[MAX_PATH];
    if (!DageDump_Open(dumpName, &pack, &dump, dumpPath)) return 0;
    const DageTableInfo* t = DageTable_Info(tableName);
    DWORD count = 0;
    int ok = DageTable_Count(pack, t, &count);
    for (DWORD r = 1; ok && r <= count; r++) {
        char first[DICT_KEY_LEN + 1], second[DICT_KEY_LEN + 1], line[DAGE_WORK_SIZE];
        // The first field starts at 1, behind the flag byte, and the second follows directly. For
        // Find the second field is the six-digit List record number, hence the separate width.
        ok = DageField_Read(pack, t, r, 1, DICT_KEY_LEN, first) &&
             DageField_Read(pack, t, r, 1 + DICT_KEY_LEN, secondWidth, second);
        snprintf(line, sizeof line, "%5lu. %s%s", (unsigned long)r, first, second);
        ok = ok && DageDumpLine_Write(dump, line);
        if (r % 100 == 0 && strcmp(tableName, "Find") == 0) TraceText_Show(DAGE_TRACE_Y, (int)r, "zReco");
    }
    return DageDump_Close(pack, dump, dumpPath, ok, ruler, tail);
}

int DageUnitDataSave_Text() {
    int ok = DagePairData_Save("Unit", "zzzDUnit.txt", DICT_KEY_LEN,
                               "/////. [////////////////////////////][////////////////////////////]", {"", ""});
    return FuncFail_Flag(ok, "DageUnitDataSave_Text");
}

int DageWellDataSave_Text() {
    int ok = DagePairData_Save("Well", "zzzDWell.txt", DICT_KEY_LEN,
                               "/////. [////////////////////////////][////////////////////////////]", {"", ""});
    return FuncFail_Flag(ok, "DageWellDataSave_Text");
}

int DageFindDataSave_Text() {
    int ok = DagePairData_Save("Find", "zzzDFind.txt", DAGE_FIND_JL_LEN, "12345  [////////////////////////////][////]",
                               {"", "", ""});
    return FuncFail_Flag(ok, "DageFindDataSave_Text");
}

int DageListDataSave_Text() {
    HANDLE pack, dump;
    char dumpPath[MAX_PATH];
    if (!DageDump_Open("zzzDList.txt", &pack, &dump, dumpPath)) return FuncFail_Flag(0, "DageListDataSave_Text");
    const DageTableInfo* t = DageTable_Info("List");
    DWORD count = 0;
    int ok = DageTable_Count(pack, t, &count), blank = 0;
    for (DWORD r = 1; ok && r <= count; r++) {
        char bj[DAGE_LIST_BJ_LEN + 1], dc[DICT_KEY_LEN + 1], cy[DAGE_LIST_CY_LEN + 1], zxc[DICT_KEY_LEN + 1];
        ok = DageField_Read(pack, t, r, DAGE_LIST_BJ_AT, DAGE_LIST_BJ_LEN, bj) &&
             DageField_Read(pack, t, r, DAGE_LIST_DC_AT, DICT_KEY_LEN, dc) &&
             DageField_Read(pack, t, r, DAGE_LIST_CY_AT, DAGE_LIST_CY_LEN, cy) &&
             DageField_Read(pack, t, r, DAGE_LIST_ZXC_AT, DICT_KEY_LEN, zxc);
        // Counts the records without a meaning. The number goes into the closing lines of the dump
        // and does not affect the result.
        blank += cy[0] == ' ';
        char line[DAGE_WORK_SIZE];
        // Six marks are shown because the six lists use the first six mark columns. A list with a
        // letter in a seventh column would need a wider cut here and in the ruler.
        snprintf(line, sizeof line, "%05lu  %.6s %s%s%s", (unsigned long)r, bj, dc, cy, zxc);
        ok = ok && DageDumpLine_Write(dump, line);
        if (r % 100 == 0) TraceText_Show(DAGE_TRACE_Y, (int)r, "zReco");
    }
    char errors[64];
    snprintf(errors, sizeof errors, "nError=%d%s", blank, blank > 0 ? " ——有问题哦？" : "");
    ok = DageDump_Close(pack, dump, dumpPath, ok,
                        "12345  [///]  [////////////////////////////][//////////////////////////////////////]",
                        {"", "", errors, "", ""});
    return FuncFail_Flag(ok, "DageListDataSave_Text");
}
