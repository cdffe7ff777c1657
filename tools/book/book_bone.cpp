// The cooked sentence library.
#include "tools/book/book_bone.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/word_split.h"
#include "dictionary/gnaw_auto.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_new.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_word.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_make.h"
#include "tools/book/book_table.h"

// ---- a library of a book's sentences ----

// The step at which a new library failed, on the trace line; the library
// made here is removed so that no half-made one is taken for a book's.
static int BookBoneGnaw_Drop(const char* path, int step) {
    FileExist_Delete(path);
    TraceText_Show(BOOK_BONE_TRACE_Y, step, (std::string("新句库没写成，已删去：") + path).c_str());
    return 0;
}

int BookBoneGnaw_Create(const char* path, const char* kind, int volume, int lesson, const BookBonePara* paras,
                        int count, const char* mode) {
    if (!GnawCreateNew_File(path)) {
        // A file of that name is not the one made here: it stays as it is.
        TraceText_Show(BOOK_BONE_TRACE_Y, 0, (std::string("新句库建不成：") + path).c_str());
        return 0;
    }
    if (!GnawSingKind_Save(path, kind) || !GnawSingOpus_Save(path, volume) || !GnawSingGust_Save(path, lesson))
        return BookBoneGnaw_Drop(path, 1);
    for (int i = 0; i < count; i++)
        if (!GnawGwjmBasePara_Save(path, paras[i].key, paras[i].value)) return BookBoneGnaw_Drop(path, 2 + i);
    if (mode != nullptr && !GnawGwjmBaseMode_Save(path, mode)) return BookBoneGnaw_Drop(path, 2 + count);
    return 1;
}

int BookBoneSent_Add(const char* path, int n, const std::string& text, const std::string& note) {
    GnawCurrSent_Clear();
    snprintf(gGnawSentText, sizeof gGnawSentText, "%s", text.c_str());
    snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", BOOK_BONE_CHIN);
    snprintf(gGnawSentNote, sizeof gGnawSentNote, "%s", note.c_str());
    gGnawSentNumber = n - 1;
    int words = 0;
    WordSplit_Count(gGnawSentText, &words);
    gGnawSentWordCount = words;
    return GnawFillOne_Sent(path, n) && GnawFillRec_Num(path, "Sent", (DWORD)n);
}

void BookBoneAuto_Run(const char* path, int traced) {
    HWND wnd = HookMainWnd_Take();
    if (traced) TraceText_Show(BOOK_BONE_TRACE_Y, 0, "全库自动拆分出原词……");
    GnawAutoTearWild_Word(wnd, path);
    if (traced) TraceText_Show(BOOK_BONE_TRACE_Y, 0, "全库自动填规范单词及词义……");
    GnawAutoFillWord_Chin(wnd, path);
    if (traced) TraceText_Show(BOOK_BONE_TRACE_Y, 0, "全库自动查邻接词组……");
    GnawAutoSeekAbut_Team(wnd, path);
    if (traced) TraceText_Show(BOOK_BONE_TRACE_Y, 0, "全库自动查冒号词组……");
    GnawAutoSeekOmit_Team(wnd, path);
    GnawCount_Look(path);
    GnawAutoSeekFill_Meet(wnd, path);
}

// ---- the cooked library of a book ----

// A book the program's own libraries are made of: its list, its library
// and that library's stamp and header.
struct BookBoneBook {
    const char* list;
    const char* file;
    const char* kind;
    int volume;
    int lesson;
    const char* englishTitle;
    const char* chineseTitle;
    const char* series;
};

static const BookBoneBook kBookBoneBooks[] = {
    {"八年级上", "TempG8SR.vub", "S", 30, 106, "Grade 8 Book 1: Words in Sentences", "八年级上册词汇句库", "课本同步"},
};

static const BookBoneBook* BookBoneBook_Find(const char* listName) {
    for (const BookBoneBook& book : kBookBoneBooks)
        if (strcmp(book.list, listName) == 0) return &book;
    return nullptr;
}

// The sentences of the open cook table as sentences 1, 2 ... of the
// library, at most 1000; *n the number written.
static int BookBoneCook_Write(const BookTable* table, const char* path, int* n) {
    int ok = 1;
    for (DWORD r = 1; ok && r <= table->count && *n < BOOK_BONE_SENT_MOST; r++) {
        ok = BookBoneSent_Add(path, *n + 1, BookMakeSent_Read(table, r), "");
        *n += ok;
    }
    return ok;
}

static int BookBoneSave_Do(const char* listName) {
    const BookBoneBook* book = BookBoneBook_Find(listName);
    std::string cook;
    BookMakeCookPath_Take(listName, &cook);
    if (book == nullptr || !BaseFile_Exist(cook.c_str())) return 0;
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Sentence", book->file);
    const BookBonePara paras[] = {{"英文标题", book->englishTitle}, {"中文标题", book->chineseTitle},
                                  {"分类", book->series},          {"正音名", "美音"},
                                  {"附音名", "中文"},               {"正音朗读", "美音朗读组"},
                                  {"附音朗读", "中文朗读组"},       {"翻译", "写书编辑组"},
                                  {"单词朗读", "  "}};
    // The cook table is opened first, so that no library is made for a table that cannot be read.
    BookTable table;
    if (path[0] == 0 || !BookTable_Open(cook.c_str(), 0, &table)) return 0;
    int n = 0;
    int ok = BookBoneGnaw_Create(path, book->kind, book->volume, book->lesson, paras,
                                 (int)(sizeof paras / sizeof paras[0]), "词汇") &&
             BookBoneCook_Write(&table, path, &n);
    if (!BookTable_Close(&table) || !ok) return 0;
    BookBoneAuto_Run(path, 0);
    ok = BookAutoGnawFill_Core(book->file, listName);
    TraceText_Show(BOOK_BONE_TRACE_Y, n, "由出锅句库写为啃句库完成！");
    return ok;
}

int BookCookSaveBone_Gnaw(const char* listName) {
    return FuncFail_Flag(BookBoneSave_Do(listName), "BookCookSaveBone_Gnaw");
}

// ---- core words ----

// The mark of one word record held in memory: HX, and the list's head word
// in DC when the list writes it otherwise.
static void BookBoneCore_Mark(HANDLE goal, char* record) {
    char dc[GNAW_WORD_TEXT_LEN + 1], marks[6], line[BOOK_GOAL_LINE_LEN + 1];
    memcpy(dc, record + GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN);
    dc[GNAW_WORD_TEXT_LEN] = 0;
    std::string word = TextTailBlank_Cut(FieldSubtractWord_Decode(dc));
    int found = BookGoalWordRec_Take(goal, word.c_str(), marks, line) && line[0] != 0;
    record[GNAW_WORD_HX_AT] = found ? 'Y' : ' ';
    if (!found) return;
    std::string head = BookText_TrimTail(std::string(line, strnlen(line, BOOK_KEY_LEN)));
    if (head == word) return;
    char field[GNAW_WORD_TEXT_LEN + 1];
    memcpy(field, BookText_Fit(head, GNAW_WORD_TEXT_LEN).data(), GNAW_WORD_TEXT_LEN);
    field[GNAW_WORD_TEXT_LEN] = 0;
    memcpy(record + GNAW_WORD_DC_AT, FieldSubtractWord_Code(field), GNAW_WORD_TEXT_LEN);
}

// The Word table read whole, marked and written back in one transaction,
// so that a stop half-way leaves the library as it was.
static int BookBoneCore_Walk(HANDLE goal, const char* path) {
    if (!BaseFileTrans_Begin(path)) return 0;
    HANDLE library = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0;
    int ok = BaseFileOpen_READ_WRITE(path, &library) && GnawStruData_Take(library, "Word", &count, &length) &&
             (count == 0 || length == GNAW_WORD_RECORD_LEN);
    TraceText_Show(BOOK_BONE_TRACE_Y, (int)count, "句中背句库填核心词……");
    std::vector<char> words((size_t)count * GNAW_WORD_RECORD_LEN + 1, 0);
    ok = ok && (count == 0 || BaseFileBlock_Read(library, gGnawWordDataStart, words.data(), count * GNAW_WORD_RECORD_LEN));
    for (DWORD i = 0; ok && i < count; i++) {
        if ((i + 1) % 100 == 0) TraceText_Show(BOOK_BONE_TRACE_Y + 20, (int)i + 1, "");
        BookBoneCore_Mark(goal, words.data() + (size_t)i * GNAW_WORD_RECORD_LEN);
    }
    ok = ok && (count == 0 || BaseFileBlock_Write(library, gGnawWordDataStart, words.data(), count * GNAW_WORD_RECORD_LEN));
    if (library != INVALID_HANDLE_VALUE) ok = BaseFile_Close(library) && ok;
    if (!ok) {
        BaseFileTrans_Abort(path);
        return 0;
    }
    return BaseFileTrans_Commit(path);
}

static int BookBoneCore_Do(const char* file, const char* listName) {
    char goalPath[BOOK_PATH_SIZE], path[MAX_PATH];
    BookGoalPath_Take(listName, goalPath);
    LinkUserName_Take(path, "Sentence", file);
    HANDLE goal = INVALID_HANDLE_VALUE;
    if (path[0] == 0 || !BaseFile_Exist(goalPath) || !BaseFile_Exist(path) || !BaseFileOpen_READ(goalPath, &goal))
        return 0;
    int ok = BookBoneCore_Walk(goal, path);
    return BaseFile_Close(goal) && ok;
}

int BookAutoGnawFill_Core(const char* file, const char* listName) {
    return FuncFail_Flag(BookBoneCore_Do(file, listName), "BookAutoGnawFill_Core");
}

// ---- the ring check ----

#define BOOK_BONE_RING 20
#define BOOK_BONE_RING_MOVES 102
#define BOOK_BONE_RING_STEP 9

int BookMakeRingStart_Find() {
    for (int s = 0; s < BOOK_BONE_RING; s++) {
        int place = s;
        for (int m = 0; m < BOOK_BONE_RING_MOVES; m++) place = (place + BOOK_BONE_RING_STEP) % BOOK_BONE_RING;
        if (place != 0) continue;
        TraceText_Show(BOOK_BONE_TRACE_Y, s, "找到了起点！");
        break;
    }
    return FuncFail_Flag(1, "BookMakeRingStart_Find");
}
