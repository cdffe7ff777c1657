// The treasury text comparisons and the lore check.
#include "tools/book/book_pair.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dict_key.h"
#include "dictionary/dict_lore.h"
#include "tools/book/book_form.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"
#include "tools/book/book_text.h"

// Checks the text or the table of a word list against a second source or a rule and gathers the
// differences in a report. Four runs share one line reader: a BookPairText is opened, asked for
// lines until it has ended, then closed. Each run builds its report as one string in memory and
// saves it only after its inputs have closed well, so a run that fails on its inputs saves
// nothing.
#define BOOK_PAIR_LINE_MOST 300  // a longer line read whole gives no head word

// A treasury text read line by line with the treasury texts' rules; it ends
// at its end, at an overlong line or at "////" and stays ended.
struct BookPairText {
    // Starts as INVALID_HANDLE_VALUE, which BookPairText_Close takes to mean that there is nothing
    // to close.
    HANDLE file;
    DWORD position;
    int ended;
};

// An empty path fails here, which is how a list name too short to have a twin becomes a failed
// run.
static int BookPairText_Open(const std::string& path, BookPairText* text) {
    *text = BookPairText{INVALID_HANDLE_VALUE, 0, 0};
    return !path.empty() && BaseFile_Exist(path.c_str()) && BaseFileOpen_READ(path.c_str(), &text->file);
}

static int BookPairText_Close(BookPairText* text) {
    return text->file == INVALID_HANDLE_VALUE || BaseFile_Close(text->file);
}

// An empty line is the end signal: ended is set from it, and once set the reader is not called
// again, so later calls keep giving 0 and an empty line.
static int BookPairLine_Next(BookPairText* text, std::string* line) {
    line->clear();
    char raw[FILE_LINE_SIZE];
    int overlong = 0;
    if (!text->ended && BookRubyTextLine_Next(text->file, &text->position, raw, &overlong)) *line = raw;
    text->ended = line->empty();
    return !text->ended;
}

// The head word of a line: columns 7-36, trailing blanks cut.
static std::string BookPairHead_Take(const std::string& line) {
    // A line of 6 bytes or fewer has no head column and gives "", as does one whose head column is
    // blank; the callers take both as having no word.
    return line.size() < 7 ? "" : BookText_TrimTail(line.substr(6, 30));
}

static std::string BookPairList_Path(const char* listName) {
    return BookSource_Path("", (std::string(listName) + ".txt").c_str());
}

// The twin of a list: its 7th and 8th bytes replaced by the tag.
static std::string BookPairTwin_Path(const char* listName, const char* tag) {
    // The replacement is by bytes, not characters: "ABCDEFGH" with the tag "BB" gives
    // "ABCDEFBB.txt". A name under 8 bytes has nothing to replace and gives an empty path.
    std::string name = listName;
    if (name.size() < 8) return "";
    return BookSource_Path("", (name.replace(6, 2, tag) + ".txt").c_str());
}

// The form must hold exactly one conversion for a long, and the finished text must fit in 31
// characters.
static std::string BookPairNumber_Text(const char* form, long number) {
    char text[32];
    snprintf(text, sizeof text, form, number);
    return text;
}

// ---- the marks against the mark twin ----

static int BookPairMark_Walk(BookPairText* twin, const BookTable* table, std::string* report) {
    // Line r of the twin is held against record r, by place and not by word, so one line added or
    // dropped shifts every later pair. Only the five mark columns decide; the words are printed to
    // help find the spot. Lines past the last record are reported with an empty record, while
    // records past the twin's end are not looked at.
    long errors = 0;
    std::string line;
    for (DWORD r = 1; BookPairLine_Next(twin, &line); r++) {
        std::string record, marks;
        if (r <= table->count) {
            marks = BookField_Read(table, r, BOOK_RUBY_BJ, 5);
            record = marks + " " + BookText_TrimTail(BookField_Read(table, r, BOOK_RUBY_DC, 30));
        }
        if (r <= table->count && BookText_Fit(line, 5) == marks) continue;
        *report += BookPairNumber_Text("%ld.", ++errors) + "\r\n" + record + "\r\n" +
                   BookText_TrimTail(BookText_Fit(line, 35)) + "\r\n";
    }
    *report += "\r\n" + BookReportError_Text(errors) + "\r\n\r\n";
    return 1;
}

static int BookPairMark_Run(const char* listName) {
    std::string twinPath = BookPairTwin_Path(listName, "BB");
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(listName, path);
    BookPairText twin;
    BookTable table;
    if (!BaseFile_Exist(path) || !BookPairText_Open(twinPath, &twin)) return 0;
    if (!BookTable_Open(path, 0, &table)) return BookPairText_Close(&twin) && 0;
    std::string report = "●宝典库标记双工校对/[" + std::string(listName) + "]\r\n\r\n";
    int ok = BookPairMark_Walk(&twin, &table, &report);
    // The single & makes both closes run even when one fails; && would leave the second input
    // open.
    ok = BookTable_Close(&table) & BookPairText_Close(&twin) && ok;
    return ok && BookReport_Save(BOOK_PAIR_REPORT, report);
}

int BookRubyMarkPair_Comp(const char* listName) {
    return FuncFail_Flag(BookPairMark_Run(listName), "BookRubyMarkPair_Comp");
}

// ---- the head words against the word twin ----

// The head word of the next line of a side, counted; "" when it has none.
// A line over the comparison's width is passed over for this step only.
static std::string BookPairWord_Next(BookPairText* text, long* count) {
    // The count rises only for a line that is accepted, so i and j in the report number the
    // accepted lines of each side.
    std::string line;
    if (!BookPairLine_Next(text, &line) || line.size() > BOOK_PAIR_LINE_MOST) return "";
    ++*count;
    return BookPairHead_Take(line);
}

static int BookPairWord_Run(const char* listName) {
    BookPairText text, twin;
    if (!BookPairText_Open(BookPairList_Path(listName), &text)) return 0;
    if (!BookPairText_Open(BookPairTwin_Path(listName, "zz"), &twin)) return BookPairText_Close(&text) && 0;
    std::string report = "●宝典文本双工校对\r\n\r\n";
    // Both sides move on one line per step and are not realigned after a difference. With "cat",
    // "dog" against "cat" alone, step two reports i=2 "dog" beside j=1 and an empty word, since
    // the ended side no longer counts. The loop stops at the first step where neither side gives a
    // word.
    long i = 0, j = 0, errors = 0;
    for (;;) {
        std::string a = BookPairWord_Next(&text, &i), b = BookPairWord_Next(&twin, &j);
        if (a.empty() && b.empty()) break;
        if (a == b) continue;
        report += BookPairNumber_Text("i=%ld  ", i) + a + "\r\n" + BookPairNumber_Text("j=%ld  ", j) + b + "\r\n\r\n";
        errors++;
    }
    report += BookReportError_Text(errors) + "\r\n";
    int ok = BookPairText_Close(&text) & BookPairText_Close(&twin);
    return ok && BookReport_Save(BOOK_PAIR_REPORT, report);
}

int BookRubyTextPair_Comp(const char* listName) {
    return FuncFail_Flag(BookPairWord_Run(listName), "BookRubyTextPair_Comp");
}

// ---- the alphabetical order ----

// Whether a sorts after b without regard to letter case.
static int BookPairCase_After(const std::string& a, const std::string& b) {
    // The length is one more than the shorter word, so its closing zero takes part: "cat" against
    // "cats" is compared over 4 bytes, which lets the shorter word differ from the longer one it
    // begins.
    return DictCase_Comp(a.c_str(), b.c_str(), (int)(a.size() < b.size() ? a.size() : b.size()) + 1) > 0;
}

static int BookPairSort_Run(const char* listName) {
    BookPairText text;
    if (!BookPairText_Open(BookPairList_Path(listName), &text)) return 0;
    // The blank start value stands before any letter, so the first word has a predecessor that it
    // can't offend.
    std::string report = "●宝典文本检查字母顺序\r\n\r\n", previous = " ", line;
    long errors = 0;
    while (BookPairLine_Next(&text, &line)) {
        std::string word = BookPairHead_Take(line);
        if (word.empty()) break;
        // A skipped word does not become previous, so the words on either side of it are compared
        // with each other.
        if (BookDictWordIsTeam_Test(word.c_str())) continue;
        std::string clean;
        // These signs are dropped before the comparison, so "co-op" is sorted, and also reported,
        // as "coop".
        for (char c : word)
            if (strchr("-'().", c) == nullptr) clean += c;
        if (BookPairCase_After(previous, clean))
            report += BookPairNumber_Text("%ld. ", ++errors) + previous + "  " + clean + "\r\n\r\n";
        // A misplaced word becomes the new measure as well: "cat", "bat", "car" gives one error,
        // for "cat" and "bat", and none for "car".
        previous = clean;
    }
    report += BookReportError_Text(errors) + "\r\n";
    return BookPairText_Close(&text) && BookReport_Save(BOOK_PAIR_SORT_REPORT, report);
}

int BookRubyTestChar_Sort(const char* listName) {
    return FuncFail_Flag(BookPairSort_Run(listName), "BookRubyTestChar_Sort");
}

// ---- the lore check ----

// The first form of the head word the lore dictionary does not know, or "".
static std::string BookPairLore_Miss(const std::string& head) {
    // Selectors 0 to 3 each ask for one form; an empty form is passed over and does not count as a
    // miss. The search stops at the first unknown form, so a head word gets at most one report
    // line.
    for (int selector = 0; selector <= 3; selector++) {
        char form[BOOK_DICT_RESULT_SIZE], found[DICT_LORE_RESULT_LEN + 1];
        BookDictWordVary_Take(selector, head.c_str(), form);
        if (form[0] != 0 && !DictLoreWord_Take(form, found)) return form;
    }
    return "";
}

static int BookPairLore_Run(const char* listName) {
    BookPairText text;
    if (!BookPairText_Open(BookPairList_Path(listName), &text)) return 0;
    std::string report = "●[" + std::string(listName) + "]宝典文本单词用精读词典检测\r\n\r\n", line;
    TraceText_Show(200, 0, "宝典文本单词用精读词典检测……");
    long errors = 0, count = 0;
    while (BookPairLine_Next(&text, &line)) {
        std::string head = BookPairHead_Take(line);
        if (head.empty()) break;
        if (++count % 100 == 0) TraceText_Show(220, (int)count, "");
        std::string miss = BookPairLore_Miss(head);
        if (!miss.empty()) report += BookPairNumber_Text("%2ld. ", ++errors) + head + " >" + miss + "\r\n";
    }
    report += "\r\n" + BookReportError_Text(errors) + "\r\n";
    return BookPairText_Close(&text) && BookReport_Save(BOOK_PAIR_LORE_REPORT, report);
}

int BookRubyTextLore_Test(const char* listName) {
    return FuncFail_Flag(BookPairLore_Run(listName), "BookRubyTextLore_Test");
}
