// Target word lists.
#include "tools/book/book_goal.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dict_key.h"
#include "dictionary/dict_lore.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"
#include "tools/book/tale.h"

// Target lists are tables sorted by word form, built from treasury tables and searched by halving.
// BookGoalSaveRuby_Data creates a list and feeds it through BookGoalWordSort_Add, whose sorted
// order the lookups depend on. BookGoalForm_Seek holds the reduction of inflected words once and
// takes the exact search as a function, so the open file and the memory copy follow the same
// steps. In the same way the record readers take a field function and serve both sources. The
// meaning lookups and the reports are built on these.
static const char* const kGoalFields[] = {
    "BJ       C   5", "DC       C  30", "YB       C  30", "CY       C  60", "CP       C   5", "YC       C  30",
};

int BookGoalPath_Take(const char* listName, char* path) {
    std::string name = std::string(listName) + ".goa";
    // An empty source path leaves path empty while the result stays 1, so callers learn of it only
    // when they test or open the file.
    snprintf(path, BOOK_PATH_SIZE, "%s", BookSource_Path("Goal", name.c_str()).c_str());
    return 1;
}

int BookGoalCreate_File(const char* path) {
    // The six fields take 5 + 30 + 30 + 60 + 5 + 30 = 160 bytes; with the deletion flag in front a
    // record has the 161 bytes that BookGoalWordSort_Add insists on.
    return FuncFail_Flag(BookTable_Create(path, kGoalFields, 6), "BookGoalCreate_File");
}

int BookGoalWordSort_Add(HANDLE file, const char* word, const char* recordText) {
    std::string w = BookText_TrimTail(word);
    if (w.empty()) return 0;
    std::string key = BookText_Fit(w, BOOK_KEY_LEN), text = recordText;
    // A text of another length would shift the records behind it, and a first byte other than a
    // blank would not be a live record's deletion flag.
    if (text.size() != BOOK_GOAL_RECORD_LEN || text[0] != ' ') {
        TraceText_Show(300, 0, "有问题？");
        return 0;
    }
    BookTable table;
    DWORD place = 0, same = 0;
    // The place found here keeps the table sorted, which the halving search needs; appending at
    // the end would make words unfindable.
    if (!BookTable_Take(file, &table) || !BookSortKey_Place(&table, BOOK_GOAL_DC, key.c_str(), &place, &same)) return 0;
    // A spelling already present counts as success and keeps its old record, so the first one
    // added wins.
    return same > 0 || BookSortRecord_Insert(&table, place, text);
}

int BookGoalWord_Find(HANDLE file, const char* word, DWORD* record) {
    *record = 0;
    BookTable table;
    std::string key = BookText_Fit(word, BOOK_KEY_LEN);
    // An empty table is refused before the search, and a search that ends without a record is a
    // miss too.
    return BookTable_Take(file, &table) && table.count > 0 &&
           BookSortKey_Find(&table, BOOK_GOAL_DC, key.c_str(), record) && *record > 0;
}

// The reducers tried on a word missing as written, in order; a reducer
// marked lead gates the two after it.
typedef int (*BookReduce)(const char*, char*);
// One step of the reduction. A lead that gives no candidate rules out the two steps after it, so
// those two must stay directly behind it in the table.
struct BookReduceStep {
    BookReduce reduce;
    int lead;
};

// How a lookup finds the record of a word written exactly (from 1): in the
// open file or in a copy of the list.
typedef int (*BookGoalFind)(const void* list, const char* word, DWORD* record);

static int BookGoalFile_Find(const void* list, const char* word, DWORD* record) {
    // The list pointer is the address of a HANDLE here, not the handle itself.
    return BookGoalWord_Find(*(const HANDLE*)list, word, record);
}

// Tries the word as written, then tidied, then through the resource lookup, then reduced, and
// stops at the first hit. The caller's buffer changes on the way, so callers that still need their
// word pass a copy.
static int BookGoalForm_Seek(BookGoalFind find, const void* list, char* word, DWORD* record) {
    *record = 0;
    std::string w = BookText_TrimTail(word);
    snprintf(word, BOOK_KEY_LEN + 1, "%s", w.c_str());
    // Blank words and numbers are given up before any search.
    if (w.empty() || DictWordNumber_Test(word)) return 0;
    if (find(list, word, record)) return 1;
    char candidate[BOOK_KEY_LEN * 2 + 2];
    if (DictWordMarkTidy_Cut(word, candidate)) {
        // The tidied spelling replaces the word itself, so the later steps start from it even when
        // it is not found.
        snprintf(word, BOOK_KEY_LEN + 1, "%s", std::string(candidate).substr(0, BOOK_KEY_LEN).c_str());
        if (find(list, word, record)) return 1;
    }
    // Only the candidate is searched here; the word stays as it is for the reducers.
    if (DictWordResString_Find(word, candidate) && find(list, BookText_TrimTail(candidate).c_str(), record)) return 1;
    static const BookReduceStep kSteps[] = {
        {DictWordTailS_Cut, 1},  {DictWordTailVes_Turn, 0},    {DictWordTailEs_Cut, 0},    {DictWordPlural_Stem, 0},
        {DictWordTailD_Cut, 1},  {DictWordTailEd_Cut, 0},      {DictWordTailEdTwin_Cut, 0}, {DictWordTailIng_Cut, 1},
        {DictWordTailIngE_Turn, 0}, {DictWordTailIngTwin_Cut, 0}, {DictWordPast_Stem, 0},   {DictWordPastPart_Stem, 0},
    };
    const int n = (int)(sizeof kSteps / sizeof kSteps[0]);
    for (int i = 0; i < n; i++) {
        // Each reducer starts from the word, not from the candidate before it, so reductions do
        // not pile up.
        int given = kSteps[i].reduce(word, candidate);
        if (given && find(list, candidate, record)) return 1;
        // With the loop's own increment this moves three on: when step 0 gives nothing the next is
        // step 3, and from step 4 it is step 7. A lead whose candidate is merely missing from the
        // list still lets its followers run.
        if (kSteps[i].lead && !given) i += 2;  // its two followers are not tried
    }
    return 0;
}

int BookGoalWordForm_Find(HANDLE file, char* word, DWORD* record) {
    // The address of the parameter is enough, as the search is over before this function returns.
    return BookGoalForm_Seek(BookGoalFile_Find, &file, word, record);
}

// The record of a word found with reduction, the caller's word untouched.
static int BookGoalHit_Take(HANDLE file, const char* word, BookTable* table, DWORD* r) {
    char w[BOOK_KEY_LEN * 2 + 2];
    snprintf(w, sizeof w, "%s", word);
    // The table is taken only after a hit, ready for the caller to read fields of record *r.
    return BookGoalWordForm_Find(file, w, r) && BookTable_Take(file, table);
}

// The marks and the line of a found record, its fields read by field(at, width).
template <typename Field>
static int BookGoalRec_Give(Field field, char* marks, char* line) {
    char form[BOOK_DICT_RESULT_SIZE];
    // The line opens with the first form of the original head word, not with the form that
    // matched, so a hit on a variant gives the same first column as a hit on the main form.
    BookDictWordVary_Take(0, BookText_TrimTail(field(BOOK_GOAL_YC, 30)).c_str(), form);
    if (form[0] == 0) return 0;
    snprintf(marks, 6, "%.5s", field(BOOK_GOAL_BJ, 5).c_str());
    // The columns are 30 + 30 + 60 + 5 = 125 bytes, which puts the meaning at offset 60, where
    // BookGoalChin_Find cuts it out.
    std::string text = BookText_Fit(form, 30) + field(BOOK_GOAL_YB, 30) + field(BOOK_GOAL_CY, 60) + field(BOOK_GOAL_CP, 5);
    snprintf(line, BOOK_GOAL_LINE_LEN + 1, "%s", text.c_str());
    return 1;
}

int BookGoalWordRec_Take(HANDLE file, const char* word, char* marks, char* line) {
    marks[0] = line[0] = 0;
    DWORD r = 0;
    BookTable table;
    if (!BookGoalHit_Take(file, word, &table, &r)) return 0;
    // The reader captures the table by reference; that holds because the fields are read before
    // this call returns.
    return BookGoalRec_Give([&](DWORD at, int width) { return BookField_Read(&table, r, at, width); }, marks, line);
}

// ---- a copy of the list in memory ----

int BookGoalImage_Load(HANDLE file, BookGoalImage* image) {
    *image = BookGoalImage{0, 0, {}};
    BookTable table;
    // Records shorter than the six fields are refused, since the copy's field reads do not check
    // their bounds.
    if (!BookTable_Take(file, &table) || table.recordLength < BOOK_GOAL_RECORD_LEN) return 0;
    std::string bytes((size_t)table.count * table.recordLength + 1, 0);  // the layer ends a read with a zero
    if (table.count > 0 && !BaseFileBYTE_Read(file, table.dataStart, bytes.data(), table.count * table.recordLength))
        return 0;
    *image = BookGoalImage{table.count, table.recordLength, bytes};
    return 1;
}

static const char* BookGoalImage_At(const BookGoalImage* image, DWORD r, DWORD at) {
    // Records count from 1: with 161-byte records, the word of record 3 starts at 2 * 161 + 6 =
    // 328. The pointer is good only while the copy's bytes stay unchanged.
    return image->bytes.data() + (size_t)(r - 1) * image->recordLength + at;
}

// What the halving search hands back to its comparison: the copy and the padded key. Both are
// borrowed and must outlive the search.
struct BookGoalProbe {
    const BookGoalImage* image;
    const char* key;
};

static int BookGoalProbe_Order(void* context, DWORD r, int* order) {
    const BookGoalProbe* p = (const BookGoalProbe*)context;
    *order = DictCase_Comp(p->key, BookGoalImage_At(p->image, r, BOOK_GOAL_DC), BOOK_KEY_LEN);
    return 1;
}

// The file's search in the copy: halving ignoring case, then the exact
// spelling among the five records around the match.
static int BookGoalImage_Find(const void* list, const char* word, DWORD* record) {
    const BookGoalImage* image = (const BookGoalImage*)list;
    *record = 0;
    // The key is padded to the field's width, so a short word matches only a field that is blank
    // behind it.
    std::string key = BookText_Fit(word, BOOK_KEY_LEN);
    BookGoalProbe p = {image, key.c_str()};
    DWORD probe = 0;
    if (image->count == 0 || !DictHalve_Seek(image->count, BookGoalProbe_Order, &p, record, &probe) || *record == 0)
        return 0;
    // Spellings differing only in case sort side by side, so halving may land on the wrong one.
    // Record 10 makes the loop look at 8 to 12, record 1 or 2 at 1 to 5, cut off at the last
    // record.
    DWORD first = *record > 2 ? *record - 2 : 1;
    for (DWORD r = first; r < first + 5 && r <= image->count; r++)
        if (memcmp(BookGoalImage_At(image, r, BOOK_GOAL_DC), key.data(), BOOK_KEY_LEN) == 0) {
            *record = r;
            break;
        }
    // Without an exact spelling nearby the record found ignoring case stands, so this is still a
    // hit.
    return 1;
}

int BookGoalImageForm_Find(const BookGoalImage* image, char* word, DWORD* record) {
    return BookGoalForm_Seek(BookGoalImage_Find, image, word, record);
}

std::string BookGoalImageField_Read(const BookGoalImage* image, DWORD r, DWORD at, int width) {
    // Blanks are kept. The caller answers for r between 1 and count and for a field that ends
    // inside the record.
    return std::string(BookGoalImage_At(image, r, at), (size_t)width);
}

int BookGoalImageRec_Take(const BookGoalImage* image, const char* word, char* marks, char* line) {
    marks[0] = line[0] = 0;
    char w[BOOK_KEY_LEN * 2 + 2];
    // The lookup rewrites its word, so it gets a copy and the caller's stays whole.
    snprintf(w, sizeof w, "%s", word);
    DWORD r = 0;
    if (!BookGoalImageForm_Find(image, w, &r)) return 0;
    return BookGoalRec_Give([&](DWORD at, int width) { return BookGoalImageField_Read(image, r, at, width); }, marks, line);
}

// The head word and meaning of a found record, its fields read by field(at, width).
template <typename Field>
static int BookGoalRuby_Give(Field field, char* headWord, char* meaning) {
    // The head word is given with its variant notation, unlike the line of BookGoalRec_Give, which
    // carries one form only.
    snprintf(headWord, 31, "%s", BookText_Trim(field(BOOK_GOAL_YC, 30)).c_str());
    snprintf(meaning, 61, "%s", BookText_Trim(field(BOOK_GOAL_CY, 60)).c_str());
    return 1;
}

// Returns 0 in every case, so both lookups can return it directly on a miss.
static int BookGoalRubyMiss_Show(const char* word) {
    TraceText_Show(500, (int)strlen(word), word);
    TraceText_Show(520, 0, "提取宝典原词及词义有问题！");
    return 0;
}

int BookGoalWordRuby_Take(HANDLE file, const char* word, char* headWord, char* meaning) {
    headWord[0] = meaning[0] = 0;
    DWORD r = 0;
    BookTable table;
    if (!BookGoalHit_Take(file, word, &table, &r)) return BookGoalRubyMiss_Show(word);
    return BookGoalRuby_Give([&](DWORD at, int width) { return BookField_Read(&table, r, at, width); }, headWord, meaning);
}

int BookGoalImageRuby_Take(const BookGoalImage* image, const char* word, char* headWord, char* meaning) {
    // Both results are emptied first, so a miss cannot leave an earlier word's text behind.
    headWord[0] = meaning[0] = 0;
    char w[BOOK_KEY_LEN * 2 + 2];
    snprintf(w, sizeof w, "%s", word);
    DWORD r = 0;
    if (!BookGoalImageForm_Find(image, w, &r)) return BookGoalRubyMiss_Show(word);
    return BookGoalRuby_Give([&](DWORD at, int width) { return BookGoalImageField_Read(image, r, at, width); }, headWord,
                             meaning);
}

// ---- meanings ----

static int BookGoalChin_Find(const char* word, const char* listName, char* meaning) {
    char path[BOOK_PATH_SIZE];
    BookGoalPath_Take(listName, path);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) {
        TraceText_Show(500, 0, path);
        return 0;
    }
    // The first form found decides, even with a blank meaning: the caller
    // then asks its next list.
    int found = 0;
    for (int selector = 0; selector <= 3 && !found; selector++) {
        char form[BOOK_DICT_RESULT_SIZE], marks[6], line[BOOK_GOAL_LINE_LEN + 1];
        BookDictWordVary_Take(selector, word, form);
        // A form that is absent, or found in no record, passes the turn to the next selector.
        if (form[0] == 0 || !BookGoalWordRec_Take(file, form, marks, line)) continue;
        snprintf(meaning, BOOK_GOAL_MEANING_SIZE, "%s", BookText_TrimTail(std::string(line).substr(60, 60)).c_str());
        found = 1;
    }
    // The result tells whether the list could be read and closed, not whether the word was found;
    // an empty meaning says that.
    return BaseFile_Close(file);
}

int BookGoalChin_Take(const char* word, const char* listName, char* meaning) {
    meaning[0] = 0;
    return FuncFail_Flag(BookGoalChin_Find(word, listName, meaning), "BookGoalChin_Take");
}

int BookRubyChin_Take(const char* word, const char* listName, char* meaning) {
    meaning[0] = 0;
    // The caller's list has precedence; the three fixed ones follow in this order, and the first
    // meaning that is not blank wins.
    for (const char* list : {listName, "大学大纲", "高中课标", "考研2011"}) {
        // The result is ignored, so a list that cannot be opened simply leads to the next one.
        BookGoalChin_Take(word, list, meaning);
        if (meaning[0] != 0) return FuncFail_Flag(1, "BookRubyChin_Take");
    }
    char lore[DICT_LORE_RESULT_LEN + 1];
    if (DictLoreWord_Take(word, lore))
        snprintf(meaning, BOOK_GOAL_MEANING_SIZE, "%s", BookText_TrimTail(std::string(lore).substr(60, 40)).c_str());
    // Success is returned even when no source knew the word, so callers must test the meaning
    // itself.
    return FuncFail_Flag(1, "BookRubyChin_Take");
}

// ---- the build from a treasury table ----

static int BookGoalSave_Walk(BookTable* ruby, HANDLE goal, const char* list, const char* source) {
    // The source decides which treasury column fills the CP field: "原料" takes YLCP, any other text
    // XGCP.
    DWORD at = strcmp(source, "原料") == 0 ? BOOK_RUBY_YLCP : BOOK_RUBY_XGCP;
    for (DWORD r = 1; r <= ruby->count; r++) {
        if (r % 100 == 0) TraceText_Show(280, (int)r, "");
        std::string marks = BookField_Read(ruby, r, BOOK_RUBY_BJ, 5);
        char cut[TALE_WORD_SIZE];
        TaleWordTail_Cut(BookField_Read(ruby, r, BOOK_RUBY_DC, 30).c_str(), cut);
        // Cutting the tail changes the length, so the head word is padded to 30 again before it
        // goes into the fixed columns.
        std::string head = BookText_Fit(cut, 30);
        int over = 0;
        BookRubyWordOver_Test(list, marks.c_str(), head.c_str(), &over);
        if (over) continue;
        // The part shared by the word's forms: 30 blanks for YB, then 60 + 5 + 30 bytes, 125 in
        // all. With the flag, the marks and the form, 1 + 5 + 30, the record comes to 161.
        std::string tail = std::string(30, ' ') + BookField_Read(ruby, r, BOOK_RUBY_CY, 60) +
                           BookField_Read(ruby, r, at, 5) + head;
        for (int selector = 0; selector <= 3; selector++) {
            char form[BOOK_DICT_RESULT_SIZE];
            BookDictWordVary_Take(selector, BookText_TrimTail(head).c_str(), form);
            if (form[0] == 0) continue;
            std::string text = " " + marks + BookText_Fit(form, 30) + tail;
            // The result is not checked, so a record that is refused is left out and the build
            // continues.
            BookGoalWordSort_Add(goal, form, text.c_str());
        }
    }
    return 1;
}

static int BookGoalSave_Make(const char* list, const char* source) {
    char rubyPath[BOOK_PATH_SIZE], goalPath[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(list, rubyPath);
    BookGoalPath_Take(list, goalPath);
    BookTable ruby, goal;
    // The treasury table is looked for before the target file is created, so a missing source does
    // not touch the target list.
    if (!BaseFile_Exist(rubyPath) || !BookGoalCreate_File(goalPath) || !BookTable_Open(goalPath, 1, &goal)) return 0;
    // The target is already open at this point, so it is closed and the expression still gives 0.
    if (!BookTable_Open(rubyPath, 0, &ruby)) return BookTable_Close(&goal) && 0;
    TraceText_Show(260, (int)ruby.count, "宝典库存为目标词库……");
    int ok = BookGoalSave_Walk(&ruby, goal.file, list, source);
    ok = BookTable_Close(&ruby) && BookTable_Close(&goal) && ok;
    DWORD count = 0;
    // The count is read after the close and serves only the progress line; it does not affect the
    // result.
    DataReadRec_Num(goalPath, 0, &count);
    TraceText_Show(280, (int)count, "宝典库存为目标词库完成！");
    return ok;
}

int BookGoalSaveRuby_Data(const char* listName, const char* source) {
    return FuncFail_Flag(BookGoalSave_Make(listName, source), "BookGoalSaveRuby_Data");
}

// ---- reports ----

static int BookGoalTemp_Write(const char* list) {
    char goalPath[BOOK_PATH_SIZE], report[MAX_PATH];
    BookGoalPath_Take(list, goalPath);
    LinkCurr_Dir(report, "Temp", "zzzGoal.txt");
    BookTable goal;
    if (!BookTable_Open(goalPath, 0, &goal)) return 0;
    std::string out = "词频 标记 单词及词义(宝典原词)\r\n";
    for (DWORD r = 1; r <= goal.count; r++) {
        char number[16];
        snprintf(number, sizeof number, "%4lu.", (unsigned long)r);
        out += number + BookField_Read(&goal, r, BOOK_GOAL_CP, 5) + " " + BookField_Read(&goal, r, BOOK_GOAL_BJ, 5) + " " +
               BookField_Read(&goal, r, BOOK_GOAL_DC, 30) + BookField_Read(&goal, r, BOOK_GOAL_CY, 60) + " " +
               BookText_TrimTail(BookField_Read(&goal, r, BOOK_GOAL_YC, 30)) + "\r\n";
    }
    // The table is closed before the report is saved, and a failed close leaves the report
    // unwritten.
    int ok = BookTable_Close(&goal) && BookText_Save(report, out);
    if (ok) DogsDevText_Open(report);
    return ok;
}

int BookGoalTempSave_Text(const char* listName) {
    return FuncFail_Flag(BookGoalTemp_Write(listName), "BookGoalTempSave_Text");
}

static int BookGoalLore_Write() {
    char report[MAX_PATH];
    LinkCurr_Dir(report, "Temp", "zzzWLore.tmp");
    // Writing an empty report first makes an unwritable path fail before the long run over the
    // lists.
    if (!BookText_Save(report, "")) return 0;
    std::string out = "●目标词库单词精读检测\r\n\r\n";
    TraceText_Show(200, 0, "");
    int errors = 0;
    for (int n = 0; n <= BOOK_RUBY_LIST_MOST; n++) {
        char name[BOOK_RUBY_NAME_SIZE], goalPath[BOOK_PATH_SIZE];
        if (!BookRubyListName_Take(n, name)) continue;
        TraceText_Show(220, n, name);
        out += std::string("[") + name + "]\r\n";
        BookGoalPath_Take(name, goalPath);
        BookTable goal;
        if (!BaseFile_Exist(goalPath)) {
            // A missing target file is noted in the report but not counted as an error.
            out += "    目标库文件没找到？\r\n";
            continue;
        }
        // A file that exists but cannot be opened ends the run; what was gathered so far is still
        // saved.
        if (!BookTable_Open(goalPath, 0, &goal)) break;
        for (DWORD r = 1; r <= goal.count; r++) {
            if (r % 100 == 0) TraceText_Show(240, (int)r, "");
            std::string dc = BookText_TrimTail(BookField_Read(&goal, r, BOOK_GOAL_DC, 30));
            char lore[DICT_LORE_RESULT_LEN + 1], number[16];
            // Only the success of the lookup matters here, its text is dropped. One record stands
            // for one form, so a word with two unknown forms counts as two errors.
            if (DictLoreWord_Take(dc.c_str(), lore)) continue;
            snprintf(number, sizeof number, "%4lu. ", (unsigned long)r);
            out += number + dc + "\r\n";
            errors++;
        }
        BookTable_Close(&goal);
    }
    char tail[64];
    snprintf(tail, sizeof tail, "\r\nnError=%d%s\r\n\r\n", errors, errors > 0 ? " ——有问题哦？" : "");
    int ok = BookText_Save(report, out + tail);
    if (ok) DogsDevText_Open(report);
    return ok;
}

int BookGoalWordLore_Test() { return FuncFail_Flag(BookGoalLore_Write(), "BookGoalWordLore_Test"); }
