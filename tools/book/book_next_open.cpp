// The next level of a book.
#include "tools/book/book_next_open.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "core/word_split.h"
#include "dictionary/book_dict.h"
#include "dictionary/gnaw_auto.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/gnaw_work.h"
#include "library/play_voice.h"
#include "tools/book/book_best.h"
#include "tools/book/book_bone.h"
#include "tools/book/book_edit.h"
#include "tools/book/book_fill.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_make.h"
#include "tools/book/book_next.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

// Carries a book one level up. It picks the treasury words of the next syllabus into a target
// list, copies the sentences of the cook table into a temporary library, and converts that library
// into a book-making table whose slots hold the picked words. The order matters, because the
// conversion looks up each word in the target list and takes its sentences from the library. The
// origin of a sentence travels through the library as a fixed-column reference in its note, which
// the conversion cuts apart again.
#define BOOK_NEXT_FORMS 4  // the forms 0 to 3 of a head word

// Folds two cases into 0: marks that the rule does not select, and a list without a rule. The
// second also leaves a trace at every call.
static int BookNextOpen_Selected(const char* listName, const std::string& marks) {
    int selected = 0;
    return BookRubyWordNext_Test(listName, marks.c_str(), &selected) && selected;
}

// One byte above 160 is enough. The cast is needed because plain char may be signed, and such
// bytes would then be negative and never pass the test.
static int BookNextText_Chinese(const std::string& text) {
    for (char c : text)
        if ((unsigned char)c > 160) return 1;
    return 0;
}

// ---- meanings ----

static int BookNextFill_Walk(const BookTable* ruby, const char* listName, const char* targetName) {
    int ok = 1;
    for (DWORD r = 1; ok && r <= ruby->count; r++) {
        if (r % 100 == 0) TraceText_Show(220, (int)r, "");
        if (!BookNextOpen_Selected(listName, BookField_Read(ruby, r, BOOK_RUBY_BJ, 5))) continue;
        std::string meaning = BookText_TrimTail(BookField_Read(ruby, r, BOOK_RUBY_CY, 60));
        if (BookNextText_Chinese(meaning)) continue;
        std::string head = BookText_TrimTail(BookField_Read(ruby, r, BOOK_RUBY_DC, 30));
        char found[BOOK_GOAL_MEANING_SIZE];
        BookGoalChin_Take(head.c_str(), targetName, found);
        if (found[0] != 0) ok = BookField_Write(ruby, r, BOOK_RUBY_CY, found, 60);
    }
    return ok;
}

// The meanings are written as one transaction: a stop half-way leaves the
// treasury table as it was.
static int BookNextFill_Do(const char* listName, const char* targetName) {
    char rubyPath[BOOK_PATH_SIZE], goalPath[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(listName, rubyPath);
    BookGoalPath_Take(targetName, goalPath);
    // The transaction begins as the last part of the test, so the early return has none to undo. A
    // list cannot be filled from itself.
    if (strcmp(listName, targetName) == 0 || !BaseFile_Exist(rubyPath) || !BaseFile_Exist(goalPath) ||
        !BaseFileTrans_Begin(rubyPath))
        return 0;
    BookTable ruby;
    int ok = BookTable_Open(rubyPath, 1, &ruby);
    if (ok) ok = BookNextFill_Walk(&ruby, listName, targetName) & BookTable_Close(&ruby);
    if (!ok) {
        BaseFileTrans_Abort(rubyPath);
        return 0;
    }
    return BaseFileTrans_Commit(rubyPath);
}

int BookRubyNextFill_Chin(const char* listName, const char* targetName) {
    return FuncFail_Flag(BookNextFill_Do(listName, targetName), "BookRubyNextFill_Chin");
}

// ---- the next-level target list ----

// Every form of a selected treasury record into the open target list.
static void BookNextGoal_Forms(HANDLE goal, const BookTable* ruby, DWORD r) {
    std::string marks = BookField_Read(ruby, r, BOOK_RUBY_BJ, 5), head = BookField_Read(ruby, r, BOOK_RUBY_DC, 30);
    // The tail is the same for all forms of the record, so each form in the target list carries
    // its meaning and leads back to the untrimmed head word.
    std::string tail = BookField_Read(ruby, r, BOOK_RUBY_CY, 60) + BookField_Read(ruby, r, BOOK_RUBY_XGCP, 5) + head;
    for (int k = 0; k < BOOK_NEXT_FORMS; k++) {
        char form[BOOK_DICT_RESULT_SIZE];
        BookDictWordVary_Take(k, BookText_TrimTail(head).c_str(), form);
        if (form[0] == 0) continue;
        // By width: flag 1, marks 5, form 30, blanks 30, then the tail of 60, 5 and 30, which
        // makes 161 characters. The order must match the fields of the target list.
        std::string record = " " + marks + BookText_Fit(form, 30) + std::string(30, ' ') + tail;
        BookGoalWordSort_Add(goal, form, record.c_str());
    }
}

// Copies the forms of each selected treasury record into the list at goalPath and returns the size
// of the list in *count. The treasury table is opened for reading only and is closed again if the
// list cannot be opened.
static int BookNextGoal_Walk(const char* rubyPath, const char* goalPath, const char* listName, DWORD* count) {
    BookTable ruby, goal;
    if (!BookTable_Open(rubyPath, 0, &ruby)) return 0;
    if (!BookTable_Open(goalPath, 1, &goal)) return BookTable_Close(&ruby) && 0;
    TraceText_Show(240, (int)ruby.count, "宝典库存为次级目标词库……");
    for (DWORD r = 1; r <= ruby.count; r++) {
        if (r % 100 == 0) TraceText_Show(260, (int)r, "");
        if (BookNextOpen_Selected(listName, BookField_Read(&ruby, r, BOOK_RUBY_BJ, 5))) BookNextGoal_Forms(goal.file, &ruby, r);
    }
    // The inserts went through the file handle, so the count in this structure still dates from
    // the opening; it is taken afresh before use.
    BookTable_Take(goal.file, &goal);
    *count = goal.count;
    // The single & closes both tables even when one close fails.
    return BookTable_Close(&goal) & BookTable_Close(&ruby);
}

// The list is built beside the old one and put in its place when whole.
static int BookNextGoal_Do(const char* listName) {
    char rubyPath[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(listName, rubyPath);
    DWORD count = 0;
    if (!BaseFile_Exist(rubyPath)) return 0;
    DataReadRec_Num(rubyPath, 0, &count);
    TraceText_Show(200, (int)count, (std::string("●宝典库存为次级目标词库/[") + listName + "]……").c_str());
    std::string goalPath, building;
    BookNextGoalPath_Take(listName, &goalPath);
    building = goalPath + ".new";
    if (!BookGoalCreate_File(building.c_str())) return 0;
    // Meanings must be filled before the walk, which copies them into the list. The first source
    // has precedence, since the second call skips words that now have a Chinese meaning. A failed
    // fill does not stop the list from being made.
    if (strcmp(listName, "考研大纲") == 0) {
        BookRubyNextFill_Chin(listName, "大学大纲");
        BookRubyNextFill_Chin(listName, "高中课标");
    }
    if (!BookNextGoal_Walk(rubyPath, building.c_str(), listName, &count)) {
        FileExist_Delete(building.c_str());
        return 0;
    }
    if (!GnawFileNew_Replace(building.c_str(), goalPath.c_str())) return 0;
    TraceText_Show(260, (int)count, "宝典库存为次级目标词库完成！");
    return 1;
}

int BookRubyNextGoal_Save(const char* listName) {
    return FuncFail_Flag(BookNextGoal_Do(listName), "BookRubyNextGoal_Save");
}

// ---- the secondary library ----

// The sentence reference of cook record i (from 1): "N%3d", JK and JX as stored.
static std::string BookNextRef_Make(const BookTable* cook, DWORD i) {
    char number[16];
    // Three places keep the columns fixed: record 7 gives "N  7", then 12 characters of JK and 4
    // of JX, 20 in all. BookNextRecord_Make cuts at 1, 4 and 16, which holds for numbers up to
    // 999.
    snprintf(number, sizeof number, "N%3lu", (unsigned long)i);
    return number + BookField_Read(cook, i, BOOK_MAKE_JK, 12) + BookField_Read(cook, i, BOOK_MAKE_JX, 4);
}

// Writes the records in table order, so sentence n of the library is record n of the cook table.
// Records beyond BOOK_NEXT_SENT_MOST are left out without failure; a failed append ends the loop
// and returns 0.
static int BookNextLibrary_Write(const char* listName, const BookTable* table, const char* path) {
    TraceText_Show(400, (int)table->count, "读出锅句库到次级临时句库……");
    int ok = 1, n = 0;
    for (DWORD i = 1; ok && i <= table->count && n < BOOK_NEXT_SENT_MOST; i++) {
        if ((i - 1) % 10 == 0) TraceText_Show(420, (int)i - 1, "");
        std::string file = BookText_TrimTail(BookField_Read(table, i, BOOK_MAKE_JK, 12)), text;
        // An edited text kept for this file and number takes precedence over the sentence stored
        // in the record.
        if (!BookMakeCookEdit_Take(listName, file.c_str(), atoi(BookField_Read(table, i, BOOK_MAKE_JX, 4).c_str()), &text))
            text = BookMakeSent_Read(table, i);
        ok = BookBoneSent_Add(path, n + 1, BookText_TrimTail(text), BookNextRef_Make(table, i));
        n += ok;
    }
    return ok;
}

static int BookNextRead_Do(const char* listName, const char* file) {
    std::string cook;
    BookMakeCookPath_Take(listName, &cook);
    char path[MAX_PATH];
    LinkUserName_Take(path, "Sentence", file);
    // The cook table is opened first, so that no library is made for a table that cannot be read.
    BookTable table;
    if (path[0] == 0 || !BaseFile_Exist(cook.c_str()) || !BookTable_Open(cook.c_str(), 0, &table)) return 0;
    int ok = BookBoneGnaw_Create(path, "S", 30, 202, nullptr, 0, nullptr) && BookNextLibrary_Write(listName, &table, path);
    if (!BookTable_Close(&table) || !ok) return 0;
    // Runs after the cook table is closed, and its outcome does not change the result.
    BookBoneAuto_Run(path, 0);
    return 1;
}

int BookMakeNextOpen_Read(const char* listName, const char* file) {
    return FuncFail_Flag(BookNextRead_Do(listName, file), "BookMakeNextOpen_Read");
}

// ---- the next-level book-making table ----

// What the converter reads of a library sentence.
struct BookNextSent {
    int number;
    std::string text;
    std::string ref;
};

// The library's sentences, read before the library is held open for its
// word records.
static int BookNextSents_Read(const char* path, std::vector<BookNextSent>* sents) {
    DWORD count = 0;
    if (!GnawReadRec_Num(path, "Sent", &count)) return 0;
    for (DWORD n = 1; n <= count; n++) {
        if (!GnawReadOne_Sent(path, (int)n)) return 0;
        // GnawReadOne_Sent leaves its result in globals that the next read overwrites, so each
        // sentence is copied at once. The reference is fitted to a fixed length because it is
        // later cut by column.
        sents->push_back({gGnawSentNumber, BookText_TrimTail(gGnawSentText), BookText_Fit(gGnawSentNote, BOOK_NEXT_REF_LEN)});
    }
    return 1;
}

static std::string BookNextNumber_Text(const char* form, long value) {
    char text[16];
    snprintf(text, sizeof text, form, value);
    return text;
}

// Fitting the text to the width replaces exactly as many characters as it removes, so the fields
// behind it do not shift.
static void BookNextField_Put(std::string* record, int at, int width, const std::string& text) {
    record->replace((size_t)at, (size_t)width, BookText_Fit(text, width));
}

// The next-level head words of the sentence in its slots; *outside the
// words with a form that the next-level list does not hold.
static int BookNextSlots_Fill(HANDLE library, HANDLE goal, const char* listName, const BookNextSent& sent, int words,
                              std::string* record, int* outside) {
    int slots = 0;
    *outside = 0;
    for (int w = 0; w < words; w++) {
        char form[GNAW_WORD_TEXT_LEN + 1], marks[6], line[BOOK_GOAL_LINE_LEN + 1];
        // Word positions count from 0. An empty form is skipped and does not count as outside.
        GnawWord_Take(library, sent.number, w, form);
        if (form[0] == 0) continue;
        if (!BookGoalWordRec_Take(goal, form, marks, line) || line[0] == 0) {
            ++*outside;
            continue;
        }
        // A word that the list holds but the rule does not select takes no slot and is not counted
        // as outside either.
        if (!BookNextOpen_Selected(listName, marks)) continue;
        std::string head = BookText_Fit(line, 30);
        int listed = 0;
        // Compares the full 30 characters with the slots already filled, so two forms of one head
        // word, or a repeated word, take a single slot.
        for (int k = 0; k < slots && !listed; k++)
            listed = record->compare((size_t)(BOOK_MAKE_C01 + k * BOOK_MAKE_SLOT_LEN), 30, head) == 0;
        // With the slots full the loop still goes on, because the remaining words must be checked
        // for *outside.
        if (listed || slots == BOOK_MAKE_SLOT_MOST) continue;
        record->replace((size_t)(BOOK_MAKE_C01 + slots * BOOK_MAKE_SLOT_LEN), 30, head);
        slots++;
    }
    return slots;
}

// Starts from an all-blank record, so unused slots and fields not set here stay blank. The
// reference "N  7" plus file and number is split back into YX "  7", JK and JX.
static std::string BookNextRecord_Make(HANDLE library, HANDLE goal, const char* listName, const BookNextSent& sent) {
    std::string record(BOOK_MAKE_RECORD_LEN, ' ');
    BookNextField_Put(&record, BOOK_MAKE_YX, 3, sent.ref.substr(1, 3));
    BookNextField_Put(&record, BOOK_MAKE_JK, 12, sent.ref.substr(4, 12));
    BookNextField_Put(&record, BOOK_MAKE_JX, 4, sent.ref.substr(16, 4));
    BookNextField_Put(&record, BOOK_MAKE_JC, 3, BookNextNumber_Text("%3ld", (long)sent.text.size()));
    BookNextField_Put(&record, BOOK_MAKE_JZ1, BOOK_MAKE_SENT_LEN, sent.text);
    int words = 0, outside = 0;
    // The word count is both stored in CL and used as the limit for the slot search, so it must be
    // known before the slots are filled.
    WordSplit_Count(sent.text.c_str(), &words);
    BookNextField_Put(&record, BOOK_MAKE_CL, 2, BookNextNumber_Text("%2ld", words));
    int slots = BookNextSlots_Fill(library, goal, listName, sent, words, &record, &outside);
    BookNextField_Put(&record, BOOK_MAKE_DGC, 2, BookNextNumber_Text("%2ld", slots));
    BookNextField_Put(&record, BOOK_MAKE_CGC, 2, BookNextNumber_Text("%2ld", outside));
    return record;
}

// Appends the records after the table's own; the count and the end mark
// are written once at the end, so a stop half-way leaves the table as it was.
static int BookNextInto_Walk(BookTable* table, HANDLE library, HANDLE goal, const char* listName,
                             const std::vector<BookNextSent>& sents) {
    TraceText_Show(420, (int)sents.size(), "将次级临时句库转成写书句库……");
    DWORD c = table->count;
    // The record is built for one fixed length; a table with another record length is refused
    // before anything is written.
    int ok = table->recordLength == BOOK_MAKE_RECORD_LEN;
    for (size_t i = 0; ok && i < sents.size(); i++) {
        if ((i + 1) % 100 == 0) TraceText_Show(440, (int)i + 1, "440i");
        std::string record = BookNextRecord_Make(library, goal, listName, sents[i]);
        // Here c is the number of records so far and also the zero-based place of the next: with
        // 12 records in the table, the first new one goes to dataStart + 12 * BOOK_MAKE_RECORD_LEN
        // and becomes record 13.
        ok = BaseFileWrite_BYTE(table->file, table->dataStart + c * BOOK_MAKE_RECORD_LEN, record.data(), BOOK_MAKE_RECORD_LEN);
        c += ok;
    }
    return ok && DataFillRec_Num(table->file, 0, c) && Data_End(table->file, c, BOOK_MAKE_RECORD_LEN, table->dataStart);
}

static int BookNextInto_Do(const char* tablePath, const char* file, const char* listName) {
    char path[MAX_PATH];
    LinkUserName_Take(path, "Sentence", file);
    std::string goalPath;
    BookNextGoalPath_Take(listName, &goalPath);
    std::vector<BookNextSent> sents;
    // Everything needed is checked and the sentences are read before the table is opened for
    // writing, so a missing file or an unreadable sentence leaves it untouched.
    if (path[0] == 0 || !BaseFile_Exist(tablePath) || !BaseFile_Exist(path) || !BaseFile_Exist(goalPath.c_str()) ||
        !BookNextSents_Read(path, &sents))
        return 0;
    BookTable table;
    // Both handles start as invalid so that the cleanup closes just those that were opened; the
    // library is not tried when the target list fails to open.
    HANDLE goal = INVALID_HANDLE_VALUE, library = INVALID_HANDLE_VALUE;
    if (!BookTable_Open(tablePath, 1, &table)) return 0;
    int ok = BaseFileOpen_READ(goalPath.c_str(), &goal) && BaseFileOpen_READ(path, &library) &&
             BookNextInto_Walk(&table, library, goal, listName, sents);
    if (library != INVALID_HANDLE_VALUE) BaseFile_Close(library);
    if (goal != INVALID_HANDLE_VALUE) BaseFile_Close(goal);
    return BookTable_Close(&table) && ok;
}

int BookMakeNextInto_Make(const char* tablePath, const char* file, const char* listName) {
    return FuncFail_Flag(BookNextInto_Do(tablePath, file, listName), "BookMakeNextInto_Make");
}

// ---- the whole run ----

// The selection states of every record, each marked as chosen in turn.
static int BookNextTable_Mark(const std::string& tablePath) {
    BookTable table;
    if (!BookMakeDrop_Init(tablePath.c_str()) || !BookTable_Open(tablePath.c_str(), 1, &table)) return 0;
    TraceText_Show(440, (int)table.count, "次级句库标出生词……");
    long sentCut = 0, wordCut = 0;
    int ok = 1;
    for (DWORD r = 0; ok && r < table.count; r++) {
        if (r % 10 == 0) TraceText_Show(460, (int)r, "");
        // Records are passed counting from 0 here, unlike the field reads above, which count from
        // 1. The two counters keep their values from one record to the next.
        ok = BookMakeDropSent_Mark(table.file, (long)r, BOOK_BEST_LIMIT, &sentCut, &wordCut);
    }
    return BookTable_Close(&table) && ok;
}

static int BookNextTake_Do(const char* listName) {
    // The result is not tested here; if no target list exists afterwards, BookMakeNextInto_Make
    // fails on its own check.
    BookRubyNextGoal_Save(listName);
    std::string tablePath;
    BookNextMakePath_Take(listName, &tablePath);
    char library[MAX_PATH];
    LinkCurr_Dir(library, "Sentence", BOOK_NEXT_LIBRARY);
    if (!BookMakeNextOpen_Read(listName, BOOK_NEXT_LIBRARY)) return 0;
    // The table is created anew before the conversion, which only appends to a table that exists.
    int ok = BookMakeSentCreate_File(tablePath.c_str()) &&
             BookMakeNextInto_Make(tablePath.c_str(), BOOK_NEXT_LIBRARY, listName);
    // The library only carries sentences from one step to the next. Marking and filling work
    // without it, so it is deleted first, also after a failed conversion.
    FileExist_Delete(library);
    if (!ok || !BookNextTable_Mark(tablePath) || !BookRubyMakeWord_Fill(listName, 1)) return 0;
    TraceText_Show(460, 0, "由出锅句库得到次级句库完成！");
    TempPlayEnd_Music();
    return 1;
}

int BookMakeNextOpen_Take(const char* listName) {
    return FuncFail_Flag(BookNextTake_Do(listName), "BookMakeNextOpen_Take");
}
