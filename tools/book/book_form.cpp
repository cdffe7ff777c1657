// The treasury text format check and the notation samples.
#include "tools/book/book_form.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text_tidy.h"
#include "core/ui/text_util.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"
#include "tools/book/book_text.h"

// Fixed-column treasury lines are checked field by field and their faults gathered into one text
// report. BookRubyTextForm_Test picks the lists, BookRubyTextForm_Work opens one list's text,
// BookFormList_Walk reads and filters its lines, and BookForm_Line runs the single checks in turn
// until one fails. The report text is passed down as a pointer and grows on the way. The single
// checks share one convention, 0 with a message or 1 with an empty one, which lets them be
// chained. BookDictWordVary_Test runs the head-word check alone on built-in samples.
#define BOOK_FORM_LINE_LEN 250

std::string BookReportError_Text(long errors) {
    char text[64];
    snprintf(text, sizeof text, "nError=%ld%s", errors, errors > 0 ? " ——有问题哦？" : "");
    return text;
}

int BookReport_Save(const char* name, const std::string& text) {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Temp", name);
    // A failed save returns before the open request, so a report that was not written is not
    // shown.
    if (!BookText_Save(path, text)) return 0;
    DogsDevText_Open(path);
    return 1;
}

// Returning 0 from here lets a check set its message and fail in a single return statement. The
// text is cut to 63 bytes and a zero.
static int BookForm_Fail(char* message, const char* text) {
    snprintf(message, BOOK_FORM_MESSAGE_SIZE, "%s", text);
    return 0;
}

// Whether the dot tidy of English text leaves the text as it is.
static int BookFormTidy_Same(const std::string& text) {
    // The tidy works on a copy, because the untouched text is needed for the comparison.
    char tidy[BOOK_LINE_SIZE];
    snprintf(tidy, sizeof tidy, "%s", text.c_str());
    return text == TextEnglDots_Tidy(tidy, sizeof tidy);
}

// Counts bytes, not characters: a double-byte Chinese character adds 2, so "n.苹果" gives 4. The
// cast matters where char is signed, since such bytes would then be negative and never exceed 160.
static int BookFormHigh_Count(const std::string& text) {
    int n = 0;
    for (char c : text) n += (unsigned char)c > 160;
    return n;
}

// ---- the single checks ----

int BookRubyTextWord_Test(const char* headWord, char* message) {
    message[0] = 0;
    std::string head = BookText_TrimTail(headWord);
    // A blank head word passes; the list walk stops at one before it gets here.
    if (head.empty()) return 1;
    if (head[0] == ' ') return BookForm_Fail(message, " ——单词首字符是空格？");
    int n[7];
    BookDictWordMark_Count(head.c_str(), n);
    // The counts come in pairs for the brackets: n[0] and n[1] must agree, as must n[2] and n[3].
    // The sample "bacterium<[pl.]bacteria)" closes a round bracket it never opened and fails here.
    if (n[0] != n[1] || n[0] > 2) return BookForm_Fail(message, " ----圆括号不配对或太多？");
    if (n[2] != n[3] || n[2] > 1) return BookForm_Fail(message, " ----尖括号不配对或太多？");
    if (n[4] > 1) return BookForm_Fail(message, " ----只能有一个等号？");
    if (n[5] > 3) return BookForm_Fail(message, " ----斜线太多？");
    if (n[6] > 2) return BookForm_Fail(message, " ----逗号太多？");
    // Round brackets and slashes are also limited together, though each is within its own limit:
    // "kilo/kilogram(me)/kilometer" has 1 + 2 = 3 and fails, "math(s)/mathematics" has 1 + 1 = 2
    // and passes.
    if (n[0] + n[5] > 2) return BookForm_Fail(message, " ----单词变形也太繁啦？");
    if (!BookFormTidy_Same(head)) return BookForm_Fail(message, " ----单词未能通过净化？");
    char form[BOOK_DICT_RESULT_SIZE];
    BookDictWordVary_Take(0, head.c_str(), form);
    // An empty first form is a fault only when the head word carries notation marks.
    if (BookDictWordHasMark_Test(head.c_str()) && form[0] == 0) return BookForm_Fail(message, " ——单词变形不合格？");
    return 1;
}

static int BookFormText_Holds(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (text.find(part) != std::string::npos) return 1;
    return 0;
}

// A phrase meaning holds nothing half-width once its notes are removed.
static int BookFormTeamMean_Test(std::string meaning, char* message) {
    // The order of the notes matters: the bracketed words go before the bare brackets, otherwise
    // removing "(" first would leave "on)" and its letters would fail below. Each search restarts
    // at the front, so repeated notes are removed too. The meaning is passed by value because it
    // is eaten up here.
    for (const char* note : {"(on)", "(for)", "(with)", "(at)", "(to)", "(oneself)", "(of)", "(as)", "[", "]", "(",
                             ")", "NBA", "abbr.", "T恤"})
        for (size_t at; (at = meaning.find(note)) != std::string::npos;) meaning.erase(at, strlen(note));
    for (char c : meaning)
        if ((unsigned char)c < 160) return BookForm_Fail(message, " ——词组词义中有半角字符？");
    return 1;
}

// A word's meaning names its part of speech, or a proper name's kind.
static int BookFormKind_Test(const std::string& head, const std::string& meaning) {
    // The abbreviations are searched anywhere in the meaning, not just at its start.
    if (BookFormText_Holds(meaning, {"n.", "v.", "vt.", "vi.", "a.", "ad.", "pron.", "prep.", "conj.", "num.", "aux.",
                                     "int.", "art.", "abbr.", "interj."}))
        return 1;
    // A capital followed by a small letter marks a proper name, so an all-capital head word such
    // as "NBA" gets no exemption from the part of speech.
    int name = head.size() >= 2 && head[0] >= 'A' && head[0] <= 'Z' && head[1] >= 'a' && head[1] <= 'z';
    return name && BookFormText_Holds(meaning, {"名)", "姓)", "(姓氏)", "家)", "昵称)", "国家)", "城市)", "首都)", "首府)"});
}

int BookRubyTextMean_Test(const char* headWord, const char* meaning, const char* full, char* message) {
    message[0] = 0;
    // The field keeps its padding for the comparison with the full meaning; the other checks use
    // the trimmed copy.
    std::string field = meaning, mean = BookText_TrimTail(meaning), head = BookText_TrimTail(headWord);
    if (mean.empty()) return BookForm_Fail(message, " ——没有词义？");
    if (mean[0] == ' ') return BookForm_Fail(message, " ——词义首字符是空格？");
    char tidy[BOOK_LINE_SIZE];
    snprintf(tidy, sizeof tidy, "%s", mean.c_str());
    if (mean != TextChinPart_Tidy(tidy)) return BookForm_Fail(message, " ----词义未能通过净化");
    if (!TextBracketPair_Test(mean.c_str())) return BookForm_Fail(message, " ----词义括号有问题");
    int high = BookFormHigh_Count(mean);
    // Each whole Chinese character gives two high bytes, so an odd count means one was cut in the
    // middle, for instance at the field's edge.
    if (high % 2 == 1) return BookForm_Fail(message, " ----词义中有半个汉字");
    if (high == 0) return BookForm_Fail(message, " ----词义中没汉字");
    // Phrases leave here: they need no part of speech, and their columns after the gap are not
    // compared as a full meaning.
    if (BookDictWordIsTeam_Test(head.c_str())) return BookFormTeamMean_Test(mean, message);
    if (!BookFormKind_Test(head, mean)) return BookForm_Fail(message, " ——单词词义没词性？");
    std::string whole = full;
    // A blank full meaning is allowed and leaves nothing to compare.
    if (BookText_TrimTail(whole).empty()) return 1;
    // The comparison goes byte by byte, padding included: each byte must occur somewhere in the
    // full text, whatever its order or number.
    for (char c : field)
        if (whole.find(c) == std::string::npos) return BookForm_Fail(message, " ——词义未含在词义全文中？");
    return 1;
}

int BookRubyTextFull_Test(const char* full, char* message) {
    message[0] = 0;
    // A wholly blank field passes; a leading blank counts only when text follows it.
    if (full[0] == ' ' && !BookText_TrimTail(full).empty()) return BookForm_Fail(message, " ——词义全文首字符是空格？");
    return 1;
}

int BookRubyTextCore_Test(const char* headWord, const char* core, char* message) {
    message[0] = 0;
    std::string head = BookText_TrimTail(headWord), centre = BookText_TrimTail(core);
    // The centre word is optional and is looked at only for phrases; for single words these
    // columns belong to the full meaning.
    if (centre.empty() || !BookDictWordIsTeam_Test(head.c_str())) return 1;
    if (centre[0] == ' ') return BookForm_Fail(message, " ——词组中心词首字符是空格？");
    if (!BookFormTidy_Same(centre)) return BookForm_Fail(message, " ----词组中心词未能通过净化？");
    if (head.find(centre) == std::string::npos) return BookForm_Fail(message, " ----词组中心词未含在单词中？");
    return 1;
}

// ---- one list ----

// The report line of an examined line, or "" when it passes. The first
// failing check makes it: its number, the head word, what failed.
static std::string BookForm_Line(long number, const std::string& line) {
    // The cuts rely on a line fitted to 250 bytes, as substr throws when its start lies past the
    // end. The last field ends exactly there: 99 + 151 = 250. The centre word is the first 20
    // bytes of the full meaning's columns.
    std::string head = line.substr(6, 30), meaning = line.substr(36, 60), gap = line.substr(96, 3);
    std::string full = line.substr(99, 151), core = line.substr(99, 20);
    char message[BOOK_FORM_MESSAGE_SIZE], lead[32];
    snprintf(lead, sizeof lead, "%ld. ", number);
    std::string field, trimmed = BookText_TrimTail(head);
    if (!BookRubyTextWord_Test(head.c_str(), message)) {
        // The head word is shown untrimmed in front, so a leading blank stays visible inside the
        // bracket.
        field = std::string(lead) + "[" + head;
    } else if (gap != "   ") {
        field = lead + trimmed + " [" + gap;
        // The gap has no check function of its own, so its message is set by hand.
        snprintf(message, sizeof message, "%s", " ——空隔里有字符？");
    } else if (!BookRubyTextMean_Test(head.c_str(), meaning.c_str(), full.c_str(), message)) {
        field = lead + trimmed + " [" + meaning;
    } else if (!BookRubyTextFull_Test(full.c_str(), message)) {
        field = lead + trimmed + " [" + full;
    } else if (!BookRubyTextCore_Test(head.c_str(), core.c_str(), message)) {
        field = lead + trimmed + " [" + core;
    } else {
        return "";
    }
    // Trimming removes the field's padding before the bracket closes, giving for example "7. apple
    // [ n.苹果] ——词义首字符是空格？".
    return BookText_TrimTail(field) + "]" + message + "\r\n";
}

static int BookFormList_Walk(HANDLE text, std::string* report, const char* listName, long* errors, long* lines) {
    DWORD position = 0;
    char raw[FILE_LINE_SIZE];
    int overlong = 0;
    long examined = 0;
    while (BookRubyTextLine_Next(text, &position, raw, &overlong)) {
        std::string line = BookText_Fit(raw, BOOK_FORM_LINE_LEN);
        std::string head = BookText_TrimTail(line.substr(6, 30));
        // The first line with a blank head word ends the list, even if more text follows.
        if (head.empty()) break;
        // Words are counted before the syllabus filter, report numbers after it: if the third line
        // is outside the syllabus, the fourth is reported as 3 while the word count stands at 4.
        ++*lines;
        int over = 0;
        BookRubyWordOver_Test(listName, line.substr(0, 5).c_str(), head.c_str(), &over);
        if (over) continue;
        if (++examined % 100 == 0) TraceText_Show(240, (int)examined, "");
        std::string fault = BookForm_Line(examined, line);
        if (fault.empty()) continue;
        *report += fault;
        ++*errors;
    }
    return 1;
}

int BookRubyTextForm_Work(std::string* report, const char* listName, long* errors, long* lines) {
    *errors = *lines = 0;
    std::string name = std::string(listName) + ".txt";
    std::string path = BookSource_Path("", name.c_str());
    HANDLE text = INVALID_HANDLE_VALUE;
    // Failing before the heading is written keeps a list without a text out of the report.
    if (path.empty() || !BaseFile_Exist(path.c_str()) || !BaseFileOpen_READ(path.c_str(), &text))
        return FuncFail_Flag(0, "BookRubyTextForm_Work");
    *report += "[" + std::string(listName) + "]\r\n";
    int ok = BookFormList_Walk(text, report, listName, errors, lines);
    // The close stands first in the condition, so the file is closed whatever the walk returned.
    return FuncFail_Flag(BaseFile_Close(text) && ok, "BookRubyTextForm_Work");
}

int BookRubyTextForm_Test(const char* listName, int all) {
    std::string report = "●宝典文本格式综合质检\r\n\r\n";
    TraceText_Show(200, 0, "●宝典文本格式综合质检……");
    long errors = 0, lines = 0;
    for (int number = 0; number <= BOOK_RUBY_LIST_MOST; number++) {
        char name[BOOK_RUBY_NAME_SIZE];
        if (!BookRubyListName_Take(number, name) || (all == 0 && strcmp(name, listName) != 0)) continue;
        TraceText_Show(220, number, name);
        // Each list needs its own counters, because BookRubyTextForm_Work sets them to zero at its
        // start.
        long e = 0, n = 0;
        // The result is not looked at: a list that cannot be opened adds zero to both totals and
        // the run goes on.
        BookRubyTextForm_Work(&report, name, &e, &n);
        errors += e;
        lines += n;
    }
    char voca[64];
    snprintf(voca, sizeof voca, "\r\nnVoca=%ld(总词数)\r\n\r\n", lines);
    report += voca + BookReportError_Text(errors) + "\r\n\r\n";
    return FuncFail_Flag(BookReport_Save(BOOK_FORM_REPORT, report), "BookRubyTextForm_Test");
}

// ---- the notation samples ----

int BookDictWordVary_Test() {
    static const char* const kSamples[] = {
        "index([pl.]indexes/indices)", "formula ([pl.]formulae)", "bacterium<[pl.]bacteria)", "formula < formulae>",
        "bacterium< bacteria>", "bad {worse,worst}", "bang <beng,bong,bung>", "bang <beng/bong,bung>",
        "bang <beng/bong)", "bang <beng>", "bang/bung <beng>", "math(s)/mathematics",
        "smell <smelled,smelled/smelt>", "kilo/kilogram(me)/kilometer", "kilo/kilogram(me)",
    };
    std::string report;
    long errors = 0;
    int number = 0;
    for (const char* sample : kSamples) {
        char lead[16], message[BOOK_FORM_MESSAGE_SIZE];
        snprintf(lead, sizeof lead, "%2d.", ++number);
        report += std::string("\r\n") + lead + sample + "\r\n";
        // A sample that fails is counted and its forms are not made, so the report shows either a
        // message or forms.
        if (!BookRubyTextWord_Test(sample, message)) {
            report += std::string("  ") + message + "\r\n";
            errors++;
            continue;
        }
        for (int selector = 0; selector <= 3; selector++) {
            char form[BOOK_DICT_RESULT_SIZE];
            BookDictWordVary_Take(selector, sample, form);
            // Selectors without a form give an empty string and print no line.
            if (form[0] != 0) report += std::string("   ") + form + "\r\n";
        }
    }
    report += "\r\n\r\n" + BookReportError_Text(errors) + "\r\n\r\n";
    return FuncFail_Flag(BookReport_Save(BOOK_FORM_SAMPLE_REPORT, report), "BookDictWordVary_Test");
}
