// Treasury text import and export.
#include "tools/book/book_text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "library/gnaw_work.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

// Moves a treasury list between its fixed-column text and its table, and fills a new list's text
// from an older table. An import builds a fresh table under a ".new" name in two passes, whole
// lines first and then the fields cut out of them, and swaps it in at the end. The export and the
// filled copy gather their text in memory and save it once, after the table is closed. The column
// positions must agree on all three paths: marks at 0, head word at 6, meaning at 36, full meaning
// or centre word at 99.
#define BOOK_TEXT_LINE_LEN 250

// *overlong is set here but not cleared, so the caller must start it at 0. After a return of 0 the
// flag tells a failed line read from the ordinary end of the text.
int BookRubyTextLine_Next(HANDLE text, DWORD* position, char* line, int* overlong) {
    if (!FileLineRead_Line(text, position, line)) {
        *overlong = 1;
        return 0;
    }
    return line[0] != 0 && strncmp(line, "////", 4) != 0;
}

// First pass: one record per line, its whole line in TT.
static int BookText_Lines(const char* textPath, BookTable* table, DWORD* count, int* overlong) {
    HANDLE text = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(textPath, &text)) return 0;
    TraceText_Show(230, 0, "宝典库从文本读入……");
    DWORD position = 0, n = 0;
    char line[FILE_LINE_SIZE];
    int ok = 1;
    // Blanks for the bytes ahead of TT, so the other fields stay empty until the second pass. With
    // the fitted line added, the string must hold at least the BOOK_RUBY_RECORD_LEN bytes that the
    // write takes from it.
    std::string head(BOOK_RUBY_TT, ' ');
    while (ok && BookRubyTextLine_Next(text, &position, line, overlong)) {
        if (++n % 100 == 0) TraceText_Show(250, (int)n, "");
        std::string record = head + BookText_Fit(line, BOOK_TEXT_LINE_LEN);
        DWORD at = 0;
        // Offsets count records from 0, while n has already been raised for this line: the first
        // line goes to record 0 here, which BookField_Read later calls record 1.
        ok = DataRecord_Offset(table->dataStart, n - 1, table->recordLength, &at) &&
             BaseFileWrite_BYTE(table->file, at, record.data(), BOOK_RUBY_RECORD_LEN);
    }
    *count = n;
    // The record count and the end of the table are written once, after the last line. An overlong
    // line does not clear ok here; the caller looks at the flag before it replaces the old table.
    ok = ok && DataFillRec_Num(table->file, 0, n) && Data_End(table->file, n, table->recordLength, table->dataStart);
    return BaseFile_Close(text) && ok;
}

// Second pass: the fields taken from TT.
static int BookText_Fields(BookTable* table) {
    TraceText_Show(270, (int)table->count, "宝典库析出单词……");
    int ok = 1;
    for (DWORD r = 1; ok && r <= table->count; r++) {
        if (r % 100 == 0) TraceText_Show(290, (int)r, "");
        std::string tt = BookField_Read(table, r, BOOK_RUBY_TT, BOOK_TEXT_LINE_LEN);
        // Byte 5 is the blank after the marks. The head word fills 6 to 35, the meaning 36 to 95,
        // three blanks follow, and the full meaning runs from 99 to 249, the last byte of TT.
        std::string head = tt.substr(6, 30);
        ok = BookField_Write(table, r, BOOK_RUBY_BJ, tt.substr(0, 5), 5) && BookField_Write(table, r, BOOK_RUBY_DC, head, 30) &&
             BookField_Write(table, r, BOOK_RUBY_CY, tt.substr(36, 60), 60) &&
             BookField_Write(table, r, BOOK_RUBY_QW, tt.substr(99, 151), 151);
        // The text has one column for both the full meaning and the centre word, so these head
        // words get its first 20 bytes in ZX as well as the whole in QW. The head is trimmed
        // because the field is padded to 30.
        if (ok && BookDictWordIsTeam_Test(BookText_TrimTail(head).c_str()))
            ok = BookField_Write(table, r, BOOK_RUBY_ZX, tt.substr(99, 20), 20);
    }
    return ok;
}

static int BookText_Import(const char* list) {
    std::string name = std::string(BookRubyShared_Name(list)) + ".txt";
    std::string textPath = BookSource_Path("", name.c_str());
    if (textPath.empty() || !BaseFile_Exist(textPath.c_str())) return 0;
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(list, path);
    // Swaps the last four characters of the table's path for ".new", so path must be at least that
    // long. The old table is not touched while the new one is built.
    std::string building = std::string(path, strlen(path) - 4) + ".new";
    TraceText_Show(200, 0, textPath.c_str());
    BookTable table;
    DWORD count = 0;
    int overlong = 0;
    int ok = BookRubyDataCreate_File(building.c_str()) && BookTable_Open(building.c_str(), 1, &table);
    ok = ok && BookText_Lines(textPath.c_str(), &table, &count, &overlong);
    ok = BookTable_Close(&table) && ok;
    // The first pass writes the number of records to the file, not to table.count, which the
    // second pass loops on. Closing and opening again between the passes brings the count up to
    // date.
    ok = ok && BookTable_Open(building.c_str(), 1, &table) && BookText_Fields(&table);
    ok = BookTable_Close(&table) && ok;
    // A text cut short by an overlong line keeps the table there was.
    ok = ok && !overlong && GnawFileNew_Replace(building.c_str(), path);
    // Reached after success and failure alike, so a failed import does not leave its half-built
    // table behind.
    FileExist_Delete(building.c_str());
    if (ok) TraceText_Show(320, (int)count, "宝典库从文本读入完成！");
    return ok;
}

int BookRubyDataText_Read(const char* listName) {
    return FuncFail_Flag(BookText_Import(listName), "BookRubyDataText_Read");
}

// ---- export ----

// The line of a record: marks, a blank, the head word, then the meaning and
// the full meaning or centre word when the meaning does not begin blank.
static std::string BookText_RecordLine(const BookTable* table, DWORD r) {
    std::string line = BookField_Read(table, r, BOOK_RUBY_BJ, 5) + " " + BookField_Read(table, r, BOOK_RUBY_DC, 30);
    std::string cy = BookField_Read(table, r, BOOK_RUBY_CY, 60);
    // Leaves just the 36 bytes of marks, blank and head word, with the head word's padding still
    // on; QW and ZX are not written for such a record.
    if (cy[0] == ' ') return line;
    std::string qw = BookField_Read(table, r, BOOK_RUBY_QW, 151), zx = BookField_Read(table, r, BOOK_RUBY_ZX, 20);
    // 36 bytes so far, 60 of meaning and 3 blanks make 99, the column where BookText_Fields looks
    // for the full meaning.
    line += cy + "   ";
    if (qw[0] != ' ') line += qw;
    else if (zx[0] != ' ') line += zx;
    return BookText_TrimTail(line);
}

static int BookText_Export(const char* list) {
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(list, path);
    // The name keeps only the first six bytes of the list name, so lists that agree in these share
    // one export file, and the second export is refused while the first file exists.
    std::string name = std::string(list).substr(0, 6) + "AA.txt";
    std::string textPath = BookSource_Path("", name.c_str());
    BookTable table;
    if (textPath.empty() || BaseFile_Exist(textPath.c_str()) || !BookTable_Open(path, 0, &table)) return 0;
    std::string out;
    for (DWORD r = 1; r <= table.count; r++) out += BookText_RecordLine(&table, r) + "\r\n";
    // The end line begins with "////", which is where BookRubyTextLine_Next stops when the export
    // is read back.
    out += "\r\n\r\n" BOOK_TEXT_END_LINE "\r\n";
    int ok = BookTable_Close(&table) && BookText_Save(textPath.c_str(), out);
    if (ok) DogsDevText_Open(textPath.c_str());
    return ok;
}

int BookRubyDataSave_Text(const char* listName) {
    return FuncFail_Flag(BookText_Export(listName), "BookRubyDataSave_Text");
}

// ---- the filled copy ----

// The line of the new list filled from the older table's record of its
// head word, when there is one.
static std::string BookText_FilledLine(BookTable* older, const std::string& line) {
    // Padding to 36 bytes keeps both cuts valid for a short line. Whatever the new line holds from
    // byte 36 on is not carried into the copy.
    std::string padded = BookText_Fit(line, 36);
    std::string marks = padded.substr(0, 5), head = padded.substr(6, 30), cy, qw, zx;
    for (DWORD r = 1; r <= older->count; r++) {
        // Compares the full 30 bytes, padding and letter case included. The scan starts at record
        // 1 for each line of the text, and the first match wins.
        if (BookField_Read(older, r, BOOK_RUBY_DC, 30) != head) continue;
        TraceText_Show(220, (int)r, "");
        marks = BookField_Read(older, r, BOOK_RUBY_BJ, 5);
        cy = BookField_Read(older, r, BOOK_RUBY_CY, 60);
        qw = BookField_Read(older, r, BOOK_RUBY_QW, 151);
        zx = BookField_Read(older, r, BOOK_RUBY_ZX, 20);
        break;
    }
    // Without a match cy is still empty and becomes 60 blanks, which the final trim removes,
    // leaving the new line's own marks and head word.
    std::string out = marks + " " + head + BookText_Fit(cy, 60) + "   ";
    if (!qw.empty() && qw[0] != ' ') out += qw;
    else if (!zx.empty() && zx[0] != ' ') out += zx;
    return BookText_TrimTail(out);
}

static int BookText_Fill(const char* list) {
    std::string name = std::string(list) + ".txt";
    std::string textPath = BookSource_Path("", name.c_str());
    if (textPath.empty() || !BaseFile_Exist(textPath.c_str()) || strcmp(list, "公共十级") != 0) return 0;
    const char* olderList = "公共一级";
    char olderPath[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(olderList, olderPath);
    // Drops the last two bytes of the older list's name and adds "tt.txt"; the copy is named after
    // the older list, not the one being filled.
    std::string copyName = std::string(olderList, strlen(olderList) - 2) + "tt.txt";
    std::string copyPath = BookSource_Path("", copyName.c_str());
    if (!BaseFile_Exist(olderPath)) return 0;
    if (BaseFile_Exist(copyPath.c_str())) {
        TraceText_Show(220, 0, ("疑问？已有：" + copyPath).c_str());
        return 0;
    }
    TraceText_Show(200, 0, "宝典文本填旧版词义……");
    HANDLE text = INVALID_HANDLE_VALUE;
    BookTable older;
    if (!BaseFileOpen_READ(textPath.c_str(), &text)) return 0;
    // The text is already open at this point and must be closed; "&& 0" makes the result a failure
    // whatever the close returns.
    if (!BookTable_Open(olderPath, 0, &older)) return BaseFile_Close(text) && 0;
    std::string out;
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    int overlong = 0;
    while (BookRubyTextLine_Next(text, &position, line, &overlong)) out += BookText_FilledLine(&older, line) + "\r\n";
    int ok = BaseFile_Close(text) && BookTable_Close(&older) && BookText_Save(copyPath.c_str(), out);
    if (ok) TraceText_Show(220, 0, ("完成！新文件：" + copyPath).c_str());
    return ok;
}

int BookRubyTextAuto_Chin(const char* listName) { return FuncFail_Flag(BookText_Fill(listName), "BookRubyTextAuto_Chin"); }
