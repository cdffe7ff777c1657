// The final-copy and manuscript checks.
#include "tools/book/book_east.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_path.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "tools/book/book_form.h"
#include "tools/book/book_make.h"
#include "tools/book/book_table.h"

// Sorts bytes by value: a blank (32) counts nowhere, 33 to 160 count as ascii, and those above 160
// are paired. "Hi," followed by one Chinese character gives ascii 3, doubleBytes 2, chinese 1.
int BookEastLine_Count(const char* line, BookEastCount* count) {
    *count = {0, 0, 0, 0};
    unsigned char first = 0;
    for (const unsigned char* c = (const unsigned char*)line; *c != 0; c++) {
        if (*c >= 33 && *c <= 160) count->ascii++;
        if (*c >= 127 && *c <= 159) count->control = 1;
        if (*c < 161) continue;
        // Bytes above 160 pair up in reading order, whatever lies between.
        if (count->doubleBytes++ % 2 == 0) {
            // The parity of doubleBytes tells first from second byte. For A1 A1 B4 F3 D6 the first
            // pair is a full-width space, the second counts as one character and D6 stays alone:
            // doubleBytes 5, chinese 1. The character count relies on that odd total to find
            // broken lines.
            first = *c;
        } else if (!(first == 0xA1 && *c == 0xA1)) {  // not the full-width space
            count->chinese++;
        }
    }
    return 1;
}

// Several lists share a file, so 大学一般 and 大学四级 lead to the same copy. The path is emptied first,
// so an unlisted name leaves no old path in the caller's buffer.
int BookEastCopy_Path(const char* listName, char* path) {
    static const char* const kCopies[][2] = {{"大学一般", "四级终稿.txt"}, {"大学四级", "四级终稿.txt"},
                                             {"大学较高", "六级终稿.txt"}, {"大学六级", "六级终稿.txt"},
                                             {"考研大纲", "考研终稿.txt"}};
    path[0] = 0;
    for (const auto& copy : kCopies)
        if (strcmp(listName, copy[0]) == 0) return DogsDevFile_Take(BOOK_EAST_FOLDER, "", copy[1], path);
    return 0;
}

// A heading line of a final copy; the translation check knows the
// sections' own headings too.
static int BookEastHead_Test(const std::string& line, int sections) {
    // These are looked for anywhere in the line, not just at its start.
    static const char* const kHeads[] = {"Orvanta", ">>No.", "//No.", "四稿中的"};
    static const char* const kSections[] = {"·四级词汇", "·四级复习", "·六级词汇", "·六级复习", "·考研词汇", "·考研复习"};
    for (const char* head : kHeads)
        if (line.find(head) != std::string::npos) return 1;
    for (int i = 0; sections && i < 6; i++)
        if (line.find(kSections[i]) != std::string::npos) return 1;
    return 0;
}

// Calls seen(line) for every line of the text at path, its blanks at both
// ends cut, up to the end or the first line too long to be read; 0 when
// the text is missing or cannot be opened.
template <typename Seen>
static int BookEastLines_Walk(const char* path, Seen seen) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    while (FileLineRead_Line(file, &position, line) && line[0] != 0) seen(BookText_Trim(line));
    return BaseFile_Close(file);
}

// The summary of the translation and the character checks.
static std::string BookEastSum_Text(long characters, long lines, int withLines, long errors) {
    // The error line appears only when there are errors; the line count is for the translation
    // check, while the character count passes withLines as 0.
    char text[128];
    std::string sum = "\r\n";
    snprintf(text, sizeof text, "Word字符数(不计空格)＝%ld\r\n\r\n", characters);
    sum += text;
    if (withLines) {
        snprintf(text, sizeof text, "行数＝%ld\r\n\r\n", lines);
        sum += text;
    }
    if (errors > 0) sum += BookReportError_Text(errors) + "\r\n";
    return sum + "\r\n";
}

// ---- the translation check ----

// The state of the translation check while it walks the lines.
struct BookEastWalk {
    std::string label;  // "No.12" of the last numbered line
    int previous;       // the class of the last line counted
    long lines, characters, errors;
    std::string report;
};

enum { BOOK_EAST_OTHER = 0, BOOK_EAST_HEAD = 1, BOOK_EAST_ENGLISH = 2, BOOK_EAST_CHINESE = 3, BOOK_EAST_NOTE = 4 };

// The order of the tests matters: a numbered heading may hold only ascii and would otherwise pass
// as English. A translation must directly follow an English line and have at least 4 Chinese
// characters. So heading, "He left.", "他离开了。" gives HEAD, ENGLISH, CHINESE, and a further Chinese
// line becomes OTHER and is not counted.
static int BookEastLine_Class(const std::string& line, const BookEastCount& count, int previous) {
    if (BookEastHead_Test(line, 1)) return BOOK_EAST_HEAD;
    if (count.ascii > 0 && count.chinese == 0) return BOOK_EAST_ENGLISH;
    // A line mixing both scripts is a note only below a heading or another note; the class carries
    // on, so a note may run over several lines.
    if ((previous == BOOK_EAST_HEAD || previous == BOOK_EAST_NOTE) && count.ascii >= 2 && count.chinese > 0)
        return BOOK_EAST_NOTE;
    if (previous == BOOK_EAST_ENGLISH && count.chinese >= 4) return BOOK_EAST_CHINESE;
    return BOOK_EAST_OTHER;
}

static void BookEastLine_Judge(BookEastWalk* walk, const std::string& line) {
    BookEastCount count;
    BookEastLine_Count(line.c_str(), &count);
    // Leaves before the class is set, so a blank line between an English sentence and its
    // translation does not part them.
    if (count.ascii == 0 && count.chinese == 0) return;
    // The label is the text from "No." up to the next bracket without its trailing blanks:
    // ">>No.12 (" gives "No.12". A line lacking either part keeps the earlier label.
    size_t number = line.find("No.");
    size_t open = number == std::string::npos ? number : line.find('(', number);
    if (open != std::string::npos) walk->label = BookText_TrimTail(line.substr(number, open - number));
    walk->previous = BookEastLine_Class(line, count, walk->previous);
    if (walk->previous != BOOK_EAST_CHINESE) return;
    if (line.find_first_of(".,!?\"") != std::string::npos) {
        char mark[32];
        // lines is raised only at the end, so lines + 1 is the running number of the translation
        // in hand.
        snprintf(mark, sizeof mark, ">>No.%ld", walk->lines + 1);
        walk->report += mark;
        // The numbering is compared only on a line already listed for its punctuation, and a
        // mismatch counts as an error of its own. If the third translation stands under "No.4",
        // the mark ">>No.3" lacks the label and the line adds 2 errors.
        if (strstr(mark, walk->label.c_str()) == nullptr) {
            walk->report += "  ▲";
            walk->errors++;
        }
        walk->report += "\r\n" + line + "\r\n";
        walk->errors++;
    }
    // Only translations get this far. A Chinese character counts once for its two bytes, so
    // "他1990年走了。" adds 4 + 5 = 9.
    walk->characters += count.ascii + count.chinese;
    walk->lines++;
}

int BookEast_Test(const char* listName) {
    char path[DOGS_DEV_PATH_SIZE];
    BookEastWalk walk = {"", BOOK_EAST_OTHER, 0, 0, 0, std::string("●[") + listName + "]译文质检\r\n\r\n"};
    int ok = BookEastCopy_Path(listName, path) &&
             BookEastLines_Walk(path, [&](const std::string& line) { BookEastLine_Judge(&walk, line); });
    walk.report += BookEastSum_Text(walk.characters, walk.lines, 1, walk.errors);
    ok = ok && BookReport_Save(BOOK_EAST_REPORT, walk.report);
    return FuncFail_Flag(ok, "BookEast_Test");
}

// ---- the reference check ----

static int BookEastCite_Line(const std::string& line) {
    for (const char* head : {">>No.", "//No.", "// No.", "/No."})
        if (line.find(head) != std::string::npos) return 1;
    return 0;
}

// The duplicate table written whole: its records, the count and the end.
static int BookEastSort_Save(const std::vector<std::string>& records) {
    static const char* const kFields[] = {"JK       C  12", "JX       C   4", "CF       C   1"};
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Temp", BOOK_EAST_SORT_TABLE);
    BookTable table;
    if (!BookTable_Create(path, kFields, 3) || !BookTable_Open(path, 1, &table)) return 0;
    // Records are written as ready-made blocks of 18 bytes: the deletion flag plus 12, 4 and 1. A
    // table laid out with any other length would be filled out of step, so nothing is written
    // then.
    int ok = table.recordLength == BOOK_EAST_SORT_RECORD_LEN;
    for (size_t k = 0; ok && k < records.size(); k++)
        ok = BaseFileWrite_BYTE(table.file, table.dataStart + (DWORD)k * table.recordLength, records[k].data(),
                                BOOK_EAST_SORT_RECORD_LEN);
    DWORD count = (DWORD)records.size();
    // The record count and the end of the table are set after the last record, so they are not set
    // when a write failed.
    ok = ok && DataFillRec_Num(table.file, 0, count) && Data_End(table.file, count, table.recordLength, table.dataStart);
    return BookTable_Close(&table) && ok;
}

static void BookEastCite_Add(std::vector<std::string>* records, const std::string& line) {
    char file[BOOK_MAKE_FILE_SIZE];
    int number = 0;
    if (!BookMakeCiteMark_Read(line.c_str(), file, &number)) return;
    char jx[16];
    // The number is right-aligned in 4 characters, 7 becoming "   7", so that equal sources give
    // equal 16-byte keys.
    snprintf(jx, sizeof jx, "%4d", number);
    std::string key = BookText_Fit(file, 12) + BookText_Fit(jx, 4);
    int repeat = 0;
    // Compares with the records added before, so the first use of a sentence stays unmarked and
    // later ones get R. A sentence used three times therefore counts as 2 repeats.
    for (const std::string& record : *records) repeat = repeat || record.compare(BOOK_EAST_JK, 16, key) == 0;
    // The leading blank is the deletion flag of a live record; it also puts the key at position 1,
    // where the comparison above and the report look for it.
    records->push_back(" " + key + (repeat ? "R" : " "));
    if (records->size() % 100 == 0) TraceText_Show(220, (int)records->size(), "Srecnum");
}

int BookTemp_Sure(const char* listName) {
    char path[DOGS_DEV_PATH_SIZE];
    std::vector<std::string> records;
    int ok = BookEastCopy_Path(listName, path) && BaseFile_Exist(path);
    if (ok) {
        TraceText_Show(200, 0, "核对定稿句子及检查重复……");
        ok = BookEastLines_Walk(path, [&](const std::string& line) {
            if (BookEastCite_Line(line)) BookEastCite_Add(&records, line);
        });
    }
    // The report is made only after the table was saved, so a failed table leaves no new report.
    ok = ok && BookEastSort_Save(records);
    if (ok) {
        std::string report = std::string(path) + "\r\n\r\n";
        long repeats = 0;
        for (size_t k = 0; k < records.size(); k++) {
            char head[32];
            // This number is the position among the references that could be read, not the number
            // printed in the copy.
            snprintf(head, sizeof head, ">>No.%03d ", (int)k + 1);
            int repeat = records[k][BOOK_EAST_CF] == 'R';
            repeats += repeat;
            report += head + records[k].substr(BOOK_EAST_JK, 16) + (repeat ? " R ▲" : "") + "\r\n";
        }
        ok = BookReport_Save(BOOK_EAST_SURE_REPORT, report + "\r\n" + BookReportError_Text(repeats) + "\r\n\r\n");
    }
    return FuncFail_Flag(ok, "BookTemp_Sure");
}

// ---- the character count ----

int BookWordTextChar_Cast(const char* textName) {
    char path[DOGS_DEV_PATH_SIZE];
    std::string report = std::string("●[") + textName + "]文本字符数统计\r\n\r\n";
    long characters = 0, errors = 0;
    // A text name is a bare name: one with a separator or ".." would lead out of the folder.
    int ok = LinkUserName_Valid(textName) &&
             DogsDevFile_Take(BOOK_EAST_FOLDER, "", (std::string(textName) + ".yyy").c_str(), path) &&
             BookEastLines_Walk(path, [&](const std::string& line) {
                 BookEastCount count;
                 BookEastLine_Count(line.c_str(), &count);
                 if (count.ascii == 0 && count.chinese == 0) return;
                 // An odd number of high bytes means that one lacks its partner. Such a line is
                 // listed, yet its characters still go into the total below if it qualifies.
                 if (count.doubleBytes % 2 != 0 || count.control) {
                     report += line + "\r\n";
                     errors++;
                 }
                 // Lines with fewer than 2 Chinese characters, such as pure English ones, do not
                 // count. The test is called without the sections' headings, so a line like
                 // "·四级词汇" is counted as text.
                 if (!BookEastHead_Test(line, 0) && count.chinese >= 2) characters += count.chinese + count.ascii;
             });
    ok = ok && BookReport_Save(BOOK_EAST_CHAR_REPORT, report + BookEastSum_Text(characters, 0, 0, errors));
    return FuncFail_Flag(ok, "BookWordTextChar_Cast");
}
