// Text utilities of the book tools.
#include "tools/book/tale.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/progress.h"
#include "core/text.h"
#include "core/trace.h"
#include "tools/book/book_table.h"

// Cleans head words and checks or rearranges book texts. The stripper works on a single string.
// The other tools find a named text, load it whole into a TaleText and step through it with
// TaleLine_Next. The split and the count read through TaleListLine_Next, which stops at the list's
// end mark, while the comparison reads through TaleCompLine_Take, which also drops Chinese lines.
// The comparison and the count write to the same report file, so the later run replaces the
// earlier report.
#define TALE_LINE_MOST 300  // longer lines end a list, or are cut in a comparison
#define TALE_LINE_CUT 280
// The split between words and phrases goes by length alone: a line of 100 bytes counts as a word,
// one of 101 as a phrase.
#define TALE_SHORT_LINE 100

// ---- the head-word stripper ----

int TaleWordTail_Cut(const char* word, char* out) {
    // Cleared before word is read, so word and out must be different buffers.
    out[0] = 0;
    std::string w = BookText_TrimTail(std::string(word).substr(0, TALE_WORD_SIZE - 1));
    size_t plural = w.find("([pl.]");
    if (plural == std::string::npos) plural = w.find("([pl]");
    // Cuts everything from the plural note to the end, including any note behind it: "datum ([pl.]
    // data)" becomes "datum " and loses its blank in the last trim.
    if (plural != std::string::npos) w.erase(plural);
    size_t american = w.find(" ([Am]");
    if (american != std::string::npos) {
        // The marker " ([Am]" is six characters long. For "colour ([Am] color)" the rest is "
        // color)", trimmed and freed of its bracket, which gives "colour/color".
        std::string other = BookText_Trim(w.substr(american + 6));
        if (!other.empty() && other.back() == ')') other.pop_back();
        w = w.substr(0, american) + "/" + BookText_Trim(other);
    }
    size_t note = w.find(" (");
    if (note != std::string::npos) {
        size_t close = w.find(')', note);
        size_t end = close == std::string::npos ? w.size() : close + 1;
        std::string copy = w;
        // The note is blanked in a copy first, to see what would remain. "bank (river)" leaves
        // "bank" and is replaced; "look (up) at" leaves two words and stays as it was, as does
        // anything with "...". A note without a closing bracket runs to the end.
        copy.replace(note, end - note, end - note, ' ');
        char folded[TALE_WORD_SIZE * 2];
        snprintf(folded, sizeof folded, "%s", BookText_Trim(copy).c_str());
        TextTwinBlank_Fold(folded);
        if (strchr(folded, ' ') == nullptr && strstr(folded, "...") == nullptr) w = folded;
    }
    snprintf(out, TALE_WORD_SIZE, "%s", BookText_TrimTail(w).c_str());
    return 1;
}

// ---- reading texts line by line ----

// A text read whole; lines as the line reader gives them: bytes below 32
// as blanks, trailing blanks cut, empty lines passed over.
struct TaleText {
    std::string bytes;
    // Offset of the next unread line; setting it to 0 starts the text again.
    size_t at;
};

// The next line; 0 at the end of the text.
static int TaleLine_Next(TaleText* text, std::string* line) {
    line->clear();
    while (text->at < text->bytes.size()) {
        size_t end = text->bytes.find("\r\n", text->at);
        if (end == std::string::npos) end = text->bytes.size();
        std::string raw = text->bytes.substr(text->at, end - text->at);
        // At the end of the text this may point past the last byte, which the loop test takes as
        // finished: a last line ending at byte 12 without CR LF sets it to 14.
        text->at = end + 2;
        for (char& c : raw)
            if ((unsigned char)c < 32) c = ' ';
        *line = BookText_TrimTail(raw);
        if (!line->empty()) return 1;
    }
    return 0;
}

// The next line of a word list: 0 at the end, at "////" or an overlong line.
static int TaleListLine_Next(TaleText* text, std::string* line) {
    // A line of exactly 300 bytes is still accepted. The line that stops the list remains in
    // *line, so callers must go by the result.
    return TaleLine_Next(text, line) && line->compare(0, 4, "////") != 0 && line->size() <= TALE_LINE_MOST;
}

static int TaleChin_Test(const std::string& line) {
    for (char c : line)
        if ((unsigned char)c > 160) return 1;
    return 0;
}

// A named text: in the sentence treasury folder, else in the treasury folder.
static std::string TaleNamed_Path(const char* name) {
    // An empty result stands for a bad name as well as for a text found in neither folder; the
    // callers test for it before they load.
    char path[DOGS_DEV_PATH_SIZE];
    if (!LinkUserName_Valid(name)) return "";  // a bare name, never a way out of the folders
    DogsDevFile_Take(DOGS_DEV_SENTENCE, "", name, path);
    if (path[0] != 0 && BaseFile_Exist(path)) return path;
    std::string source = BookSource_Path("", name);
    return !source.empty() && BaseFile_Exist(source.c_str()) ? source : "";
}

// ---- the comparison ----

// The next line of one side for a turn: Chinese lines passed over; empty at
// the end and for a "////" line; an overlong line cut to 280 bytes and marked.
static std::string TaleCompLine_Take(TaleText* text, long* counter) {
    std::string line;
    for (;;) {
        if (!TaleLine_Next(text, &line)) return "";
        if (line.compare(0, 4, "////") == 0) return "";
        if (TaleChin_Test(line)) continue;
        // Lines over 300 bytes are compared by their first 280 only, so a difference further on
        // does not show.
        if (line.size() > TALE_LINE_MOST) line = BookText_TrimTail(BookText_Fit(line, TALE_LINE_CUT)) + " ——超长了？";
        ++*counter;
        return BookText_Trim(line);
    }
}

static std::string TaleCompPair_Text(long na, const std::string& a, long nb, const std::string& b) {
    char headA[32], headB[32];
    snprintf(headA, sizeof headA, "A%ld  ", na);
    snprintf(headB, sizeof headB, "B%ld  ", nb);
    std::string out = headA + a + "\r\n" + headB + b + "\r\n";
    size_t same = 0;
    while (same < a.size() && same < b.size() && a[same] == b[same]) same++;
    return out + std::string(strlen(headA) + same, ' ') + "^\r\n";
}

static int TaleComp_Paths(const char* name, std::string* a, std::string* b) {
    *a = TaleNamed_Path(name);
    TraceText_Show(200, 0, a->c_str());
    if (a->empty() || strlen(name) < 8) return 0;
    // Relies on the path ending in the name. With "lesson01.txt" this is the place of "01", and
    // the twin is "lessonzz.txt"; the length test above keeps both bytes inside the name.
    size_t at = a->size() - strlen(name) + 6;
    *b = *a;
    b->replace(at, 2, "zz");
    TraceText_Show(220, 0, b->c_str());
    return BaseFile_Exist(b->c_str());
}

static int TaleComp_Write(const std::string& pathA, const std::string& pathB) {
    char report[MAX_PATH];
    LinkCurr_Dir(report, "Temp", TALE_COMP_REPORT);
    TaleText a{"", 0}, b{"", 0};
    // Emptying the report first removes an earlier result and ends the run at once if the report
    // cannot be written.
    if (!BookText_Save(report, "") || !BookText_Load(pathA.c_str(), &a.bytes) ||
        !BookText_Load(pathB.c_str(), &b.bytes))
        return 0;
    std::string out = "●文本双工校对 【A】" + pathA + " 【B】" + pathB + "\r\n\r\n";
    long na = 0, nb = 0;
    int differences = 0;
    while (differences < TALE_COMP_MOST) {
        // Both sides advance one line per turn with no attempt to fall back into step, so an extra
        // line on one side shifts the pairs after it.
        std::string la = TaleCompLine_Take(&a, &na), lb = TaleCompLine_Take(&b, &nb);
        // One empty side alone is a difference; the loop ends when both are empty in the same turn
        // or the limit is reached.
        if (la.empty() && lb.empty()) break;
        if (la == lb) continue;
        out += TaleCompPair_Text(na, la, nb, lb);
        differences++;
    }
    char tail[64];
    snprintf(tail, sizeof tail, "      nError>=%d%s\r\n", differences, differences > 0 ? " ——有问题哦？" : "");
    return BookText_Save(report, out + tail) && BaseTextOut_NOTEPAD(report);
}

int TaleRubyTextPair_Comp(const char* name) {
    std::string a, b;
    if (name[0] == 0) {
        // A learner's card-box import always imports: the pair is compared
        // only in a developer build.
        if (!DogsDevMode_Test()) return 0;
        char pa[MAX_PATH], pb[MAX_PATH];
        LinkCurr_Dir(pa, "Sentence", "Sent_A.txt");
        LinkCurr_Dir(pb, "Sentence", "Sent_B.txt");
        // A missing pair gives a plain 0 without going through FuncFail_Flag, unlike a named text
        // that is not found.
        if (!BaseFile_Exist(pa) || !BaseFile_Exist(pb)) return 0;
        a = pa;
        b = pb;
    } else if (!TaleComp_Paths(name, &a, &b)) {
        return FuncFail_Flag(0, "TaleRubyTextPair_Comp");
    }
    return FuncFail_Flag(TaleComp_Write(a, b), "TaleRubyTextPair_Comp");
}

// ---- the split and the count ----

int TaleSyllPartWord_Team(const char* name) {
    std::string path = TaleNamed_Path(name);
    TraceText_Show(200, 0, path.c_str());
    TaleText text{"", 0};
    int ok = !path.empty() && path.size() >= 6;
    std::string result = path;
    // Replaces the two characters before a four-character extension: "list01.txt" gives
    // "listaa.txt". A result that already exists stops the split.
    if (ok) result.replace(result.size() - 6, 2, "aa");
    TraceText_Show(220, 0, result.c_str());
    ok = ok && !BaseFile_Exist(result.c_str()) && BookText_Load(path.c_str(), &text.bytes);
    if (!ok) return FuncFail_Flag(0, "TaleSyllPartWord_Team");
    std::string out, line;
    char count[64];
    for (int pass = 0; pass < 2; pass++) {
        int n = 0;
        for (text.at = 0; TaleListLine_Next(&text, &line);) {
            // The first pass keeps the short lines and the second the long ones, each in the order
            // of the text. Each line accepted by the reader lands in exactly one group.
            if ((line.size() <= TALE_SHORT_LINE) != (pass == 0)) continue;
            out += line + "\r\n";
            n++;
        }
        // The count follows its group because n is known only once the pass is over.
        snprintf(count, sizeof count, pass == 0 ? "\r\n\r\n共有单词(nWord)：%d个\r\n\r\n\r\n" : "\r\n\r\n共有词组(nTeam)：%d个\r\n\r\n", n);
        out += count;
    }
    ok = BookText_Save(result.c_str(), out);
    if (ok) DogsDevText_Open(result.c_str());
    return FuncFail_Flag(ok, "TaleSyllPartWord_Team");
}

int TaleTempCount_Word(const char* name) {
    std::string path = TaleNamed_Path(name);
    TraceText_Show(200, 0, path.c_str());
    TaleText text{"", 0};
    char report[MAX_PATH];
    LinkCurr_Dir(report, "Temp", TALE_COMP_REPORT);
    if (path.empty() || !BookText_Load(path.c_str(), &text.bytes)) return FuncFail_Flag(0, "TaleTempCount_Word");
    int all = 0, college = 0;
    std::string line;
    while (TaleListLine_Next(&text, &line)) {
        all++;
        // A "g" in the third byte puts an entry in the first exam; the rest, lines under three
        // bytes included, fall to the other. Ten entries with four such marks are reported as 10,
        // 4 and 6.
        if (line.size() >= 3 && line[2] == 'g') college++;
    }
    char out[160];
    snprintf(out, sizeof out, "\r\n\r\n共有单词 %d 个\r\n高考单词 %d 个\r\n考研单词 %d 个\r\n\r\n", all, college, all - college);
    int ok = BookText_Save(report, out);
    if (ok) DogsDevText_Open(report);
    return FuncFail_Flag(ok, "TaleTempCount_Word");
}

int TaleTemp_SS() {
    gProgressScale = 100;
    return 1;
}
