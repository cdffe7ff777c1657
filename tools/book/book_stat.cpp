// Treasury reports and statistics.
#include "tools/book/book_stat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/func.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dict_lore.h"
#include "tools/book/book_form.h"
#include "tools/book/book_next.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

// Reads one treasury table record by record and turns it into reports, counts or an exported word
// text. The walks run from record 1 to the table's count and ask BookStat_Over which records lie
// outside the syllabus wherever that matters. A report is built as one string in memory, and it is
// saved only after the table has closed without error, so a failed close leaves no new report. The
// tables are opened for reading only, and nothing is kept between calls. The wrappers around the
// static functions pass the result on under the public function's name.
#define BOOK_STAT_FORMS_SIZE 1024

// part of whole with one decimal in integers, as form gives it ("(%ld.%ld％)");
// nothing when the whole is 0.
static std::string BookStatShare_Text(const char* form, long part, long whole) {
    // The early return also keeps the division below from dividing by zero. Tenths are cut off,
    // not rounded: 2 of 3 gives q = 666 and prints 66.6. The form must take two longs; its
    // full-width percent sign is not a printf character and needs no doubling.
    if (whole <= 0) return "";
    long q = part * 1000 / whole;
    char text[64];
    snprintf(text, sizeof text, form, q / 10, q % 10);
    return text;
}

// The form must hold exactly one conversion, for a long. Text beyond 63 bytes is cut.
static std::string BookStat_Number(const char* form, long n) {
    char text[64];
    snprintf(text, sizeof text, form, n);
    return text;
}

// The list's table opened for reading; 0 when it is missing.
static int BookStatRuby_Open(const char* listName, BookTable* table) {
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(listName, path);
    // The 0 asks for reading only. On success the caller owns the handle and must call
    // BookTable_Close.
    return BookTable_Open(path, 0, table);
}

static int BookStat_Over(const char* listName, const BookTable* table, DWORD r) {
    // Preset to 0, so a list for which the test sets nothing has all its records counted as
    // inside. The marks go in untrimmed because each of the five characters is a column of its
    // own, and a dropped blank would shorten the row.
    int over = 0;
    std::string marks = BookField_Read(table, r, BOOK_RUBY_BJ, 5);
    std::string head = BookText_TrimTail(BookField_Read(table, r, BOOK_RUBY_DC, 30));
    BookRubyWordOver_Test(listName, marks.c_str(), head.c_str(), &over);
    return over;
}

// ---- the word report ----

struct BookStatWords {
    // The counts raw, cooked and hits cover inside records with a value above 0, so they are
    // numbers of words, not sums of frequencies. The next pair covers only records over the
    // syllabus, while errors covers every listed record, inside or over.
    long inside, raw, cooked, hits, nextWords, nextHits, errors;
};

// Does two jobs for one record: it adds the record to the counts and returns its report line. It
// must therefore be called exactly once per listed record.
static std::string BookStatWord_Line(const BookTable* table, DWORD r, int inside, int nextWord, BookStatWords* n) {
    std::string ylcp = BookField_Read(table, r, BOOK_RUBY_YLCP, 5), xgcp = BookField_Read(table, r, BOOK_RUBY_XGCP, 5);
    std::string mz = BookField_Read(table, r, BOOK_RUBY_MZ, 2);
    // A blank field reads as 0 here, the same as a written zero.
    long raw = atol(ylcp.c_str()), cooked = atol(xgcp.c_str()), hits = atol(mz.c_str());
    n->raw += inside && raw > 0;
    n->cooked += inside && cooked > 0;
    n->hits += inside && hits > 0;
    n->nextHits += nextWord && hits > 0;
    // At most one of the two tests holds for a record. Raw 12 with cooked 0 is an error, and so is
    // raw 3 with cooked 5; raw 12 with cooked 5 is fine.
    n->errors += (raw > 0 && cooked == 0) + (cooked > raw);
    // The fields before the meaning keep their full width, so the columns line up under the
    // heading; only the meaning, which ends the line, loses its blanks.
    return BookField_Read(table, r, BOOK_RUBY_BJ, 5) + ylcp + " " + xgcp + " " + mz + " " +
           BookField_Read(table, r, BOOK_RUBY_DC, 30) + BookText_TrimTail(BookField_Read(table, r, BOOK_RUBY_CY, 60)) +
           "\r\n";
}

static std::string BookStatWord_Summary(const char* listName, int next, const BookStatWords& n) {
    std::string text = "\r\n　□[" + std::string(listName) + "]宝典库输出：\r\n" + BookStat_Number("大纲：nSyll=%4ld\r\n", n.inside) +
                       BookStat_Number("原料：nOdds=%4ld", n.raw) + BookStatShare_Text("(%ld.%ld％)", n.raw, n.inside) +
                       "，" + BookStat_Number("下锅：nAim=%4ld", n.cooked);
    // The next-level part needs both the request and at least one such word, so a list without a
    // next level gets no empty 0/0 entry.
    if (next == 1 && n.nextWords > 0) {
        char pair[64];
        snprintf(pair, sizeof pair, "，次级：nNext=%4ld/%4ld", n.nextHits, n.nextWords);
        text += pair + BookStatShare_Text("(%ld.%ld％)", n.nextHits, n.nextWords);
    }
    // The share is taken of the inside words, like that of the raw count, so the two percentages
    // can be compared directly.
    text += "\r\n" + BookStat_Number("命中： nHit=%4ld", n.hits) + BookStatShare_Text("(%ld.%ld％)", n.hits, n.inside) + "\r\n";
    if (n.errors > 0) text += BookStat_Number("\r\nnError=%ld, ——有问题哦？\r\n", n.errors);
    return text;
}

static int BookStatWord_Run(const char* listName, int next) {
    BookTable table;
    if (!BookStatRuby_Open(listName, &table)) return 0;
    std::string report = "标记  原频 下频 命中 单词及词义\r\n";
    BookStatWords n{0, 0, 0, 0, 0, 0, 0};
    for (DWORD r = 1; r <= table.count; r++) {
        int over = BookStat_Over(listName, &table, r), selected = 0;
        // With next 0 a record over the syllabus leaves here, before any count, so its frequencies
        // cannot raise the error count either.
        if (over && next == 0) continue;
        // Asked only for records over the syllabus, so selected stays 0 for inside ones and no
        // record counts in both inside and nextWords.
        if (over) BookRubyWordNext_Test(listName, BookField_Read(&table, r, BOOK_RUBY_BJ, 5).c_str(), &selected);
        n.nextWords += selected;
        n.inside += !over;
        report += BookStatWord_Line(&table, r, !over, selected, &n);
    }
    report += BookStatWord_Summary(listName, next, n);
    return BookTable_Close(&table) && BookReport_Save(BOOK_STAT_WORD_REPORT, report);
}

int BookRubyDataText_ZZZZ(const char* listName, int next) {
    return FuncFail_Flag(BookStatWord_Run(listName, next), "BookRubyDataText_ZZZZ");
}

// ---- the syllabus statistics ----

static void BookStatSyll_Walk(const char* listName, const BookTable* table, long* counts) {
    // Each record falls into exactly one of four groups: repeated, marked 'r', other or inside.
    // The order of the tests decides which, so moving one changes the totals. The function only
    // adds to the counts, apart from the record total, so the caller has to zero them first.
    TraceText_Show(200, (int)table->count, "宝典库提取大纲数据……");
    std::set<std::string> seen;
    counts[BOOK_SYLL_RECORDS] = (long)table->count;
    for (DWORD r = 1; r <= table->count; r++) {
        if (r % 100 == 0) TraceText_Show(220, (int)r, "");
        std::string dc = BookField_Read(table, r, BOOK_RUBY_DC, 30), mz = BookField_Read(table, r, BOOK_RUBY_MZ, 2);
        // The whole 30-byte field is compared, case included. The first record of a word is the
        // one that counts; later ones go into the repeat count alone, even if their marks differ.
        if (!seen.insert(dc).second) {
            counts[BOOK_SYLL_REPEAT]++;
            continue;
        }
        // Index 1 exists because BookField_Read returns exactly the width asked for, blanks
        // included, even after a failed read. Such a record shows up in the record total and
        // nowhere else, but its word has already been noted as seen.
        if (mz[1] == 'r') continue;
        // Taken before the syllabus test, so phrases outside the syllabus are counted too.
        counts[BOOK_SYLL_TEAM] += BookDictWordIsTeam_Test(BookText_TrimTail(dc).c_str());
        if (BookStat_Over(listName, table, r)) {
            counts[BOOK_SYLL_OTHER]++;
            continue;
        }
        counts[BOOK_SYLL_INSIDE]++;
        counts[BOOK_SYLL_USABLE] += atol(BookField_Read(table, r, BOOK_RUBY_YLCP, 5).c_str()) > 0;
        // Each inside record is either hit or lost, so those two add up to the inside count. The
        // usable count is independent of them.
        counts[atol(mz.c_str()) > 0 ? BOOK_SYLL_HIT : BOOK_SYLL_LOST]++;
    }
}

int BookRubySyllData_Take(const char* listName, long* counts) {
    BookTable table;
    if (!BookStatRuby_Open(listName, &table)) return FuncFail_Flag(0, "BookRubySyllData_Take");
    // Zeroed only once the table is open, so after a failed open the caller's values stand as they
    // were.
    for (int i = 0; i < BOOK_SYLL_COUNTS; i++) counts[i] = 0;
    BookStatSyll_Walk(listName, &table, counts);
    return FuncFail_Flag(BookTable_Close(&table), "BookRubySyllData_Take");
}

// The inside records of the table, 0 without it; fails only for a table
// that is there and cannot be opened.
static int BookStatInside_Count(const char* listName, long* inside) {
    *inside = 0;
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(listName, path);
    // A missing table is a valid answer of 0 words here, unlike in BookStatRuby_Open, where it is
    // a failure.
    if (!BaseFile_Exist(path)) return 1;
    BookTable table;
    if (!BookTable_Open(path, 0, &table)) return 0;
    // Counts every record that is not over, repeats and 'r' records included. A word held three
    // times gives 3 here but 1 in the inside count of the full statistics.
    for (DWORD r = 1; r <= table.count; r++) *inside += !BookStat_Over(listName, &table, r);
    return BookTable_Close(&table);
}

static int BookStatSyll_Report(const char* listName, int mode) {
    std::string report = "◆" + std::string(listName) + "\r\n\r\n";
    if (mode != 1) {
        long inside = 0;
        if (!BookStatInside_Count(listName, &inside)) return 0;
        report += BookStat_Number("大纲词汇 %4ld 个\r\n", inside);
        return BookReport_Save(BOOK_STAT_SYLL_REPORT, report);
    }
    // Left unset on purpose of the next line: a failed take returns before any element is read.
    long n[BOOK_SYLL_COUNTS];
    if (!BookRubySyllData_Take(listName, n)) return 0;
    long inside = n[BOOK_SYLL_INSIDE];
    report += BookStat_Number("大纲词汇：%4ld\r\n", inside) + BookStat_Number("其他词汇：%4ld\r\n", n[BOOK_SYLL_OTHER]) +
              BookStat_Number("　记录数：%4ld\r\n", n[BOOK_SYLL_RECORDS]) +
              BookStat_Number("　　可用：%4ld ", n[BOOK_SYLL_USABLE]) +
              BookStatShare_Text("(%2ld.%ld％)", n[BOOK_SYLL_USABLE], inside) + "\r\n" +
              BookStat_Number("含有词汇：%4ld ", n[BOOK_SYLL_HIT]) +
              BookStatShare_Text("(%2ld.%ld％)", n[BOOK_SYLL_HIT], inside) + "\r\n" +
              BookStat_Number("丢失词汇：%4ld\r\n", n[BOOK_SYLL_LOST]) + BookStat_Number("　　词组：%4ld\r\n", n[BOOK_SYLL_TEAM]) +
              BookStat_Number("　　重复：%4ld\r\n", n[BOOK_SYLL_REPEAT]);
    return BookReport_Save(BOOK_STAT_SYLL_REPORT, report);
}

int BookRubySyllData_Text(const char* listName, int mode) {
    return FuncFail_Flag(BookStatSyll_Report(listName, mode), "BookRubySyllData_Text");
}

int BookRubySyllData_Line(const char* listName, char* text) {
    // The zeros matter, because the take leaves the array alone when the table cannot be opened.
    // The result is not checked; the line then shows zeros and the share is empty.
    long n[BOOK_SYLL_COUNTS] = {0};
    BookRubySyllData_Take(listName, n);
    std::string share = BookStatShare_Text("(%2ld.%ld％)", n[BOOK_SYLL_HIT], n[BOOK_SYLL_INSIDE]);
    snprintf(text, BOOK_STAT_LINE_SIZE, "　◆含%ld(%ld)/%ld%s个%s词汇(总%ld,丢%ld,重%ld,超%ld)", n[BOOK_SYLL_HIT],
             n[BOOK_SYLL_USABLE], n[BOOK_SYLL_INSIDE], share.c_str(), listName, n[BOOK_SYLL_RECORDS], n[BOOK_SYLL_LOST],
             n[BOOK_SYLL_REPEAT], n[BOOK_SYLL_OTHER]);
    return 1;
}

// ---- repeated head words ----

static std::string BookStatEcho_Line(const BookTable* table, DWORD r) {
    std::string line = BookStat_Number("%4ld. ", (long)r) + BookField_Read(table, r, BOOK_RUBY_BJ, 5) + " " +
                       BookText_TrimTail(BookField_Read(table, r, BOOK_RUBY_DC, 30)) + "  " +
                       BookField_Read(table, r, BOOK_RUBY_CY, 60);
    return BookText_TrimTail(line) + "\r\n";
}

static int BookStatEcho_Run(const char* listName) {
    BookTable table;
    if (!BookStatRuby_Open(listName, &table)) return 0;
    std::string title = "●宝典库重复检测/[" + std::string(listName) + "]";
    TraceText_Show(200, 0, (title + "……").c_str());
    std::string report = title + "\r\n\r\n";
    // The earlier records of each head word, in their order.
    std::map<std::string, std::vector<DWORD>> earlier;
    long errors = 0;
    for (DWORD r = 1; r <= table.count; r++) {
        if (r % 100 == 0) TraceText_Show(220, (int)r, "");
        // The key is the full blank-padded field, so words differing only in case are not repeats.
        // The reference stays valid because nothing is removed from the map during the walk.
        std::vector<DWORD>& same = earlier[BookField_Read(&table, r, BOOK_RUBY_DC, 30)];
        // Errors count pairs, not words: a word held three times gives one pair at its second
        // record and two more at its third, 3 in all.
        for (DWORD q : same) {
            report += BookStatEcho_Line(&table, r) + BookStatEcho_Line(&table, q) + "\r\n";
            errors++;
        }
        // Added after the loop, so a record is never paired with itself.
        same.push_back(r);
    }
    report += BookReportError_Text(errors) + "\r\n\r\n";
    return BookTable_Close(&table) && BookReport_Save(BOOK_STAT_ECHO_REPORT, report);
}

int BookRubyDataEcho_Test(const char* listName) {
    return FuncFail_Flag(BookStatEcho_Run(listName), "BookRubyDataEcho_Test");
}

// ---- variant head words ----

// The forms the form table registers for word, its leading "/" dropped.
static std::string BookStatForms_Take(const std::string& word) {
    char forms[BOOK_STAT_FORMS_SIZE];
    DictWordResStringAll_Take(word.c_str(), forms);
    // Only the first slash goes: "/colour/colours" becomes "colour/colours", and the rest still
    // separate the forms.
    return forms[0] == '/' ? forms + 1 : forms;
}

// The two directions differ. Either the first form registered for a is b, or the whole form list
// of b is just a. With the forms "/colour/colours" for a, b = "colour" is linked at once; b =
// "colours" needs a as its own single form.
static int BookStatVary_Linked(const std::string& a, const std::string& b) {
    std::string first = BookStatForms_Take(a);
    return first.substr(0, first.find('/')) == b || BookStatForms_Take(b) == a;
}

static int BookStatVary_Run(const char* listName) {
    BookTable table;
    if (!BookStatRuby_Open(listName, &table)) return 0;
    std::string report = "[" + std::string(listName) + "]异形词输出\r\n\r\n";
    long count = 0;
    for (DWORD r = 1; r <= table.count; r++) {
        std::string dc = BookText_TrimTail(BookField_Read(&table, r, BOOK_RUBY_DC, 30));
        // The split is at the first "="; a later one would stay in the right side. Numbers are
        // given only to words that are reported, so the list has no gaps.
        size_t equal = dc.find('=');
        if (equal == std::string::npos || BookStat_Over(listName, &table, r)) continue;
        if (!BookStatVary_Linked(dc.substr(0, equal), dc.substr(equal + 1)))
            report += BookStat_Number("%3ld. ", ++count) + dc + "\r\n";
    }
    report += BookStat_Number("\r\nnVary=%ld\r\n", count);
    return BookTable_Close(&table) && BookReport_Save(BOOK_STAT_VARY_REPORT, report);
}

int BookRubyVary_Save(const char* listName) { return FuncFail_Flag(BookStatVary_Run(listName), "BookRubyVary_Save"); }

// ---- the two-line export ----

static int BookStatXat_Run(const char* listName) {
    BookTable table;
    if (!BookStatRuby_Open(listName, &table)) return 0;
    std::string text;
    for (DWORD r = 1; r <= table.count; r++) {
        if (BookStat_Over(listName, &table, r)) continue;
        char form[BOOK_DICT_RESULT_SIZE];
        BookDictWordVary_Take(0, BookText_TrimTail(BookField_Read(&table, r, BOOK_RUBY_DC, 30)).c_str(), form);
        // Word and meaning are written together or not at all. A blank meaning still gives its own
        // empty line, so the text keeps two lines per word.
        if (form[0] != 0) text += std::string(form) + "\r\n" + BookText_TrimTail(BookField_Read(&table, r, BOOK_RUBY_CY, 60)) + "\r\n";
    }
    return BookTable_Close(&table) && BookReport_Save(BOOK_STAT_XAT_TEXT, text);
}

int BookRubyDataXAT_Text(const char* listName) {
    return FuncFail_Flag(BookStatXat_Run(listName), "BookRubyDataXAT_Text");
}
