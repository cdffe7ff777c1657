// Word-book conversions.
#include "tools/release/temp_mine.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/hooks_mine.h"
#include "core/link.h"
#include "core/ui/text_util.h"
#include "core/trace.h"
#include "tools/book/book_table.h"

#define TEMP_MINE_WORD_AT 1
#define TEMP_MINE_WORD_LEN 30
#define TEMP_MINE_MEET_LEN 30
#define TEMP_MINE_CHIN_AT 31
#define TEMP_MINE_CHIN_LEN 40
#define TEMP_MINE_LESSON_AT 101  // 课数 N3 of a word book record
#define TEMP_MINE_PEEP_ZERO 40   // the information character set to "0"
#define TEMP_MINE_PEEP_SIZE 63

// The phonetic field of a word: the dictionary's phonetic between its
// brackets, phonetic characters only; blanks when it has none.
static std::string TempMineMeet_Take(const HookMineBook* book, const std::string& word) {
    char phonetic[33], meaning[41];
    book->findMeet(word.c_str(), phonetic, meaning);
    std::string meet;
    size_t n = strlen(phonetic);
    if (strcmp(phonetic, "[]") != 0 && n >= 2 && phonetic[0] == '[' && phonetic[n - 1] == ']') {
        std::string inner(phonetic + 1, n - 2);
        meet = TextMeetOnly_Keep(inner.data());
    }
    return BookText_Fit(meet, TEMP_MINE_MEET_LEN);
}

// The word book's records from the source table, appended to the open
// book; *written: their number.
static int TempMineRecords_Fill(const HookMineBook* book, const BookTable* source, HANDLE file, DWORD* written) {
    DWORD count = 0, length = 0, start = 0;
    int ok = Data_Stru(file, 0, &count, &length, &start);
    for (DWORD r = 1; ok && r <= source->count; r++) {
        TraceText_Show(200, (int)r, "i=");
        std::string field = BookField_Read(source, r, TEMP_MINE_WORD_AT, TEMP_MINE_WORD_LEN);
        std::string word = BookText_TrimTail(field);
        if (word.empty()) continue;
        std::string chin = BookField_Read(source, r, TEMP_MINE_CHIN_AT, TEMP_MINE_CHIN_LEN);
        if (BookText_TrimTail(chin).empty()) chin = BookText_Fit("(未填)", TEMP_MINE_CHIN_LEN);
        char number[32];
        snprintf(number, sizeof number, "  0%5lu      ", (unsigned long)(*written + 1));
        std::string record = " " + field + TempMineMeet_Take(book, word) + chin +
                             number + "  0";
        record.resize(length, ' ');
        ok = BaseFileWrite_BYTE(file, start + *written * length, record.data(), length);
        if (ok) (*written)++;
    }
    ok = ok && DataFillRec_Num(file, 0, *written) && Data_End(file, *written, length, start);
    char peep[TEMP_MINE_PEEP_SIZE];
    if (ok) {
        book->peepRead(peep, file);
        peep[TEMP_MINE_PEEP_ZERO] = '0';
        ok = book->peepSave(file, peep);
    }
    return ok;
}

int TempWordDBFto_GDS() {
    const HookMineBook* book = HookMineBook_Take();
    char path[MAX_PATH];
    BookTable source = {INVALID_HANDLE_VALUE, 0, 0, 0};
    int ok = book != nullptr && BaseFile_Exist(TEMP_MINE_SOURCE);
    if (ok) book->path(path, TEMP_MINE_BOOK);
    // An existing book is never overwritten.
    ok = ok && !BaseFile_Exist(path) && BookTable_Open(TEMP_MINE_SOURCE, 0, &source);
    int made = ok && book->create(path);
    ok = made && BaseFileTrans_Begin(path);
    int began = ok;
    ok = ok && book->sortSave(TEMP_MINE_BOOK, TEMP_MINE_SORT) && book->nameSave(TEMP_MINE_BOOK, TEMP_MINE_TITLE);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD written = 0;
    ok = ok && BaseFileOpen_READ_WRITE(path, &file) && TempMineRecords_Fill(book, &source, file, &written);
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    if (source.file != INVALID_HANDLE_VALUE) BookTable_Close(&source);
    if (began) {
        if (!ok) BaseFileTrans_Abort(path);
        ok = BaseFileTrans_Commit(path) && ok;
    }
    // A book this run made but could not fill is not left behind.
    if (made && !ok) FileExist_Delete(path);
    if (ok) TraceText_Show(220, (int)written, "填完");
    FuncFail_Report(ok, "TempWordDBFto_GDS");
    return ok;
}

int TempMineWordTo_Text() {
    BookTable book = {INVALID_HANDLE_VALUE, 0, 0, 0};
    int ok = BaseFile_Exist(TEMP_MINE_LIST_BOOK) && BookTable_Open(TEMP_MINE_LIST_BOOK, 0, &book);
    std::string text;
    for (DWORD r = 1; ok && r <= book.count; r++) {
        char number[16];
        snprintf(number, sizeof number, "%4ld. ", (long)r);
        text += number + BookField_Read(&book, r, TEMP_MINE_WORD_AT, TEMP_MINE_WORD_LEN) + " 4-" +
                BookField_Read(&book, r, TEMP_MINE_LESSON_AT, 3) + "\r\n";
    }
    if (book.file != INVALID_HANDLE_VALUE) BookTable_Close(&book);
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Temp", TEMP_MINE_LIST);
    ok = ok && BookText_Save(path, text);
    if (ok) DogsDevText_Open(path);
    FuncFail_Report(ok, "TempMineWordTo_Text");
    return ok;
}
