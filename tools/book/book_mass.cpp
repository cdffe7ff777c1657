// The raw sentence harvest.
#include "tools/book/book_mass.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/word_split.h"
#include "dictionary/dict_key.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/play_voice.h"
#include "platform/win_file.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_make.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"
#include "tools/book/book_yell.h"

std::string BookMakeTime_Text(DWORD start) {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    DWORD spent = now - start;
    char text[32];
    snprintf(text, sizeof text, "%ld'%02d\"", (long)(spent / 60000), (int)(spent % 60000 / 1000));
    return text;
}

// ---- one library ----

#define BOOK_MASS_WRITE_MOST 65535u  // the most the file layer writes at once

// A library's word table, read in one piece: the harvest looks up every
// word position of every sentence, and the library does not change while
// it runs.
struct BookMassWords {
    std::vector<char> bytes;
    DWORD count;
};

// What the target list answered for a form. The list is the developer's own
// and unchanged during a run, so it is read once a run and each form looked
// up there once.
struct BookMassHit {
    int found;
    std::string marks, line;
};
struct BookMassSeen {
    std::unordered_map<std::string, BookMassHit> hits;
    BookGoalImage goal;
    int read;  // 1 once the copy is there, -1 when the list could not be read whole
};

// The files of one library's harvest, open together.
struct BookMassFiles {
    BookTable table;
    HANDLE goal;
    HANDLE library;
    int pick;
    const char* file;
    const char* listName;
    BookMassWords words;
    BookMassSeen* seen;
    std::string sents;  // the sentence records the file holds whole, read in one piece
    DWORD sentsWhole;
};

// A table of another record length, or records the file does not hold, are
// read one by one as before.
static void BookMassSents_Load(BookMassFiles* files) {
    DWORD count = 0, length = 0, size = 0;
    files->sentsWhole = 0;
    if (!GnawStruData_Take(files->library, "Sent", &count, &length) || length != GNAW_SENT_RECORD_LEN ||
        !BaseGetFile_Size(files->library, &size) || size < gGnawSentDataStart)
        return;
    DWORD whole = (size - gGnawSentDataStart) / length, n = count < whole ? count : whole;
    files->sents.assign((size_t)n * length + 1, 0);  // the layer ends a read with a zero
    if (n > 0 && BaseFileBYTE_Read(files->library, gGnawSentDataStart, files->sents.data(), n * length)) files->sentsWhole = n;
}

// A table that cannot be read holds no word, as a failed lookup finds none.
static void BookMassWords_Load(HANDLE library, BookMassWords* words) {
    DWORD length = 0;
    words->count = 0;
    if (!GnawStruData_Take(library, "Word", &words->count, &length)) words->count = 0;
    words->bytes.assign((size_t)words->count * GNAW_WORD_RECORD_LEN + 1, 0);  // the layer ends a read with a zero
    if (words->count > 0 && !BaseFileBYTE_Read(library, gGnawWordDataStart, words->bytes.data(),
                                               words->count * GNAW_WORD_RECORD_LEN))
        words->count = 0;
}

struct BookMassKey {
    const BookMassWords* words;
    const char* key;
};

static int BookMassKey_Order(void* context, DWORD r, int* order) {
    const BookMassKey* k = (const BookMassKey*)context;
    *order = DictByte_Comp(k->key, k->words->bytes.data() + (size_t)(r - 1) * GNAW_WORD_RECORD_LEN + GNAW_WORD_JS_AT, 6);
    return 1;
}

// The dictionary form of the word at position p of a sentence, by the
// halving search the library's readers use; "" when there is none.
static void BookMassForm_Take(const BookMassWords* words, int sentence, int p, char* form) {
    form[0] = 0;
    char key[16];
    snprintf(key, sizeof key, "%4d%2d", sentence, p);
    BookMassKey k = {words, key};
    DWORD found = 0, probe = 0;
    if (strlen(key) != 6 || !DictHalve_Seek(words->count, BookMassKey_Order, &k, &found, &probe) || found == 0) return;
    char dc[GNAW_WORD_TEXT_LEN + 1];
    memcpy(dc, words->bytes.data() + (size_t)(found - 1) * GNAW_WORD_RECORD_LEN + GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN);
    dc[GNAW_WORD_TEXT_LEN] = 0;
    FieldSubtractWord_Decode(dc);
    strcpy(form, TextTailBlank_Cut(dc));
}

static const BookMassHit& BookMassGoal_Take(const BookMassFiles* files, const char* form) {
    BookMassSeen* seen = files->seen;
    auto known = seen->hits.find(form);
    if (known != seen->hits.end()) return known->second;
    if (seen->read == 0) seen->read = BookGoalImage_Load(files->goal, &seen->goal) ? 1 : -1;
    char marks[6], line[BOOK_GOAL_LINE_LEN + 1];
    BookMassHit hit;
    hit.found = (seen->read > 0 ? BookGoalImageRec_Take(&seen->goal, form, marks, line)
                                : BookGoalWordRec_Take(files->goal, form, marks, line)) &&
                line[0] != 0;
    if (hit.found) hit.marks = marks, hit.line = line;
    return seen->hits.emplace(form, hit).first->second;
}

// What the harvest reads of a library sentence.
struct BookMassSent {
    int number;   // JS
    int words;    // CL
    std::string text;
    std::string note;  // the first 20 characters of BJ, blank-padded
};

// A coded text field of a Sent record, decoded, trailing blanks cut.
static std::string BookMassField_Take(const char* record, int at, int width, char* (*decode)(char*)) {
    std::vector<char> field((size_t)width + 1, 0);
    memcpy(field.data(), record + at, (size_t)width);
    return TextTailBlank_Cut(decode(field.data()));
}

static int BookMassSent_Read(const BookMassFiles* files, DWORD n, BookMassSent* sent) {
    static char one[GNAW_SENT_RECORD_LEN + 1];  // the layer ends every read with a zero byte
    const char* record = one;
    DWORD at = 0;
    if (n <= files->sentsWhole) record = files->sents.data() + (size_t)(n - 1) * GNAW_SENT_RECORD_LEN;
    else if (!GnawRecord_At(files->library, 1, n, 0, &at) || !BaseFileBYTE_Read(files->library, at, one, GNAW_SENT_RECORD_LEN))
        return 0;
    sent->number = (int)GnawField_Number(record + GNAW_SENT_JS_AT, 4);
    sent->words = (int)GnawField_Number(record + GNAW_SENT_CL_AT, 3);
    sent->text = BookMassField_Take(record, GNAW_SENT_JZ_AT, GNAW_SENT_TEXT_LEN, FieldSubtract_Decode);
    sent->note = BookText_Fit(BookMassField_Take(record, GNAW_SENT_BJ_AT, GNAW_SENT_NOTE_LEN, FieldTable_Decode),
                              BOOK_MASS_NOTE_LEN);
    return 1;
}

// The target list's head word (30 characters) of the word at position p
// of the sentence, with its five marks; 0 when there is no word there or
// the list does not hold it.
static int BookMassWord_Take(const BookMassFiles* files, int number, int p, std::string* head, char* marks) {
    char form[GNAW_WORD_TEXT_LEN + 1];
    BookMassForm_Take(&files->words, number, p, form);
    if (form[0] == 0) return -1;
    const BookMassHit& hit = BookMassGoal_Take(files, form);
    if (!hit.found) return 0;
    snprintf(marks, 6, "%s", hit.marks.c_str());
    *head = BookText_Fit(hit.line, 30);
    return 1;
}

// The hits and misses of the library's word positions, with the marks of
// the first 15 positions; 0 when the sentence is not to be kept.
static int BookMassHits_Count(const BookMassFiles* files, const BookMassSent& sent, int* misses, std::string* marks) {
    int hits = 0;
    *misses = 0;
    *marks = std::string(BOOK_MAKE_SLOT_MOST, ' ');
    for (int p = 0; p < sent.words; p++) {
        std::string head;
        char syllabus[6];
        int found = BookMassWord_Take(files, sent.number, p, &head, syllabus);
        if (found < 0) continue;
        found ? hits++ : ++*misses;
        if (p < BOOK_MAKE_SLOT_MOST) (*marks)[(size_t)p] = found ? '-' : '.';
    }
    return hits >= BOOK_MASS_HITS_LEAST && hits <= BOOK_MAKE_SLOT_MOST;
}

// The distinct head words of the syllabus in the sentence's slots, for the
// positions of the sentence's counted words.
static int BookMassSlots_Fill(const BookMassFiles* files, const BookMassSent& sent, int words, std::string* record) {
    int slots = 0;
    for (int p = 0; p < words && slots < BOOK_MAKE_SLOT_MOST; p++) {
        std::string head;
        char marks[6];
        if (BookMassWord_Take(files, sent.number, p, &head, marks) <= 0) continue;
        int over = 0;
        BookRubyWordOver_Test(files->listName, marks, head.c_str(), &over);
        if (over) continue;
        int listed = 0;
        for (int k = 0; k < slots && !listed; k++)
            listed = record->compare((size_t)(BOOK_MAKE_C01 + k * BOOK_MAKE_SLOT_LEN), 30, head) == 0;
        if (listed) continue;
        record->replace((size_t)(BOOK_MAKE_C01 + slots * BOOK_MAKE_SLOT_LEN), 30, head);
        slots++;
    }
    return slots;
}

static void BookMassField_Put(std::string* record, int at, int width, const std::string& text) {
    record->replace((size_t)at, (size_t)width, BookText_Fit(text, width));
}

static std::string BookMassNumber_Text(const char* form, long value) {
    char text[16];
    snprintf(text, sizeof text, form, value);
    return text;
}

// The table record of a kept sentence.
static std::string BookMassRecord_Make(const BookMassFiles* files, const BookMassSent& sent, int misses,
                                       const std::string& marks) {
    std::string record(BOOK_MAKE_RECORD_LEN, ' ');
    BookMassField_Put(&record, BOOK_MAKE_YX, 3, files->pick ? sent.note.substr(1, 3) : "");
    BookMassField_Put(&record, BOOK_MAKE_JK, 12, files->pick ? sent.note.substr(4, 12) : files->file);
    BookMassField_Put(&record, BOOK_MAKE_JX, 4, files->pick ? sent.note.substr(16, 4) : BookMassNumber_Text("%4ld", sent.number));
    BookMassField_Put(&record, BOOK_MAKE_DGC, 2, " 0");
    BookMassField_Put(&record, BOOK_MAKE_CGC, 2, BookMassNumber_Text("%2ld", misses));
    BookMassField_Put(&record, BOOK_MAKE_JC, 3, BookMassNumber_Text("%3ld", (long)sent.text.size()));
    BookMassField_Put(&record, BOOK_MAKE_JY, 1, files->pick ? sent.note.substr(0, 1) : "");
    BookMassField_Put(&record, BOOK_MAKE_JZ1, BOOK_MAKE_SENT_LEN, sent.text);
    int words = 0;
    WordSplit_Count(sent.text.c_str(), &words);
    BookMassField_Put(&record, BOOK_MAKE_CL, 2, BookMassNumber_Text("%2ld", words));
    BookMassField_Put(&record, BOOK_MAKE_SY, BOOK_MAKE_SLOT_MOST, marks);
    int slots = BookMassSlots_Fill(files, sent, words, &record);
    BookMassField_Put(&record, BOOK_MAKE_DGC, 2, BookMassNumber_Text("%2ld", slots));
    return record;
}

// Writes the kept records after the count records of the table.
static int BookMassKept_Write(const BookMassFiles* files, DWORD* count, std::string* kept) {
    DWORD offset = files->table.dataStart + *count * BOOK_MAKE_RECORD_LEN;
    if (!kept->empty() && !BaseFileWrite_BYTE(files->table.file, offset, kept->data(), (DWORD)kept->size())) return 0;
    *count += (DWORD)(kept->size() / BOOK_MAKE_RECORD_LEN);
    kept->clear();
    return 1;
}

// Appends the kept sentences after the table's records, a few dozen to a
// write; the count and the end mark are written once at the end, so a stop
// half-way leaves the table as it was.
static int BookMassLibrary_Walk(BookMassFiles* files) {
    DWORD sentences = 0, length = 0, count = files->table.count;
    int ok = GnawStruData_Take(files->library, "Sent", &sentences, &length);
    if (ok) BookMassSents_Load(files);
    std::string kept;
    for (DWORD n = 1; ok && n <= sentences; n++) {
        if (n % 10 == 0) TraceText_Show(260, (int)n, files->file);
        BookMassSent sent;
        int misses = 0;
        std::string marks;
        if (!BookMassSent_Read(files, n, &sent) || !BookMassHits_Count(files, sent, &misses, &marks)) continue;
        kept += BookMassRecord_Make(files, sent, misses, marks);
        if (kept.size() + BOOK_MAKE_RECORD_LEN > BOOK_MASS_WRITE_MOST) ok = BookMassKept_Write(files, &count, &kept);
    }
    ok = ok && BookMassKept_Write(files, &count, &kept);
    ok = ok && DataFillRec_Num(files->table.file, 0, count) &&
         Data_End(files->table.file, count, BOOK_MAKE_RECORD_LEN, files->table.dataStart);
    char text[32];
    snprintf(text, sizeof text, "%5ld 句入库", (long)count);
    TraceText_Show(280, 0, text);
    return ok;
}

static int BookMassSent_Do(const char* table, const char* folder, const char* file, const char* listName,
                           BookMassSeen* seen) {
    // The folder is a path below the program folder, held there as a drive's
    // folder is held (a leading separator, no ".."); the library's file name
    // is a bare name in it.
    std::string library = std::string(gBaseProgramDir) + folder + file;
    char goalPath[BOOK_PATH_SIZE];
    BookGoalPath_Take(listName, goalPath);
    if (!PlatDevDriveFolder_Fit(folder) || !LinkUserName_Valid(file) || !BaseFile_Exist(table) ||
        !BaseFile_Exist(library.c_str()) || !BaseFile_Exist(goalPath))
        return 0;
    BookMassFiles files = {{}, INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, strstr(table, "Pick") != nullptr, file, listName,
                           {}, seen, {}, 0};
    if (!BookTable_Open(table, 1, &files.table)) return 0;
    int ok = files.table.recordLength == BOOK_MAKE_RECORD_LEN && BaseFileOpen_READ(goalPath, &files.goal);
    ok = ok && BaseFileOpen_READ(library.c_str(), &files.library);
    if (ok) BookMassWords_Load(files.library, &files.words);
    ok = ok && BookMassLibrary_Walk(&files);
    if (files.library != INVALID_HANDLE_VALUE) BaseFile_Close(files.library);
    if (files.goal != INVALID_HANDLE_VALUE) BaseFile_Close(files.goal);
    return BookTable_Close(&files.table) && ok;
}

int BookMakeMassSent_Into(const char* table, const char* folder, const char* file, const char* listName) {
    BookMassSeen seen = {{}, {}, 0};
    return FuncFail_Flag(BookMassSent_Do(table, folder, file, listName, &seen), "BookMakeMassSent_Into");
}

// ---- every corpus library ----

// Each library of the corpus list into the raw table; the number visited.
static int BookMassList_Walk(const char* listPath, const std::string& raw, const char* listName, DWORD start, int* visited) {
    BookTable list;
    if (!BookTable_Open(listPath, 0, &list)) return 0;
    BookMassSeen seen = {{}, {}, 0};  // one target list for the whole run
    for (DWORD r = 1; r <= list.count; r++) {
        std::string folder = BookText_TrimTail(BookField_Read(&list, r, BOOK_YELL_LJ, 30));
        std::string file = BookText_TrimTail(BookField_Read(&list, r, BOOK_YELL_JK, 15));
        FuncFail_Flag(BookMassSent_Do(raw.c_str(), folder.c_str(), file.c_str(), listName, &seen), "BookMakeMassSent_Into");
        ++*visited;
        TraceText_Show(220, *visited, ("用时：" + BookMakeTime_Text(start)).c_str());
    }
    return BookTable_Close(&list);
}

static int BookMassFuel_Do(const char* listName) {
    char listPath[MAX_PATH], report[MAX_PATH];
    LinkCurr_Dir(listPath, "Temp", BOOK_YELL_FILE);
    LinkCurr_Dir(report, "Temp", BOOK_MASS_REPORT);
    BookYellGnawPath_Take(listPath);
    if (!BaseFile_Exist(listPath)) return 0;
    std::string raw = BookMake_Path(BOOK_MAKE_RAW_FOLDER, listName, ".dat");
    if (!BookMakeSentCreate_File(raw.c_str())) return 0;
    DWORD start = 0, count = 0;
    BaseGetTick_Count(&start);
    int visited = 0;
    int ok = BookMassList_Walk(listPath, raw, listName, start, &visited);
    DataReadRec_Num(raw.c_str(), 0, &count);
    std::string line = std::string("　□[") + listName + "]汇总原料句库入库完成！" + std::to_string(visited) + "句库共 " +
                       std::to_string(count) + " 句入库，" + BookMakeTime_Text(start) + "\r\n\r\n";
    ok = ok && BookText_Save(report, line);
    FileExist_Delete(listPath);
    if (!ok) return 0;
    DogsDevText_Open(report);
    TempPlayEnd_Music();
    return 1;
}

int BookMakeGnawMass_Fuel(const char* listName) {
    return FuncFail_Flag(BookMassFuel_Do(listName), "BookMakeGnawMass_Fuel");
}
