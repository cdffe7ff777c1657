// The meaning cross-check.
#include "tools/book/book_fork.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "tools/book/book_form.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

// Checks the meanings of one list against those of the other lists, character by character,
// through a work table. The copy step writes each word with its meaning and a mask in which '?'
// stands for an unconfirmed character. The work step, run once per other list, turns '?' into a
// letter where that list's meaning contains the character. The report step then lists words with
// too small a confirmed share. Masks and meanings share byte positions, so column i of one must
// always describe byte i of the other. Tables are read into memory whole, and changes go back
// record by record.
#define BOOK_FORK_MEAN_LEN 151
#define BOOK_FORK_BOOK_LIST "大学大纲"  // its confirmations are marked apart

// Comparing two bytes takes exactly one double-byte character, so the pointer may stand in the
// middle of a longer text. The literals must be two bytes each in the encoding used.
int BookRubyChinLink_Test(const char* character) {
    for (const char* link : {"；", "，", "、", "的", "地"})
        if (strncmp(character, link, 2) == 0) return 1;
    return 0;
}

// Gives the next double-byte character at or after the position and moves the position past it,
// skipping single bytes. In "n. 索引" from 0 it gives 索 and position 5, then 引 and position 7, then
// 0. When it returns 0 the position is left as it was.
int BookRubyChinChar_Next(const char* text, int* position, char* character) {
    character[0] = 0;
    int length = (int)strlen(text), p = *position;
    if (p >= length - 1) return 0;
    int high = 0;
    // An odd number of high bytes before the position means it stands inside a character; pairing
    // from there would join halves of two neighbours, so the call gives up.
    for (int i = 0; i < p; i++) high += (unsigned char)text[i] > 160;
    if (high % 2 == 1) return 0;
    for (int i = p; i < length - 1; i++) {
        if ((unsigned char)text[i] <= 160) continue;
        character[0] = text[i];
        character[1] = text[i + 1];
        character[2] = 0;
        *position = i + 2;
        return 1;
    }
    return 0;
}

// The meaning a treasury record gives a word: QW, or CY when it is blank.
static std::string BookForkMean_Take(const std::string& qw, const std::string& cy) {
    std::string meaning = BookText_TrimTail(qw);
    return meaning.empty() ? BookText_TrimTail(cy) : meaning;
}

// The mask of a meaning: "--" under separators, "? " under the other
// double-byte characters, "_" under every byte of 160 or below.
static std::string BookForkMask_Make(const std::string& meaning) {
    // The mask keeps its full width, since each replacement swaps two columns for two. "n. 索引，指数"
    // becomes "___? ? --? ? " and blanks. The '?' stands under the first byte of its character,
    // which BookForkRecord_Confirm relies on.
    std::string mask(BOOK_FORK_MEAN_LEN, ' ');
    char character[3];
    // Each character found moves p just past it.
    for (int p = 0; BookRubyChinChar_Next(meaning.c_str(), &p, character);)
        mask.replace((size_t)p - 2, 2, BookRubyChinLink_Test(character) ? "--" : "? ");
    for (size_t i = 0; i < meaning.size() && i < mask.size(); i++)
        if ((unsigned char)meaning[i] <= 160) mask[i] = '_';
    return mask;
}

// ---- the table held in memory ----

// The records of an open table, read in one piece.
static int BookForkRecords_Read(const BookTable* table, std::string* records) {
    // The spare byte gives the buffer a size above zero even for an empty table; the resize below
    // cuts it off again, leaving whole records only.
    records->assign((size_t)table->count * table->recordLength + 1, 0);
    int ok = table->count == 0 || BaseFileBlock_Read(table->file, table->dataStart, records->data(), table->count * table->recordLength);
    records->resize((size_t)table->count * table->recordLength);
    return ok;
}

// Records count from 1, and "at" is the offset from the start of the record. The field comes back
// with its trailing blanks, which the comparisons of head words depend on.
static std::string BookForkField(const std::string& records, const BookTable* table, DWORD r, DWORD at, int width) {
    return records.substr((size_t)(r - 1) * table->recordLength + at, (size_t)width);
}

// ---- the build ----

static int BookForkCopy_Walk(const char* listName, const BookTable* ruby, const std::string& records, std::string* out) {
    // Words that BookRubyWordOver_Test flags are left out, so record numbers in the check table
    // need not match those of the treasury.
    for (DWORD r = 1; r <= ruby->count; r++) {
        std::string marks = BookForkField(records, ruby, r, BOOK_RUBY_BJ, 5), dc = BookForkField(records, ruby, r, BOOK_RUBY_DC, 30);
        int over = 0;
        BookRubyWordOver_Test(listName, marks.c_str(), BookText_TrimTail(dc).c_str(), &over);
        if (over) continue;
        // One record is a leading blank, DC 30, meaning 151, mask 151 and DG 5, 338 bytes in all.
        // Every part must have its exact width, because the record count is later derived from the
        // total length. The "xx" says that no other list has known the word yet.
        std::string meaning = BookForkMean_Take(BookForkField(records, ruby, r, BOOK_RUBY_QW, BOOK_FORK_MEAN_LEN),
                                                BookForkField(records, ruby, r, BOOK_RUBY_CY, 60));
        *out += " " + dc + BookText_Fit(meaning, BOOK_FORK_MEAN_LEN) + BookForkMask_Make(meaning) + "xx   ";
    }
    return 1;
}

static int BookForkCopy_Run(const char* listName, const char* tablePath) {
    static const char* const kFields[] = {"DC       C  30", "CY       C 151", "CD       C 151", "DG       C   5"};
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(listName, path);
    BookTable ruby, check;
    std::string records, out;
    if (!BaseFile_Exist(path) || !BookTable_Create(tablePath, kFields, 4)) return 0;
    if (!BookTable_Open(tablePath, 1, &check)) return 0;
    int ok = BookTable_Open(path, 0, &ruby);
    if (ok) TraceText_Show(200, (int)ruby.count, "词义交叉检测……");
    // All records are built in memory first, so a failed read leaves the new table without any.
    ok = ok && BookForkRecords_Read(&ruby, &records) && BookForkCopy_Walk(listName, &ruby, records, &out);
    DWORD count = (DWORD)(out.size() / BOOK_FORK_RECORD_LEN);
    // The block is written first, then the record count and the end of the data are set to match
    // it. An empty result skips the write but still gets its count of 0.
    ok = ok && (out.empty() || BaseFileBlock_Write(check.file, check.dataStart, out.data(), (DWORD)out.size())) &&
         DataFillRec_Num(check.file, 0, count) && Data_End(check.file, count, check.recordLength, check.dataStart);
    return BookTable_Close(&ruby) & BookTable_Close(&check) && ok;
}

int BookRubyChinFork_Copy(const char* listName, const char* tablePath) {
    return FuncFail_Flag(BookForkCopy_Run(listName, tablePath), "BookRubyChinFork_Copy");
}

// ---- the confirmation ----

// The other list's meaning of each head word (30 columns): the last record
// of the word gives it.
static std::map<std::string, std::string> BookForkOther_Meanings(const BookTable* other, const std::string& records) {
    // The key is the untrimmed 30 columns, the same form in which the copy step stored DC, so both
    // sides compare equal without trimming.
    std::map<std::string, std::string> meanings;
    for (DWORD r = 1; r <= other->count; r++)
        meanings[BookForkField(records, other, r, BOOK_RUBY_DC, 30)] =
            BookForkMean_Take(BookForkField(records, other, r, BOOK_RUBY_QW, BOOK_FORK_MEAN_LEN),
                              BookForkField(records, other, r, BOOK_RUBY_CY, 60));
    return meanings;
}

// The new mask and DG of a check record the other list knows the word of.
static void BookForkRecord_Confirm(const std::string& meaning, const std::string& other, int book, std::string* mask,
                                   std::string* dg) {
    (*dg)[book ? 0 : 1] = 'v';
    // Only '?' columns are tried, so a character confirmed by an earlier list keeps its letter.
    // For "索引，指数" against "n. 指数" the mask "? ? --? ? " becomes "? ? --g g ". DG is marked even if
    // no character matches: it records that the list knows the word.
    for (size_t i = 0; i < mask->size(); i++) {
        if ((*mask)[i] != '?') continue;
        if (other.find(meaning.substr(i, 2)) != std::string::npos) (*mask)[i] = book ? 'd' : 'g';
    }
}

static int BookForkWork_Walk(const BookTable* check, const std::string& records, const std::map<std::string, std::string>& meanings,
                             int book) {
    int ok = 1;
    for (DWORD r = 1; ok && r <= check->count; r++) {
        if (r % 10 == 0) TraceText_Show(240, (int)r, "");
        std::string mask = BookForkField(records, check, r, BOOK_FORK_CD, BOOK_FORK_MEAN_LEN);
        // With no '?' left there is nothing to confirm, so the record is passed over and its DG
        // stays as it is.
        if (mask.find('?') == std::string::npos) continue;
        auto found = meanings.find(BookForkField(records, check, r, BOOK_FORK_DC, 30));
        if (found == meanings.end() || found->second.empty()) continue;
        std::string dg = BookForkField(records, check, r, BOOK_FORK_DG, 5);
        BookForkRecord_Confirm(BookForkField(records, check, r, BOOK_FORK_CY, BOOK_FORK_MEAN_LEN), found->second, book, &mask, &dg);
        // CD and DG lie side by side in the record, so mask and dg go out in one write of 156
        // columns. All five columns of DG were read so that the rest of them are kept.
        ok = BookField_Write(check, r, BOOK_FORK_CD, mask + dg, BOOK_FORK_MEAN_LEN + 5);
    }
    return ok;
}

static int BookForkWork_Run(const char* otherList, const char* tablePath) {
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(otherList, path);
    BookTable check, other;
    if (!BaseFile_Exist(path) || !BookTable_Open(tablePath, 1, &check)) return 0;
    // The check table is already open here, so it is closed before the function gives 0.
    if (!BookTable_Open(path, 0, &other)) return BookTable_Close(&check) && 0;
    TraceText_Show(220, 0, (std::string(otherList) + "词义查对实施……").c_str());
    std::string checkRecords, otherRecords;
    int ok = BookForkRecords_Read(&check, &checkRecords) && BookForkRecords_Read(&other, &otherRecords);
    ok = ok && BookForkWork_Walk(&check, checkRecords, BookForkOther_Meanings(&other, otherRecords),
                                 strcmp(otherList, BOOK_FORK_BOOK_LIST) == 0);
    // The single & makes sure both tables are closed whatever the first close returns.
    return BookTable_Close(&other) & BookTable_Close(&check) && ok;
}

int BookRubyChinFork_Work(const char* otherList, const char* tablePath) {
    return FuncFail_Flag(BookForkWork_Run(otherList, tablePath), "BookRubyChinFork_Work");
}

// ---- the report ----

static std::string BookForkReport_Entry(long number, const std::string& dc, const std::string& meaning,
                                        const std::string& mask, long share, const std::string& dg) {
    char lead[32], tail[64];
    snprintf(lead, sizeof lead, "%4ld. ", number);
    snprintf(tail, sizeof tail, "      %ld％ 大%c 高%c \r\n\r\n", share, dg[0], dg[1]);
    return lead + dc + "\r\n      " + meaning + "\r\n      " + mask + tail;
}

// Picks out words that some other list knows but whose meaning it confirms only in small part.
// Words with no open character, or with DG still "xx", are not judged.
static int BookForkText_Run(const char* tablePath) {
    BookTable check;
    std::string records;
    if (!BookTable_Open(tablePath, 0, &check)) return 0;
    int ok = BookForkRecords_Read(&check, &records);
    std::string report;
    long errors = 0;
    for (DWORD r = 1; ok && r <= check.count; r++) {
        std::string mask = BookText_TrimTail(BookForkField(records, &check, r, BOOK_FORK_CD, BOOK_FORK_MEAN_LEN));
        std::string dg = BookForkField(records, &check, r, BOOK_FORK_DG, 2);
        long open = 0, confirmed = 0;
        for (char c : mask) {
            open += c == '?';
            confirmed += c == 'd' || c == 'g';
        }
        if (open == 0 || dg == "xx") continue;
        // At least one '?' is open here, so the divisor cannot be 0. The mask "? ? --g g " has two
        // open and two confirmed, a share of 50; one of three gives 33, as the division drops the
        // remainder.
        long share = confirmed * 100 / (open + confirmed);
        if (share > BOOK_FORK_SHARE_MOST) continue;
        report += BookForkReport_Entry(++errors, BookText_TrimTail(BookForkField(records, &check, r, BOOK_FORK_DC, 30)),
                                       BookText_TrimTail(BookForkField(records, &check, r, BOOK_FORK_CY, BOOK_FORK_MEAN_LEN)),
                                       mask, share, dg);
    }
    report += BookReportError_Text(errors) + "\r\n";
    // The table is closed in any case, but the report is saved only if the close and the read
    // succeeded.
    return BookTable_Close(&check) && ok && BookReport_Save(BOOK_FORK_REPORT, report);
}

int BookRubyChinFork_Text(const char* tablePath) {
    return FuncFail_Flag(BookForkText_Run(tablePath), "BookRubyChinFork_Text");
}

// Runs the whole check in the order the work table needs: the copy creates it, each other list
// then adds its confirmations, and the report reads the final state. The results of the steps are
// not passed on, as each reports under its own name; the return value is always 1. A list without
// a table therefore does not stop the others.
int BookRubyChinFork_Test(const char* listName) {
    char table[MAX_PATH];
    LinkCurr_Dir(table, "Temp", BOOK_FORK_TABLE);
    BookRubyChinFork_Copy(listName, table);
    for (int number = 0; number <= BOOK_RUBY_LIST_MOST; number++) {
        char name[BOOK_RUBY_NAME_SIZE];
        if (BookRubyListName_Take(number, name) && strcmp(name, listName) != 0) BookRubyChinFork_Work(name, table);
    }
    BookRubyChinFork_Text(table);
    return 1;
}
