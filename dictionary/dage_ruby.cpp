// The word-list converters and the Xat word-list texts.
#include "dictionary/dage_ruby.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/text.h"
#include "dictionary/book_dict.h"
#include "dictionary/dage_make.h"
#include "dictionary/dage_mass.h"
#include "dictionary/dage_seek.h"
#include "dictionary/dage_tool.h"
#include "library/play_voice.h"

// Converts developer word lists into texts of fixed columns, or into texts with the word on one
// line and its meaning on the next. Each tool finds its paths, passes the input line by line to a
// lambda that appends to one string in memory and counts, then adds the closing lines and saves.
// The output is therefore written only after the whole input was read, and a failed read saves
// nothing. Doubtful entries are mostly kept, marked and counted as errors rather than dropped.
#define DAGE_RUBY_WORK 320
#define DAGE_RUBY_RULER "///// [////////////////////////////][//////////////////////////////////////]    ////"
// The columns before the word: the five of the mark, blank, and one blank.
#define DAGE_RUBY_LEAD "      "

// ---- reading and writing ----

// Calls take(line) for every line of the developer text at path; 0 when it
// is missing or cannot be opened.
template <typename Take>
static int DageRubyLines_Read(const char* path, Take take) {
    HANDLE text = INVALID_HANDLE_VALUE;
    int missing = 0;
    if (!DageToolText_Open(path, &text, &missing)) return 0;
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    while (DageLine_Next(text, &position, line)) take(line);
    // A failed close also makes the read fail, although every line has been passed on by then.
    return BaseFile_Close(text);
}

// A file of a developer folder beside another: the same folder, its name.
static int DageRuby_Path(const char* folder, const char* sub, const char* name, char* path) {
    // Without a sub-folder setting the value stays empty and is passed on as such.
    char value[DOGS_DEV_PATH_SIZE] = "";
    if (sub != nullptr && !DogsDevSetting_Take(sub, value)) {
        path[0] = 0;
        return 0;
    }
    return DogsDevFile_Take(folder, value, name, path);
}

// Reads the developer text in of the folder (in the sub-folder its setting
// sub names, or none) line by line; path and done (beside it, named out)
// get their paths.
template <typename Take>
static int DageRubyList_Turn(const char* folder, const char* sub, const char* in, const char* out, char* path, char* done,
                             Take take) {
    // Both paths must be found before the first line is read. If the first one fails, done is
    // never filled, so callers may use it only after success.
    return DageRuby_Path(folder, sub, in, path) && DageRuby_Path(folder, sub, out, done) && DageRubyLines_Read(path, take);
}

// Saves the text and opens the file shown in developer mode.
static int DageRubyText_Save(const char* path, const std::string& text, const char* shown) {
    if (!DageToolText_Save(path, text)) return 0;
    DogsDevText_Open(shown);
    return 1;
}

// Counts a word or a phrase.
struct DageRubyCount {
    int words;
    int phrases;
    int errors;
};

static void DageRubyWord_Count(DageRubyCount* c, const char* word) {
    // A phrase counts only as a phrase, so words + phrases is the number of entries so far;
    // DageTempWordTextSave_ZZZ1 numbers its lines by that sum.
    if (DageWordIsTeam_Test(word)) c->phrases++;
    else c->words++;
}

static std::vector<std::string> DageRubyCount_Lines(const DageRubyCount& c) {
    char words[64], phrases[64];
    snprintf(words, sizeof words, "有 %d 个单词", c.words);
    snprintf(phrases, sizeof phrases, "有 %d 个词组", c.phrases);
    return {words, phrases, DageToolError_Line(c.errors)};
}

// ---- the column layout ----

int DageTextFillChin_Natu() {
    char tablePath[DOGS_DEV_PATH_SIZE], path[DOGS_DEV_PATH_SIZE], done[DOGS_DEV_PATH_SIZE];
    // Tested before the list is read, because the lambda below takes the missing meanings from
    // this table.
    if (!DageToolTable_Path(DAGE_CHIN_TABLE, tablePath) || !BaseFile_Exist(tablePath)) {
        DageTool_Trace(0, "没找到大纲词义库");
        return FuncFail_Flag(0, "DageTextFillChin_Natu");
    }
    std::string text;
    int lines = 0, errors = 0;
    int ok = DageRubyList_Turn(DOGS_DEV_SYLLABUS, nullptr, DAGE_KEBIAO_TEXT, DAGE_KEBIAO_FILLED, path, done,
                               [&](const char* line) {
                 // Padding a short line to 80 columns keeps the substr calls below in range;
                 // substr throws when its start lies past the end.
                 std::string padded = DageTool_Fit(line, 80);
                 std::string word = DageTool_Trim(padded.substr(6, 30).c_str());
                 char meaning[DAGE_RUBY_WORK];
                 snprintf(meaning, sizeof meaning, "%s", DageTool_Trim(padded.substr(36, 40).c_str()).c_str());
                 // A meaning already in the list is kept and the loop does not run. Otherwise the
                 // first selector from 0 to 3 that gives a form decides: that form is looked up
                 // once and the loop ends, whatever the lookup found.
                 for (int selector = 0; meaning[0] == 0 && selector <= 3; selector++) {
                     char form[BOOK_DICT_RESULT_SIZE];
                     BookDictWordVary_Take(selector, word.c_str(), form);
                     if (form[0] == 0) continue;
                     DageChinWordFile_Take(form, meaning);
                     break;
                 }
                 // A line still without a meaning counts as an error and gets "////" in its place,
                 // so it can be searched for in the output.
                 errors += meaning[0] == 0;
                 lines++;
                 text += padded.substr(0, 5) + " " + DageTool_Fit(word.c_str(), 30) + meaning + (meaning[0] == 0 ? "////" : "") +
                         "\r\n";
             });
    char count[64];
    snprintf(count, sizeof count, "nWord=%d", lines);
    // The closing lines are added even after a failure; that does no harm, as the text is saved
    // only when ok holds.
    text += DageToolText_Close(DAGE_RUBY_RULER, {count, DageToolError_Line(errors)});
    ok = ok && DageRubyText_Save(done, text, done);
    return FuncFail_Flag(ok, "DageTextFillChin_Natu");
}

int DageTempWordTextSave_ZZZ1() {
    char path[DOGS_DEV_PATH_SIZE], done[DOGS_DEV_PATH_SIZE];
    std::string text;
    DageRubyCount c{};
    int ok = DageRubyList_Turn(DOGS_DEV_DEVELOPER, nullptr, DAGE_FREQ_RAW_TEXT, DAGE_FREQ_TEXT, path, done,
                               [&](const char* line) {
                 // The raw list has the word in columns 1 to 20 and the frequency from column 22.
                 std::string padded = DageTool_Fit(line, 21);
                 std::string word = DageToolBoth_Trim(padded.substr(0, 20).c_str());
                 char out[DAGE_RUBY_WORK];
                 // The line number is taken before the word is counted, hence the + 1: the first
                 // line gets 1. For a line of 21 bytes or fewer the offset stops at its
                 // terminating zero, so atoi reads an empty string and the frequency is 0.
                 snprintf(out, sizeof out, "%5d %s%5d", c.words + c.phrases + 1, DageTool_Fit(word.c_str(), 30).c_str(),
                          atoi(line + (strlen(line) > 21 ? 21 : strlen(line))));
                 DageRubyWord_Count(&c, word.c_str());
                 text += std::string(out) + "\r\n";
             });
    text += DageToolText_Close(DAGE_RUBY_RULER, DageRubyCount_Lines(c));
    ok = ok && DageRubyText_Save(done, text, done);
    return FuncFail_Flag(ok, "DageTempWordTextSave_ZZZ1");
}

// The part-of-speech marks that open a meaning.
static const char* const kDageRubyMarks[] = {" n.",    " a.",     " v.",       " vt.",     " vi.",    " ad.",  " num.",
                                             " int.",  " art.",   " pron.",    " prep.",   " conj.",  " abbr.", " aux.v.",
                                             " mod.v.", " modal v.", " inter.", " ①",      " phr.",   " adj."};

static size_t DageRubyChinese_Find(const std::string& s, size_t from) {
    // Works on bytes: the result is the index of the first byte above 160, where the two-byte
    // characters of GB2312 begin.
    for (size_t i = from; i < s.size(); i++)
        if ((unsigned char)s[i] > 160) return i;
    return std::string::npos;
}

// (a): the first "(" opens the meaning when it stands early, after no
// Chinese and no ".", is no "(x)" ending, and up to the Chinese it holds a
// "." or no ")".
static bool DageRubyBracket_Opens(const std::string& s, size_t p) {
    if (p == std::string::npos || p >= 30) return false;
    std::string before = s.substr(0, p);
    if (DageTool_Chinese(before.c_str()) || before.find('.') != std::string::npos) return false;
    // One character in brackets belongs to the word, as in "colo(u)r".
    if (p + 2 < s.size() && s[p + 2] == ')') return false;
    // With no Chinese after p the length is npos - p, which substr cuts to the rest of the string.
    // "abandon (v.) 放弃" gives "(v.) ", whose "." makes the bracket open the meaning;
    // "ad(vertisement) 广告" gives a closed bracket without ".", which stays with the word.
    std::string inside = s.substr(p, DageRubyChinese_Find(s, p) - p);
    return inside.find('.') != std::string::npos || inside.find(')') == std::string::npos;
}

// Where the meaning of a cleaned raw line begins.
static size_t DageRubyMeaning_At(const std::string& s) {
    size_t bracket = s.find('(');
    if (DageRubyBracket_Opens(s, bracket)) return bracket;
    size_t at = std::string::npos;
    // Takes the leftmost mark, whatever its place in the list. npos is the largest size_t, so
    // marks that are not found never win the minimum. The position is that of the blank before the
    // mark, which the caller trims away.
    for (const char* mark : kDageRubyMarks) at = std::min(at, s.find(mark));
    if (at != std::string::npos) return at;
    at = DageRubyChinese_Find(s, 0);
    // With neither mark nor Chinese the whole line is the word; the meaning comes out empty and
    // DageRubyRaw_Line counts an error.
    if (at == std::string::npos) return s.size();
    // Keeps a bracket with the Chinese it opens: in "book(s) (书)" the first bracket is refused,
    // the Chinese begins at 9 and the meaning at 8.
    return at > 0 && s[at - 1] == '(' ? at - 1 : at;
}

// A raw line cleaned: blanks folded, a leading "▲" and numbering removed.
static std::string DageRubyRaw_Clean(const char* line) {
    char text[DAGE_RUBY_WORK];
    snprintf(text, sizeof text, "%s", line);
    // Tabs and other control characters must become blanks before the fold, so that they are
    // folded too. The unsigned cast keeps the bytes of Chinese text from testing as negative.
    for (char* p = text; *p; p++)
        if ((unsigned char)*p < 32) *p = ' ';
    TextTwinBlank_Fold(text);
    std::string s = text;
    if (s.rfind("▲", 0) == 0) s = s.substr(strlen("▲"));
    // Drops any leading run of digits, blanks and dots: "12. apple" becomes "apple", and a line
    // holding nothing else becomes empty.
    size_t cut = s.find_first_not_of("0123456789 .");
    return cut == std::string::npos ? "" : s.substr(cut);
}

// One raw 中考 entry in the column layout.
static std::string DageRubyRaw_Line(const char* line, DageRubyCount* c) {
    std::string s = DageRubyRaw_Clean(line);
    size_t at = DageRubyMeaning_At(s);
    std::string word = DageToolBoth_Trim(s.substr(0, at).c_str());
    std::string meaning = DageToolBoth_Trim(s.substr(at).c_str());
    // One star is removed at each end of the word; stars in the meaning stay.
    if (!word.empty() && word.front() == '*') word.erase(0, 1);
    if (!word.empty() && word.back() == '*') word.pop_back();
    // A digit or Chinese in the word shows that the split went wrong. Such an entry is still
    // counted and written, with " ////" behind it.
    bool wrong = word.empty() || DageTool_Chinese(word.c_str()) || word.find_first_of("0123456789") != std::string::npos ||
                 meaning.empty();
    c->errors += wrong;
    DageRubyWord_Count(c, word.c_str());
    return DAGE_RUBY_LEAD + DageTool_Fit(word.c_str(), 30) + meaning + (wrong ? " ////" : "");
}

int DageTempWordText_Save() {
    char path[DOGS_DEV_PATH_SIZE], done[DOGS_DEV_PATH_SIZE];
    std::string text;
    DageRubyCount c{};
    int ok = DageRubyList_Turn(DOGS_DEV_SYLLABUS, DOGS_DEV_ZOKA_LISTS, DAGE_ZOKA_RAW_TEXT, DAGE_ZOKA_RAW_DONE, path, done,
                               [&](const char* line) {
                 std::string s = DageToolBoth_Trim(line);
                 // Skips lines of one letter or one Chinese character (two bytes, the first above
                 // 160) without counting them.
                 bool single = s.size() == 1 || (s.size() == 2 && (unsigned char)s[0] > 160);
                 if (!single) text += DageRubyRaw_Line(s.c_str(), &c) + "\r\n";
             });
    text += DageToolText_Close(DAGE_RUBY_RULER, DageRubyCount_Lines(c));
    ok = ok && DageRubyText_Save(done, text, done);
    return FuncFail_Flag(ok, "DageTempWordText_Save");
}

// Where the meaning of a SAT line begins; 30 (and wrong) when no mark
// stands before column 31.
static size_t DageRubySat_At(const std::string& s, bool* wrong) {
    static const char* const kOpeners[] = {"  \"", "  ", " n.", " a.", " \"a.", " \"n.", " \"v"};
    size_t at = std::string::npos;
    // The first opener in list order that occurs anywhere decides, not the leftmost one. Two
    // blanks therefore win over a " n." that stands before them.
    for (const char* opener : kOpeners)
        if ((at = s.find(opener)) != std::string::npos) break;
    *wrong = at == std::string::npos || at >= 30;
    return *wrong ? 30 : at;
}

int DageSomeTextRuby_Save() {
    char path[DOGS_DEV_PATH_SIZE], done[DOGS_DEV_PATH_SIZE];
    std::string text;
    int words = 0, errors = 0;
    int ok = DageRubyList_Turn(DOGS_DEV_DEVELOPER, nullptr, DAGE_SAT_TEXT, DAGE_SAT_DONE, path, done,
                               [&](const char* line) {
                 std::string s = line;
                 // Lines holding only a quotation mark are dropped and not counted as words.
                 if (s == "\"" || s == " \"") return;
                 bool wrong = false;
                 // A line without a usable opener reports 30, which may lie past its end; the
                 // minimum keeps both substr calls from throwing.
                 size_t at = std::min(DageRubySat_At(s, &wrong), s.size());
                 // The untouched line and a row of "aaaaaa" go out ahead of the split made at
                 // column 30, so the entry appears twice and can be corrected by hand.
                 if (wrong) {
                     text += s + "\r\naaaaaa\r\n";
                     errors++;
                 }
                 std::string word = DageToolBoth_Trim(s.substr(0, at).c_str());
                 std::string meaning = DageToolBoth_Trim(s.substr(at).c_str());
                 // A lone quotation mark is already gone after the first test, so the second must
                 // check for empty again before it calls back().
                 if (!meaning.empty() && meaning.front() == '"') meaning.erase(0, 1);
                 if (!meaning.empty() && meaning.back() == '"') meaning.pop_back();
                 // A long meaning is flagged but not cut. A line that is both wrongly split and
                 // too long adds two errors.
                 bool longer = meaning.size() > 60;
                 errors += longer;
                 words++;
                 text += DAGE_RUBY_LEAD + DageTool_Fit(word.c_str(), 30) + meaning + (longer ? "  // >60" : "") + "\r\n";
             });
    char count[64];
    snprintf(count, sizeof count, "nWord=%d", words);
    text += DageToolText_Close("", {count, DageToolError_Line(errors)});
    // Opens the source list, not the result that was just saved.
    ok = ok && DageRubyText_Save(done, text, path);
    return FuncFail_Flag(ok, "DageSomeTextRuby_Save");
}

// ---- the Xat word-list texts ----

struct DageXatCount {
    int words;
    int errors;
    int dawn;  // meanings the mark table holds for the word
};

// Whether a list line is correct: word and meaning there from their first
// column, and nothing misplaced after column 76.
static bool DageXatLine_Right(const char* line, const std::string& padded, const std::string& word,
                              const std::string& meaning) {
    // The word and meaning were trimmed on both sides, so only the padded line shows whether they
    // begin exactly in columns 7 and 37.
    if (word.empty() || meaning.empty() || padded[6] == ' ' || padded[36] == ' ') return false;
    // Lines shorter than 80 bytes pass here without a look at what follows the meaning.
    if (strlen(line) < 80) return true;
    // On longer lines columns 77 to 79 must be blank, and whatever follows must begin exactly in
    // column 80.
    std::string tail = DageTool_Trim(padded.substr(79, 60).c_str());
    return padded.compare(76, 3, "   ") == 0 && (tail.empty() || tail[0] != ' ');
}

// The lines of one list (column 3 not "g") as word and meaning lines; the
// mark table, when open, counts the genuine meanings.
static int DageXatList_Write(const char* path, HANDLE mark, std::string* text, DageXatCount* c) {
    return DageRubyLines_Read(path, [&](const char* line) {
        std::string padded = DageTool_Fit(line, 140);
        if (padded[2] == 'g') return;
        std::string word = DageToolBoth_Trim(padded.substr(6, 30).c_str());
        std::string meaning = DageToolBoth_Trim(padded.substr(36, 40).c_str());
        // A misplaced line only raises the error count; its word and meaning are written all the
        // same.
        c->errors += !DageXatLine_Right(line, padded, word, meaning);
        char stored[DAGE_CHIN_SIZE];
        // Counts only when the stored meaning equals the listed one byte for byte. Without an open
        // mark table dawn stays as it was.
        if (mark != INVALID_HANDLE_VALUE && DageToolWord_Find(mark, DAGE_MARK_DC_AT, word.c_str(), DAGE_MARK_CY_AT, 40, stored))
            c->dawn += DageTool_Trim(stored) == meaning;
        *text += word + "\r\n" + meaning + "\r\n";
        if (++c->words % 100 == 0) DageTool_Trace(c->words, "nWord");
    });
}

// The end of a Xat tool: its trace, the output shown, the chime or fanfare.
static void DageXat_End(const char* trace, const char* path, const DageXatCount& c) {
    DageTool_Trace(c.words, trace);
    DogsDevText_Open(path);
    // Errors change the sound only; the text has been saved by now.
    if (c.errors > 0) PlayBack_Voice("VubDing.wav");
    else TempPlayEnd_Music();
}

int ZzzzDawnRubyChinMine_Save() {
    char path[DOGS_DEV_PATH_SIZE], done[DOGS_DEV_PATH_SIZE], markPath[DOGS_DEV_PATH_SIZE];
    HANDLE mark = INVALID_HANDLE_VALUE;
    // The mark table is opened last, so no earlier failure can leave it open.
    int ok = DageToolTable_Path(DAGE_MARK_TABLE, markPath) && BaseFile_Exist(markPath) &&
             DageRuby_Path(DOGS_DEV_DEVELOPER, nullptr, DAGE_KAOYAN_TEXT, path) &&
             DageRuby_Path(DOGS_DEV_DEVELOPER, nullptr, DAGE_KAOYAN_XAT, done) && BaseFileOpen_READ(markPath, &mark);
    std::string text;
    DageXatCount c{};
    ok = ok && DageXatList_Write(path, mark, &text, &c);
    // Tests the handle rather than ok, so the table is closed after a failed read as well.
    if (mark != INVALID_HANDLE_VALUE) BaseFile_Close(mark);
    char words[64], dawn[96];
    snprintf(words, sizeof words, "nWord=%d (单词数)", c.words);
    // The second number is every word not counted in dawn, including words the mark table does not
    // hold.
    snprintf(dawn, sizeof dawn, "nDawn=%d (正宗词义) /%d(非正宗)", c.dawn, c.words - c.dawn);
    text += "\r\n" + DageToolText_Close("/////////////////////////////][////////]", {words, dawn, DageToolError_Line(c.errors)});
    ok = ok && DageToolText_Save(done, text);
    if (ok) DageXat_End("宝典文本查段位词义存为Xat文本完成！", done, c);
    return FuncFail_Flag(ok, "ZzzzDawnRubyChinMine_Save");
}

int DageRubyTurnMine_Save() {
    static const char* const kLists[] = {DAGE_TURN_GAKA_TEXT, DAGE_TURN_KEBIAO_TEXT};
    char path[DOGS_DEV_PATH_SIZE], done[DOGS_DEV_PATH_SIZE];
    std::string text;
    DageXatCount c{};
    int ok = DageRuby_Path(DOGS_DEV_TASK, nullptr, DAGE_TURN_XAT, done);
    for (const char* list : kLists) {
        // Both lists go into the same text and counts. Once one fails, ok stops the next from
        // being read and nothing is saved.
        ok = ok && DageRuby_Path(DOGS_DEV_TASK, nullptr, list, path) && DageXatList_Write(path, INVALID_HANDLE_VALUE, &text, &c);
        text += "\r\n\r\n";
    }
    ok = ok && DageToolText_Save(done, text);
    if (ok) DageXat_End("宝典文本直接存为Xat文本完成！", done, c);
    // Errors in the lists make this tool report failure although its text was saved and opened;
    // ZzzzDawnRubyChinMine_Save reports success in that case.
    return FuncFail_Flag(ok && c.errors == 0, "DageRubyTurnMine_Save");
}
