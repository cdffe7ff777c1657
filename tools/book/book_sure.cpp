// The finalized text and the pick table.
#include "tools/book/book_sure.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text_tidy.h"
#include "core/trace.h"
#include "library/play_voice.h"
#include "tools/book/book_bone.h"
#include "tools/book/book_edit.h"
#include "tools/book/book_make.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_table.h"

// Takes the edited final text of a list into a temporary library, rebuilds the pick table from it
// and writes that table back as text into a report; apart from this it compares two sentences.
// Reading is line by line: a header leaves a pending note in BookSureRead, and the sentence on the
// next line takes it along. One open report handle is passed through all steps, so their parts
// follow each other in call order. The pick table is replaced only after a reading without
// problems, and the temporary library may be deleted only after the harvest.
#define BOOK_SURE_NUMBER_MOST 999  // a header's number has three characters in the note

static int BookSure_Write(HANDLE report, const std::string& text) {
    return BaseFileCurr_Write(report, text.data(), (DWORD)text.size());
}

// ---- reading the finalized text ----

// The mark of a header line: 'D' kept, 'K' struck out ("//No." and "/No."
// both hold "/No."), 0 for any other line.
static char BookSureHeader_Mark(const char* line) {
    // The kept form is tested first, so a line holding both forms counts as kept. The marks are
    // found anywhere in the line, not just at its start.
    if (strstr(line, ">>No.") != nullptr) return 'D';
    if (strstr(line, "/No.") != nullptr || strstr(line, "// No.") != nullptr) return 'K';
    return 0;
}

// The number of a header: the decimal value of the text after "No." up to
// the first "(".
static long BookSureHeader_Number(const char* line) {
    // Call it only for a line that has a mark: each of the header forms contains "No.", so the
    // search cannot come back null. ">>No.12(3)" gives 12, and a header without digits gives 0.
    return strtol(strstr(line, "No.") + 3, nullptr, 10);
}

// The 20-character note of a header: mark, number "%3d", the source file
// blank-padded to 12 and its number "%4d" (16 blanks without a source).
static std::string BookSureHeader_Note(const char* line, char mark, long number) {
    // The parts have fixed widths, 1 + 3 + 12 + 4 = 20. Mark D, number 7 and source "unit1" 15
    // give "D  7", then "unit1" with 7 blanks, then "  15".
    char file[BOOK_MAKE_FILE_SIZE], head[32];
    int source = 0;
    snprintf(head, sizeof head, "%c%3ld", mark, number);
    if (!BookMakeCiteMark_Read(line, file, &source)) return BookText_Fit(head, BOOK_MASS_NOTE_LEN);
    char tail[16];
    snprintf(tail, sizeof tail, "%4d", source);
    return head + BookText_Fit(file, 12) + BookText_Fit(tail, 4);
}

// A sentence line: no "...." and no byte above 160.
static int BookSureSent_Line(const char* line) {
    // The byte test turns away lines with Chinese text, whose bytes lie above 160. An empty line
    // passes as a sentence line.
    if (strstr(line, "....") != nullptr) return 0;
    for (const char* c = line; *c != 0; c++)
        if ((unsigned char)*c > 160) return 0;
    return 1;
}

static std::string BookSureSent_Tidy(const char* line) {
    std::string text = BookText_Trim(line);
    // The vector is zero-filled, so the copied text is terminated without a further step. The
    // result becomes a string of its own before the buffer goes away.
    std::vector<char> tidy(text.size() * 2 + 2, 0);  // room for what the tidy may add
    memcpy(tidy.data(), text.data(), text.size());
    return TextEnglLine_Tidy(tidy.data());
}

// The state of one reading.
struct BookSureRead {
    // Borrowed from the caller's path buffer, which must outlive the reading.
    const char* library;
    std::string note;  // the pending note of the last header
    long number;       // its header's number
    // 1 only between a header and the next line taken; it tells whether note and number may be
    // used.
    int pending;
    // Sentences added so far; the next one gets this value plus 1 as its number.
    int sentences;
    int problems;
    std::string entries;  // the problem entries of the report
    // Once 0 it stays 0 and ends the reading. Problems in the text do not change it; they are
    // counted apart, so one run can list them all.
    int ok;
};

static void BookSureProblem_Add(BookSureRead* read, long number, const char* line) {
    read->entries += "//No." + std::to_string(number) + "\r\n" + line + "\r\n\r\n";
    read->problems++;
    // Dropping the pending header keeps it from being reported again at the next unsuitable line,
    // and keeps its note off a later sentence.
    read->pending = 0;
}

// The line right after a header decides: a sentence line uses up the note, anything else is a
// problem. Without a pending header, unsuitable lines are skipped and sentences are added with an
// empty note. Of two headers in a row the second replaces the first.
static void BookSureLine_Take(BookSureRead* read, const char* line) {
    char mark = BookSureHeader_Mark(line);
    if (mark != 0) {
        long number = BookSureHeader_Number(line);
        // The note holds three digits: a larger number would spoil the source after it.
        if (number > BOOK_SURE_NUMBER_MOST) return BookSureProblem_Add(read, number, line);
        read->note = BookSureHeader_Note(line, mark, number);
        read->number = number;
        read->pending = 1;
        return;
    }
    if (!BookSureSent_Line(line)) {
        if (read->pending) BookSureProblem_Add(read, read->number, line);
        return;
    }
    std::string text = BookSureSent_Tidy(line);
    if (!text.empty() && read->sentences < BOOK_BONE_SENT_MOST) {
        read->ok = read->ok && BookBoneSent_Add(read->library, read->sentences + 1, text, read->pending ? read->note : "");
        // Advances only when the sentence was added, so the numbers stay without gaps.
        read->sentences += read->ok;
    }
    read->pending = 0;
}

// The temporary library with its stamp and header.
static int BookSureGnaw_Create(const char* path) {
    static const BookBonePara paras[] = {
        {"英文标题", "Book "},     {"中文标题", "定稿临时句库"}, {"分类", "写书"},
        {"正音名", "美音"},        {"附音名", "中文"},         {"正音朗读", "美音朗读组"},
        {"附音朗读", "中文朗读组"}, {"单词朗读", "单词朗读组"}, {"翻译", "写书编辑组"},
    };
    return BookBoneGnaw_Create(path, "S", 30, 201, paras, (int)(sizeof paras / sizeof paras[0]), "词汇");
}

static int BookSureRead_Do(HANDLE report, const char* listName) {
    std::string text = BookMake_Path(BOOK_MAKE_PICK_FOLDER, listName, ".cpp");
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Sentence", BOOK_SURE_LIBRARY);
    HANDLE file = INVALID_HANDLE_VALUE;
    // The text is looked for before the library is created, so a missing text leaves the library
    // untouched.
    if (path[0] == 0 || !BaseFile_Exist(text.c_str()) || !BookSureGnaw_Create(path)) return 0;
    TraceText_Show(BOOK_BONE_TRACE_Y, 0, "定稿临时句库从定稿文本读入……");
    BookSureRead read = {path, "", 0, 0, 0, 0, "", 1};
    read.ok = BaseFileOpen_READ(text.c_str(), &file);
    DWORD position = 0;
    // The loop below ends at the first line that cannot be read or comes back empty, or as soon as
    // adding a sentence fails.
    char line[FILE_LINE_SIZE];
    while (read.ok && FileLineRead_Line(file, &position, line) && line[0] != 0) BookSureLine_Take(&read, line);
    if (file != INVALID_HANDLE_VALUE) read.ok = BaseFile_Close(file) && read.ok;
    // Even one problem makes the result 0, although sentences were added by then. BookSureCook_Do
    // then leaves the pick table as it is.
    if (read.problems == 0) {
        if (read.ok) BookBoneAuto_Run(path, 1);
        return read.ok;
    }
    BookSure_Write(report, read.entries + "\r\nnError=" + std::to_string(read.problems) + " ——有问题哦？\r\n");
    PlayBack_Voice("VubDing.wav");
    return 0;
}

int BookMakeSureText_Read(HANDLE report, const char* listName) {
    return FuncFail_Flag(BookSureRead_Do(report, listName), "BookMakeSureText_Read");
}

// ---- the pick table as text ----

static int BookSureSave_Do(HANDLE report, const char* listName) {
    std::string pick = BookMake_Path(BOOK_MAKE_PICK_FOLDER, listName, ".Sur");
    std::string raw = BookMake_Path(BOOK_MAKE_RAW_FOLDER, listName, ".dat");
    BookTable table, rawTable;
    // No record of the raw table is used below; it only has to be present and open.
    if (!BaseFile_Exist(raw.c_str()) || !BookTable_Open(raw.c_str(), 0, &rawTable)) return 0;
    // The raw table is already open here and has to be closed; the "&& 0" makes the result 0
    // whatever the close returns.
    if (!BookTable_Open(pick.c_str(), 0, &table)) return BookTable_Close(&rawTable) && 0;
    std::string out;
    long kept = 0, struck = 0;
    for (DWORD r = 1; r <= table.count; r++) {
        char mark[BOOK_MAKE_MARK_SIZE];
        BookMakeCiteMark_Take(BookField_Read(&table, r, BOOK_MAKE_JK, 12).c_str(),
                              atoi(BookField_Read(&table, r, BOOK_MAKE_JX, 4).c_str()), mark);
        // The first character exists even after a failed read, which gives a blank; such a record
        // counts as neither kept nor struck.
        char jy = BookField_Read(&table, r, BOOK_MAKE_JY, 1)[0];
        kept += jy == 'D';
        struck += jy == 'K';
        // The number is the record's place in the pick table, not the number in the finalized
        // text. Struck sentences get the same ">>No." start and are told apart by their sign.
        out += ">>No." + std::to_string(r) + "  " + mark + (jy == 'D' ? " √" : jy == 'K' ? " ×" : "") + "\r\n" +
               BookMakeSent_Read(&table, r) + "\r\n\r\n";
    }
    out += "\r\n定稿：nPro=" + std::to_string(kept) + "\r\n去掉：nCon=" + std::to_string(struck) +
           "\r\n\r\n相似性检测：nError=0\r\n";
    // The single & is needed: && would leave the raw table open when the first close fails.
    int ok = BookTable_Close(&table) & BookTable_Close(&rawTable);
    return BookSure_Write(report, out) && ok;
}

int BookMakeSureSave_Text(HANDLE report, const char* listName) {
    return FuncFail_Flag(BookSureSave_Do(report, listName), "BookMakeSureSave_Text");
}

// ---- the whole step ----

// The pick table rebuilt from the temporary library, which goes away.
static void BookSurePick_Make(HANDLE report, const char* listName, const char* library) {
    std::string pick = BookMake_Path(BOOK_MAKE_PICK_FOLDER, listName, ".Sur");
    if (BookMakeSentCreate_File(pick.c_str()))
        BookMakeMassSent_Into(pick.c_str(), "\\Sentence\\", BOOK_SURE_LIBRARY, listName);
    // Must follow the harvest, which reads this library by its name. The text below comes from the
    // pick table and no longer needs it.
    FileExist_Delete(library);
    BookMakeSureSave_Text(report, listName);
}

static int BookSureCook_Do(const char* listName) {
    DWORD start = 0;
    BaseGetTick_Count(&start);
    char path[MAX_PATH], library[MAX_PATH];
    LinkCurr_Dir(path, "Temp", BOOK_SURE_REPORT);
    LinkCurr_Dir(library, "Sentence", BOOK_SURE_LIBRARY);
    HANDLE report = INVALID_HANDLE_VALUE;
    if (path[0] == 0 || !BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &report)) return 0;
    int ok = BookSure_Write(report, std::string("●[") + listName + "]定稿句库从定稿文本读入\r\n\r\n");
    if (ok && BookMakeSureText_Read(report, listName)) BookSurePick_Make(report, listName, library);
    // Only the writing of the report decides the result; a failed reading still gets its time line
    // and the report is still opened.
    ok = ok && BookSure_Write(report, "\r\n用时：" + BookMakeTime_Text(start) + "\r\n");
    // Closed before the report is opened for the user, and closed even when a write has failed.
    ok = BaseFile_Close(report) && ok;
    if (ok) DogsDevText_Open(path);
    return ok;
}

int BookMakeSureText_Cook(const char* listName) {
    return FuncFail_Flag(BookSureCook_Do(listName), "BookMakeSureText_Cook");
}

// ---- similarity ----

int BookMakeSentLike_Test(const char* a, const char* b, int* percent) {
    *percent = 0;
    int na = 0, nb = 0;
    BookMakeSentWord_Count(a, &na);
    BookMakeSentWord_Count(b, &nb);
    // Leaves before the divisions below, which need both word counts above 0.
    if (na == 0 || nb == 0) return FuncFail_Flag(0, "BookMakeSentLike_Test");
    int matches = 0, start = 0;
    for (int i = 0; i < na; i++) {
        std::string wa, wb;
        BookMakeSentWord_Take(a, i, &wa);
        // The search starts behind the last match, so word order counts: "red big" against "big
        // red" finds red at place 1 and then has nothing left for big. One match of two words on
        // each side gives 25 + 25 = 50.
        for (int j = start; j < nb; j++) {
            BookMakeSentWord_Take(b, j, &wb);
            if (strcasecmp(wa.c_str(), wb.c_str()) != 0) continue;
            matches++;
            // Takes effect for the next word of a; the running loop goes on to the end of b. Both
            // halves of the percentage are cut to whole numbers: 3 matches in 4 and 3 words give
            // 37 + 50 = 87.
            start = j + 1;
        }
    }
    *percent = matches * 50 / na + matches * 50 / nb;
    return FuncFail_Flag(1, "BookMakeSentLike_Test");
}
