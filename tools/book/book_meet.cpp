// The phonetic table.
#include "tools/book/book_meet.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dict_lore.h"
#include "library/gnaw_work.h"
#include "tools/book/book_table.h"

// Turns a fixed-column text of words and phonetics into a sorted table, writes the table back out
// as text, and finds the phonetic of a head word. Import inserts the lines one by one into a
// building file and moves it over the real table only at the end, so a failed reading leaves the
// old table in place. Export writes whole records, which gives the same columns that import reads.
static const char* const kMeetFields[] = {"DC       C  30", "YB       C  30"};

// Cuts the word to the key width and asks for its place in the sort order. A key already in the
// table returns 1 without a change, so the first phonetic read for a word wins. An empty word or
// phonetic, or a word of 31 characters or more, returns 0.
int BookRubyMeetSort_Add(HANDLE file, const char* word, const char* phonetic) {
    std::string w = BookText_Trim(word), p = BookText_Trim(phonetic);
    if (w.empty() || w.size() >= 31 || p.empty()) return 0;
    std::string key = BookText_Fit(w, BOOK_KEY_LEN);
    BookTable table;
    DWORD place = 0, same = 0;
    if (!BookTable_Take(file, &table) || !BookSortKey_Place(&table, 1, key.c_str(), &place, &same)) return 0;
    return same > 0 || BookSortRecord_Insert(&table, place, BookText_Fit(" " + key + p, BOOK_MEET_RECORD_LEN));
}

// Reads the text into the table at building; *errors counts the lines that
// break the layout and an overlong line, which ends the reading.
static int BookMeetText_Fill(const char* textPath, const char* building, int* lines, int* errors) {
    HANDLE text = INVALID_HANDLE_VALUE;
    BookTable table;
    if (!BookTable_Create(building, kMeetFields, 2) || !BaseFileOpen_READ(textPath, &text)) return 0;
    if (!BookTable_Open(building, 1, &table)) return BaseFile_Close(text) && 0;
    TraceText_Show(200, 0, "从文本读入音标宝典……");
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    for (;;) {
        // A line too long for the reader ends the text there, as its end
        // does: what came before it makes the table.
        if (!FileLineRead_Line(text, &position, line) || line[0] == 0) break;
        if (*lines % 1000 == 0) TraceText_Show(220, *lines, "");
        ++*lines;
        // Padding to 32 characters lets a short line be read by column: blank at 0, word from 1,
        // blank at 30, phonetic from 31. The line " go" gets a blank at 31, so the insert refuses
        // its empty phonetic and the test below counts an error.
        std::string padded = BookText_Fit(line, 32) + (strlen(line) > 32 ? line + 32 : "");
        BookRubyMeetSort_Add(table.file, padded.substr(1, 30).c_str(), padded.substr(31).c_str());
        // Errors come from this column test alone, whatever the insert returned, and a line that
        // breaks several rules counts once.
        if (padded[0] != ' ' || padded[1] == ' ' || padded[30] != ' ' || padded[31] == ' ') ++*errors;
    }
    return BaseFile_Close(text) && BookTable_Close(&table);
}

static int BookMeetText_Import() {
    std::string textPath = BookSource_Path("", BOOK_MEET_TEXT);
    if (textPath.empty() || !BaseFile_Exist(textPath.c_str())) return 0;
    char path[MAX_PATH], building[MAX_PATH];
    LinkCurr_Dir(path, "Module", DICT_MEET_NAME);
    LinkCurr_Dir(building, "Module", "ZevMeet.new");
    int lines = 0, errors = 0;
    int ok = BookMeetText_Fill(textPath.c_str(), building, &lines, &errors);
    // A table that breaks the layout never replaces the one there was; a
    // first table stays as read.
    if (ok && (errors == 0 || !BaseFile_Exist(path))) ok = GnawFileNew_Replace(building, path);
    // Runs on success and failure alike, so a building file that was not moved into place does not
    // stay behind.
    FileExist_Delete(building);
    TraceText_Show(220, lines, "从文本读入音标宝典完成！");
    TraceText_Show(240, errors, "nError");
    return ok;
}

int BookRubyMeetText_Read() { return FuncFail_Flag(BookMeetText_Import(), "BookRubyMeetText_Read"); }

static int BookMeetText_Export() {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Module", DICT_MEET_NAME);
    std::string exportPath = BookSource_Path("", BOOK_MEET_EXPORT);
    BookTable table;
    if (exportPath.empty() || !BookTable_Open(path, 0, &table)) return 0;
    std::string out;
    // Records count from 1. Reading from offset 0 takes in the byte before the word, which keeps
    // the word at column 1 and the phonetic at column 31.
    for (DWORD r = 1; r <= table.count; r++) out += BookText_TrimTail(BookField_Read(&table, r, 0, BOOK_MEET_RECORD_LEN)) + "\r\n";
    int ok = BookTable_Close(&table) && BookText_Save(exportPath.c_str(), out);
    TraceText_Show(200, (int)table.count, "音标宝典存为文本文件完成！");
    return ok;
}

int BookRubyMeetSave_Text() { return FuncFail_Flag(BookMeetText_Export(), "BookRubyMeetSave_Text"); }

// Tries the forms 0 to 3 of the head word in turn and stops at the first that yields a phonetic.
// The result is 1 even when none does, so callers must test phonetic for an empty string.
int BookRubyMeet_Take(const char* headWord, char* phonetic) {
    phonetic[0] = 0;
    for (int selector = 0; selector <= 3 && phonetic[0] == 0; selector++) {
        char form[BOOK_DICT_RESULT_SIZE];
        BookDictWordVary_Take(selector, headWord, form);
        if (form[0] != 0) DictMeet_Take(form, phonetic);
    }
    return FuncFail_Flag(1, "BookRubyMeet_Take");
}
